// A paint device that records what a QPainter draws as simple vector shapes (text runs,
// polylines, filled polygons), for the Windows metafile writers (metafile_writers.h). The
// report renderer and the trend chart paint on it like on any other device.
//
// Coordinates are device units of 1/96 inch. Pictures (pixmaps, images) and clipping are not
// recorded: the shapes drawn are those a report or a chart consists of.
#pragma once

#include <QColor>
#include <QPaintDevice>
#include <QPolygonF>
#include <QSize>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

namespace voradi {

struct MetaText {
    QPointF baseline; // left end of the base line
    QString text;
    QString family;
    double pixelSize = 0; // height of the font's em in device units
    bool bold = false;
    QColor color;
    std::vector<double> advances; // advance of each UTF-16 unit of text, in device units
};

struct MetaPolyline {
    QPolygonF points;
    QColor color;
    double width = 1;
};

struct MetaFill {
    QPolygonF polygon;
    QColor color;
};

using MetaShape = std::variant<MetaText, MetaPolyline, MetaFill>;

struct MetaPicture {
    QSize size; // device units
    std::vector<MetaShape> shapes;
};

class MetafileRecorder : public QPaintDevice {
public:
    explicit MetafileRecorder(QSize size);
    ~MetafileRecorder() override;

    QPaintEngine* paintEngine() const override;
    const MetaPicture& Picture() const { return picture_; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    MetaPicture picture_;
    std::unique_ptr<QPaintEngine> engine_;
};

} // namespace voradi
