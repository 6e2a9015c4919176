/*
 * Turns a finished ReportDocument into the bytes of each export format and saves them through
 * SaveFileAtomically. The text, markup and RTF writers walk the same sequence (title, user
 * information, project line, headings, rows, then the date, time and footer lines), and each
 * escapes outside text with its own Escape function. The image, PDF and metafile writers instead
 * let a ReportRenderer paint its pages, either stacked one below another or one per PDF page.
 * WriteReport picks the writer by format and treats empty bytes from any writer as a failed
 * conversion.
 */
#include "overview/report_writers.h"

#include "model/file_commit.h"
#include "model/windows1252.h"
#include "overview/gif_writer.h"
#include "overview/metafile_recorder.h"
#include "overview/metafile_writers.h"
#include "overview/report_renderer.h"
#include "overview/xls_workbook.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace voradi {

namespace {

// Widths of the text columns: the first cell is four blanks, the code and the name padded to 55.
// The value column is at least this wide and grows to the longest value (option texts reach 55
// characters), so the drive value of a comparison always stands apart from the program value.
constexpr int kTextColumn1 = 66;
// Minimum width of the value column. ReportAsText raises it to one more than the longest value or
// heading, so a 55-character option text gives 56 and the drive value then starts at column 66 +
// 56 = 122.
constexpr int kTextColumn2 = 46;

// Drops trailing blanks only, so a row whose last cells are empty does not end in the padding
// TextRow adds; leading blanks of the first cell stay.
QString TrimmedRight(QString line) {
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1) == QLatin1Char(' '))
        --end;
    line.truncate(end);
    return line;
}

// Pads the first cell to 65 characters plus one blank and the second to valueColumn - 1 plus one
// blank. The second cell starts at index 66 and the third at 66 + valueColumn. leftJustified does
// not truncate here, so an overlong cell pushes the next ones right instead of being cut.
QString TextRow(const std::array<QString, 3>& cells, qsizetype valueColumn) {
    QString line = EscapeText(cells[0]).leftJustified(kTextColumn1 - 1) + QLatin1Char(' ');
    line += EscapeText(cells[1]).leftJustified(valueColumn - 1) + QLatin1Char(' ');
    line += EscapeText(cells[2]);
    return TrimmedRight(line);
}

// Date label, blank, date, two blanks, time label, blank, time; the text, markup and RTF footers
// use this one line.
QString FooterText(const ReportDocument& doc) {
    return QLatin1String(msg::kFooterDate) + QLatin1Char(' ') + doc.date + QStringLiteral("  ") +
           QLatin1String(msg::kFooterTime) + QLatin1Char(' ') + doc.time;
}

// Hands the whole file to SaveFileAtomically; error is left untouched on success and gets the
// saver's reason on failure.
bool SaveBytes(const QString& path, const QByteArray& bytes, QString* error) {
    const SaveResult saved = SaveFileAtomically(path, bytes);
    if (!saved && error) *error = saved.reason;
    return saved.ok;
}

// The whole PDF in memory; empty when it could not be made.
QByteArray PdfBytes(const ReportDocument& doc) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    const ReportRenderer renderer(doc);
    {
        // The writer lives in its own block, so it is finished and destroyed before the buffer's
        // bytes are returned.
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("VO Radi"));
        pdf.setTitle(doc.title);
        // Letter pages without margins at 300 dots per inch; the renderer paints each page into
        // the whole page rectangle.
        pdf.setPageSize(QPageSize(QPageSize::Letter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(300);
        QPainter painter;
        // A painter that cannot start yields empty bytes, which WriteReport reports as a failed
        // conversion.
        if (!painter.begin(&pdf)) return {};
        const QRectF page(0, 0, pdf.width(), pdf.height());
        for (int i = 0; i < renderer.PageCount(); ++i) {
            // newPage is called only between pages, so a report of n pages gives exactly n PDF
            // pages, with no blank page at the end.
            if (i > 0) pdf.newPage();
            renderer.PaintPageInto(painter, i, page);
        }
        // A failed end also counts as no PDF, since the file may be incomplete.
        if (!painter.end()) return {};
    }
    return bytes;
}

QByteArray ImageBytes(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer is opened without a check; a failed write still gives empty bytes through the
    // return below.
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Only JPEG takes a quality setting here; BMP is written as it is.
    if (qstrcmp(format, "JPEG") == 0) writer.setQuality(90);
    return writer.write(image) ? bytes : QByteArray();
}

