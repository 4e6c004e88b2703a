#include "screens/forum/forum_image_viewer_screen.h"

#include "core/app_context.h"
#include "services/forum/forum_api_service.h"
#include "services/documents/pdf/pdf_image.h"
#include "widgets/pages/page_bar.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"
#include "widgets/theme/viewer_theme.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVariantAnimation>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zentrix::forum {

namespace {

// The largest picture fetched for the viewer.
constexpr qint64 kViewerMaxBytes = 8 * 1024 * 1024;

struct ViewerState {
    double scale;
    QPointF offset;
};

} // namespace

ZoomImageView::ZoomImageView(QWidget *parent) : QWidget(parent), m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("zoomImageView"));
    setFocusPolicy(Qt::StrongFocus);
    // Said in keys: a keyboard or screen reader user has no wheel or click.
    setAccessibleDescription(QStringLiteral("Tastele + și − măresc și micșorează imaginea, Enter o mărește în "
                                            "centru sau o readuce întreagă, săgețile o mută"));
    m_animation->setDuration(kAnimationMs);
    m_animation->setEasingCurve(QEasingCurve(QEasingCurve::OutCubic));
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
}

void ZoomImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

bool ZoomImageView::isIdentity() const
{
    return qFuzzyCompare(m_scale, 1.0) && qFuzzyIsNull(m_offset.x()) && qFuzzyIsNull(m_offset.y());
}

bool ZoomImageView::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void ZoomImageView::setTransform(double scale, const QPointF &offset)
{
    m_scale = scale;
    m_offset = offset;
    update();
}

QPointF ZoomImageView::bounded(double scale, const QPointF &offset) const
{
    // The zoomed view keeps covering the view: no edge comes inside.
    const double minX = width() * (1.0 - scale);
    const double minY = height() * (1.0 - scale);
    return QPointF(std::clamp(offset.x(), std::min(minX, 0.0), 0.0), std::clamp(offset.y(), std::min(minY, 0.0), 0.0));
}

void ZoomImageView::zoomAbout(const QPointF &pos, double factor)
{
    m_animation->stop();
    const double scale = std::clamp(m_scale * factor, kMinScale, kMaxScale);
    // The point under pos stays there.
    const QPointF content = (pos - m_offset) / m_scale;
    setTransform(scale, bounded(scale, pos - content * scale));
}

void ZoomImageView::pan(const QPointF &delta)
{
    m_animation->stop();
    setTransform(m_scale, bounded(m_scale, m_offset + delta));
}

void ZoomImageView::doubleTap(const QPointF &pos)
{
    const ViewerState from{m_scale, m_offset};
    ViewerState to{1.0, QPointF()};
    if (isIdentity())
        to = ViewerState{kDoubleTapScale, -(kDoubleTapScale - 1.0) * pos};
    m_animation->stop();
    m_animation->disconnect(this);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this, from, to](const QVariant &value) {
        const double t = value.toDouble();
        setTransform(from.scale + (to.scale - from.scale) * t, from.offset + (to.offset - from.offset) * t);
    });
    m_animation->start();
}

void ZoomImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ViewerTheme::background);
    if (m_image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(m_offset);
    painter.scale(m_scale, m_scale);
    const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
                       fitted.height());
    painter.drawImage(target, m_image);
}

void ZoomImageView::wheelEvent(QWheelEvent *event)
{
    const double steps = event->angleDelta().y() / 120.0;
    if (!qFuzzyIsNull(steps))
        zoomAbout(event->position(), std::pow(1.2, steps));
    event->accept();
}

void ZoomImageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragFrom = event->position();
    }
    QWidget::mousePressEvent(event);
}

void ZoomImageView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging) {
        pan(event->position() - m_dragFrom);
        m_dragFrom = event->position();
    }
    QWidget::mouseMoveEvent(event);
}

void ZoomImageView::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void ZoomImageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    doubleTap(event->position());
    event->accept();
}

