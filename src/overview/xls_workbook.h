// A spreadsheet file in the Excel 97-2003 format (.xls): a BIFF8 workbook stream with one
// worksheet of text cells, stored in a compound file. Spreadsheet programs open it as .xls.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace voradi {

// One worksheet named sheetName; rows[r][c] is the text of cell (r, c) (empty texts are left
// out). columnWidths are in characters (first columns; the rest keep the default width).
QByteArray WriteXlsWorkbook(const QString& sheetName, const std::vector<QStringList>& rows,
                            const std::vector<int>& columnWidths = {});

// A compound file (structured storage, version 3, 512-byte sectors) holding one stream named
// streamName. Streams shorter than 4096 bytes are padded with zeros to that size so that they are
// kept in regular sectors.
QByteArray WriteCompoundFile(const QString& streamName, QByteArray stream);

} // namespace voradi
