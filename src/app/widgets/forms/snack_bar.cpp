#include "widgets/forms/snack_bar.h"

#include "widgets/accessible_marks.h"
#include "widgets/forms/date_box.h"
#include "widgets/theme/glyph_icon.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextEdit>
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
        // In words only: "✓ Salvat" is read "Salvat".
        if (kind == QAccessible::Name)
            return spokenWords(static_cast<SnackBar *>(widget())->text());
        return QAccessibleWidget::text(kind);
    }
};

constexpr char kPlaceProperty[] = "zentrixSnackBarPlace";

// The layout w reserved for its messages, if any.
QBoxLayout *placeOf(const QWidget *w)
{
    return qobject_cast<QBoxLayout *>(w->property(kPlaceProperty).value<QObject *>());
}

// The place of anchor's messages: the one its page (anchor or a widget
// holding it, up to its window) reserved, else none.
QBoxLayout *reservedFor(const QWidget *anchor)
{
    for (const QWidget *w = anchor; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (QBoxLayout *place = placeOf(w))
            return place;
    return nullptr;
}

constexpr char kClearsProperty[] = "zentrixSnackBarClears";

// Takes a window's message in its place away when the user changes one of
// its fields. The fields are looked up each time the window shows, so
// those added after it was built count too.
class PlaceWatcher : public QObject {
public:
    explicit PlaceWatcher(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show)
            watchFields();
        return QObject::eventFilter(watched, event);
    }

private:
    void clearInPlace()
    {
        if (SnackBar *bar = SnackBar::current(m_window); bar && bar->inPlace())
            SnackBar::clear(m_window);
    }

    template <typename Field, typename Signal>
    void clearOn(QWidget *w, Signal signal)
    {
        if (auto *field = qobject_cast<Field *>(w))
            connect(field, signal, this, &PlaceWatcher::clearInPlace);
    }

    void watchFields()
    {
        const auto widgets = m_window->findChildren<QWidget *>();
        for (QWidget *w : widgets) {
            if (w->property(kClearsProperty).toBool() || qobject_cast<SnackBar *>(w) || w->window() != m_window)
                continue;
            w->setProperty(kClearsProperty, true);
            clearOn<QLineEdit>(w, &QLineEdit::textEdited);
            clearOn<QComboBox>(w, &QComboBox::activated);
            clearOn<QPlainTextEdit>(w, &QPlainTextEdit::textChanged);
            clearOn<QTextEdit>(w, &QTextEdit::textChanged);
            clearOn<QDateTimeEdit>(w, &QDateTimeEdit::dateTimeChanged);
            clearOn<DateBox>(w, &DateBox::dateChanged);
            clearOn<QSpinBox>(w, &QSpinBox::valueChanged);
            clearOn<QDoubleSpinBox>(w, &QDoubleSpinBox::valueChanged);
            if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->isCheckable())
                connect(button, &QAbstractButton::toggled, this, &PlaceWatcher::clearInPlace);
        }
    }

    QWidget *m_window;
};

QAccessibleInterface *snackBarAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("zentrix::SnackBar") && object && object->isWidgetType())
        return new SnackBarAccessible(static_cast<SnackBar *>(object));
    return nullptr;
}

} // namespace

