/*
 * Encodes a QImage as a GIF in memory with giflib. The image is reduced to an 8-bit indexed copy,
 * its colour table becomes one 256-entry global palette, and the rows are appended to a QByteArray
 * through a write callback.
 */
#include "overview/gif_writer.h"

#include <gif_lib.h>

#include <vector>

namespace voradi {

namespace {

// This is giflib's write callback: UserData is the QByteArray given to EGifOpen, and returning
// count reports that every byte was taken.
int AppendBytes(GifFileType* gif, const GifByteType* bytes, int count) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), count);
    return count;
}

} // namespace

QByteArray WriteGif(const QImage& image) {
    // GIF stores width and height in 16 bits, so larger images are refused.
    if (image.isNull() || image.width() > 65535 || image.height() > 65535) return {};
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    // Palette entries that the indexed image does not use stay black, so the map always has 256
    // entries.
    std::vector<GifColorType> colors(256, GifColorType{0, 0, 0});
    const QList<QRgb> table = indexed.colorTable();
    for (qsizetype i = 0; i < table.size() && i < 256; ++i)
        colors[static_cast<size_t>(i)] =
            GifColorType{static_cast<GifByteType>(qRed(table[i])), static_cast<GifByteType>(qGreen(table[i])),
                         static_cast<GifByteType>(qBlue(table[i]))};

    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendBytes, &error);
    if (!gif) return {};
    ColorMapObject* map = GifMakeMapObject(256, colors.data());
    bool ok = map && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<size_t>(indexed.width()));
    for (int y = 0; ok && y < indexed.height(); ++y) {
        const uchar* pixels = indexed.constScanLine(y);
        line.assign(pixels, pixels + indexed.width());
        ok = EGifPutLine(gif, line.data(), indexed.width()) == GIF_OK;
    }
    // The file is closed even after a failed step, because closing frees the handle; the map is
    // freed after that.
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    if (map) GifFreeMapObject(map);
    return ok ? out : QByteArray();
}

} // namespace voradi
