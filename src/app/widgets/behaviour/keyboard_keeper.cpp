#include "widgets/behaviour/keyboard_keeper.h"

#include "widgets/behaviour/page_start.h"
#include "widgets/theme/look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <optional>

namespace zentrix {

namespace {

constexpr char kWayOutMark[] = "zentrixWayOut";
constexpr char kWorkCount[] = "zentrixKeyboardWork";
constexpr char kPageMark[] = "zentrixKeyboardPage";
constexpr char kStateName[] = "zentrixWindowKeyboard";
constexpr char kStartedMark[] = "zentrixKeyboardStarted";
// A dialog shown without a control of its own for the keyboard.
constexpr char kStartedBareMark[] = "zentrixKeyboardStartedBare";
constexpr char kRecordMark[] = "zentrixKeyboardRecord";
// A window's round of controls is walked at most this far.
constexpr int kChainLimit = 20000;

using Holders = QList<QPointer<QWidget>>;

// The parts of the window that hold control, nearest first, up to its page
// (or its window).
Holders holdersOf(const QWidget *control)
{
    Holders holders;
    for (QWidget *up = control ? control->parentWidget() : nullptr; up; up = up->parentWidget()) {
        holders << up;
        if (up->isWindow() || up->property(kPageMark).toBool())
            break;
    }
    return holders;
}

// The page the router shows that holds w, or null.
const QWidget *pageOf(const QWidget *w)
{
    for (const QWidget *up = w ? w->parentWidget() : nullptr; up && !up->isWindow(); up = up->parentWidget())
        if (up->property(kPageMark).toBool())
            return up;
    return nullptr;
}

// The record w shows: its own, else that of the nearest part of its page
// that shows one (a row of a record's buttons).
QVariant recordOf(const QWidget *w)
{
    for (const QWidget *up = w; up; up = up->parentWidget()) {
        if (const QVariant record = up->property(kRecordMark); record.isValid())
            return record;
        if (up->isWindow() || up->property(kPageMark).toBool())
            break;
    }
    return {};
}

// What tells a control from its neighbours: its object's name and the words
// it shows or is read by, and the record it shows. A control made anew in
// place of one that went (a list of buttons read again) has the same; a
// record's own control is told by its record alone, not by its words,
// which a write may have changed and another record's control may have.
QString identityOf(const QWidget *w)
{
    QString words = w->accessibleName();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w); words.isEmpty() && button)
        words = button->text();
    if (const QVariant record = recordOf(w); record.isValid()) {
        if (w->property(kRecordMark).isValid())
            words.clear();
        return w->objectName() + QChar(0x1f) + words + QChar(0x1e) + record.toString();
    }
    if (words.isEmpty() && w->objectName().isEmpty())
        return {};
    return w->objectName() + QChar(0x1f) + words;
}

// What the keeper knows of one window's keyboard: the control that held
// it last (and the parts around it, kept for when it goes), and the
// control it waits for.
class WindowKeyboard : public QObject {
public:
    explicit WindowKeyboard(QWidget *window) : QObject(window), window(window)
    {
        setObjectName(QLatin1String(kStateName));
    }

    void noteHolder(QWidget *control)
    {
        last = control;
        lastHolders = holdersOf(control);
        lastIdentity = identityOf(control);
    }

    QWidget *const window;
    QPointer<QWidget> last;
    Holders lastHolders;
    QString lastIdentity;
    bool waiting = false;
    // The focus was let go (no control took it) by a control being
    // destroyed.
    bool letGo = false;
    QPointer<QWidget> control;
    Holders holders;
    // Where the control stood in the window, and what told it apart.
    QPoint place;
    QString identity;
    // The stand-in told as focused while the control is out of sight.
    QPointer<QWidget> told;
    bool scheduled = false;
};