void ZoomImageView::keyPressEvent(QKeyEvent *event)
{
    const QPointF centre(width() / 2.0, height() / 2.0);
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomAbout(centre, 1.25);
        break;
    case Qt::Key_Minus:
        zoomAbout(centre, 0.8);
        break;
    case Qt::Key_0:
        setTransform(1.0, QPointF());
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        doubleTap(centre);
        break;
    case Qt::Key_Left:
        pan(QPointF(40, 0));
        break;
    case Qt::Key_Right:
        pan(QPointF(-40, 0));
        break;
    case Qt::Key_Up:
        pan(QPointF(0, 40));
        break;
    case Qt::Key_Down:
        pan(QPointF(0, -40));
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

ForumImageViewerScreen::ForumImageViewerScreen(AppContext &context, const QString &url, const QString &titlu,
                                               QWidget *parent)
    : QWidget(parent), m_work(new PageWork(context, this)), m_bar(new PageBar(this)), m_view(new ZoomImageView),
      m_status(plainLabel(QString()))
{
    setObjectName(QStringLiteral("forumImageViewerScreen"));
    m_bar->setTint(ViewerTheme::bar, AppTheme::onPrimary);
    m_bar->setTitle(titlu);
    setTextStyle(m_bar->titleLabel(), AppTheme::fontBody, QFont::Normal, AppTheme::onPrimary);
    m_bar->setBackPops(context);
    m_view->setAccessibleName(titlu);

    m_status->setObjectName(QStringLiteral("viewerStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    setTextStyle(m_status, AppTheme::fontBody, QFont::Normal, AppTheme::onPrimary);

    // While the picture loads, a white progress indicator in the middle of
    // the black page.
    m_loadingPage = new QWidget;
    m_loadingPage->setObjectName(QStringLiteral("viewerLoading"));
    m_indicator = new QProgressBar(m_loadingPage);
    m_indicator->setObjectName(QStringLiteral("viewerIndicator"));
    m_indicator->setRange(0, 0);
    m_indicator->setTextVisible(false);
    m_indicator->setFixedSize(160, 6);
    m_indicator->setAccessibleName(kLoadingText);
    setBarColors(m_indicator, ViewerTheme::indicatorTrack, ViewerTheme::indicator);
    auto *centred = new QVBoxLayout(m_loadingPage);
    centred->addStretch(1);
    centred->addWidget(m_indicator, 0, Qt::AlignHCenter);
    centred->addStretch(1);

    // One page at a time: the indicator while the picture loads, the
    // broken-picture mark when it cannot be shown, the zoom view once it is
    // read.
    m_pages = new QStackedLayout;
    m_pages->addWidget(m_loadingPage);
    m_pages->addWidget(m_status);
    m_pages->addWidget(m_view);
    m_pages->setCurrentWidget(m_loadingPage);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addLayout(m_pages, 1);

    const auto fail = [this] {
        m_loading = false;
        m_failed = true;
        endWait();
        m_pages->setCurrentWidget(m_status);
        // The broken-picture mark alone; its words on hover and for
        // assistive technology.
        m_status->setPixmap(glyphIcon(glyphs::kBrokenImage, ViewerTheme::mark, 64).pixmap(64, 64));
        m_status->setAccessibleName(kFailureText);
        m_status->setToolTip(kFailureText);
    };
    // Read and drawn on a worker thread: a hostile picture never holds the
    // window, and one past the picture budgets shows as one that failed.
    m_work->run<QImage>(
        pdf::serverPicture(m_work->service<ForumApiService>()->descarcaFisier(url, kViewerMaxBytes), 1600),
        [this, fail](QImage image) {
            if (image.isNull()) {
                fail();
                return;
            }
            m_loading = false;
            m_view->setImage(image);
            m_pages->setCurrentWidget(m_view);
            m_view->setFocus();
            // The wait's sign and the failure's mark go: nothing announces
            // a load over a picture already shown.
            endWait();
            m_pages->removeWidget(m_status);
            delete std::exchange(m_status, nullptr);
        },
        [fail](const QString &) { fail(); });
}

ForumImageViewerScreen::~ForumImageViewerScreen() = default;

void ForumImageViewerScreen::endWait()
{
    if (!m_loadingPage)
        return;
    m_pages->removeWidget(m_loadingPage);
    m_indicator = nullptr;
    delete std::exchange(m_loadingPage, nullptr);
}

void ForumImageViewerScreen::paintEvent(QPaintEvent *)
{
    // The black page under the status.
    QPainter painter(this);
    painter.fillRect(rect(), ViewerTheme::background);
}

} // namespace zentrix::forum
