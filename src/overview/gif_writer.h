// GIF pictures through giflib (Qt reads GIF but cannot write it).
#pragma once

#include <QByteArray>
#include <QImage>

namespace voradi {

// The image as a GIF87a/89a file with a 256-colour palette; empty on failure.
QByteArray WriteGif(const QImage& image);

} // namespace voradi