MetaPicture ReportAsPicture(const ReportDocument& doc) {
    const ReportRenderer renderer(doc);
    const int pageHeight = static_cast<int>(ReportRenderer::kPageHeight);
    // One picture as tall as all pages together; three pages give three page heights.
    MetafileRecorder recorder(
        QSize(static_cast<int>(ReportRenderer::kPageWidth), pageHeight * renderer.PageCount()));
    QPainter painter(&recorder);
    for (int i = 0; i < renderer.PageCount(); ++i) {
        // save and restore undo each translation, so page i is moved by exactly i page heights
        // rather than by the sum of all earlier moves.
        painter.save();
        painter.translate(0, i * pageHeight);
        renderer.PaintPage(painter, i);
        painter.restore();
    }
    painter.end();
    return recorder.Picture();
}

// Spreadsheet rows in the same order as the other formats. The blank separator rows and empty
// cells get no cells at all, because WriteXlsWorkbook leaves empty texts out.
std::vector<QStringList> SheetRows(const ReportDocument& doc) {
    std::vector<QStringList> rows;
    rows.push_back({doc.title});
    rows.push_back({});
    rows.push_back({QLatin1String(msg::kUserInformation)});
    for (const QString& line : doc.userInfo)
        rows.push_back({line});
    rows.push_back({});
    rows.push_back({doc.projectLine});
    // The headings and every report row fill the three columns whose widths ReportAsXls sets.
    rows.push_back({doc.headings[0], doc.headings[1], doc.headings[2]});
    for (const ReportRow& row : doc.rows)
        rows.push_back({row.cells[0], row.cells[1], row.cells[2]});
    rows.push_back({});
    rows.push_back({QLatin1String(msg::kFooterDate), doc.date});
    rows.push_back({QLatin1String(msg::kFooterTime), doc.time});
    rows.push_back({doc.footer});
    return rows;
}

// HTML and XHTML differ only in their prologue and in how empty elements are closed.
QByteArray ReportAsMarkup(const ReportDocument& doc, bool xhtml) {
    // The line break is the only element written differently; the rest of the body is the same for
    // both.
    const QString br = xhtml ? QStringLiteral("<br />") : QStringLiteral("<br>");
    QString out;
    if (xhtml) {
        out += QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
            "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\n<head>\n"
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n");
    } else {
        out += QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                              "\"http://www.w3.org/TR/html4/strict.dtd\">\n<html>\n<head>\n"
                              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n");
    }
    out += QStringLiteral("<title>") + EscapeHtml(doc.title) + QStringLiteral("</title>\n");
    // Group rows are blue and bold, as in the RTF. white-space: pre keeps the blanks that indent
    // the first cell of each row.
    out += QStringLiteral(
        "<style type=\"text/css\">\n"
        "body { font-family: Arial, sans-serif; font-size: 10pt; }\n"
        "h1 { font-size: 20pt; font-weight: normal; border-bottom: 1px solid black; }\n"
        "h2, h3 { font-size: 12pt; }\n"
        "table { border-collapse: collapse; }\n"
        "th { font-size: 12pt; text-align: left; border-bottom: 1px solid black; padding-right: 2em; }\n"
        "td { font-size: 8pt; white-space: pre; padding-right: 2em; }\n"
        "tr.group td { color: blue; font-weight: bold; }\n"
        "p.footer { font-size: 8pt; }\n"
        "</style>\n</head>\n<body>\n");
    out += QStringLiteral("<h1>") + EscapeHtml(doc.title) + QStringLiteral("</h1>\n");
    out +=
        QStringLiteral("<h2>") + EscapeHtml(QLatin1String(msg::kUserInformation)) + QStringLiteral("</h2>\n");
    // No paragraph at all when there is no user information; the lines are separated by br, not
    // followed by it.
    if (!doc.userInfo.isEmpty()) {
        out += QStringLiteral("<p>");
        for (qsizetype i = 0; i < doc.userInfo.size(); ++i) {
            if (i > 0) out += br + QLatin1Char('\n');
            out += EscapeHtml(doc.userInfo.at(i));
        }
        out += QStringLiteral("</p>\n");
    }
    out += QStringLiteral("<h3>") + EscapeHtml(doc.projectLine) + QStringLiteral("</h3>\n<table>\n<tr>");
    for (const QString& heading : doc.headings)
        out += QStringLiteral("<th>") + EscapeHtml(heading) + QStringLiteral("</th>");
    out += QStringLiteral("</tr>\n");
    for (const ReportRow& row : doc.rows) {
        // Group rows get the class that the style sheet colors blue.
        out += row.kind == ReportRowKind::Group ? QStringLiteral("<tr class=\"group\">")
                                                : QStringLiteral("<tr>");
        for (const QString& cell : row.cells)
            out += QStringLiteral("<td>") + EscapeHtml(cell) + QStringLiteral("</td>");
        out += QStringLiteral("</tr>\n");
    }
    // The footer paragraph holds the date and time line, a break, then the footer text.
    out += QStringLiteral("</table>\n<p class=\"footer\">") + EscapeHtml(FooterText(doc)) + br +
           QLatin1Char('\n') + EscapeHtml(doc.footer) + QStringLiteral("</p>\n</body>\n</html>\n");
    return out.toUtf8();
}

} // namespace

