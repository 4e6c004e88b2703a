#include "widgets/snack_bar.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QPointer>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace zentrix {

namespace {

// The message as assistive technology sees it: an alert named by its text.
class SnackBarAccessible : public QAccessibleWidget {
public:
    explicit SnackBarAccessible(SnackBar *bar)
        : QAccessibleWidget(bar, QAccessible::AlertMessage)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<SnackBar *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

constexpr char kPlaceProperty[] = "zentrixSnackBarPlace";

// The layout window reserved for its messages, if any.
QBoxLayout *placeOf(QWidget *window)
{
    return qobject_cast<QBoxLayout *>(window->property(kPlaceProperty).value<QObject *>());
}

QAccessibleInterface *snackBarAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("zentrix::SnackBar") && object && object->isWidgetType())
        return new SnackBarAccessible(static_cast<SnackBar *>(object));
    return nullptr;
}

} // namespace

SnackBar::SnackBar(QWidget *window, const QString &text, const QColor &color, int durationMs)
    : QFrame(window), m_label(new QLabel(this)), m_color(color), m_durationMs(durationMs)
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(snackBarAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setObjectName(QStringLiteral("snackBar"));
    setAttribute(Qt::WA_DeleteOnClose);
    // It has no controls: clicks reach what lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Drawn in the theme's colours for a message of its colour, whose text
    // reads on it.
    const AppTheme::MessageColors look = AppTheme::messageColors(color);
    m_actionInk = look.action;
    setStyleSheet(QStringLiteral("QFrame#snackBar { background: %1; border-radius: 4px; }"
                                 "QFrame#snackBar QLabel { %2 }")
                      .arg(look.background.name(), AppTheme::textStyle(AppTheme::fontBodyLarge, look.ink)));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setText(text);
    m_label->setAccessibleName(text);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(m_label);
    if (QBoxLayout *reserved = placeOf(window)) {
        // In the window's own place, below its fields: it stays until
        // replaced, and the window grows to show it whole.
        m_inPlace = true;
        reserved->addWidget(this);
        QFrame::show();
        if (QLayout *top = window->layout())
            top->activate();
        const int needed = window->hasHeightForWidth() ? window->heightForWidth(window->width())
                                                       : window->sizeHint().height();
        if (needed > window->height())
            window->resize(window->width(), needed);
    } else {
        window->installEventFilter(this);
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, &QWidget::close);
        m_timer->start(durationMs);
        place();
        QFrame::show();
        raise();
    }
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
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

SnackBar *SnackBar::withAction(QWidget *anchor, const QString &text, const QColor &color, const QString &actionText,
                               std::function<void()> done)
{
    SnackBar *bar = show(anchor, text, color);
    if (!bar)
        return nullptr;
    if (bar->m_timer)
        bar->m_timer->stop();
    bar->m_durationMs = 0;
    // It has a control now: the mouse reaches it.
    bar->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    bar->m_action = new QPushButton(actionText, bar);
    bar->m_action->setObjectName(QStringLiteral("snackBarAction"));
    bar->m_action->setCursor(Qt::PointingHandCursor);
    // Pressing it leaves the keyboard where it is (the action usually
    // gives it to something).
    bar->m_action->setFocusPolicy(Qt::NoFocus);
    bar->m_action->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; color: %1; "
                                                "font-weight: bold; padding: 4px 8px; }")
                                     .arg(bar->m_actionInk.name()));
    static_cast<QHBoxLayout *>(bar->layout())->addWidget(bar->m_action, 0, Qt::AlignVCenter);
    bar->m_action->show();
    connect(bar->m_action, &QPushButton::clicked, bar, [bar, done = std::move(done)] {
        bar->close();
        if (done)
            done();
    });
    if (!bar->m_inPlace)
        bar->place();
    return bar;
}

SnackBar *SnackBar::current(QWidget *anchor)
{
    if (!anchor)
        return nullptr;
    return anchor->window()->findChild<SnackBar *>(QStringLiteral("snackBar"),
                                                   Qt::FindDirectChildrenOnly);
}

void SnackBar::reservePlace(QWidget *window, QBoxLayout *place)
{
    window->setProperty(kPlaceProperty, QVariant::fromValue<QObject *>(place));
}

QString SnackBar::text() const
{
    return m_label->text();
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_inPlace && watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QFrame::eventFilter(watched, event);
}

namespace {

constexpr int kBottomMargin = 24;
constexpr int kControlGap = 8;

// The controls a message must leave free: buttons, chips, fields and lists
// of choices, as rectangles of the window.
QList<QRect> controlsOf(QWidget *window, const QWidget *bar)
{
    QList<QRect> rects;
    const auto widgets = window->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (w == bar || bar->isAncestorOf(w) || !w->isVisibleTo(window))
            continue;
        if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w)
            && !qobject_cast<QAbstractSpinBox *>(w))
            continue;
        // A child of another window (a dialog) is that window's business.
        if (w->window() != window)
            continue;
        rects.append(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
    }
    return rects;
}

} // namespace

void SnackBar::place()
{
    QWidget *window = parentWidget();
    const int width = qMin(window->width() - 32, 640);
    m_label->setFixedWidth(qMax(width - 32 - (m_action ? m_action->sizeHint().width() + 8 : 0), 100));
    adjustSize();
    resize(qMax(width, 132), sizeHint().height());
    const int x = (window->width() - this->width()) / 2;
    // Above the bottom bars: raised over every control it would cover,
    // while it stays inside the window.
    const QList<QRect> controls = controlsOf(window, this);
    int bottom = window->height() - kBottomMargin;
    for (int tries = 0; tries < controls.size() + 1; ++tries) {
        const QRect here(x, bottom - height(), this->width(), height());
        int top = bottom;
        for (const QRect &control : controls)
            if (control.intersects(here))
                top = qMin(top, control.top());
        if (top == bottom || top - kControlGap - height() < 0)
            break;
        bottom = top - kControlGap;
    }
    move(x, bottom - height());
}

} // namespace zentrix
