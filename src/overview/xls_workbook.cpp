/*
 * Builds a minimal Excel 97-2003 workbook byte by byte. Out appends little-endian integers, Record
 * frames a body with its type and 16-bit length, and WriteXlsWorkbook writes the workbook globals
 * (code page, window, fonts, cell formats, style, sheet entry) followed by one worksheet of LABEL
 * cells. The sheet entry's stream offset is known only once the globals are complete, so it is
 * written as zero and patched afterwards. WriteCompoundFile then wraps the stream in a compound
 * file with one directory sector and a FAT that chains the stream's sectors in order.
 */
#include "overview/xls_workbook.h"

#include <QtEndian>

#include <algorithm>

namespace voradi {

namespace {

// Growing byte buffer; U16 and U32 write the low byte first, as both BIFF and the compound file
// need.
class Out {
public:
    void U8(uint8_t v) { data.append(static_cast<char>(v)); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    void Bytes(std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes)
            U8(b);
    }
    QByteArray data;
};

// True when every UTF-16 unit is below 256, so one byte per character is enough; an empty text
// counts as fitting.
bool FitsLatin1(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
}

// Character data of an XLUnicodeString: flags byte, then one byte or two per character.
void StringChars(Out& out, const QString& text) {
    // The caller writes the character count first. The flags byte is 0 for one byte per character
    // and 1 for two.
    if (FitsLatin1(text)) {
        out.U8(0);
        for (QChar c : text)
            out.U8(static_cast<uint8_t>(c.unicode()));
    } else {
        out.U8(1);
        for (QChar c : text)
            out.U16(c.unicode());
    }
}

// Writes the type, then the body's length in bytes (the four header bytes are not counted), then
// the body.
void Record(Out& stream, uint16_t type, const Out& body) {
    stream.U16(type);
    stream.U16(static_cast<uint16_t>(body.data.size()));
    stream.data.append(body.data);
}

// Beginning record of a substream. kind is 0x0005 for the globals and 0x0010 for the worksheet, as
// the callers pass; the other fields are fixed.
void Bof(Out& stream, uint16_t kind) {
    Out b;
    b.U16(0x0600);
    b.U16(kind);
    b.U16(0x0DBB);
    b.U16(0x07CC);
    b.U32(0);
    b.U32(6);
    Record(stream, 0x0809, b);
}

// End record with an empty body; each beginning record needs its own.
void Eof(Out& stream) {
    Record(stream, 0x000A, Out{});
}

} // namespace

QByteArray WriteXlsWorkbook(const QString& sheetName, const std::vector<QStringList>& rows,
                            const std::vector<int>& columnWidths) {
    // Cell texts longer than a record allows are cut (8224 bytes: 4000 two-byte characters).
    constexpr int kMaxCell = 4000;
    // Rows beyond 65536 and columns beyond 256 are dropped, so every row and column index fits the
    // 16-bit fields of LABEL.
    const int rowCount = std::min<int>(static_cast<int>(rows.size()), 65536);
    int columnCount = 0;
    for (int r = 0; r < rowCount; ++r)
        columnCount = std::max<int>(columnCount, static_cast<int>(rows[r].size()));
    columnCount = std::min(columnCount, 256);

    Out globals;
    Bof(globals, 0x0005);
    {
        Out b;
        b.U16(1200); // CODEPAGE: UTF-16
        Record(globals, 0x0042, b);
    }
    {
        Out b; // WINDOW1
        b.U16(0);
        b.U16(0);
        b.U16(0x3000);
        b.U16(0x2000);
        b.U16(0x0038);
        b.U16(0);
        b.U16(0);
        b.U16(1);
        b.U16(0x0258);
        Record(globals, 0x003D, b);
    }
    for (int i = 0; i < 4; ++i) { // FONT 0..3 (index 4 is never used by the format)
        Out b;
        b.U16(200); // 10 pt
        b.U16(0);
        b.U16(0x7FFF);
        b.U16(400);
        b.U16(0);
        b.U8(0);
        b.U8(0);
        b.U8(0);
        b.U8(0);
        // The face name is a one-byte length followed by its characters.
        const QString face = QStringLiteral("Arial");
        b.U8(static_cast<uint8_t>(face.size()));
        StringChars(b, face);
        Record(globals, 0x0031, b);
    }
    for (int i = 0; i < 16; ++i) { // XF 0..14 style records, 15 the default cell record
        Out b;
        b.U16(0);
        b.U16(0);
        // The style records (i < 15) and the cell record (15) differ in this field and in the last
        // byte below. Every LABEL and COLINFO refers to XF 15.
        b.U16(i < 15 ? 0xFFF5 : 0x0001);
        b.Bytes({0x20, 0x00, 0x00, static_cast<uint8_t>(i < 15 ? 0xF4 : 0x00)});
        b.U32(0);
        b.U32(0);
        b.U16(0x20C0);
        Record(globals, 0x00E0, b);
    }
    {
        Out b; // STYLE: Normal, built in
        b.U16(0x8000);
        b.U8(0);
        b.U8(0xFF);
        Record(globals, 0x0293, b);
    }
    // Sheet names are cut to 31 characters.
    const QString name = sheetName.left(31);
    // Offset of the BOUNDSHEET record within the globals, kept for the patch once the globals are
    // complete.
    const qsizetype boundSheetAt = globals.data.size();
    {
        Out b; // BOUNDSHEET; the position of the sheet is patched below
        b.U32(0);
        b.U8(0);
        b.U8(0);
        b.U8(static_cast<uint8_t>(name.size()));
        StringChars(b, name);
        Record(globals, 0x0085, b);
    }
    Eof(globals);

    Out sheet;
    Bof(sheet, 0x0010);
    // One COLINFO per given width, at most 256. The width is in 1/256 of a character and clamped
    // to 1 to 255 characters, so 66 gives 16896.
    for (int c = 0; c < static_cast<int>(columnWidths.size()) && c < 256; ++c) {
        Out b; // COLINFO
        b.U16(static_cast<uint16_t>(c));
        b.U16(static_cast<uint16_t>(c));
        b.U16(static_cast<uint16_t>(std::clamp(columnWidths[static_cast<size_t>(c)], 1, 255) * 256));
        b.U16(15);
        b.U16(0);
        b.U16(0);
        Record(sheet, 0x007D, b);
    }
    {
        // The row and column bounds are each one past the last used: rows 0 to rowCount and
        // columns 0 to columnCount.
        Out b; // DIMENSIONS
        b.U32(0);
        b.U32(static_cast<uint32_t>(rowCount));
        b.U16(0);
        b.U16(static_cast<uint16_t>(columnCount));
        b.U16(0);
        Record(sheet, 0x0200, b);
    }
    for (int r = 0; r < rowCount; ++r) {
        const QStringList& row = rows[static_cast<size_t>(r)];
        for (int c = 0; c < std::min<int>(static_cast<int>(row.size()), 256); ++c) {
            // Texts are cut to kMaxCell characters, and empty cells get no record.
            const QString text = row.at(c).left(kMaxCell);
            if (text.isEmpty()) continue;
            Out b; // LABEL
            b.U16(static_cast<uint16_t>(r));
            b.U16(static_cast<uint16_t>(c));
            b.U16(15);
            // Character count, not byte count, written before the flags byte.
            b.U16(static_cast<uint16_t>(text.size()));
            StringChars(b, text);
            Record(sheet, 0x0204, b);
        }
    }
    {
        Out b; // WINDOW2
        b.U16(0x06B6);
        b.U16(0);
        b.U16(0);
        b.U16(0x0040);
        b.U16(0);
        b.U16(0);
        b.U16(0);
        b.U32(0);
        Record(sheet, 0x023E, b);
    }
    Eof(sheet);

    QByteArray stream = globals.data;
    // The sheet's beginning record follows the globals directly, so its offset in the stream is
    // the size of the globals. That offset goes into the first four body bytes of BOUNDSHEET, past
    // the 4-byte record header.
    qToLittleEndian(static_cast<uint32_t>(globals.data.size()), stream.data() + boundSheetAt + 4);
    stream.append(sheet.data);
    return WriteCompoundFile(QStringLiteral("Workbook"), stream);
}

QByteArray WriteCompoundFile(const QString& streamName, QByteArray stream) {
    constexpr int kSector = 512;
    constexpr uint32_t kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD;
    // streamSize is taken after this padding to 4096 but before the sector padding, and it is what
    // the directory records.
    if (stream.size() < 4096) stream.append(QByteArray(4096 - stream.size(), '\0'));
    const uint32_t streamSize = static_cast<uint32_t>(stream.size());
    // Pads to whole 512-byte sectors, so 5000 bytes become 5120 bytes, which is 10 sectors.
    stream.append(QByteArray((kSector - stream.size() % kSector) % kSector, '\0'));
    const uint32_t streamSectors = static_cast<uint32_t>(stream.size() / kSector);
    // Layout after the header: stream sectors 0 to n-1, then the single directory sector n, then
    // the FAT sectors.
    const uint32_t dirSector = streamSectors;
    uint32_t fatSectors = 1;
    // Each FAT sector holds 128 entries, and the FAT must map the stream, the directory and
    // itself. For example, 10 stream sectors need 12 entries, so one FAT sector is enough, at
    // sector 11.
    while (fatSectors * 128 < streamSectors + 1 + fatSectors)
        ++fatSectors;
    if (fatSectors > 109) return {}; // beyond the header's table of FAT sectors (about 7 MB)

    Out file;
    // Header
    file.Bytes({0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1});
    for (int i = 0; i < 16; ++i)
        file.U8(0); // class id
    file.U16(0x003E);
    file.U16(0x0003);
    file.U16(0xFFFE);
    file.U16(9); // 512-byte sectors
    file.U16(6); // 64-byte mini sectors
    for (int i = 0; i < 6; ++i)
        file.U8(0);
    file.U32(0); // directory sectors (0 in version 3)
    file.U32(fatSectors);
    file.U32(dirSector);
    file.U32(0);    // transaction signature
    file.U32(4096); // mini stream cut-off
    file.U32(kEnd); // no mini FAT
    file.U32(0);
    file.U32(kEnd); // no DIFAT sectors
    file.U32(0);
    // The header's table lists the FAT sectors, which follow the directory sector.
    for (uint32_t i = 0; i < 109; ++i)
        file.U32(i < fatSectors ? dirSector + 1 + i : kFree);

    // Stream sectors
    file.data.append(stream);

    // Directory: root, the stream, two unused entries
    auto entry = [&file](const QString& name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
        // Directory names are UTF-16 with a terminating zero, at most 31 characters. The length
        // field counts bytes including the zero, and 0 marks an unused entry.
        const QString n = name.left(31);
        for (int i = 0; i < 32; ++i)
            file.U16(i < n.size() ? n.at(i).unicode() : 0);
        file.U16(n.isEmpty() ? 0 : static_cast<uint16_t>((n.size() + 1) * 2));
        file.U8(type);
        file.U8(1); // black
        // No left or right siblings; only the root names a child, entry 1, which is the stream.
        file.U32(kFree);
        file.U32(kFree);
        file.U32(child);
        for (int i = 0; i < 16 + 4 + 16; ++i)
            file.U8(0); // class id, state bits, times
        file.U32(start);
        file.U32(size);
        file.U32(0);
    };
    // The root has no mini stream, so its start is the end marker and its size is 0.
    entry(QStringLiteral("Root Entry"), 5, 1, kEnd, 0);
    entry(streamName, 2, kFree, 0, streamSize);
    // Four 128-byte entries fill the 512-byte directory sector exactly.
    entry(QString(), 0, kFree, 0, 0);
    entry(QString(), 0, kFree, 0, 0);

    // FAT
    std::vector<uint32_t> fat(fatSectors * 128, kFree);
    // The stream's sectors form one chain in order, and the last one ends with the end marker.
    for (uint32_t i = 0; i < streamSectors; ++i)
        fat[i] = i + 1 < streamSectors ? i + 1 : kEnd;
    // The directory is a one-sector chain, and the FAT sectors are marked as such; all other
    // entries stay free.
    fat[dirSector] = kEnd;
    for (uint32_t i = 0; i < fatSectors; ++i)
        fat[dirSector + 1 + i] = kFatSector;
    // The FAT is written last and fills whole sectors, since it has fatSectors * 128 entries.
    for (uint32_t v : fat)
        file.U32(v);
    return file.data;
}

} // namespace voradi
