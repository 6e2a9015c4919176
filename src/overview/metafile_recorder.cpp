/*
 * Records painting as vector shapes instead of pixels. MetafileRecorder is a paint device of a
 * given size reporting 96 dpi; its RecordingEngine appends fills, polylines and text runs to the
 * recorder's picture_ in device coordinates. Every primitive is flattened to polygons through the
 * current transform, with pen width and font size multiplied by the transform's scale, while
 * pixmaps and images are dropped. Only transform, pen and brush are tracked as state, and begin
 * resets all three.
 */
#include "overview/metafile_recorder.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>

#include <cmath>

namespace voradi {

namespace {

class RecordingEngine final : public QPaintEngine {
public:
    // Declaring every feature lets QPainter pass transform, pen and brush to the engine as state
    // instead of applying them itself, which is why each draw maps through transform_.
    explicit RecordingEngine(MetaPicture& picture) : QPaintEngine(AllFeatures), picture_(picture) {}

    bool begin(QPaintDevice*) override {
        transform_ = QTransform();
        pen_ = QPen();
        brush_ = QBrush();
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags dirty = state.state();
        // Only the dirty parts are copied; clipping, font and other state are not recorded.
        if (dirty & DirtyTransform) transform_ = state.transform();
        if (dirty & DirtyPen) pen_ = state.pen();
        if (dirty & DirtyBrush) brush_ = state.brush();
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

    void drawPath(const QPainterPath& path) override {
        // Fill polygons come already transformed from the path; the outline is recorded separately
        // per subpath.
        if (brush_.style() != Qt::NoBrush)
            for (const QPolygonF& polygon : path.toFillPolygons(transform_))
                Fill(polygon);
        if (pen_.style() != Qt::NoPen)
            for (const QPolygonF& polygon : path.toSubpathPolygons(transform_))
                Stroke(polygon);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << transform_.map(points[i]);
        if (mode != PolylineMode && brush_.style() != Qt::NoBrush) Fill(polygon);
        if (pen_.style() != Qt::NoPen) {
            // Repeating the first point closes the outline; polyline mode leaves it open.
            if (mode != PolylineMode && !polygon.isEmpty()) polygon << polygon.first();
            Stroke(polygon);
        }
    }

    void drawLines(const QLineF* lines, int count) override {
        if (pen_.style() == Qt::NoPen) return;
        for (int i = 0; i < count; ++i)
            Stroke(QPolygonF{transform_.map(lines[i].p1()), transform_.map(lines[i].p2())});
    }

    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            const QPolygonF polygon = transform_.map(QPolygonF(rects[i]));
            if (brush_.style() != Qt::NoBrush) Fill(polygon);
            if (pen_.style() != Qt::NoPen) Stroke(polygon);
        }
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        if (item.text().isEmpty()) return;
        const QFont font = item.font();
        // Point sizes convert at 96/72, so a 9 pt font is 12 px before Scale() is applied.
        const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
        MetaText text;
        text.baseline = transform_.map(p);
        text.text = item.text();
        text.family = font.family();
        text.pixelSize = size * Scale();
        // DemiBold and heavier count as bold.
        text.bold = font.weight() >= QFont::DemiBold;
        text.color = pen_.color();
        const QFontMetricsF metrics(font);
        const double scale = Scale();
        // Advances are measured with the unscaled font and then scaled, one per QChar.
        for (QChar c : text.text)
            text.advances.push_back(metrics.horizontalAdvance(c) * scale);
        picture_.shapes.emplace_back(std::move(text));
    }

private:
    // The square root of |det| is the uniform scale factor; e.g. scale(2,2) has determinant 4 and
    // gives 2.
    double Scale() const { return std::sqrt(std::abs(transform_.determinant())); }

    void Fill(const QPolygonF& polygon) {
        // Fills with fewer than three points are dropped.
        if (polygon.size() >= 3) picture_.shapes.emplace_back(MetaFill{polygon, brush_.color()});
    }
    void Stroke(const QPolygonF& polygon) {
        if (polygon.size() < 2) return;
        // A zero pen width becomes 1; cosmetic widths stay unscaled, others scale, e.g. width 0.5
        // at scale 2 gives 1.
        const double width = pen_.widthF() <= 0 ? 1 : pen_.widthF() * (pen_.isCosmetic() ? 1 : Scale());
        picture_.shapes.emplace_back(MetaPolyline{polygon, pen_.color(), width});
    }

    MetaPicture& picture_;
    QTransform transform_;
    QPen pen_;
    QBrush brush_;
};

} // namespace

// The engine writes straight into this recorder's picture_, the size given here.
MetafileRecorder::MetafileRecorder(QSize size) : engine_(std::make_unique<RecordingEngine>(picture_)) {
    picture_.size = size;
}

MetafileRecorder::~MetafileRecorder() = default;

QPaintEngine* MetafileRecorder::paintEngine() const {
    return engine_.get();
}

int MetafileRecorder::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return picture_.size.width();
    case PdmHeight:
        return picture_.size.height();
    case PdmWidthMM:
        // Millimetres derive from pixels at 96 dpi, e.g. 960 px gives 254 mm.
        return qRound(picture_.size.width() * 25.4 / 96.0);
    case PdmHeightMM:
        return qRound(picture_.size.height() * 25.4 / 96.0);
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace voradi
