#pragma once

#include "services/documents/pdf/pdf_image.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QStackedLayout;
class QVariantAnimation;

namespace zentrix {
class AppContext;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::forum {

// A picture fitted inside the view that the user zooms (wheel, keys, a
// double click) between 1 and 5 times and pans by dragging, its edges
// never pulled inside the view. A double click zooms 2.5 times about the
// point clicked, or back to the fitted view when zoomed; the change is
// animated over 250 ms (ease-out cubic).
class ZoomImageView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMinScale = 1.0;
    static constexpr double kMaxScale = 5.0;
    static constexpr double kDoubleTapScale = 2.5;
    static constexpr int kAnimationMs = 250;

    explicit ZoomImageView(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }

    // The transform: a point p of the fitted view shows at scale * p + offset.
    double scale() const { return m_scale; }
    QPointF offset() const { return m_offset; }
    bool isIdentity() const;
    bool isAnimating() const;

    // What a double click at pos does.
    void doubleTap(const QPointF &pos);
    // Zooms by factor about pos (in view coordinates), within the bounds.
    void zoomAbout(const QPointF &pos, double factor);
    // Moves the zoomed picture by delta, within the bounds.
    void pan(const QPointF &delta);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setTransform(double scale, const QPointF &offset);
    QPointF bounded(double scale, const QPointF &offset) const;

    QImage m_image;
    double m_scale = 1.0;
    QPointF m_offset;
    QPointF m_dragFrom;
    bool m_dragging = false;
    QVariantAnimation *m_animation;
};

// A forum picture on a black page, fetched from the forum server with the
// forum's identification: a white progress indicator centred while it loads
// (read "Se încarcă..."), then the picture, or a broken-picture mark when it
// cannot be fetched or read, or the server never answers within the
// transport's time-outs.
class ForumImageViewerScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString kLoadingText = QStringLiteral("Se încarcă...");
    static inline const QString &kFailureText = pdf::kPictureNotLoadedText;

    ForumImageViewerScreen(AppContext &context, const QString &url, const QString &titlu, QWidget *parent = nullptr);
    ~ForumImageViewerScreen() override;

    ZoomImageView *view() const { return m_view; }
    bool isLoading() const { return m_loading; }
    bool failed() const { return m_failed; }
    // While the picture loads: the progress indicator, named for the wait;
    // none after.
    QProgressBar *indicator() const { return m_indicator; }
    // The failure's mark (named by the failure's words); none once the
    // picture shows.
    QLabel *status() const { return m_status; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The load ended: the indicator goes.
    void endWait();

    PageWork *m_work;
    PageBar *m_bar;
    ZoomImageView *m_view;
    QLabel *m_status;
    QWidget *m_loadingPage = nullptr;
    QProgressBar *m_indicator = nullptr;
    QStackedLayout *m_pages = nullptr;
    bool m_loading = true;
    bool m_failed = false;
};

} // namespace zentrix::forum
