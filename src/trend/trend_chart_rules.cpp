/*
 * Window-free rules of the trend chart: it turns a time base item and knob into a span in days and
 * a label, builds the value, range and cursor readout texts, checks typed custom ranges, reads and
 * writes the display settings under "section/value" keys of one SettingsStore, converts 0x00BBGGRR
 * colours, lists network nodes, steps the demonstration wave and derives picture export names. The
 * label and readout functions read the per-channel scaling in Trend.Setup and
 * Trend.CustomScaleMin/Max. CustomRangeEntered writes that scaling, so a range accepted there
 * changes the later labels and readouts of that channel.
 */
#include "trend/trend_chart_rules.h"

#include "model/helpers.h"
#include "model/settings_store.h"
#include "model/state.h"
#include "model/user_interface.h"
#include "trend/trend_window_messages.h"


#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <string>

#include <cmath>

namespace voradi {
namespace {

// One time base item: its list text, its span in days at knob 100, and the figure and unit that
// TimeBaseLabel scales. Each span is the item's duration over a day, e.g. 10 s / 86400 s =
// 0.00011574.
struct TimeBaseRow {
    const char* text;
    double spanDays; // at 100 %
    int factor;
    const char* unit;
};

// Indexed by the combo box item, so the row order must match TimeBaseItems and the stored TIMEBASE
// value (0..19). Spans grow by the factor within a unit, e.g. 20 min is 20 × 0.00069444 =
// 0.0138888.
constexpr TimeBaseRow kTimeBase[kTimeBaseItems] = {
    {"10 s", 0.00011574, 10, " s"},      {"20 s", 0.00023148, 20, " s"},
    {"30 s", 0.00034722, 30, " s"},      {"1 min", 0.00069444, 1, " min"},
    {"2 min", 0.00138888, 2, " min"},    {"3 min", 0.00208332, 3, " min"},
    {"4 min", 0.00277776, 4, " min"},    {"5 min", 0.0034722, 5, " min"},
    {"10 min", 0.0069444, 10, " min"},   {"20 min", 0.0138888, 20, " min"},
    {"30 min", 0.0208332, 30, " min"},   {"40 min", 0.0277776, 40, " min"},
    {"50 min", 0.034722, 50, " min"},    {"1 hr", 0.0416664, 1, " hr"},
    {"2 hrs", 0.0833328, 2, " hr"},      {"3 hrs", 0.1249992, 3, " hr"},
    {"4 hrs", 0.1666656, 4, " hr"},      {"5 hrs", 0.208332, 5, " hr"},
    {"10 hrs", 0.416664, 10, " hr"},     {"24 hrs", 0.9999936, 24, " hr"},
};
// Span that TimeBaseSpanDays returns for an item outside the table, so the chart still gets a
// positive width.
constexpr double kNoTimeBaseSpan = 0.000034722;

// Fixed notation cut to maxChars characters, so a long number loses its trailing digits:
// 12345678.123 with 2 decimals gives "12345678.12", which a cut to 10 turns into "12345678.1".
QString Fixed(double value, int decimals, int maxChars) {
    return QString::number(value, 'f', decimals).left(maxChars);
}

// Channels are numbered 1..kTrendChannels. Callers index Trend.Setup and the custom scale arrays
// with channel - 1 only after this check passes.
bool ValidChannel(int channel) {
    return channel >= 1 && channel <= kTrendChannels;
}

// Settings key "section/value". The second overload appends k to the value: Name("COLORS",
// "COLORSIG", 3) gives "COLORS/COLORSIG3".
QString Name(const char* section, const QString& value) {
    return QLatin1String(section) + QLatin1Char('/') + value;
}
QString Name(const char* section, const char* value, int k) {
    return Name(section, QLatin1String(value) + QString::number(k));
}

} // namespace

// --- Time base --------------------------------------------------------------------------------

QStringList TimeBaseItems() {
    // One entry per table row, in table order, so a list index is the item that TimeBaseSpanDays
    // and TimeBaseLabel take.
    QStringList items;
    for (const TimeBaseRow& row : kTimeBase)
        items << QLatin1String(row.text);
    return items;
}

// The knob scales the row's span linearly: item 0 at knob 50 gives 0.00011574 × 50 / 100 =
// 0.00005787 days. Only the item is range-checked here; the knob is used as given.
double TimeBaseSpanDays(int item, int knob) {
    if (item < 0 || item >= kTimeBaseItems) return kNoTimeBaseSpan;
    return kTimeBase[item].spanDays * knob / 100.0;
}

// Example: item 14 ("2 hrs", factor 2) at knob 75 gives 0.75 × 2 = 1.5, shown as "1.5 hr" with the
// row's singular unit.
QString TimeBaseLabel(int item, int knob) {
    if (item < 0 || item >= kTimeBaseItems) return {};
    return QString::number(knob / 100.0 * kTimeBase[item].factor, 'f', 1) + QLatin1String(kTimeBase[item].unit);
}

// --- Labels -----------------------------------------------------------------------------------

QString TrendValueText(const MonitorSignal& entry, double value, int decimals) {
    // Kind 20 and up is shown as a state rather than a number: any value above 0 reads as closed,
    // and 0 or below reads as open.
    if (entry.Kind >= 20) return QLatin1String(value > 0 ? msg::kOscClosed : msg::kOscOpen);
    return Fixed(value, decimals, 10);
}

QString ChannelUnit(int channel, const MonitorSignal& entry) {
    // The custom unit applies only while the channel's scaling box is ticked. An invalid channel
    // falls back to the signal's own unit.
    if (ValidChannel(channel) && Trend.Setup[channel - 1].ScaleActive) return Trend.Setup[channel - 1].UnitText;
    return entry.Unit;
}

QString ValueLabelText(int channel, const MonitorSignal& entry, double value) {
    return QString::number(channel) + QStringLiteral(": ") +
           TrendValueText(entry, value, ValueDecimals(entry.Scale)) + QLatin1Char(' ') + ChannelUnit(channel, entry);
}

// In percent mode with active scaling, the passed max is replaced by the channel's custom maximum,
// so the label names what 100 % stands for. In real-value mode the passed max is shown unchanged.
QString RangeLabelText(int channel, const MonitorSignal& entry, double max, bool realValues) {
    if (!realValues && ValidChannel(channel) && Trend.Setup[channel - 1].ScaleActive)
        max = Trend.CustomScaleMax[channel - 1];
    return QLatin1String(msg::kOscRangePrefix) + Fixed(max, ValueDecimals(entry.Scale), 10) + QLatin1Char(' ') +
           ChannelUnit(channel, entry);
}

// --- Cursor readout ---------------------------------------------------------------------------

int ReadoutDecimals(float scale) {
    // std::nearbyint uses the current rounding mode, which by default rounds halves to even: scale
    // 25 gives 2.5 and so 2 decimals, while scale 35 gives 4. A scale of 100 or more gives 2.
    const double d = std::nearbyint(static_cast<double>(scale) / 10.0);
    return d < 10 && d >= 0 ? static_cast<int>(d) : 2;
}

double ReadoutValue(int channel, double chartValue, const PlotRange& range, bool realValues) {
    // In real-value mode the chart value is returned unchanged. Otherwise it is read as a
    // percentage of the range.
    if (realValues) return chartValue;
    double min = range.min;
    double max = range.max;
    // Active custom scaling replaces the plotted range, matching what the labels show for that
    // channel.
    if (ValidChannel(channel) && Trend.Setup[channel - 1].ScaleActive) {
        min = Trend.CustomScaleMin[channel - 1];
        max = Trend.CustomScaleMax[channel - 1];
    }
    // When max equals min there is no span to scale by, so the readout is 0.
    if (max == min || (max == 0 && min == 0)) return 0;
    // Symmetric range -50..50: a chart value of 40 gives 50 × 40 / 100 = 20.
    if (min == -max) return max * chartValue / 100.0;
    // Other ranges scale by their width only: 0..200 with a chart value of 25 gives 200 / 100 × 25
    // = 50.
    return (max - min) / 100.0 * chartValue;
}

QString ReadoutText(int channel, const MonitorSignal* entry, bool visible, double chartValue,
                    const PlotRange& range, bool realValues) {
    const QString head = QString::number(channel) + QStringLiteral(": ");
    // A null entry or a hidden channel still shows the channel number, with a dash in place of the
    // value.
    if (entry == nullptr || !visible) return head + QLatin1Char('-');
    const double value = ReadoutValue(channel, chartValue, range, realValues);
    QString text = entry->Kind >= 20 ? QLatin1String(value > 0 ? msg::kOscClosed : msg::kOscOpen)
                                     : QString::number(value, 'f', ReadoutDecimals(entry->Scale));
    // Only the number part is cut to 23 characters; the unit is added after the cut, so it stays
    // visible.
    return (head + text).left(23) + QLatin1Char(' ') + entry->Unit;
}

// --- Custom range edits -----------------------------------------------------------------------

double RangeNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

bool CustomRangeEntered(int channel, bool isMax, const QString& text, QString& newText) {
    if (!ValidChannel(channel)) return false;
    const int i = channel - 1;
    const std::optional<double> typed = ParseTypedNumber(text);
    if (!typed) { // not a number: the range in force stays and is shown again
        newText = isMax ? Trend.Setup[i].MaxText : Trend.Setup[i].MinText;
        if (newText.isEmpty())
            newText = QString::number(isMax ? Trend.CustomScaleMax[i] : Trend.CustomScaleMin[i], 'f', 2);
        return true;
    }
    double value = *typed;
    // The side check uses the unclamped value and a strict comparison, so a maximum equal to the
    // minimum is accepted: with min 10, a max of 10 passes and a max of 9.5 warns.
    const bool wrongSide = isMax ? value < Trend.CustomScaleMin[i] : value > Trend.CustomScaleMax[i];
    if (wrongSide) {
        ShowMessage(BoxKind::Warning, QLatin1String(msg::kOscRangeWarning));
        return false;
    }
    // Clamping comes only after the side check: with min 0, a max of 5000 is accepted and stored
    // as 2000.00, and a min of -3000 with max 100 becomes -2000.00.
    value = std::clamp(value, -2000.0, 2000.0);
    newText = QString::number(value, 'f', 2);
    // The number and its text are stored together, so the value in force and the text shown again
    // on bad input stay in step.
    if (isMax) {
        Trend.CustomScaleMax[i] = value;
        Trend.Setup[i].MaxText = newText;
    } else {
        Trend.CustomScaleMin[i] = value;
        Trend.Setup[i].MinText = newText;
    }
    return true;
}

// --- Settings ---------------------------------------------------------------------------------

TrendDisplaySettings ReadTrendSettings() {
    // All the settings share one SettingsStore, and each key is "section/value" as Name builds it.
    SettingsStore store{QString::fromLatin1(kKeyTrendSettings)};
    TrendDisplaySettings s;
    s.Legend = store.ReadBool(Name("OSC", QStringLiteral("LEGEND")), false);
    s.AmPm = store.ReadBool(Name("OSC", QStringLiteral("AMPM")), false);
    s.Grid = store.ReadInt(Name("OSC", QStringLiteral("Grid")), 0);
    // Grid is limited to 0..5. Unlike YSCALE and TIMEBASE, a bad grid value is not written back.
    if (s.Grid > 5 || s.Grid < 0) s.Grid = 0;
    for (int k = 1; k <= kTrendChannels; ++k) {
        bool ok = false;
        // A colour is kept only when the stored text is an unsigned number of at most 0xFFFFFF.
        // Otherwise the channel keeps its kDefaultTrendColors entry.
        const uint32_t c = store.ReadString(Name("COLORS", "COLORSIG", k)).trimmed().toUInt(&ok);
        if (ok && c <= 0xFFFFFF) s.Colors[k - 1] = c;
    }
    s.YScale = store.ReadInt(Name("OSC", QStringLiteral("YSCALE")), 0);
    if (s.YScale < 0 || s.YScale > 1) {
        s.YScale = 0;
        store.WriteInt(Name("OSC", QStringLiteral("YSCALE")), 0);
    }
    s.TimeBase = store.ReadInt(Name("OSC", QStringLiteral("TIMEBASE")), 1);
    if (s.TimeBase < 0 || s.TimeBase >= kTimeBaseItems) {
        s.TimeBase = 1;
        store.WriteInt(Name("OSC", QStringLiteral("TIMEBASE")), 1);
    }
    s.TimeBaseKnob = store.ReadInt(Name("OSC", QStringLiteral("TIMEBASE_KNB")), 50);
    // A knob outside 1..100 also resets the time base item to 1, but only the knob's default is
    // written back.
    if (s.TimeBaseKnob < 1 || s.TimeBaseKnob > 100) {
        s.TimeBase = 1;
        s.TimeBaseKnob = 50;
        store.WriteInt(Name("OSC", QStringLiteral("TIMEBASE_KNB")), 50);
    }
    s.AutoY = store.ReadBool(Name("OSC", QStringLiteral("AUTOY")), true);
    s.MaxY = store.ReadBool(Name("OSC", QStringLiteral("MAXY")), true);
    s.MinY = store.ReadBool(Name("OSC", QStringLiteral("MINY")), true);
    s.RealVal = store.ReadBool(Name("OSC", QStringLiteral("REALVAL")), false);
    for (int k = 1; k <= kTrendChannels; ++k) {
        // Each channel's line width has its own section, so channel 3 reads "SIGNAL3/CHANNELLW3".
        // Items outside 0..3 become 0, not the struct default of 1.
        int item = store.ReadInt(Name(("SIGNAL" + std::to_string(k)).c_str(), "CHANNELLW", k), 1);
        if (item > 3 || item < 0) item = 0;
        s.LineWidthItem[k - 1] = item;
    }
    for (int k = 1; k <= kTrendChannels; ++k) {
        const int i = k - 1;
        // The struct's "0.00" and "100.00" are the defaults for missing range texts. The texts are
        // not checked as numbers here.
        s.MinText[i] = store.ReadString(Name("SCALE", "OSCALE", k) + QStringLiteral("MIN"), s.MinText[i]);
        s.MaxText[i] = store.ReadString(Name("SCALE", "OSCALE", k) + QStringLiteral("MAX"), s.MaxText[i]);
        s.ScaleActive[i] = store.ReadBool(Name("SCALE", "OSCALE_ACTIVE", k), false);
        s.Unit[i] = store.ReadString(Name("SCALE", "OSCALE_UNIT", k), QString());
    }
    return s;
}

// Uses the same keys as ReadTrendSettings. Colours are left to WriteTrendColor.
void WriteTrendSettings(const TrendDisplaySettings& s) {
    SettingsStore store{QString::fromLatin1(kKeyTrendSettings)};
    store.WriteBool(Name("OSC", QStringLiteral("AMPM")), s.AmPm);
    store.WriteBool(Name("OSC", QStringLiteral("REALVAL")), s.RealVal);
    store.WriteBool(Name("OSC", QStringLiteral("LEGEND")), s.Legend);
    store.WriteInt(Name("OSC", QStringLiteral("Grid")), s.Grid);
    store.WriteInt(Name("OSC", QStringLiteral("YSCALE")), s.YScale);
    store.WriteInt(Name("OSC", QStringLiteral("TIMEBASE")), s.TimeBase);
    store.WriteInt(Name("OSC", QStringLiteral("TIMEBASE_KNB")), s.TimeBaseKnob);
    store.WriteBool(Name("OSC", QStringLiteral("AUTOY")), s.AutoY);
    store.WriteBool(Name("OSC", QStringLiteral("MAXY")), s.MaxY);
    store.WriteBool(Name("OSC", QStringLiteral("MINY")), s.MinY);
    for (int k = 1; k <= kTrendChannels; ++k)
        store.WriteInt(Name(("SIGNAL" + std::to_string(k)).c_str(), "CHANNELLW", k), s.LineWidthItem[k - 1]);
    for (int k = 1; k <= kTrendChannels; ++k)
        store.WriteString(Name("SCALE", "OSCALE", k) + QStringLiteral("MIN"), s.MinText[k - 1]);
    for (int k = 1; k <= kTrendChannels; ++k)
        store.WriteString(Name("SCALE", "OSCALE", k) + QStringLiteral("MAX"), s.MaxText[k - 1]);
    for (int k = 1; k <= kTrendChannels; ++k)
        store.WriteBool(Name("SCALE", "OSCALE_ACTIVE", k), s.ScaleActive[k - 1]);
    for (int k = 1; k <= kTrendChannels; ++k)
        store.WriteString(Name("SCALE", "OSCALE_UNIT", k), s.Unit[k - 1]);
}

// Written as a decimal string, the form ReadTrendSettings parses with toUInt. An invalid channel
// writes nothing.
void WriteTrendColor(int channel, uint32_t color) {
    if (!ValidChannel(channel)) return;
    SettingsStore(QLatin1String(kKeyTrendSettings))
        .WriteString(Name("COLORS", "COLORSIG", channel), QString::number(color));
}

// --- Colours ----------------------------------------------------------------------------------

QColor FromWindowsColor(uint32_t value) {
    // Bits 0..7 are red, 8..15 green and 16..23 blue, and higher bits are ignored: 0x0000FF is
    // pure red and 0xFF0000 pure blue.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// The inverse of FromWindowsColor; the top byte is always 0.
uint32_t ToWindowsColor(const QColor& color) {
    return static_cast<uint32_t>(color.red()) | (static_cast<uint32_t>(color.green()) << 8) |
           (static_cast<uint32_t>(color.blue()) << 16);
}

// --- Node lists -------------------------------------------------------------------------------

QStringList TrendNodeItems(int& selected) {
    QStringList items;
    // n is the 1-based node number, so NetworkNodes[n - 1] is node n. selected gets the position
    // in items, not n: with nodes 2 and 5 present and StationAddress 5, the items end in "002" and
    // "005", and selected becomes 1.
    for (int n = 1; n <= static_cast<int>(Link.NetworkNodes.size()); ++n) {
        if (Link.NetworkNodes[n - 1].Present == 0) continue;
        if (n == Comm.StationAddress) selected = static_cast<int>(items.size());
        items << QLatin1String(msg::kOscNodePrefix) + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    }
    return items;
}

// --- Demonstration ----------------------------------------------------------------------------

void DemoWaveStep(double& value, uint8_t& falling) {
    // The value rises by 1 per step until it reaches 60. The step that finds 60 only turns the
    // direction, so 60 is held for one step, and 0 is held the same way on the way down: 0, 1, ..,
    // 60, 60, 59, .., 0, 0, 1.
    if (falling == 0) {
        if (value < 60)
            value += 1;
        else
            falling = 1;
    } else {
        if (value > 0)
            value -= 1;
        else
            falling = 0;
    }
}

// --- Picture export ---------------------------------------------------------------------------

PictureFormatInfo PictureFormatOf(PictureFormat format) {
    // Jpeg, and any value outside the enum, fall through to the JPEG entry after the switch.
    switch (format) {
    case PictureFormat::Metafile:
        return {"Export to METAFILE", "NVPROJECT.WMF", ".WMF", "Meta Files (*.WMF *.wmf)"};
    case PictureFormat::Bitmap:
        return {"Export to Bitmap File", "NVPROJECT.BMP", ".BMP", "Bitmap Files (*.BMP *.bmp)"};
    case PictureFormat::Jpeg:
        break;
    }
    return {"Export to JPEG File", "NVPROJECT.JPG", ".JPG", "JPEG Files (*.JPG *.jpg)"};
}

QString PictureFileNameFor(const QString& chosen, PictureFormat format, bool* extensionWrong) {
    const QString ext = QLatin1String(PictureFormatOf(format).extension);
    const QFileInfo info(chosen);
    const QString suffix = info.suffix();
    // Only a dot in the file name counts; a dot in a folder name does not. The upper-cased last
    // suffix is compared with the extension: "plot.wmf" is right, "plot.png" is wrong, and "name."
    // has an empty suffix, so it counts as wrong.
    const bool hasDot = info.fileName().contains(QLatin1Char('.'));
    if (extensionWrong) *extensionWrong = hasDot && QLatin1Char('.') + suffix.toUpper() != ext;
    QString base = chosen;
    // Only the last suffix and its dot are cut: "a.b.c" becomes "a.b" and then "a.b.WMF", and
    // "plot" with no dot just gains ".WMF".
    if (hasDot) base.chop(suffix.size() + 1);
    return base + ext;
}

QString ProposedPictureName(PictureFormat format) {
    if (!Info.CurrentFileName.isEmpty()) return Info.CurrentFileName;
    if (!Info.ProjectName.isEmpty()) return Info.ProjectName;
    return QLatin1String(PictureFormatOf(format).defaultName);
}

} // namespace voradi
