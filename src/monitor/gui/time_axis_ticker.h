// A readable time axis for charts whose keys are seconds since the epoch. The number of ticks
// follows the axis length and the width of one label, so labels never run together; the label
// format follows the tick step: milliseconds only when the ticks fall between whole seconds, the
// date when they are days apart. Used by the trend recorder's chart and the monitor's strip charts.
#pragma once

#include <QString>
#include <Qt>

class QCPAxis;

namespace voradi {

enum class TimeAxisLabels {
    Clock24, // 21:50:02
    Clock12, // 09:50:02 PM
};

// Puts the time ticker on the axis and keeps its tick count and label format in step with the
// axis's length and range from then on (also after the plot is resized). `spec` says how keys map
// to clock times: Qt::UTC where the keys already hold wall-clock times counted as UTC.
void InstallTimeAxis(QCPAxis* axis, TimeAxisLabels labels, Qt::TimeSpec spec = Qt::LocalTime);

// Switches between 24-hour and AM/PM labels of an axis set up by InstallTimeAxis.
void SetTimeAxisLabels(QCPAxis* axis, TimeAxisLabels labels);

// The label format and tick step the axis used at its last layout (empty / 0 before the first).
QString TimeAxisFormat(const QCPAxis* axis);
double TimeAxisStep(const QCPAxis* axis);

} // namespace voradi
