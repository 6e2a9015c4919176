// Every export format written from one report and read back by an independent reader (installed
// by the test command through scripts/deps.sh): the recovered text holds the report's rows.
#include "overview/report_document.h"
#include "overview/report_renderer.h"
#include "overview/report_writers.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

using namespace voradi;

namespace {

// Painting text needs a QGuiApplication: it is created before any test of this binary runs, so
// the binary's other tests find it instead of creating a plain QCoreApplication.
class GuiApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { test::EnsureGuiApplication(); }
};
// Registering from a namespace-scope initializer adds the environment before main reaches
// RUN_ALL_TESTS, so it runs ahead of every test of this binary. gtest takes ownership of the
// object created with new.
[[maybe_unused]] ::testing::Environment* const kGuiEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);

// Outside text with characters every markup must escape.
const QString kProjectText = QStringLiteral("Line <b>1</b> & \"quotes\" {braces} back\\slash caf\u00e9");

// Builds the report every test reads back: the escaping-heavy user line, a project line, two
// header rows, a blank header, one group, then parameterRows parameter rows that cycle through
// three names. Row i gets code An-(i+1) and value (60+i).00 Hz, so with the default 3 rows the
// last row is An-03 Motor Rated Current at 62.00 Hz, which ExpectRows looks for.
ReportDocument SampleReport(int parameterRows = 3) {
    ReportDocument doc;
    // Called with 0 here; the comparison test calls it with 2, where the report gains a Drive
    // Setting column.
    ApplyKindTexts(doc, 0);
    doc.userInfo = {kProjectText, QStringLiteral("Second line"), QStringLiteral("Third line")};
    doc.projectLine = ReportProjectLine(QStringLiteral("Pump station"));
    doc.rows.push_back({ReportRowKind::Header, {QStringLiteral("Drive Type: 4011 (400V 11kW)"), {}, {}}});
    doc.rows.push_back(
        {ReportRowKind::Header, {QStringLiteral("Firmware Version: Standard software 3.07 and up"), {}, {}}});
    // A header row with no cells gives an empty line between the header block and the first group.
    doc.rows.push_back({ReportRowKind::Header, {}});
    doc.rows.push_back({ReportRowKind::Group, {QStringLiteral("[GROUP: An Frequency Command]"), {}, {}}});
    const QStringList names = {QStringLiteral("Frequency Reference 1"), QStringLiteral("Accel Time <1>"),
                               QStringLiteral("Motor Rated Current")};
    for (int i = 0; i < parameterRows; ++i) {
        // The field width 2 with a '0' fill is a minimum: i=0 gives "An-01 ", and i=119 in the
        // 120-row report gives "An-120 ".
        const QString code = QStringLiteral("An-%1 ").arg(i + 1, 2, 10, QLatin1Char('0'));
        doc.rows.push_back({ReportRowKind::Parameter,
                            {QStringLiteral("    ") + code + names[i % names.size()].leftJustified(55),
                             QStringLiteral("%1.00 Hz").arg(60 + i),
                             {}}});
    }
    // Fixed date and time so the PDF test can look for "Date: 03/09/2026".
    doc.date = QStringLiteral("03/09/2026");
    doc.time = QStringLiteral("14:05");
    return doc;
}

// The full path of a reader program, or empty.
QString Tool(const char* name) {
    // Searches PATH. An empty result is what makes each reader test skip itself.
    return QStandardPaths::findExecutable(QLatin1String(name));
}

// Runs a reader; its standard output (standard error appended on failure).
QString RunReader(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    QProcess process;
    process.start(program, args);
    // Waits up to two minutes. A reader that crashes reports -1 as its exit code, not the code it
    // left.
    process.waitForFinished(120000);
    if (exitCode) *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Standard error is appended whatever the exit code, so reader warnings end up in the returned
    // text too.
    return QString::fromUtf8(process.readAllStandardOutput()) +
           QString::fromUtf8(process.readAllStandardError());
}