// Replaces each character below 32, tab and line breaks included, by one blank. The text keeps its
// length, so the column padding in TextRow stays aligned.
QString EscapeText(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() < 32) c = QLatin1Char(' ');
    return out;
}

// Escapes the five markup characters and maps what XML 1.0 cannot hold. Control characters other
// than tab become blanks, the noncharacters U+FFFE and U+FFFF and unpaired surrogates become
// U+FFFD, and valid surrogate pairs pass together.
QString EscapeHtml(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == '&')
            out += QStringLiteral("&amp;");
        else if (u == '<')
            out += QStringLiteral("&lt;");
        else if (u == '>')
            out += QStringLiteral("&gt;");
        else if (u == '"')
            out += QStringLiteral("&quot;");
        else if (u == '\'')
            out += QStringLiteral("&#39;");
        else if (u < 32 && u != '\t')
            out += QLatin1Char(' '); // forbidden in XML; a line break ends the cell
        else if (u == 0xFFFE || u == 0xFFFF)
            out += QChar(0xFFFD);
        else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (c.isSurrogate())
            out += QChar(0xFFFD); // an unpaired half is no character
        else
            out += c;
    }
    return out;
}

// Escapes the three RTF special characters, writes tab as the tab control word and other control
// characters as blanks, keeps ASCII as it is and codes everything else for code page 1252.
QString EscapeRtf(const QString& text) {
    QString out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\t') {
            // The trailing blank ends the control word and is not shown.
            out += QStringLiteral("\\tab ");
        } else if (u < 32) {
            out += QLatin1Char(' ');
        } else if (u < 128) {
            out += c;
        } else {
            // A character found in Windows-1252 becomes \'hh, so é gives \'e9. An ASCII '?' never
            // reaches this branch, so a '?' result means the character has no code.
            const QByteArray coded = EncodeWindows1252(QStringView(&c, 1));
            if (coded.size() == 1 && coded != "?")
                out +=
                    QStringLiteral("\\'%1").arg(static_cast<uint8_t>(coded.at(0)), 2, 16, QLatin1Char('0'));
            else
                out += QStringLiteral("\\u%1?").arg(static_cast<int16_t>(u));
        }
    }
    return out;
}

// The value column is the widest of 46, the second heading plus one and every second cell plus
// one, so values and drive values line up in all rows.
QByteArray ReportAsText(const ReportDocument& doc) {
    qsizetype valueColumn = std::max<qsizetype>(kTextColumn2, doc.headings[1].size() + 1);
    for (const ReportRow& row : doc.rows)
        valueColumn = std::max(valueColumn, row.cells[1].size() + 1);
    QStringList lines;
    lines << EscapeText(doc.title) << QString() << QLatin1String(msg::kUserInformation);
    for (const QString& line : doc.userInfo)
        lines << EscapeText(line);
    lines << QString() << EscapeText(doc.projectLine) << TextRow(doc.headings, valueColumn)
          << QString(kTextColumn1 + valueColumn + 20, QLatin1Char('-'));
    for (const ReportRow& row : doc.rows)
        lines << TextRow(row.cells, valueColumn);
    lines << QString() << EscapeText(FooterText(doc)) << EscapeText(doc.footer);
    QByteArray out;
    // Every line, the last one included, ends with CR LF.
    for (const QString& line : lines)
        out += EncodeWindows1252(line) + "\r\n";
    return out;
}

QByteArray ReportAsHtml(const ReportDocument& doc) {
    return ReportAsMarkup(doc, false);
}
QByteArray ReportAsXhtml(const ReportDocument& doc) {
    return ReportAsMarkup(doc, true);
}