WindowKeyboard *stateOf(const QWidget *window)
{
    return window ? window->findChild<WindowKeyboard *>(QLatin1String(kStateName), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

WindowKeyboard *makeStateOf(QWidget *window)
{
    WindowKeyboard *state = stateOf(window);
    return state ? state : new WindowKeyboard(window);
}

bool isStop(const QWidget *w)
{
    return w && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// The control of the same identity as the one that went, inside holder.
QWidget *sameIn(QWidget *holder, const QString &identity)
{
    if (identity.isEmpty())
        return nullptr;
    int seen = 0;
    for (QWidget *w = holder->nextInFocusChain(); w && w != holder && seen < kChainLimit;
         w = w->nextInFocusChain(), ++seen)
        if (holder->isAncestorOf(w) && isStop(w) && !w->focusProxy() && identityOf(w) == identity)
            return w;
    return nullptr;
}

// The control Qt gives the keyboard of window to when it has none.
QWidget *firstChainStop(QWidget *window)
{
    int seen = 0;
    for (QWidget *w = window->nextInFocusChain(); w && w != window && seen < kChainLimit;
         w = w->nextInFocusChain(), ++seen)
        if (isStop(w) && w->window() == window)
            return w;
    return nullptr;
}

int workOf(const QWidget *w)
{
    return w ? w->property(kWorkCount).toInt() : 0;
}

// The first control Tab reaches inside holder that may take the keyboard
// by itself: no way out, nothing of a title bar below holder. With a place
// given (a point of holder's window), the control that now stands there,
// when one does.
QWidget *firstStopIn(QWidget *holder, std::optional<QPoint> place = std::nullopt)
{
    QWidget *first = nullptr;
    int seen = 0;
    for (QWidget *w = holder->nextInFocusChain(); w && w != holder && seen < kChainLimit;
         w = w->nextInFocusChain(), ++seen) {
        if (!holder->isAncestorOf(w) || !isStop(w) || w->focusProxy())
            continue;
        if (isWayOut(w) || inTitleBar(w, holder))
            continue;
        if (!place)
            return w;
        if (QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()).contains(*place))
            return w;
        if (!first)
            first = w;
    }
    return first;
}

// While the control waited for is out of sight, a busy indicator shown in
// its own row in its stead (a wizard's "Se lucrează" in place of its
// buttons) reads as the focused node: a screen reader hears that the work
// runs where the user pressed.
QWidget *standInFor(const WindowKeyboard *state)
{
    if (!state || !state->waiting || state->holders.isEmpty())
        return nullptr;
    QWidget *control = state->control;
    QWidget *row = state->holders.first();
    if ((control && control->isVisible()) || !row || !row->isVisible())
        return nullptr;
    for (QProgressBar *bar : row->findChildren<QProgressBar *>())
        if (bar->isVisible() && !bar->accessibleName().isEmpty())
            return bar;
    return nullptr;
}

class Keeper;
Keeper *g_keeper = nullptr;

class Keeper : public QObject {
public:
    explicit Keeper(QApplication &app) : QObject(&app)
    {
        g_keeper = this;
        app.installEventFilter(this);
        connect(&app, &QApplication::focusChanged, this, &Keeper::focusMoved);
    }
    ~Keeper() override { g_keeper = nullptr; }

    bool userTurn() const { return m_userTurn; }

    void noteUser()
    {
        m_userTurn = true;
        if (m_userReset)
            return;
        m_userReset = true;
        QTimer::singleShot(0, this, [this] {
            m_userTurn = false;
            m_userReset = false;
        });
    }

    // The keyboard of control's window waits for control, which work of
    // its page has off or out of sight.
    void waitFor(QWidget *control, Holders holders)
    {
        wait(makeStateOf(control->window()), control, std::move(holders), false);
    }

    void schedule(WindowKeyboard *state)
    {
        if (state->scheduled)
            return;
        state->scheduled = true;
        QTimer::singleShot(0, state, [this, state] { place(state); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            noteUser();
            if (watched->isWidgetType() && tabFromWaiting(static_cast<QWidget *>(watched),
                                                          static_cast<QKeyEvent *>(event)))
                return true;
            if (watched->isWidgetType() && returnOnWaiting(static_cast<QWidget *>(watched),
                                                           static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            noteUser();
            break;
        case QEvent::FocusIn:
            if (watched->isWidgetType())
                m_lastInReason = static_cast<QFocusEvent *>(event)->reason();
            break;
        case QEvent::FocusOut:
            if (!m_moving && watched->isWidgetType())
                handedOn(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event)->reason());
            break;
        case QEvent::WindowActivate:
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                comingBack(static_cast<QWidget *>(watched));
            break;
        case QEvent::Hide:
            if (watched->isWidgetType())
                goneOff(static_cast<QWidget *>(watched), true);
            break;
        case QEvent::EnabledChange:
            if (watched->isWidgetType()) {
                auto *widget = static_cast<QWidget *>(watched);
                if (widget->isEnabled())
                    cameBack(widget);
                else
                    goneOff(widget, false);
            }
            break;
        case QEvent::Show:
            if (watched->isWidgetType()) {
                cameBack(static_cast<QWidget *>(watched));
                startDialog(static_cast<QWidget *>(watched));
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Tab or Shift+Tab on a window whose keyboard waits goes on from the
    // control it waits for (or from the part of the page it was in), as
    // from the control itself, not from the window's first control.
    bool tabFromWaiting(QWidget *window, const QKeyEvent *key)
    {
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        const bool back = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if ((!forward && !back) || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || !window->isWindow())
            return false;
        WindowKeyboard *state = stateOf(window);
        if (!state || !waitsNow(state))
            return false;
        QWidget *from = state->control;
        for (qsizetype i = 0; !from && i < state->holders.size(); ++i)
            from = state->holders.at(i);
        if (!from || from->window() != window)
            return false;
        int seen = 0;
        for (QWidget *w = forward ? from->nextInFocusChain() : from->previousInFocusChain();
             w && w != from && seen < kChainLimit; w = forward ? w->nextInFocusChain() : w->previousInFocusChain(), ++seen) {
            if (w == window || !isStop(w) || w->focusProxy() || w->window() != window)
                continue;
            drop(state);
            window->setAttribute(Qt::WA_KeyboardFocusChange);
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        return false;
    }

    // Return, Enter or Space on a window whose keyboard waits runs nothing:
    // not a dialog's default button ("Închide" while its deletion runs),
    // which the user never aimed at; the control the keyboard waits for
    // answers them again once its work ended.
    bool returnOnWaiting(QWidget *window, const QKeyEvent *key)
    {
        const int pressed = key->key();
        if ((pressed != Qt::Key_Return && pressed != Qt::Key_Enter && pressed != Qt::Key_Space)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !window->isWindow())
            return false;
        WindowKeyboard *state = stateOf(window);
        return state && waitsNow(state);
    }

    // The keyboard left w: handed on by Qt from a control it disabled or
    // hid, or let go (no control took it) as a control went.
    void handedOn(QWidget *w, Qt::FocusReason reason)
    {
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
            || reason == Qt::MenuBarFocusReason)
            return;
        QWidget *window = w->window();
        if (w == window || !window->isVisible())
            return;
        QWidget *now = QApplication::focusWidget();
        if (now && (now->window() != window || now == window))
            return;
        const bool off = !w->isEnabled() || !w->isVisible();
        // A page shown in place of the hidden one that held it (a sign-out's
        // sign-in page) put it on a control of its own, no way out: it stays
        // there.
        if (const QWidget *page = pageOf(now); reason == Qt::OtherFocusReason && !w->isVisible() && isStop(now)
            && page && page != pageOf(w) && !isWayOut(now) && !inTitleBar(now, page))
            return;
        // A control being destroyed has left its window's round already
        // (its links cut, or round itself alone).
        QWidget *next = w->nextInFocusChain();
        const bool going = !off && !now && (!next || next == w);
        if (!off && !going)
            return;
        WindowKeyboard *state = makeStateOf(window);
        wait(state, w, holdersOf(w), going);
    }

    // A control went off or out of sight in a window behind another (a
    // dialog, a busy sheet): Qt moves that window's keyboard on without a
    // word, and gives it when the window comes back. It waits there
    // instead.
    void goneOff(QWidget *widget, bool hidden)
    {
        if (m_moving)
            return;
        QWidget *window = widget->window();
        if (widget == window || window->isActiveWindow() || !window->isVisible())
            return;
        WindowKeyboard *state = stateOf(window);
        if (!state || waitsNow(state) || !state->last)
            return;
        QWidget *last = state->last;
        if (last != widget && !widget->isAncestorOf(last))
            return;
        QWidget *focus = window->focusWidget();
        // Hidden in a window behind another, a control keeps its window's
        // keyboard until the window comes back; disabled, it hands it on.
        if (!hidden && focus == last)
            return;
        wait(state, last, state->lastHolders, false);
    }

    // A window comes to the front: a keyboard it lost while behind
    // another (its control gone, hidden or off) waits on it, rather than
    // on the first control Qt would give it.
    void comingBack(QWidget *window)
    {
        WindowKeyboard *state = stateOf(window);
        if (!state || (!state->last && state->lastHolders.isEmpty())) {
            // A dialog's first time at the front: without a control of its
            // own, Qt gives the keyboard to its first control, which may
            // leave (a dialog whose fields are still read has only
            // "Renunță"): the dialog holds it until its first control shows
            // (startDialog). Shown without a control of its own, a dialog
            // that has a default button ("Închide") gets it from Qt on that
            // button when its first control in the round is off or out of
            // sight (its tiles still read): not the dialog's choice, it
            // holds it the same way, its first control takes it.
            QWidget *focus = window->focusWidget();
            const bool bareWayOut = focus && window->property(kStartedBareMark).toBool() && isWayOut(focus);
            if (qobject_cast<QDialog *>(window)
                && ((!focus && isWayOut(firstChainStop(window))) || bareWayOut)) {
                m_moving = true;
                window->setFocus(Qt::OtherFocusReason);
                m_moving = false;
            }
            return;
        }
        if (waitsNow(state))
            return;
        QWidget *focus = window->focusWidget();
        if (focus == window || (focus && focus == state->last && isStop(focus)))
            return;
        if (focus && focus != state->last && isStop(focus) && !isWayOut(focus))
            return;
        wait(state, state->last, state->lastHolders, false);
    }

    // A dialog of the program starts on its first control as a page does,
    // following it while it fills in (its fields enabled once read), unless
    // it put the keyboard on a control of its own.
    static void startDialog(QWidget *widget)
    {
        if (!widget->isWindow() || !qobject_cast<QDialog *>(widget) || widget->property(kStartedMark).toBool())
            return;
        // Qt's own dialogs (files, messages) place their keyboard themselves.
        if (!QByteArray(widget->metaObject()->className()).startsWith("zentrix::"))
            return;
        widget->setProperty(kStartedMark, true);
        // Qt's dialog places its keyboard itself once it shows (comingBack).
        widget->setProperty(kStartedBareMark, widget->focusWidget() == nullptr);
        startPageKeyboard(widget);
    }

    // A control shown or enabled: the control waited for, or one inside
    // it, takes the keyboard back.
    void cameBack(QWidget *widget)
    {
        if (m_moving)
            return;
        QWidget *window = widget->window();
        WindowKeyboard *state = stateOf(window);
        if (!state || !state->waiting || !state->control)
            return;
        QWidget *control = state->control;
        if ((control != widget && !widget->isAncestorOf(control)) || !isStop(control))
            return;
        if (window->focusWidget() != window)
            return;
        give(state, control);
    }

    void wait(WindowKeyboard *state, QWidget *control, Holders holders, bool letGo)
    {
        QWidget *window = state->window;
        state->waiting = true;
        state->letGo = letGo;
        state->control = control;
        state->holders = std::move(holders);
        state->place = control ? control->mapTo(window, control->rect().center()) : QPoint();
        // A control being destroyed no longer tells its words: those it
        // had as it took the keyboard.
        state->identity = letGo && control == state->last ? state->lastIdentity
                          : control                       ? identityOf(control)
                                                          : QString();
        state->told = nullptr;
        m_moving = true;
        window->setFocus(Qt::OtherFocusReason);
        m_moving = false;
        // The control still shows: assistive technology hears that the
        // focus stays on it (the window's node hands it the focus).
        if (control && !letGo && control->isVisible() && window->isActiveWindow()) {
            QAccessibleEvent focus(control, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
        schedule(state);
    }

    void give(WindowKeyboard *state, QWidget *to)
    {
        drop(state);
        m_moving = true;
        to->setFocus(Qt::OtherFocusReason);
        m_moving = false;
        state->noteHolder(to);
    }

    // Whether the keyboard waits on the window now (a wait it left stays
    // until the keeper places it).
    static bool waitsNow(const WindowKeyboard *state)
    {
        QWidget *focus = state->window->focusWidget();
        return state->waiting && (!focus || focus == state->window);
    }

    static void drop(WindowKeyboard *state)
    {
        // Its mark goes with the wait (a control left disabled keeps none).
        if (state->control)
            state->control->update();
        state->waiting = false;
        state->letGo = false;
        state->control = nullptr;
        state->holders.clear();
    }

    bool workRuns(const WindowKeyboard *state) const
    {
        if (workOf(state->control) > 0 || workOf(state->window) > 0)
            return true;
        for (const QPointer<QWidget> &holder : state->holders)
            if (workOf(holder) > 0)
                return true;
        return false;
    }

    // Where the keyboard waiting on the window goes now that no work of
    // its page runs: back to its control, or to what replaced it.
    void place(WindowKeyboard *state)
    {
        state->scheduled = false;
        if (!state->waiting)
            return;
        QWidget *window = state->window;
        QWidget *focus = window->focusWidget();
        if ((focus && focus != window) || !window->isVisible()) {
            if (focus && focus != window)
                drop(state);
            return;
        }
        if (workRuns(state)) {
            // Told once, as the work starts.
            if (QWidget *standIn = standInFor(state); standIn && standIn != state->told && window->isActiveWindow()) {
                state->told = standIn;
                QAccessibleEvent focus(standIn, QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
            }
            return;
        }
        if (QWidget *control = state->control) {
            if (isStop(control)) {
                give(state, control);
                return;
            }
            // In sight but off (a saved form's button): it waits for it.
            if (control->isVisible() && !state->letGo)
                return;
        }
        // What replaced it: a control made anew in its stead once it was
        // destroyed (the same name and words, or the same record, in a
        // part of the page still shown; a hidden one is not replaced, as a wizard's next step has
        // its own button of the same name); in its own row
        // still shown (a button that gave its place to another), the
        // control standing where it stood; else the first control of the
        // nearest part of the page still shown (a step shown in place of
        // the one it was in).
        for (const QPointer<QWidget> &holder : std::as_const(state->holders)) {
            if (state->control || !holder || !holder->isVisible())
                continue;
            if (QWidget *same = sameIn(holder, state->identity)) {
                give(state, same);
                return;
            }
        }
        for (qsizetype i = 0; i < state->holders.size(); ++i) {
            QWidget *holder = state->holders.at(i);
            if (!holder || !holder->isVisible())
                continue;
            const std::optional<QPoint> place = i == 0 ? std::optional<QPoint>(state->place) : std::nullopt;
            if (QWidget *to = firstStopIn(holder, place)) {
                give(state, to);
                return;
            }
        }
        // Nothing of the page can take it: it waits on the window, where
        // Tab goes on from the window's first control.
    }

    // The keyboard moved to now: a control that took it keeps it (the
    // wait of its window is over once the keeper places it). A page of a stack shown in place of the
    // page the keyboard was on (a wizard's next step, a page pushed) gets
    // it on its first control that is no way out, as Qt gave it to the
    // new page's first control of its round, or to the page itself.
    void focusMoved(QWidget *old, QWidget *now)
    {
        // Qt tells a move it made after the keyboard moved again inside it
        // (a control the keeper took it from): only where it is counts.
        if (!now || m_moving || now != QApplication::focusWidget())
            return;
        QWidget *window = now->window();
        WindowKeyboard *state = makeStateOf(window);
        if (now == window)
            return;
        // Qt's own move (a stack switching its pages gives the keyboard
        // by the program's reason); a key or a click is the user's.
        if (state->waiting && old == window && m_lastInReason == Qt::OtherFocusReason) {
            if (QStackedWidget *stack = stackSwitching(state, now)) {
                QWidget *page = stack->currentWidget();
                // A page the router shows starts its keyboard itself
                // (startPageKeyboard) as it fills in.
                const bool startsItself = page && page->property(kPageMark).toBool();
                QWidget *first = page && !startsItself ? firstStopIn(page) : nullptr;
                if (!first) {
                    // A tab chosen whose page has nothing to take it: its
                    // tab, as Tab would reach it.
                    if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()); tabs && !startsItself) {
                        give(state, tabs->tabBar());
                        return;
                    }
                    // Nothing of the new page can take it: it goes on
                    // waiting (a list read again, a page still filling).
                    m_moving = true;
                    window->setFocus(Qt::OtherFocusReason);
                    m_moving = false;
                    return;
                }
                if (first != now) {
                    give(state, first);
                    return;
                }
            }
        }
        // A wait the keyboard left stays until the keeper places it: a
        // keyboard given back to the window (a walk over its controls that
        // puts it back) still waits.
        state->noteHolder(now);
    }

    // The stack whose other page now went to, while the keyboard waited
    // for a control of one of its pages that is out of sight: Qt moved it
    // there as it switched the stack's pages.
    static QStackedWidget *stackSwitching(const WindowKeyboard *state, QWidget *now)
    {
        QWidget *control = state->control;
        const Holders &holders = state->holders;
        for (const QPointer<QWidget> &holder : holders) {
            auto *stack = qobject_cast<QStackedWidget *>(holder.data());
            if (!stack || !stack->isAncestorOf(now))
                continue;
            QWidget *old = nullptr;
            for (int i = 0; i < stack->count(); ++i)
                if (QWidget *page = stack->widget(i);
                    page == control || (control && page->isAncestorOf(control)) || holders.contains(page))
                    old = page;
            if (old && old != stack->currentWidget() && !old->isAncestorOf(now) && old != now)
                return stack;
        }
        return nullptr;
    }

    bool m_moving = false;
    Qt::FocusReason m_lastInReason = Qt::NoFocusReason;
    bool m_userTurn = false;
    bool m_userReset = false;
};

QString plainName(QString name)
{
    // A mnemonic's "&" is not said ("&&" is a literal one).
    name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    name.remove(QLatin1Char('&'));
    name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return name.simplified();
}

} // namespace

void installKeyboardKeeper(QApplication &app)
{
    if (!g_keeper)
        new Keeper(app);
}

bool namesWayOut(const QString &name)
{
    static const QStringList kWords = {
        QStringLiteral("Înapoi"),        QStringLiteral("Ieșire"),          QStringLiteral("Închide"),
        QStringLiteral("Închide asistentul"), QStringLiteral("Pasul anterior"), QStringLiteral("Anulează"),
        QStringLiteral("Anuleaza"),      QStringLiteral("Renunță"),         QStringLiteral("Renunțare"),
        QStringLiteral("Renunță la modificări"), QStringLiteral("Meniu principal")};
    const QString plain = plainName(name);
    return kWords.contains(plain) || plain.startsWith(QStringLiteral("Înapoi la "));
}

void setWayOut(QWidget *control, bool wayOut)
{
    if (control)
        control->setProperty(kWayOutMark, wayOut);
}

bool isWayOut(const QWidget *control)
{
    if (!control)
        return false;
    const QVariant mark = control->property(kWayOutMark);
    if (mark.isValid())
        return mark.toBool();
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    if (!button)
        return false;
    for (const QString &name : {button->accessibleName(), button->text(), button->toolTip()})
        if (!name.trimmed().isEmpty())
            return namesWayOut(name);
    return false;
}

void setKeyboardRecord(QWidget *widget, const QVariant &record)
{
    if (widget)
        widget->setProperty(kRecordMark, record);
}

QString keyboardIdentity(const QWidget *control)
{
    return control ? identityOf(control) : QString();
}

QWidget *controlOfIdentity(QWidget *page, const QString &identity)
{
    return page ? sameIn(page, identity) : nullptr;
}

void markKeyboardPage(QWidget *page)
{
    if (page)
        page->setProperty(kPageMark, true);
}

void keyboardWorkStarted(QWidget *page)
{
    if (page)
        page->setProperty(kWorkCount, workOf(page) + 1);
}

void keyboardWorkEnded(QWidget *page)
{
    if (!page)
        return;
    const int left = std::max(0, workOf(page) - 1);
    page->setProperty(kWorkCount, left);
    if (left > 0 || !g_keeper)
        return;
    if (WindowKeyboard *state = stateOf(page->window()); state && state->waiting)
        g_keeper->schedule(state);
}

bool waitForWorkOf(QWidget *control)
{
    if (!control || !g_keeper || !control->window()->isVisible())
        return false;
    Holders holders = holdersOf(control);
    bool works = workOf(control) > 0;
    for (const QPointer<QWidget> &holder : std::as_const(holders))
        works = works || workOf(holder) > 0;
    if (!works)
        return false;
    g_keeper->waitFor(control, std::move(holders));
    return true;
}

bool waitForControlOff(QWidget *control)
{
    if (!control || !g_keeper || !control->window()->isVisible() || !control->isVisible() || control->isEnabled())
        return false;
    g_keeper->waitFor(control, holdersOf(control));
    return true;
}

QWidget *keyboardWaitingFor(const QWidget *window)
{
    const WindowKeyboard *state = stateOf(window);
    if (!state || !state->waiting || state->letGo)
        return nullptr;
    QWidget *control = state->control;
    return control && window->focusWidget() == window ? control : nullptr;
}

QWidget *keyboardHolder(const QWidget *window)
{
    if (QWidget *waiting = keyboardWaitingFor(window))
        return waiting;
    return window ? window->focusWidget() : nullptr;
}

void readWaitingKeyboard(const QWidget *widget, QAccessible::State &state)
{
    if (!widget)
        return;
    const QWidget *window = widget->window();
    QWidget *waiting = keyboardWaitingFor(window);
    if (!waiting)
        return;
    if (widget == window)
        state.focused = false;
    else if (widget == waiting)
        state.focused = window->isActiveWindow() && waiting->isVisible();
    else if (widget == standInFor(stateOf(window)))
        state.focused = window->isActiveWindow();
}

bool keyboardMovedByUser()
{
    return g_keeper && g_keeper->userTurn();
}

void noteKeyboardMovedByUser()
{
    if (g_keeper)
        g_keeper->noteUser();
}

bool isKeyboardStop(const QWidget *w, const QWidget *within)
{
    return w && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisibleTo(within)
           && !w->focusProxy() && (w == within || within->isAncestorOf(w));
}

bool inTitleBar(const QWidget *w, const QWidget *page)
{
    for (const QWidget *up = w; up && up != page; up = up->parentWidget())
        if (up->property("variant").toString() == QLatin1String(variant::kTitleBar))
            return true;
    return false;
}

} // namespace zentrix