// Blanks collapsed, for readers that lay text out their own way.
QString Squeezed(QString text) {
    // Trims the text and collapses every run of blanks and line breaks into one space. A phrase
    // split by a reader's column padding or line wrap still matches; for example "Frequency
    // Reference 1" followed by padding and "60.00 Hz" becomes one spaced line.
    return text.simplified();
}

class ReportFormats : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp stops the test before its body runs. That happens when the GUI
        // application is missing or the temporary folder could not be made.
        ASSERT_TRUE(test::EnsureGuiApplication());
        ASSERT_TRUE(dir_.isValid());
    }
    // Writes the report into this test's temporary folder. A failed write is recorded as a
    // non-fatal failure with the writer's message, and the path is still returned, so the reader
    // check that follows fails as well.
    QString Write(ExportFormat format, const QString& name, const ReportDocument& doc = SampleReport()) {
        const QString path = dir_.filePath(name);
        QString error;
        EXPECT_TRUE(WriteReport(format, doc, path, &error)) << error.toStdString();
        return path;
    }
    // Checks phrases on the squeezed text, so line breaks and padding do not matter. Each missing
    // phrase is reported on its own, together with the full text.
    static void ExpectRows(const QString& text) {
        const QString s = Squeezed(text);
        for (const char* expected : {"Parameter Settings Overview", "Project: Pump station", "An-01",
                                     "Frequency Reference 1", "60.00 Hz", "An-03 Motor Rated Current",
                                     "62.00 Hz", "GROUP: An Frequency Command", "Drive Type: 4011"})
            EXPECT_TRUE(s.contains(QLatin1String(expected))) << expected << " missing in:\n"
                                                             << s.toStdString();
    }
    // One folder per test. It is removed with its contents when the fixture is destroyed.
    QTemporaryDir dir_;
};

TEST_F(ReportFormats, TextIsWindows1252WithCrLfAndColumns) {
    const QString path = Write(ExportFormat::Text, QStringLiteral("r.TXT"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Lines end in CR LF.
    EXPECT_TRUE(bytes.contains("\r\n"));
    // A blank line is written as "\r\n\r\n", which holds no "\n\n", so this only fails when bare
    // LF endings are written.
    EXPECT_FALSE(bytes.contains("\n\n"));
    // é must be the single byte 0xE9. A UTF-8 writer would have written two bytes here.
    EXPECT_TRUE(bytes.contains("caf\xe9"));
    // fromLatin1 maps each byte to the code point of the same value, so 0xE9 reads back as é.
    const QString text = QString::fromLatin1(bytes);
    ExpectRows(text);
    // The value column starts at the same position in the heading and the parameter rows.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const auto heading = std::find_if(lines.begin(), lines.end(), [](const QString& l) {
        return l.startsWith(QLatin1String("Parameter Description"));
    });
    const auto row = std::find_if(lines.begin(), lines.end(),
                                  [](const QString& l) { return l.contains(QLatin1String("An-01")); });
    ASSERT_NE(heading, lines.end());
    ASSERT_NE(row, lines.end());
    // Equal indexes prove the heading's value column and the first parameter row's value line up.
    EXPECT_EQ(heading->indexOf(QLatin1String("Parameter Setting")), row->indexOf(QLatin1String("60.00 Hz")));
}