// Letter paper of 12240 by 15840 twips (8.5 by 11 inches) with 720-twip (half-inch) margins; the
// third color of the table is blue.
QByteArray ReportAsRtf(const ReportDocument& doc) {
    // Column stops at 3.5 and 5.17 inches (336 and 496 of 96 per inch), in twips.
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\n"
                                 "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n"
                                 "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\n"
                                 "\\paperw12240\\paperh15840\\margl720\\margr720\\margt720\\margb720\n");
    // Tab stops for both columns. Each paragraph is its own group, so the size, bold and color set
    // inside it end with the group.
    const QString columns = QStringLiteral("\\pard\\plain\\f0\\tx5040\\tx7440");
    // Sizes are in half points: 40 is 20 pt for the title, 24 is 12 pt for headings, 20 is 10 pt
    // for user information and 16 is 8 pt for the rows and footer.
    out += QStringLiteral("{\\pard\\plain\\f0\\fs40 ") + EscapeRtf(doc.title) +
           QStringLiteral("\\par}\n{\\pard\\plain\\f0\\fs24\\b ") +
           EscapeRtf(QLatin1String(msg::kUserInformation)) + QStringLiteral("\\par}\n");
    for (const QString& line : doc.userInfo)
        out += QStringLiteral("{\\pard\\plain\\f0\\fs20 ") + EscapeRtf(line) + QStringLiteral("\\par}\n");
    out += QStringLiteral("{\\pard\\plain\\f0\\sb240\\fs24\\b ") + EscapeRtf(doc.projectLine) +
           QStringLiteral("\\par}\n");
    out += QLatin1Char('{') + columns + QStringLiteral("\\fs24\\b ") + EscapeRtf(doc.headings[0]) +
           QStringLiteral("\\tab ") + EscapeRtf(doc.headings[1]) + QStringLiteral("\\tab ") +
           EscapeRtf(doc.headings[2]) + QStringLiteral("\\par}\n");
    for (const ReportRow& row : doc.rows) {
        out += QLatin1Char('{') + columns + QStringLiteral("\\fs16");
        // Color 2 of the table is blue, matching the group rows of the HTML.
        if (row.kind == ReportRowKind::Group) out += QStringLiteral("\\b\\cf2");
        out += QLatin1Char(' ') + EscapeRtf(row.cells[0]) + QStringLiteral("\\tab ") +
               EscapeRtf(row.cells[1]) + QStringLiteral("\\tab ") + EscapeRtf(row.cells[2]) +
               QStringLiteral("\\par}\n");
    }
    // The footer line is spaced off the table, and the footer text is centered.
    out += QStringLiteral("{\\pard\\plain\\f0\\sb240\\fs16 ") + EscapeRtf(FooterText(doc)) +
           QStringLiteral("\\par}\n{\\pard\\plain\\f0\\qc\\fs16 ") + EscapeRtf(doc.footer) +
           QStringLiteral("\\par}\n}\n");
    return out.toLatin1(); // every character above 127 is escaped
}

// One sheet named Overview; the widths of 66, 46 and 46 characters match the text columns.
QByteArray ReportAsXls(const ReportDocument& doc) {
    return WriteXlsWorkbook(QStringLiteral("Overview"), SheetRows(doc), {66, 46, 46});
}

QImage ReportAsImage(const ReportDocument& doc) {
    const ReportRenderer renderer(doc);
    const int width = static_cast<int>(ReportRenderer::kPageWidth);
    const int pageHeight = static_cast<int>(ReportRenderer::kPageHeight);
    QImage image(width, pageHeight * renderer.PageCount(), QImage::Format_RGB32);
    // An image too large to allocate is null. WriteReport then leaves the bytes empty and reports
    // a failed conversion.
    if (image.isNull()) return image;
    // Filled white first, since a new QImage holds undefined pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Antialiasing is off, so the text and lines are drawn without blended edge pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < renderer.PageCount(); ++i) {
        painter.save();
        painter.translate(0, i * pageHeight);
        renderer.PaintPage(painter, i);
        painter.restore();
    }
    return image;
}

// Every format ends in one byte array; nothing is written to path unless the conversion gave
// bytes.
bool WriteReport(ExportFormat format, const ReportDocument& doc, const QString& path, QString* error) {
    QByteArray bytes;
    switch (format) {
    case ExportFormat::Pdf:
        bytes = PdfBytes(doc);
        break;
    case ExportFormat::Text:
        bytes = ReportAsText(doc);
        break;
    case ExportFormat::Rtf:
        bytes = ReportAsRtf(doc);
        break;
    case ExportFormat::Html:
        bytes = ReportAsHtml(doc);
        break;
    case ExportFormat::Xhtml:
        bytes = ReportAsXhtml(doc);
        break;
    case ExportFormat::Xls:
        bytes = ReportAsXls(doc);
        break;
    case ExportFormat::Bmp:
    case ExportFormat::Gif:
    // GIF goes to its own encoder, while BMP and JPEG go through QImageWriter.
    case ExportFormat::Jpeg: {
        const QImage image = ReportAsImage(doc);
        if (!image.isNull())
            bytes = format == ExportFormat::Gif
                        ? WriteGif(image)
                        : ImageBytes(image, format == ExportFormat::Bmp ? "BMP" : "JPEG");
        break;
    }
    case ExportFormat::Wmf:
        bytes = WriteWmf(ReportAsPicture(doc));
        break;
    case ExportFormat::Emf:
        bytes = WriteEmf(ReportAsPicture(doc));
        break;
    }
    // Empty bytes from any writer, including a null image, give the same conversion error.
    if (bytes.isEmpty()) {
        if (error) *error = QStringLiteral("the report could not be converted");
        return false;
    }
    return SaveBytes(path, bytes, error);
}

} // namespace voradi
