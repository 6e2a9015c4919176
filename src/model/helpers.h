// Small routines that windows of every area call: hexadecimal and padded texts, group headings,
// the check after each file step, the private temporary folder, blank trimming and the cut of a
// text to a fixed capacity.
//
// Numbers are always written with the C locale ("." as decimal point, no group separators),
// whatever the user's locale: the program's files and listings are read back by other machines.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace voradi {

// The byte as two upper-case hexadecimal digits, high nibble first ("0A", "FF").
QString ByteToHex(uint8_t value);

// The word as four upper-case hexadecimal digits, high byte first ("00FF", "1234").
QString WordToHex(uint16_t value);

// text followed by blanks up to n characters; a text of n or more characters comes back
// unchanged (never cut).
QString PadRight(const QString& text, int n);

// The unit column of the project file writer: the same operation as PadRight.
QString PadUnitField(const QString& text, int n);

// value in fixed notation with the given number of decimals (no decimal point for 0), then
// ";", padded with blanks up to width characters (a longer text is not cut).
// FormatValueField(2, 15, 60) == "60.00;" followed by nine blanks.
QString FormatValueField(int decimals, int width, double value);

// "GROUP: " followed by the heading of the group code "An", "Bn", "Cn" or "Sn" (exact,
// case-sensitive), or by "-" for any other code.
QString GroupTitle(const QString& groupCode);

// The check after each step of file input or output: a non-zero result shows "FILE ERROR!" in
// a warning box (OK) and returns true; zero returns false and shows nothing. The text-file
// reader and writer give their result with IoResult() (see model/text_file.h).
bool CheckFileError(int ioResult);

// The program's private temporary folder: a per-user folder (under the runtime folder when the
// session has one, else under the per-user cache folder), created when missing and restricted
// to its owner (mode 0700). Without a usable home folder: a folder with a random name in the
// system's temporary folder, also 0700. Returned without a trailing separator; empty only when
// no folder at all can be created.
QString GetTempFolder();

// Change text in place: remove trailing blanks, leading blanks, or every blank. Only the blank
// (code 32) counts; a text of blanks only becomes empty.
void TrimRightSpaces(QString& text);
void TrimLeftSpaces(QString& text);
void RemoveSpaces(QString& text);

// text cut to at most n characters, the rule for every text with a fixed capacity
// (ProjectName: 60, option texts: 60, ...). A character pair that encodes one character
// (surrogate pair) is never split.
QString StoreCut(const QString& text, int n);

// The value of a number the user typed, or nothing when the text is not wholly a number. Blanks
// and other white space around the number are ignored; what is left must be a decimal number in
// the C locale: an optional sign, digits with at most one "." ("12", "-0", "1.5", ".5", "+3").
// A comma, an exponent, a second point, letters, an empty text or a sign alone give nothing
// ("12,5", "1e3", "1.2.3", "abc", "", "-"). "-0" gives 0.
std::optional<double> ParseTypedNumber(const QString& text);

} // namespace voradi
