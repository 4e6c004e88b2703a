#include "widgets/snack_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace zentrix {

SnackBar::SnackBar(QWidget *window, const QString &text, const QColor &color, int durationMs)
    : QFrame(window), m_label(new QLabel(this)), m_color(color), m_durationMs(durationMs)
{
    setObjectName(QStringLiteral("snackBar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("QFrame#snackBar { background: %1; border-radius: 4px; }"
                                 "QFrame#snackBar QLabel { color: #FFFFFF; font-size: 14px; }")
                      .arg(color.name()));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setText(text);
    m_label->setAccessibleName(text);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(m_label);
    window->installEventFilter(this);
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &QWidget::close);
    timer->start(durationMs);
    place();
    QFrame::show();
    raise();
}

SnackBar *SnackBar::show(QWidget *anchor, const QString &text, const QColor &color, int durationMs)
{
    if (!anchor)
        return nullptr;
    QWidget *window = anchor->window();
    if (SnackBar *old = current(anchor)) {
        old->setObjectName(QString());
        old->hide();
        old->deleteLater();
    }
    return new SnackBar(window, text, color, durationMs);
}

SnackBar *SnackBar::error(QWidget *anchor, const QString &text, int durationMs)
{
    return show(anchor, text, red, durationMs);
}

SnackBar *SnackBar::success(QWidget *anchor, const QString &text, int durationMs)
{
    return show(anchor, text, green, durationMs);
}

SnackBar *SnackBar::warning(QWidget *anchor, const QString &text, int durationMs)
{
    return show(anchor, text, orange, durationMs);
}

SnackBar *SnackBar::current(QWidget *anchor)
{
    if (!anchor)
        return nullptr;
    return anchor->window()->findChild<SnackBar *>(QStringLiteral("snackBar"),
                                                   Qt::FindDirectChildrenOnly);
}

QString SnackBar::text() const
{
    return m_label->text();
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QFrame::eventFilter(watched, event);
}

void SnackBar::place()
{
    QWidget *window = parentWidget();
    const int width = qMin(window->width() - 32, 640);
    m_label->setFixedWidth(qMax(width - 32, 100));
    adjustSize();
    resize(qMax(width, 132), sizeHint().height());
    move((window->width() - this->width()) / 2, window->height() - height() - 24);
}

} // namespace zentrix
