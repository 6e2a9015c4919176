/*
 * Turns a recorded MetaPicture into the bytes of a placeable WMF or of an EMF. Each writer walks
 * the shapes in order and dispatches them with std::visit to a Draw overload. That overload first
 * makes a matching pen, brush or font current, then emits one drawing record. The pen, brush and
 * font are remembered with their colour, width or font key, so consecutive shapes with the same
 * look create no new objects. The WMF writer collects its records in a body and only then writes
 * its headers in front, because the headers need the body's size, the object count and the largest
 * record. The EMF writer writes its header first and patches its totals once the end-of-file
 * record is out.
 */
#include "overview/metafile_writers.h"

#include "model/windows1252.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace voradi {

namespace {

// Little-endian byte buffer: every wider write is split into U8 calls, low byte first, so 0x1234
// becomes the bytes 34 12.
class Bytes {
public:
    void U8(uint8_t v) { data_.append(static_cast<char>(v)); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    // Values outside the 16-bit range are clamped rather than wrapped: 40000 is written as 32767,
    // and -40000 as -32768.
    void I16(int v) { U16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, -32768, 32767)))); }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    void Raw(const QByteArray& bytes) { data_.append(bytes); }
    void PadTo(int multiple) {
        while (data_.size() % multiple)
            U8(0);
    }
    // Overwrites bytes already written; the caller must pass an offset whose full width still lies
    // inside the buffer.
    void SetU32(qsizetype at, uint32_t v) { qToLittleEndian(v, data_.data() + at); }
    void SetU16(qsizetype at, uint16_t v) { qToLittleEndian(v, data_.data() + at); }
    qsizetype Size() const { return data_.size(); }
    const QByteArray& Data() const { return data_; }

private:
    QByteArray data_;
};

