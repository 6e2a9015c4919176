// The writers of the eleven export formats. Each takes a finished ReportDocument, makes the whole
// file in memory and hands it to the program's one file writer (model/file_commit.h): the file
// appears only when it was written completely, and a failed write leaves an existing file as it was.
#pragma once

#include "overview/report_document.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace voradi {

enum class ExportFormat { Text, Rtf, Html, Xhtml, Xls, Pdf, Bmp, Gif, Jpeg, Wmf, Emf };

// Writes doc to path in format; false and *error (when given) with the reason on failure.
bool WriteReport(ExportFormat format, const ReportDocument& doc, const QString& path,
                 QString* error = nullptr);

// The document in the text formats, as bytes (exposed for the tests).
QByteArray ReportAsText(const ReportDocument& doc);  // Windows-1252, CR LF
QByteArray ReportAsHtml(const ReportDocument& doc);  // HTML 4.01, UTF-8
QByteArray ReportAsXhtml(const ReportDocument& doc); // XHTML 1.0 Strict, UTF-8, well-formed XML
QByteArray ReportAsRtf(const ReportDocument& doc);   // RTF 1, ANSI code page 1252
QByteArray ReportAsXls(const ReportDocument& doc);   // BIFF8 workbook in a compound file

// All pages of the report one below the other, at 96 dots per inch.
QImage ReportAsImage(const ReportDocument& doc);

// Escaping of outside text for each format.
QString EscapeHtml(const QString& text); // & < > " and characters XML forbids
QString EscapeRtf(const QString& text);  // \ { }, non-ASCII as \'hh or \uN
QString EscapeText(const QString& text); // line breaks and control characters become blanks

} // namespace voradi
