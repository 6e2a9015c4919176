#include "editors/group_binding.h"

#include "editors/editor_messages.h"
#include "model/state.h"
#include "model/user_interface.h"

#include <array>
#include <cmath>

namespace voradi {

QString ParameterCodeText;

namespace {

std::array<GroupFormTarget*, 4> windows{};

int WindowSlot(char letter) {
    switch (letter) {
    case 'A':
        return 0;
    case 'B':
        return 1;
    case 'C':
        return 2;
    case 'S':
        return 3;
    default:
        return -1;
    }
}

// The open window for the letters, nullptr when the letters name no editor or none is open.
GroupFormTarget* Target(char letter, char second) {
    if (second != 'n') return nullptr;
    return GroupWindow(letter);
}

[[noreturn]] void NotFound(char letter, const char* what) {
    EndProgram(QLatin1String(msg::kTagGroup) + QChar::fromLatin1(letter) + u'n' + u' ' + QLatin1String(what) +
               QStringLiteral(" NOT FOUND!"));
}

const ParameterEntry* EntryAt(int row) {
    if (row < 1 || row > Model.ParameterCount) return nullptr;
    return Model.ParameterTable[row - 1].get();
}

// The integer a value stands for when it is a code: rounded to the nearest, ties to even.
double CodeOf(float value) {
    return std::nearbyint(static_cast<double>(value));
}

float Times(long double factor, float figure) {
    return static_cast<float>(factor * static_cast<long double>(figure));
}

constexpr std::array<long double, 10> kTenths{0.0L, 0.1L, 0.2L, 0.3L, 0.4L, 0.5L, 0.6L, 0.7L, 0.8L, 0.9L};
constexpr std::array<long double, 12> kOverload{0.0L, 0.0L, 1.1L, 1.2L, 1.3L, 1.4L,
                                                1.5L, 1.6L, 1.7L, 1.8L, 1.9L, 2.0L};

} // namespace

void RegisterGroupWindow(char letter, GroupFormTarget* window) {
    if (int s = WindowSlot(letter); s >= 0) windows[s] = window;
}

void UnregisterGroupWindow(char letter, GroupFormTarget* window) {
    if (int s = WindowSlot(letter); s >= 0 && windows[s] == window) windows[s] = nullptr;
}

GroupFormTarget* GroupWindow(char letter) {
    const int s = WindowSlot(letter);
    return s >= 0 ? windows[s] : nullptr;
}

void BindGroupField(char letter, char second, int number, int row, int) {
    if (GroupFormTarget* w = Target(letter, second); w && !w->BindField(number, row))
        NotFound(letter, "FIELD");
}

void BindGroupTRButton(char letter, char second, int number, int row, int) {
    if (GroupFormTarget* w = Target(letter, second); w && !w->BindTransmitButton(number, row))
        NotFound(letter, letter == 'A' ? "TR-BUTTON" : "TR-Button");
}

void SetGroupFieldTitle(char letter, char second, int number, int row, int) {
    GroupFormTarget* w = Target(letter, second);
    if (!w) return;
    const ParameterEntry* e = EntryAt(row);
    const QString title = (MakeParameterCodeText(row) + (e ? e->Name : QString())).left(56);
    if (!w->SetTitle(number, title)) NotFound(letter, "TITLE");
}

void SetGroupFieldUnit(char letter, char second, int number, int row, int) {
    GroupFormTarget* w = Target(letter, second);
    if (!w) return;
    const ParameterEntry* e = EntryAt(row);
    if (!w->SetUnit(number, e ? e->Unit : QString())) NotFound(letter, "UNIT");
}

QString MakeParameterCodeText(int row) {
    const ParameterEntry* e = EntryAt(row);
    ParameterCodeText.clear();
    if (!e) return ParameterCodeText;
    if (e->InMode[0] == 0 && e->InMode[1] == 0 && e->InMode[2] == 0 && e->InMode[3] == 0)
        return ParameterCodeText;
    const QString letters = QString(QChar::fromLatin1(e->GroupLetter)) + QChar::fromLatin1(e->SubLetter);
    if (e->Number >= 100)
        ParameterCodeText = QString::number(e->Number) + u' ';
    else
        ParameterCodeText = letters + u'-' + QStringLiteral("%1").arg(e->Number, 2, 10, QChar(u'0')) + u' ';
    return ParameterCodeText;
}

float ResolveValueCode(float value) {
    const double c = CodeOf(value);
    if (c == -1000000) return DriveRating.ClassVoltageLow;
    if (c == -1000001) return DriveRating.ClassVoltageHigh;
    if (c == 1000000) return Times(0.8L, DriveRating.ClassVoltageHigh);
    if (c == 1000001) return 0.0f;
    if (c == -1000002) return DriveRating.DcBusMinimum;
    if (c == 1000002) return DriveRating.DcBusMaximum;
    if (c >= -999999 && c <= -999991)
        return Times(kTenths[static_cast<int>(c + 1000000)], DriveRating.RatedCurrent);
    if (c == -999990) return DriveRating.RatedCurrent;
    return value;
}

float ResolveMinCode(float value) {
    const double c = CodeOf(value);
    if (c == -1000001) return DriveRating.DcBusMinimum;
    if (c == -1000000) return DriveRating.ClassVoltageLow;
    if (c >= -999999 && c <= -999991)
        return Times(kTenths[static_cast<int>(c + 1000000)], DriveRating.RatedCurrent);
    if (c == -999990) return DriveRating.RatedCurrent;
    return value;
}

float ResolveMaxCode(float value) {
    const double c = CodeOf(value);
    if (c == 1000001) return DriveRating.DcBusMaximum;
    if (c == 1000000) return DriveRating.ClassVoltageHigh;
    if (c == 999999) return DriveRating.RatedCurrent;
    if (c >= 999989 && c <= 999998)
        return Times(kOverload[static_cast<int>(1000000 - c)], DriveRating.RatedCurrent);
    return value;
}

float ResolveScaleCode(float value) {
    if (CodeOf(value) != 999100) return value;
    // One count per RatedCurrentStep. No drive type defines the step, so a scale that asks for it
    // falls back to one count per unit: a scale must stay a positive number.
    const float step = DriveRating.RatedCurrentStep;
    if (step <= 0) return 1.0f;
    const double counts = std::nearbyint(1.0 / static_cast<double>(step));
    return counts >= 1 ? static_cast<float>(counts) : 1.0f;
}

void ResolvePlaceholderLimits() {
    for (int i = 0; i < Model.ParameterCount; ++i) {
        ParameterEntry* e = Model.ParameterTable[i].get();
        if (!e) continue;
        for (float& v : e->ModeValues)
            v = ResolveValueCode(v);
        e->DefaultValue = ResolveValueCode(e->DefaultValue);
        e->MinValue = ResolveMinCode(e->MinValue);
        e->MaxValue = ResolveMaxCode(e->MaxValue);
        e->Scale = ResolveScaleCode(e->Scale);
    }
}

void BindGroupForm(char letter, char second) {
    for (int r = 1; r <= Model.ParameterCount; ++r) {
        const ParameterEntry* e = Model.ParameterTable[r - 1].get();
        if (!e || e->GroupLetter != letter || e->SubLetter != second) continue;
        BindGroupField(e->GroupLetter, e->SubLetter, e->Number, r, e->Kind);
        BindGroupTRButton(e->GroupLetter, e->SubLetter, e->Number, r, e->Kind);
        SetGroupFieldTitle(e->GroupLetter, e->SubLetter, e->Number, r, e->Kind);
        SetGroupFieldUnit(e->GroupLetter, e->SubLetter, e->Number, r, e->Kind);
    }
    ResolvePlaceholderLimits();
}

} // namespace voradi