// GDI COLORREF layout, with red in the low byte and blue in the third; alpha is dropped. Pure red
// gives 0x0000FF, pure blue gives 0xFF0000.
uint32_t ColorRef(const QColor& color) {
    const QColor c = color.toRgb();
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

// Slots of a metafile's object table: a created object takes the lowest free slot.
class ObjectSlots {
public:
    // Reuses the lowest freed slot before growing, so after Take 0, Take 1, Free 0 the next Take
    // returns 0 again.
    int Take() {
        for (size_t i = 0; i < used_.size(); ++i)
            if (!used_[i]) {
                used_[i] = true;
                return static_cast<int>(i);
            }
        used_.push_back(true);
        return static_cast<int>(used_.size() - 1);
    }
    void Free(int slot) {
        if (slot >= 0) used_[static_cast<size_t>(slot)] = false;
    }
    // The vector never shrinks, so this is the highest number of slots ever in use at once, which
    // the WMF header reports as its object count.
    int Count() const { return static_cast<int>(used_.size()); }

private:
    std::vector<bool> used_;
};

// --- WMF ----------------------------------------------------------------------------------------

class WmfWriter {
public:
    // Coordinates are written as signed 16-bit values, so a picture whose longer side exceeds
    // 32000 units is scaled down uniformly. A 64000 x 1000 picture gets scale 0.5 and a 32000 x
    // 500 window.
    explicit WmfWriter(const MetaPicture& picture) : picture_(picture) {
        const double largest = std::max(picture.size.width(), picture.size.height());
        scale_ = largest > 32000 ? 32000 / largest : 1.0;
    }

    QByteArray Write() {
        // Records that set up the device state come before any drawing record. The shapes then
        // follow in recorded order, so later shapes paint over earlier ones.
        Record(0x0103, {8});        // SETMAPMODE MM_ANISOTROPIC
        Record(0x020B, {0, 0});     // SETWINDOWORG y, x
        // The window extent is the picture size after scaling, with y before x as these records
        // order their parameters.
        Record(0x020C, {H(), W()}); // SETWINDOWEXT y, x
        Record(0x0102, {1});        // SETBKMODE TRANSPARENT
        Record(0x012E, {24, 0});    // SETTEXTALIGN TA_BASELINE
        for (const MetaShape& shape : picture_.shapes)
            std::visit([this](const auto& s) { Draw(s); }, shape);
        // Objects still selected at the end are deleted before the end-of-file record, leaving no
        // slot in use.
        for (int* slot : {&pen_, &brush_, &font_})
            if (*slot >= 0) Delete(*slot);
        Record(0x0000, {}); // EOF

        Bytes out;
        // Placeable header
        const int16_t right = static_cast<int16_t>(W()), bottom = static_cast<int16_t>(H());
        // The ten words of the placeable header; their XOR checksum is written right after them as
        // an eleventh word. The right and bottom words hold the scaled picture size, and 96 is the
        // units per inch.
        const uint16_t words[10] = {
            0xCDD7, 0x9AC6, 0, 0, 0, static_cast<uint16_t>(right), static_cast<uint16_t>(bottom), 96, 0, 0};
        uint16_t checksum = 0;
        for (uint16_t w : words)
            checksum ^= w;
        for (uint16_t w : words)
            out.U16(w);
        out.U16(checksum);
        // Metafile header
        out.U16(1);      // memory metafile
        out.U16(9);      // header size in words
        out.U16(0x0300); // version
        // File size in words: the 9 header words plus the body. The body is always a whole number
        // of words because every record's parameters have an even length.
        out.U32(static_cast<uint32_t>(9 + body_.Size() / 2));
        // At least one object slot is reported, even when the picture created no object.
        out.U16(static_cast<uint16_t>(std::max(1, slots_.Count())));
        out.U32(maxRecord_);
        out.U16(0);
        out.Raw(body_.Data());
        return out.Data();
    }

private:
    int W() const { return static_cast<int>(std::lround(picture_.size.width() * scale_)); }
    int H() const { return static_cast<int>(std::lround(picture_.size.height() * scale_)); }
    int X(double v) const { return static_cast<int>(std::lround(v * scale_)); }

    // A record of 16-bit parameters.
    void Record(uint16_t function, std::initializer_list<int> params) {
        Bytes r;
        for (int p : params)
            r.I16(p);
        Emit(function, r);
    }
    void Emit(uint16_t function, const Bytes& params) {
        // Every record starts with its size in words as a 32-bit count, then its 16-bit function;
        // together these take 3 words. A record with 10 parameter bytes is therefore 8 words long.
        // maxRecord_ keeps the largest size, starting from the 3 words of the end-of-file record.
        const uint32_t words = static_cast<uint32_t>(3 + params.Size() / 2);
        body_.U32(words);
        body_.U16(function);
        body_.Raw(params.Data());
        maxRecord_ = std::max(maxRecord_, words);
    }
    void Delete(int& slot) {
        Record(0x01F0, {slot}); // DELETEOBJECT
        slots_.Free(slot);
        slot = -1;
    }
    // Creates an object with params, selects it and deletes the one it replaces.
    void Replace(int& slot, uint16_t function, const Bytes& params) {
        // The new object takes its slot before the old one is freed, so both exist between
        // creation and deletion and never share a slot. Taking the lowest free slot matches how
        // the object table fills slots when an object is created.
        const int fresh = slots_.Take();
        Emit(function, params);
        Record(0x012D, {fresh}); // SELECTOBJECT
        if (slot >= 0) Delete(slot);
        slot = fresh;
    }
    void UsePen(const QColor& color, double width) {
        const uint32_t c = ColorRef(color);
        // The width is scaled like coordinates and kept at 1 unit or more.
        const int w = std::max(1, X(width));
        // The pen_ >= 0 test makes the first call always create a pen, even when colour and width
        // match the initial values.
        if (pen_ >= 0 && c == penColor_ && w == penWidth_) return;
        Bytes p;
        p.U16(0); // PS_SOLID
        p.I16(w);
        p.I16(0);
        p.U32(c);
        Replace(pen_, 0x02FA, p);
        penColor_ = c;
        penWidth_ = w;
    }
    void UseBrush(const QColor& color) {
        const uint32_t c = ColorRef(color);
        if (brush_ >= 0 && c == brushColor_) return;
        Bytes p;
        p.U16(0); // BS_SOLID
        p.U32(c);
        p.U16(0);
        Replace(brush_, 0x02FC, p);
        brushColor_ = c;
    }
    void UseFont(const MetaText& text) {
        // Negative height, which GDI reads as the em height rather than the full cell height;
        // pixelSize 12.6 at scale 1 gives -13.
        const int height = -std::max(1, X(text.pixelSize));
        // The key combines family, height and weight, e.g. "Arial/-13b" for bold. A font with the
        // same key as the current one is not recreated.
        const QString key = text.family + QLatin1Char('/') + QString::number(height) +
                            (text.bold ? QStringLiteral("b") : QString());
        if (font_ >= 0 && key == fontKey_) return;
        Bytes p;
        p.I16(height);
        p.I16(0);
        p.I16(0);
        p.I16(0);
        p.I16(text.bold ? 700 : 400);
        for (uint8_t b : {0, 0, 0, 0, 0, 0, 0, 0})
            p.U8(b); // italic .. pitch and family; ANSI charset
        // The face name is converted to Windows-1252, cut to 31 bytes, ended with a NUL and padded
        // to an even length, so the record stays a whole number of words.
        QByteArray face = EncodeWindows1252(text.family).left(31);
        face.append('\0');
        if (face.size() % 2) face.append('\0');
        p.Raw(face);
        Replace(font_, 0x02FB, p);
        fontKey_ = key;
    }
    void Points(Bytes& p, const QPolygonF& polygon) {
        // Writes the point count, then x and y of each point. The count goes through I16's clamp,
        // so the two Draw overloads keep it within 8001 points.
        p.I16(static_cast<int>(polygon.size()));
        for (const QPointF& pt : polygon) {
            p.I16(X(pt.x()));
            p.I16(X(pt.y()));
        }
    }

    void Draw(const MetaText& text) {
        UseFont(text);
        const uint32_t c = ColorRef(text.color);
        // SETTEXTCOLOR is written only when the colour differs from textColor_, which holds the
        // last colour written, or 0 before the first.
        if (c != textColor_) {
            Bytes p;
            p.U32(c);
            Emit(0x0209, p); // SETTEXTCOLOR
            textColor_ = c;
        }
        // Text is converted to Windows-1252 and cut to 32000 bytes. The length word holds the byte
        // count before padding, and an odd-length string gets one NUL so that the y and x after it
        // start on a word.
        QByteArray bytes = EncodeWindows1252(text.text).left(32000);
        Bytes p;
        p.U16(static_cast<uint16_t>(bytes.size()));
        if (bytes.size() % 2) bytes.append('\0');
        p.Raw(bytes);
        p.I16(X(text.baseline.y()));
        p.I16(X(text.baseline.x()));
        Emit(0x0521, p); // TEXTOUT
    }
    void Draw(const MetaPolyline& line) {
        UsePen(line.color, line.width);
        // Long polylines are split into records of at most 8001 points, each starting on the
        // previous record's last point so the line stays connected. For example, 20000 points give
        // records for points 0-8000, 8000-16000 and 16000-19999. A line of fewer than two points
        // writes nothing, though its pen is still selected.
        for (qsizetype from = 0; from + 1 < line.points.size(); from += 8000) {
            Bytes p;
            Points(p, line.points.mid(from, 8001));
            Emit(0x0325, p); // POLYLINE
        }
    }
    void Draw(const MetaFill& fill) {
        // A polygon of more than 8000 points is not written at all, and no brush or pen is changed
        // for it.
        if (fill.polygon.size() > 8000) return;
        UseBrush(fill.color);
        // The outline pen takes the fill colour at width 1, so the polygon's edge matches its
        // inside.
        UsePen(fill.color, 1);
        Bytes p;
        Points(p, fill.polygon);
        Emit(0x0324, p); // POLYGON
    }

    const MetaPicture& picture_;
    double scale_ = 1;
    Bytes body_;
    uint32_t maxRecord_ = 3;
    ObjectSlots slots_;
    int pen_ = -1, brush_ = -1, font_ = -1;
    uint32_t penColor_ = 0, brushColor_ = 0, textColor_ = 0;
    int penWidth_ = 0;
    QString fontKey_;
};

// --- EMF ----------------------------------------------------------------------------------------

class EmfWriter {
public:
    explicit EmfWriter(const MetaPicture& picture) : picture_(picture) {}

    // Record order is header, device setup, shapes, then end-of-file. Only after that are the byte
    // count, record count and handle count patched into the header at offsets 48, 52 and 56.
    QByteArray Write() {
        Header();
        Simple(17, {1});  // SETMAPMODE MM_TEXT
        Simple(18, {1});  // SETBKMODE TRANSPARENT
        Simple(22, {24}); // SETTEXTALIGN TA_BASELINE
        for (const MetaShape& shape : picture_.shapes)
            std::visit([this](const auto& s) { Draw(s); }, shape);
        // EOF
        Begin(14);
        // End-of-file record: no palette entries, palette offset 16, and 20, the record's own
        // size, repeated as its last field.
        out_.U32(0);
        out_.U32(16);
        out_.U32(20);
        End();
        out_.SetU32(48, static_cast<uint32_t>(out_.Size())); // nBytes
        out_.SetU32(52, records_);
        out_.SetU16(56, static_cast<uint16_t>(nextHandle_));
        return out_.Data();
    }

private:
    // Begin writes the type and a zero size and remembers where the record starts. End pads to 4
    // bytes, patches the size and counts the record. Only one record can be open at a time,
    // because start_ holds a single position.
    void Begin(uint32_t type) {
        start_ = out_.Size();
        out_.U32(type);
        out_.U32(0);
    }
    void End() {
        out_.PadTo(4);
        out_.SetU32(start_ + 4, static_cast<uint32_t>(out_.Size() - start_));
        ++records_;
    }
    void Simple(uint32_t type, std::initializer_list<uint32_t> values) {
        Begin(type);
        for (uint32_t v : values)
            out_.U32(v);
        End();
    }
    void Rect(const QRectF& r) {
        // Left and top are floored and right and bottom are ceiled, so fractional coordinates stay
        // inside the bounds: 2.4..7.6 becomes 2..8.
        out_.I32(static_cast<int32_t>(std::floor(r.left())));
        out_.I32(static_cast<int32_t>(std::floor(r.top())));
        out_.I32(static_cast<int32_t>(std::ceil(r.right())));
        out_.I32(static_cast<int32_t>(std::ceil(r.bottom())));
    }
    static int32_t R(double v) { return static_cast<int32_t>(std::lround(v)); }

    void Header() {
        const int w = picture_.size.width(), h = picture_.size.height();
        Begin(1);
        out_.I32(0); // bounds
        out_.I32(0);
        // Bounds are inclusive device units, hence w - 1 and h - 1. The frame converts 1/96 inch
        // to 0.01 mm, so w = 960 gives 25400 (254 mm).
        out_.I32(w - 1);
        out_.I32(h - 1);
        out_.I32(0); // frame, 0.01 mm
        out_.I32(0);
        out_.I32(R(w * 2540.0 / 96.0));
        out_.I32(R(h * 2540.0 / 96.0));
        out_.U32(0x464D4520); // " EMF"
        out_.U32(0x00010000);
        out_.U32(0); // nBytes, set at the end
        out_.U32(0); // nRecords
        out_.U16(0); // nHandles
        out_.U16(0);
        out_.U32(0); // description
        out_.U32(0);
        out_.U32(0); // palette entries
        // Reference device at 96 dpi: 960 pixels give 254 mm here and 254000 micrometres further
        // down.
        out_.I32(w); // reference device: pixels and millimetres at 96 dpi
        out_.I32(h);
        out_.I32(R(w * 25.4 / 96.0));
        out_.I32(R(h * 25.4 / 96.0));
        out_.U32(0); // no pixel format
        out_.U32(0);
        out_.U32(0);                     // no OpenGL
        out_.I32(R(w * 25400.0 / 96.0)); // micrometres
        out_.I32(R(h * 25400.0 / 96.0));
        End();
    }

    // Selects the object just created in fresh and deletes the one it replaces.
    void Select(int& slot, int fresh) {
        // The new object is selected before the old one is deleted. A slot value of 0 means no
        // object yet, so nothing is deleted the first time.
        Simple(37, {static_cast<uint32_t>(fresh)});              // SELECTOBJECT
        if (slot > 0) Simple(40, {static_cast<uint32_t>(slot)}); // DELETEOBJECT
        slot = fresh;
    }
    int Handle() {
        // Handles freed by DELETEOBJECT are reused: pen, brush and font are alive at once, and a
        // new object is created before the one it replaces is deleted.
        int h = 1;
        // Picks the lowest handle from 1 up that none of the three live objects holds. With pen 1
        // and brush 2, a new pen gets 3 while pen 1 is still selected, and the next new pen gets 1
        // again. nextHandle_ stays one above the highest handle used, and the header reports it as
        // the handle count.
        while (h == pen_ || h == brush_ || h == font_)
            ++h;
        nextHandle_ = std::max(nextHandle_, h + 1);
        return h;
    }
    void UsePen(const QColor& color, double width) {
        const uint32_t c = ColorRef(color);
        const int w = std::max(1, R(width));
        if (pen_ > 0 && c == penColor_ && w == penWidth_) return;
        const int h = Handle();
        // Handle, solid style, width, an unused y width of 0, then colour.
        Simple(38, {static_cast<uint32_t>(h), 0, static_cast<uint32_t>(w), 0, c}); // CREATEPEN
        Select(pen_, h);
        penColor_ = c;
        penWidth_ = w;
    }
    void UseBrush(const QColor& color) {
        const uint32_t c = ColorRef(color);
        if (brush_ > 0 && c == brushColor_) return;
        const int h = Handle();
        // Handle, solid style, colour and a hatch of 0.
        Simple(39, {static_cast<uint32_t>(h), 0, c, 0}); // CREATEBRUSHINDIRECT
        Select(brush_, h);
        brushColor_ = c;
    }
    void UseFont(const MetaText& text) {
        const int height = -std::max(1, R(text.pixelSize));
        const QString key = text.family + QLatin1Char('/') + QString::number(height) +
                            (text.bold ? QStringLiteral("b") : QString());
        if (font_ > 0 && key == fontKey_) return;
        const int h = Handle();
        Begin(82); // EXTCREATEFONTINDIRECTW
        out_.U32(static_cast<uint32_t>(h));
        out_.I32(height);
        out_.I32(0);
        out_.I32(0);
        out_.I32(0);
        out_.I32(text.bold ? 700 : 400);
        for (int i = 0; i < 8; ++i)
            out_.U8(0); // italic .. pitch and family; ANSI charset
        // The face field holds 32 UTF-16 units: up to 31 characters of the family followed by
        // zeros, so the name is always terminated.
        const QString face = text.family.left(31);
        for (int i = 0; i < 32; ++i)
            out_.U16(i < face.size() ? face.at(i).unicode() : 0);
        End();
        Select(font_, h);
        fontKey_ = key;
    }
    // Bounds come first, then the point count and 32-bit points rounded to whole device units.
    // Unlike in the WMF writer, nothing is split or skipped.
    void Poly(uint32_t type, const QPolygonF& polygon) {
        Begin(type);
        Rect(polygon.boundingRect());
        out_.U32(static_cast<uint32_t>(polygon.size()));
        for (const QPointF& p : polygon) {
            out_.I32(R(p.x()));
            out_.I32(R(p.y()));
        }
        End();
    }

    void Draw(const MetaText& text) {
        UseFont(text);
        const uint32_t c = ColorRef(text.color);
        // textColorSet_ makes the first text always write its colour, even when it is black.
        if (!textColorSet_ || c != textColor_) {
            Simple(24, {c}); // SETTEXTCOLOR
            textColor_ = c;
            textColorSet_ = true;
        }
        const QString s = text.text;
        const uint32_t n = static_cast<uint32_t>(s.size());
        // UTF-16 string bytes rounded up to a multiple of 4: 3 characters take 6 bytes, rounded to
        // 8.
        const uint32_t stringBytes = (n * 2 + 3) / 4 * 4;
        auto advance = [&text](uint32_t i) {
            // A unit with no recorded advance is given 0.55 em.
            return i < text.advances.size() ? text.advances[i] : text.pixelSize * 0.55;
        };
        double width = 0;
        for (uint32_t i = 0; i < n; ++i)
            width += advance(i);
        Begin(84); // EXTTEXTOUTW
        // The bounds are estimated: from the baseline's left end, starting one em above it, as
        // wide as the advances sum and 1.3 em tall.
        const QRectF box(text.baseline.x(), text.baseline.y() - text.pixelSize, width, text.pixelSize * 1.3);
        Rect(box);
        out_.U32(1); // GM_COMPATIBLE
        out_.F32(0); // exScale
        out_.F32(0); // eyScale
        out_.I32(R(text.baseline.x()));
        out_.I32(R(text.baseline.y()));
        out_.U32(n);
        // 76 is the fixed part of the record before the string: 8 for type and size, 16 for
        // bounds, 12 for mode and scales, and 40 for the reference point, count, offsets, options
        // and rectangle.
        out_.U32(76); // offString from the record's start
        out_.U32(0);  // options
        out_.I32(0);  // rcl: none
        out_.I32(0);
        out_.I32(-1);
        out_.I32(-1);
        // The advance array follows the string padded to 4 bytes, matching the PadTo below.
        out_.U32(76 + stringBytes); // offDx
        for (QChar ch : s)
            out_.U16(ch.unicode());
        out_.PadTo(4);
        // Advances rounded so that their running sum stays on the exact positions.
        double exact = 0;
        long placed = 0;
        // Each advance is the rounded running total minus what was already placed, so rounding
        // errors do not accumulate. Advances 7.4, 7.4, 7.4 give 7, 8, 7, ending on 22, just as the
        // exact 22.2 rounds.
        for (uint32_t i = 0; i < n; ++i) {
            exact += advance(i);
            const long next = std::lround(exact);
            // Clamped at 0, so a negative difference is never cast to a huge unsigned advance.
            out_.U32(static_cast<uint32_t>(std::max(0L, next - placed)));
            placed = next;
        }
        End();
    }
    void Draw(const MetaPolyline& line) {
        UsePen(line.color, line.width);
        Poly(4, line.points); // POLYLINE
    }
    void Draw(const MetaFill& fill) {
        UseBrush(fill.color);
        UsePen(fill.color, 1);
        Poly(3, fill.polygon); // POLYGON
    }

    const MetaPicture& picture_;
    Bytes out_;
    qsizetype start_ = 0;
    uint32_t records_ = 0;
    int nextHandle_ = 1;
    int pen_ = 0, brush_ = 0, font_ = 0;
    uint32_t penColor_ = 0, brushColor_ = 0, textColor_ = 0;
    bool textColorSet_ = false;
    int penWidth_ = 0;
    QString fontKey_;
};

} // namespace

// A fresh writer for each call, so no object or colour state carries over from one picture to the
// next.
QByteArray WriteWmf(const MetaPicture& picture) {
    return WmfWriter(picture).Write();
}

QByteArray WriteEmf(const MetaPicture& picture) {
    return EmfWriter(picture).Write();
}

} // namespace voradi
