/*
 * Turns the twelve status readings into the diagnostics window's display, and that display into
 * the printed report's four text blocks. DecodeDriveStatus reads entries by step number, so
 * values[k] is step k, and formats every number through FormatStatusNumber.
 * BuildStatusReportBlocks works only from the decoded DriveStatusView, so the report shows the
 * same texts as the window.
 */
#include "monitor/status_values.h"

#include "model/helpers.h"
#include "monitor/fault_texts.h"
#include "monitor/status_messages.h"

namespace voradi {

uint16_t DemoStatusReading(int step, uint16_t random) {
    if (step == 11) return 1;
    if (step == 1) return static_cast<uint16_t>(random | StatusFaultBit);
    return random;
}

QString FormatStatusNumber(double value, int decimals) {
    // Cuts rather than rounds: 12345678.9 with 2 decimals is "12345678.90", which becomes
    // "12345678.9".
    return QString::number(value, 'f', decimals).left(10);
}

DriveStatusView DecodeDriveStatus(const StatusReadings& values) {
    DriveStatusView v;
    const uint16_t w = values[1];
    // STOP tests its own bit, while RUN and REV test the two lowest bits together: 1 gives RUN, 3
    // gives REV, and 0 or 2 sets neither.
    v.STOP = (w & StatusRunningBit) == 0;
    v.RUN = (w & 3) == 1;
    v.REV = (w & 3) == 3;
    v.READY = (w & StatusReadyBit) != 0;
    v.FAULT = (w & StatusFaultBit) != 0;

    // The rows take readings 2 to 6 in order; for example, 5000 with divisor 100 and 2 decimals
    // shows "50.00".
    for (std::size_t i = 0; i < kStatusSignalRows.size(); ++i) {
        const StatusSignalRow& row = kStatusSignalRows[i];
        v.U[i] = FormatStatusNumber(values[i + 2] / row.divisor, row.decimals);
    }
    // Each analog reading gives a percentage and a value ten times smaller: 512 gives "50.00" and
    // "5.00".
    v.VIN_PCT = FormatStatusNumber(values[7] / 10.24, 2);
    v.VIN = FormatStatusNumber(values[7] / 102.4, 2);
    v.AUX_PCT = FormatStatusNumber(values[8] / 10.24, 2);
    v.AUX = FormatStatusNumber(values[8] / 102.4, 2);

    // Bit n of reading 9 lights input S(n+1); only the eight low bits are used.
    for (std::size_t bit = 0; bit < v.S.size(); ++bit)
        v.S[bit] = (values[9] & (1u << bit)) != 0;
    const uint16_t out = values[10];
    v.R2A_R2C = (out & 0x0001) != 0;
    v.DO1 = (out & 0x0002) != 0;
    v.R1A = (out & 0x0004) != 0;
    // R3A and R3B follow the status word's fault bit rather than reading 10, and they are always
    // opposite.
    v.R3A = v.FAULT;
    v.R3B = !v.R3A;

    v.faultCode = values[11];
    // A zero code means no active fault, so both texts show StatusNoValue and the error lamp stays
    // off.
    if (v.faultCode != 0) {
        const FaultText text = FaultCodeToText(v.faultCode);
        v.ERRLED = true;
        v.FLTCODE = QLatin1String(text.shortText);
        v.FLTDES = QLatin1String(text.longText);
    } else {
        v.ERRLED = false;
        v.FLTCODE = v.FLTDES = QLatin1String(msg::StatusNoValue);
    }
    return v;
}

std::array<StatusReportBlock, 4> BuildStatusReportBlocks(const DriveStatusView& v) {
    std::array<StatusReportBlock, 4> blocks;

    // Lamps are listed in this fixed order and only when lit; with none lit, the block has a title
    // and no lines.
    blocks[0].title = QLatin1String(msg::StatusReportBlock1);
    const std::pair<bool, const char*> lamps[] = {{v.READY, msg::StatusReportReady},
                                                  {v.STOP, msg::StatusReportStopped},
                                                  {v.RUN, msg::StatusReportRunForward},
                                                  {v.REV, msg::StatusReportRunReverse},
                                                  {v.FAULT, msg::StatusReportFault}};
    for (const auto& [lit, text] : lamps)
        if (lit) blocks[0].lines << QLatin1String(text);

    blocks[1].title = QLatin1String(msg::StatusReportBlock2);
    for (std::size_t i = 0; i < kStatusSignalRows.size(); ++i)
        blocks[1].lines << PadRight(QLatin1String(kStatusSignalRows[i].caption), 30) + QLatin1Char(' ') +
                               v.U[i] + QLatin1Char(' ') + QLatin1String(kStatusSignalRows[i].unit);

    blocks[2].title = QLatin1String(msg::StatusReportBlock3);
    QString inputs;
    // Active inputs are joined in terminal order; S1 and S3 give "[S1][S3]".
    for (std::size_t i = 0; i < v.S.size(); ++i)
        if (v.S[i]) inputs += QStringLiteral("[S%1]").arg(i + 1);
    blocks[2].lines << (inputs.isEmpty() ? QLatin1String(msg::StatusReportNoInputs)
                                         : QLatin1String(msg::StatusReportInputs) + inputs);
    // Empty lines separate the inputs, the outputs and the analog values.
    blocks[2].lines << QString();
    QString outputs;
    // Outputs are printed as DO1, R1A, R2A, which is not their bit order in the reading.
    if (v.DO1) outputs += QStringLiteral("[DO1]");
    if (v.R1A) outputs += QStringLiteral("[R1A]");
    if (v.R2A_R2C) outputs += QStringLiteral("[R2A]");
    blocks[2].lines << (outputs.isEmpty() ? QLatin1String(msg::StatusReportNoOutputs)
                                          : QLatin1String(msg::StatusReportOutputs) + outputs);
    blocks[2].lines << QString();
    blocks[2].lines << QLatin1String(msg::StatusReportVin) + v.VIN + QLatin1Char(' ') +
                           QLatin1String(kAnalogUnit) + QStringLiteral(" [") + v.VIN_PCT +
                           QStringLiteral(" %]");
    blocks[2].lines << QLatin1String(msg::StatusReportAux) + v.AUX + QLatin1Char(' ') +
                           QLatin1String(kAnalogUnit) + QStringLiteral(" [") + v.AUX_PCT +
                           QStringLiteral(" %]");

    blocks[3].title = QLatin1String(msg::StatusReportBlock4);
    // A single line gives the code and description of the active fault, or the no-faults text.
    blocks[3].lines << (v.ERRLED ? v.FLTCODE + QStringLiteral(": ") + v.FLTDES
                                 : QLatin1String(msg::StatusReportNoFaults));
    return blocks;
}

} // namespace voradi