SnackBar::SnackBar(QWidget *window, QBoxLayout *reserved, const QString &text, const QColor &color, int durationMs)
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
    m_background = look.background;
    m_ink = look.ink;
    applyStyle();
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setText(text);
    m_label->setAccessibleName(text);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(m_label);
    if (reserved) {
        // In the place its window or page reserved, below the fields: it
        // stays until replaced, and a window grows to show it whole.
        m_inPlace = true;
        reserved->addWidget(this);
        QFrame::show();
        QWidget *owner = reserved->parentWidget();
        if (owner && owner->isWindow()) {
            if (QLayout *top = owner->layout())
                top->activate();
            const int needed = owner->hasHeightForWidth() ? owner->heightForWidth(owner->width())
                                                          : owner->sizeHint().height();
            if (needed > owner->height())
                owner->resize(owner->width(), needed);
        }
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

void SnackBar::applyStyle()
{
    setStyleSheet(QStringLiteral("QFrame#snackBar { background: %1; border-radius: 4px; }"
                                 "QFrame#snackBar QLabel { %2 }")
                      .arg(m_background.name(),
                           AppTheme::textStyle(m_look.textSize > 0 ? m_look.textSize : AppTheme::fontBodyLarge, m_ink)));
}

namespace {

// A message taken away is hidden at once and deleted later; it loses its
// name so that no lookup finds it while it waits.
void retire(SnackBar *bar)
{
    bar->setObjectName(QString());
    bar->hide();
    bar->deleteLater();
}

} // namespace

SnackBar *SnackBar::show(QWidget *anchor, const QString &text, const QColor &color, int durationMs)
{
    if (!anchor)
        return nullptr;
    QWidget *window = anchor->window();
    clear(anchor);
    return new SnackBar(window, reservedFor(anchor), text, color, durationMs);
}

SnackBar *SnackBar::showIn(QBoxLayout *place, const QString &text, const QColor &color)
{
    QWidget *page = place ? place->parentWidget() : nullptr;
    if (!page)
        return nullptr;
    for (SnackBar *old : page->findChildren<SnackBar *>(QStringLiteral("snackBar"), Qt::FindDirectChildrenOnly))
        retire(old);
    return new SnackBar(page, place, text, color, 0);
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
    // Escape in its window presses the button.
    qApp->installEventFilter(bar);
    bar->closeWithPage(anchor);
    if (!bar->m_inPlace)
        bar->place();
    return bar;
}

void SnackBar::pressAction()
{
    if (m_action && isVisible())
        m_action->click();
}

void SnackBar::closeWithPage(QWidget *page)
{
    if (!page || page == m_page)
        return;
    m_page = page;
    page->installEventFilter(this);
    connect(page, &QObject::destroyed, this, &QWidget::close);
}

void SnackBar::setLook(const Look &look)
{
    m_look = look;
    if (!m_look.glyph.isEmpty()) {
        if (!m_icon) {
            m_icon = new QLabel(this);
            m_icon->setObjectName(QStringLiteral("snackBarIcon"));
            static_cast<QHBoxLayout *>(layout())->insertWidget(0, m_icon, 0, Qt::AlignVCenter);
            // 10 pixels between the icon and the text.
            layout()->setSpacing(10);
        }
        // In the text's colour: white on the error red.
        m_icon->setPixmap(glyphIcon(m_look.glyph, m_ink, 18).pixmap(18, 18));
        m_icon->setFixedSize(18, 18);
        m_icon->show();
    }
    applyStyle();
    if (!m_inPlace)
        place();
}

SnackBar *SnackBar::current(QWidget *anchor)
{
    if (!anchor)
        return nullptr;
    // A closed message waits for its deletion hidden: it is shown no more.
    // The message of a page that reserved a place sits there; any other
    // floats over the window. A page that shows its messages in a place of
    // its own (showIn) holds them as its direct children.
    QList<SnackBar *> bars;
    if (QBoxLayout *place = reservedFor(anchor); place && place->parentWidget())
        bars = place->parentWidget()->findChildren<SnackBar *>(QStringLiteral("snackBar"), Qt::FindDirectChildrenOnly);
    for (QWidget *w = anchor; w && !w->isWindow(); w = w->parentWidget())
        bars += w->findChildren<SnackBar *>(QStringLiteral("snackBar"), Qt::FindDirectChildrenOnly);
    bars += anchor->window()->findChildren<SnackBar *>(QStringLiteral("snackBar"), Qt::FindDirectChildrenOnly);
    for (SnackBar *bar : std::as_const(bars))
        if (!bar->isHidden())
            return bar;
    return nullptr;
}

void SnackBar::placeAgain(QWidget *anchor)
{
    if (SnackBar *bar = current(anchor); bar && !bar->inPlace() && bar->isVisible())
        bar->place();
}

void SnackBar::reservePlace(QWidget *window, QBoxLayout *place)
{
    if (!placeOf(window))
        new PlaceWatcher(window);
    window->setProperty(kPlaceProperty, QVariant::fromValue<QObject *>(place));
}

void SnackBar::clear(QWidget *anchor)
{
    // Every message shown for anchor: in its page's place and over its
    // window alike.
    while (SnackBar *bar = current(anchor))
        retire(bar);
}

QString SnackBar::text() const
{
    return m_label->text();
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_inPlace && watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    if (watched == m_page && event->type() == QEvent::Hide && m_page && !m_page->isVisible()) {
        close();
        return QFrame::eventFilter(watched, event);
    }
    // Escape anywhere in the message's window presses its button, before
    // any shortcut or field of the window takes the key.
    if (m_action && isVisible() && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *target = qobject_cast<QWidget *>(watched);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && target
            && target->window() == window()) {
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            pressAction();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

namespace {

constexpr int kBottomMargin = 24;
constexpr int kControlGap = 8;

// Whether w is a field the user types in over several lines (a reply's
// text, a note): a message must not hide what is being written.
bool isTextArea(const QWidget *w)
{
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(w))
        return !rich->isReadOnly();
    return false;
}

// The controls a message must leave free: buttons, chips, fields (text
// areas too) and lists of choices, as the rectangles of the window where
// they show (a control scrolled partly out of its page counts where it
// shows, one scrolled out of sight not at all).
QList<QRect> controlsOf(QWidget *window, const QWidget *bar)
{
    QList<QRect> rects;
    const auto widgets = window->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (w == bar || bar->isAncestorOf(w) || !w->isVisibleTo(window))
            continue;
        const auto *scroll = qobject_cast<QScrollBar *>(w);
        if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w)
            && !qobject_cast<QAbstractSpinBox *>(w) && !isTextArea(w)
            && !(scroll && scroll->orientation() == Qt::Horizontal))
            continue;
        // A child of another window (a dialog) is that window's business.
        if (w->window() != window)
            continue;
        QRect rect(w->mapTo(window, QPoint(0, 0)), w->size());
        for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            rect &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        if (!rect.isEmpty())
            rects.append(rect);
    }
    return rects;
}