TEST_F(ReportFormats, TextValueColumnHoldsTheLongestOptionText) {
    // A comparison whose program and drive values are option texts of 55 characters.
    ReportDocument doc = SampleReport(1);
    // Kind 2 makes this a comparison report with a Drive Setting heading, as checked below.
    ApplyKindTexts(doc, 2);
    const QString program = QStringLiteral("Program option text that is fifty-five characters long!");
    const QString drive = QStringLiteral("Drive option text, also exactly fifty-five chars long!!");
    ASSERT_EQ(program.size(), 55);
    ASSERT_EQ(drive.size(), 55);
    doc.rows.push_back({ReportRowKind::Parameter,
                        {QStringLiteral("    An-02 ") + QStringLiteral("Run Command Source").leftJustified(55), program, drive}});
    doc.rows.push_back({ReportRowKind::Parameter,
                        {QStringLiteral("    An-03 ") + QStringLiteral("Stop Mode").leftJustified(55),
                         QStringLiteral("Ramp"), QStringLiteral("Coast")}});
    QFile file(Write(ExportFormat::Text, QStringLiteral("c.TXT"), doc));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    auto line = [&](const char* part) {
        const auto it = std::find_if(lines.begin(), lines.end(),
                                     [&](const QString& l) { return l.contains(QLatin1String(part)); });
        // A missing line gives an empty string, so the indexOf checks below see -1 and fail
        // instead of reading past the list.
        return it == lines.end() ? QString() : *it;
    };
    const QString longRow = line("An-02");
    // A space right after the full 55-character program text shows the program column is wider
    // than the text and does not cut it.
    EXPECT_TRUE(longRow.contains(program + QLatin1Char(' '))) << longRow.toStdString();
    // The drive column starts at one place in the heading and in every row.
    const qsizetype driveColumn = longRow.indexOf(drive);
    // The drive value starts only after the program value has ended.
    EXPECT_GT(driveColumn, longRow.indexOf(program) + program.size());
    // The heading, the long row and the short row (Coast) must all place the drive column at the
    // same index.
    EXPECT_EQ(line("Parameter Description").indexOf(QLatin1String("Drive Setting")), driveColumn);
    EXPECT_EQ(line("An-03").indexOf(QLatin1String("Coast")), driveColumn);
}

TEST_F(ReportFormats, HtmlAndXhtmlAreReadByXmllint) {
    const QString xmllint = Tool("xmllint");
    // GTEST_SKIP also returns from the test, so nothing below runs.
    if (xmllint.isEmpty()) GTEST_SKIP() << "xmllint (libxml2-utils) not installed";
    const QString xhtml = Write(ExportFormat::Xhtml, QStringLiteral("x.HTM"));
    int code = 0;
    const QString check =
        RunReader(xmllint, {QStringLiteral("--noout"), QStringLiteral("--nonet"), xhtml}, &code);
    EXPECT_EQ(code, 0) << check.toStdString();
    const QString xtext = RunReader(xmllint, {QStringLiteral("--nonet"), QStringLiteral("--xpath"),
                                              QStringLiteral("string(/*[local-name()='html'])"), xhtml});
    ExpectRows(xtext);
    // Getting back the exact project text proves <, &, " and the other characters were escaped and
    // then decoded by the parser.
    EXPECT_TRUE(xtext.contains(kProjectText)) << xtext.toStdString();
    EXPECT_TRUE(xtext.contains(QStringLiteral("Accel Time <1>")));

    const QString html = Write(ExportFormat::Html, QStringLiteral("h.HTM"));
    // --html parses with the HTML parser, which accepts markup that is not XML. The same code
    // variable is reused for this run.
    const QString htext = RunReader(xmllint,
                                    {QStringLiteral("--html"), QStringLiteral("--nonet"),
                                     QStringLiteral("--xpath"), QStringLiteral("string(/html/body)"), html},
                                    &code);
    EXPECT_EQ(code, 0) << htext.toStdString();
    ExpectRows(htext);
    EXPECT_TRUE(htext.contains(kProjectText)) << htext.toStdString();
}

TEST_F(ReportFormats, RtfIsReadByUnrtf) {
    const QString unrtf = Tool("unrtf");
    if (unrtf.isEmpty()) GTEST_SKIP() << "unrtf not installed";
    const QString path = Write(ExportFormat::Rtf, QStringLiteral("r.RTF"));
    // --text makes unrtf print plain text to standard output.
    const QString text = RunReader(unrtf, {QStringLiteral("--text"), path});
    ExpectRows(text);
    // Braces and the backslash are RTF control characters. Finding them here proves they were
    // escaped and then restored by the reader.
    EXPECT_TRUE(text.contains(QStringLiteral("{braces} back\\slash"))) << text.toStdString();
}

