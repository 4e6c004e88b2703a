#pragma once

#include "drawn_contrast.h"

#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRect>
#include <QTextItem>
#include <QWidget>

#include <climits>
#include <optional>

namespace zentrix::testing {

// Where a widget paints its words: each run of text it draws, with the box
// it takes and the start of its base line (in the widget's coordinates).
class WordPlaces : public QPaintDevice {
public:
    struct Word {
        QString text;
        QRectF box;
        QPointF at;
    };

    explicit WordPlaces(QWidget *widget) : m_size(widget->size()), m_engine()
    {
        widget->render(this, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    const QList<Word> &words() const { return m_engine.words; }

    // The box of the first run that holds needle.
    std::optional<QRect> find(const QString &needle) const
    {
        for (const Word &w : m_engine.words)
            if (w.text.contains(needle))
                return w.box.toAlignedRect();
        return std::nullopt;
    }

    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return INT_MAX;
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
            return int(devicePixelRatioFScale());
        default:
            break;
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        QList<Word> words;
        QTransform transform;

        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & QPaintEngine::DirtyTransform)
                transform = state.transform();
        }
        // Only words are kept: every other drawing is dropped (each call
        // answered here, as the engine's own fall-backs call each other).
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
        void drawRects(const QRectF *, int) override {}
        void drawRects(const QRect *, int) override {}
        void drawLines(const QLineF *, int) override {}
        void drawLines(const QLine *, int) override {}
        void drawEllipse(const QRectF &) override {}
        void drawEllipse(const QRect &) override {}
        void drawPoints(const QPointF *, int) override {}
        void drawPoints(const QPoint *, int) override {}
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            words << Word{item.text(), transform.mapRect(box), transform.map(p)};
        }
        Type type() const override { return QPaintEngine::User; }
    };

    QSize m_size;
    mutable Engine m_engine;
};

// How well the first run of words holding needle reads where widget draws
// it (its drawn contrast, as drawnContrast measures a picture of it); 0
// when the widget draws no such words.
inline double drawnWordContrast(QWidget *widget, const QString &needle, QRect *where = nullptr)
{
    const std::optional<QRect> box = WordPlaces(widget).find(needle);
    if (!box)
        return 0;
    const QRect shown = box->adjusted(-1, -1, 1, 1).intersected(widget->rect());
    if (where)
        *where = shown;
    return drawnContrast(widget->grab(shown).toImage());
}

} // namespace zentrix::testing