// The bottom of the lowest place, from bottom up, where a message of size
// lies between controls without covering one; -1 when there is none
// inside the window.
int freeBottom(const QList<QRect> &controls, int x, int bottom, QSize size)
{
    for (int tries = 0; tries <= controls.size(); ++tries) {
        if (bottom - size.height() < 0)
            return -1;
        const QRect here(x, bottom - size.height(), size.width(), size.height());
        int top = bottom;
        for (const QRect &control : controls)
            if (control.intersects(here))
                top = qMin(top, control.top());
        if (top == bottom)
            return bottom;
        bottom = top - kControlGap;
    }
    return -1;
}

} // namespace

void SnackBar::place()
{
    QWidget *window = parentWidget();
    const bool spread = m_look.sideMargin >= 0;
    const int width = spread ? window->width() - 2 * m_look.sideMargin : qMin(window->width() - 32, 640);
    m_label->setFixedWidth(qMax(width - 32 - (m_action ? m_action->sizeHint().width() + 8 : 0)
                                    - (m_icon ? m_icon->width() + 10 : 0),
                                100));
    adjustSize();
    resize(qMax(width, 132), sizeHint().height());
    const int x = spread ? m_look.sideMargin : (window->width() - this->width()) / 2;
    // Above the bottom bars, raised over every control it would cover (a
    // horizontal scroll bar, the buttons at the end of a form too), while it
    // stays inside the window: a message never hides a control.
    const QList<QRect> controls = controlsOf(window, this);
    const int lowest = window->height() - (m_look.bottomMargin >= 0 ? m_look.bottomMargin : kBottomMargin);
    int bottom = freeBottom(controls, x, lowest, size());
    // A window packed with controls to its top leaves no free place: the
    // message then sits at its bottom and lets clicks through.
    if (bottom < 0)
        bottom = lowest;
    move(x, bottom - height());
}

} // namespace zentrix