TEST_F(ReportFormats, XlsIsAWorkbookThatXlrdReads) {
    // Uses /usr/bin/python3 when that file exists and falls back to PATH otherwise.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                               ? QStringLiteral("/usr/bin/python3")
                               : Tool("python3");
    if (python.isEmpty()) GTEST_SKIP() << "python3 not installed";
    int code = 0;
    // A failed import gives a non-zero exit code, which is taken to mean xlrd is missing.
    RunReader(python, {QStringLiteral("-c"), QStringLiteral("import xlrd")}, &code);
    if (code != 0) GTEST_SKIP() << "python3-xlrd not installed";
    const QString path = Write(ExportFormat::Xls, QStringLiteral("r.XLS"));
    // Prints biff_version, the first sheet's name and its row count on the first line, then each
    // row's cells joined by " | ".
    const QString script = QStringLiteral("import sys, xlrd\n"
                                          "book = xlrd.open_workbook(sys.argv[1])\n"
                                          "sheet = book.sheet_by_index(0)\n"
                                          "print(book.biff_version, sheet.name, sheet.nrows)\n"
                                          "for r in range(sheet.nrows):\n"
                                          "    print(' | '.join(str(v) for v in sheet.row_values(r)))\n");
    const QString text = RunReader(python, {QStringLiteral("-c"), script, path}, &code);
    ASSERT_EQ(code, 0) << text.toStdString();
    // The first printed line must begin with biff_version 80 and a sheet named Overview.
    EXPECT_TRUE(text.startsWith(QStringLiteral("80 Overview"))) << text.toStdString();
    ExpectRows(text);
    EXPECT_TRUE(text.contains(QStringLiteral("An-01 Frequency Reference 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(kProjectText));
    // The description cell keeps its padding. "Frequency Reference 1" is 21 characters padded to
    // 55, so 34 blanks follow it, and then the join's " | ".
    EXPECT_TRUE(
        text.contains(QStringLiteral("Frequency Reference 1                                   | 60.00 Hz")))
        << text.toStdString();
}

TEST_F(ReportFormats, PdfIsReadByPdftotextPageByPage) {
    const QString pdftotext = Tool("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    // 120 parameter rows are enough to need a second page.
    const QString path = Write(ExportFormat::Pdf, QStringLiteral("r.PDF"), SampleReport(120));
    // The variable's value is used as a plain prefix of the copy's path, so a folder given there
    // needs its trailing slash.
    if (!qEnvironmentVariableIsEmpty("VORADI_KEEP_REPORT"))
        QFile::copy(path, qEnvironmentVariable("VORADI_KEEP_REPORT") + QStringLiteral("r.PDF"));
    // -layout keeps the columns. The "-" argument writes the text to standard output.
    const QString text = RunReader(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ExpectRows(text);
    const QString s = Squeezed(text);
    // The three-digit code of the last row shows the whole report was written, not only the first
    // page.
    EXPECT_TRUE(s.contains(QStringLiteral("An-120")));
    EXPECT_TRUE(s.contains(QStringLiteral("Page: 2"))) << "a long report takes more than one page";
    EXPECT_TRUE(s.contains(QStringLiteral("Date: 03/09/2026")));
    EXPECT_TRUE(s.contains(QStringLiteral("User Information")));
    EXPECT_TRUE(s.contains(QStringLiteral("Third line")));
}

TEST_F(ReportFormats, PicturesAreReadByIdentify) {
    const QString identify = Tool("identify");
    if (identify.isEmpty()) GTEST_SKIP() << "identify (imagemagick) not installed";
    // The same 120-row report is paged by the renderer to learn how many pages the pictures must
    // hold.
    const int pages = ReportRenderer(SampleReport(120)).PageCount();
    ASSERT_GE(pages, 2);
    const struct {
        ExportFormat format;
        const char* name;
        const char* kind;
    } cases[] = {{ExportFormat::Bmp, "r.BMP", "BMP"},
                 {ExportFormat::Gif, "r.GIF", "GIF"},
                 {ExportFormat::Jpeg, "r.JPG", "JPEG"}};
    for (const auto& c : cases) {
        const QString path = Write(c.format, QLatin1String(c.name), SampleReport(120));
        int code = 0;
        const QString out =
            RunReader(identify, {QStringLiteral("-format"), QStringLiteral("%m %w %h"), path}, &code);
        EXPECT_EQ(code, 0) << out.toStdString();
        const QStringList fields = out.trimmed().split(QLatin1Char(' '));
        ASSERT_EQ(fields.size(), 3) << out.toStdString();
        EXPECT_TRUE(fields[0].startsWith(QLatin1String(c.kind))) << out.toStdString(); // BMP3 for BMP
        EXPECT_EQ(fields[1], QStringLiteral("816"));
        // The height is 1056 per page times the page count, so all pages sit one below the other
        // in one picture. For example, 3 pages give 3168.
        EXPECT_EQ(fields[2], QString::number(1056 * pages));
        // The picture is not blank: the text is drawn on it.
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << c.name;
        if (!qEnvironmentVariableIsEmpty("VORADI_KEEP_REPORT"))
            QFile::copy(path, qEnvironmentVariable("VORADI_KEEP_REPORT") + QLatin1String(c.name));
        // Counts pixels whose gray value is below 128 in the top 300 pixel rows. An unpainted
        // picture would count 0, and text drawn there pushes the count past 200.
        int dark = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 200) << c.name;
    }
}

TEST_F(ReportFormats, WmfIsReadByWmf2svg) {
    const QString wmf2svg = Tool("wmf2svg");
    if (wmf2svg.isEmpty()) GTEST_SKIP() << "wmf2svg (libwmf-bin) not installed";
    const QString path = Write(ExportFormat::Wmf, QStringLiteral("r.WMF"));
    if (!qEnvironmentVariableIsEmpty("VORADI_KEEP_REPORT"))
        QFile::copy(path, qEnvironmentVariable("VORADI_KEEP_REPORT") + QStringLiteral("r.WMF"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The first four bytes are read as a little-endian 32-bit word.
    EXPECT_EQ(qFromLittleEndian<quint32>(file.read(4).constData()), 0x9AC6CDD7u); // placeable
    file.close();
    const QString svg = dir_.filePath(QStringLiteral("r.svg"));
    int code = 0;
    // -o names the SVG file that wmf2svg writes.
    const QString out = RunReader(wmf2svg, {QStringLiteral("-o"), svg, path}, &code);
    ASSERT_EQ(code, 0) << out.toStdString();
    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svgFile.readAll());
    // Texts are searched in the raw SVG without squeezing, so each phrase must have been drawn as
    // one piece.
    for (const char* expected : {"Parameter Settings Overview", "An-01", "Frequency Reference 1", "60.00 Hz",
                                 "Project: Pump station", "GROUP: An Frequency Command"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    EXPECT_TRUE(text.contains(QStringLiteral("Accel Time <1>")))
        << text.toStdString(); // wmf2svg does not escape
}

// EMF: no reader is packaged for this system, so the records are walked here: a valid header,
// record sizes that add up to the file, the end record last, and the texts of the text records.
TEST_F(ReportFormats, EmfRecordsAreWellFormedAndHoldTheText) {
    const QString path = Write(ExportFormat::Emf, QStringLiteral("r.EMF"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Reads a little-endian 32-bit word at a byte offset into the file.
    auto u32 = [&bytes](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    // Makes sure the fixed header offsets read below lie inside the file.
    ASSERT_GE(bytes.size(), 108);
    // The first record's type must be 1.
    EXPECT_EQ(u32(0), 1u);
    // The header field at offset 40 must hold a fixed value.
    EXPECT_EQ(u32(40), 0x464D4520u);
    // The header's byte count at offset 48 must equal the file's length.
    EXPECT_EQ(u32(48), static_cast<quint32>(bytes.size()));
    qsizetype at = 0;
    quint32 records = 0, last = 0;
    QString text;
    // Walks the records one by one. Each begins with its type and its byte size, and the size
    // moves on to the next record.
    while (at < bytes.size()) {
        const quint32 type = u32(at), size = u32(at + 4);
        // A size below 8 or not a multiple of 4 would stall or misalign the walk, and one that
        // runs past the end would read outside the file. The ASSERT stops the walk at the first
        // such record.
        ASSERT_TRUE(size >= 8 && size % 4 == 0 && at + size <= bytes.size()) << "record at " << at;
        if (type == 84) { // EXTTEXTOUTW
            // Inside a text record, the character count sits at +44 and the string's offset at
            // +48, both counted from the record's start. The string is read as UTF-16.
            const quint32 n = u32(at + 44), offset = u32(at + 48);
            text +=
                QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + at + offset), n) +
                u'\n';
        }
        last = type;
        ++records;
        at += size;
    }
    // The end record must come last.
    EXPECT_EQ(last, 14u);
    // The record count in the header at offset 52 must match the number of records walked.
    EXPECT_EQ(records, u32(52));
    ExpectRows(text);
    EXPECT_TRUE(text.contains(kProjectText));
}

TEST_F(ReportFormats, MarkupEscapesOutsideText) {
    const struct {
        QString in, html, rtf;
    } cases[] = {
        {QStringLiteral("a<b>&\"c'"), QStringLiteral("a&lt;b&gt;&amp;&quot;c&#39;"),
         QStringLiteral("a<b>&\"c'")},
        {QStringLiteral("{x}\\y"), QStringLiteral("{x}\\y"), QStringLiteral("\\{x\\}\\\\y")},
        {QStringLiteral("caf\u00e9 \u20ac"), QStringLiteral("caf\u00e9 \u20ac"),
         QStringLiteral("caf\\'e9 \\'80")},
        {QStringLiteral("\u03a9"), QStringLiteral("\u03a9"), QStringLiteral("\\u937?")},
        {QStringLiteral("a\x01"
                        "b\nc"),
         QStringLiteral("a b c"), QStringLiteral("a b c")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeHtml(c.in), c.html) << c.in.toStdString();
        EXPECT_EQ(EscapeRtf(c.in), c.rtf) << c.in.toStdString();
    }
    // A lone surrogate cannot be written, so it becomes the replacement character.
    EXPECT_EQ(EscapeHtml(QString(QChar(0xD800))), QString(QChar(0xFFFD)));
}

TEST_F(ReportFormats, UnwritableFolderFailsAndLeavesNoFile) {
    QString folder = dir_.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The owner keeps read and enter rights but loses write.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Still writable means permissions are ignored, so the test switches to a path that is a plain
    // file, which cannot hold files.
    if (QFileInfo(folder).isWritable()) {
        // Rights that ignore folder permissions (root): a "folder" that is a file cannot take files.
        folder = dir_.filePath(QStringLiteral("plain-file"));
        // Opening the file for writing creates it empty. It closes when the block ends.
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    // Covers the text, PDF, workbook and picture writers.
    for (const auto& format : {ExportFormat::Text, ExportFormat::Pdf, ExportFormat::Xls, ExportFormat::Gif}) {
        QString error;
        // Each writer must report failure and give a message.
        EXPECT_FALSE(WriteReport(format, SampleReport(), folder + QStringLiteral("/r.OUT"), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // Only the locked folder can hold leftovers. It must contain no file, not even a hidden
    // partial one.
    if (QFileInfo(folder).isDir()) {
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    // Gives write permission back so the temporary folder can be removed after the test.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
