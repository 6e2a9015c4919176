// The Windows-1252 character set of the program's text files, both ways.
//
// 0x80..0x9F carry the Windows-1252 characters ("€", "‚", "—", ...); the five bytes that have
// none (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the control characters of the same code, so
// every byte survives a round trip; every other byte is Latin-1. Characters outside the set
// are written as '?'.
#pragma once

#include <QByteArray>
#include <QString>

namespace voradi {

QString DecodeWindows1252(QByteArrayView bytes);
QByteArray EncodeWindows1252(QStringView text);

} // namespace voradi
