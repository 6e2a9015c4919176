// Windows metafiles from recorded shapes (metafile_recorder.h): a placeable Windows metafile
// (WMF, 16-bit records, Aldus header) and an enhanced metafile (EMF). Text is written as text
// records, so the words stay searchable in programs that open the files.
#pragma once

#include "overview/metafile_recorder.h"

#include <QByteArray>

namespace voradi {

// Placeable WMF at 96 units per inch. A picture larger than 16-bit coordinates allow is scaled
// down to fit.
QByteArray WriteWmf(const MetaPicture& picture);

// EMF in device units of 1/96 inch (frame in 0.01 mm).
QByteArray WriteEmf(const MetaPicture& picture);

} // namespace voradi
