#include "accessibility_walker.h"

#include "await.h"

#include "widgets/behaviour/keyboard_keeper.h"

#include "widgets/accessible_marks.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/behaviour/focus_ring.h"
#include "widgets/behaviour/return_press.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/item_press.h"
#include "widgets/accessibility/plain_widget_accessible.h"
#include "widgets/accessibility/shown_children_accessible.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "drawn_contrast.h"
#include "drawn_words.h"

#include <algorithm>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QMetaMethod>
#include <QPaintDevice>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfView>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegion>
#include <QRegularExpression>
#include <QScrollArea>
#include <QAbstractScrollArea>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <optional>
#include <tuple>

namespace zentrix::testing {

namespace {

QString describe(QWidget *w)
{
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        text += QLatin1Char('#') + w->objectName();
    if (QWidget *parent = w->parentWidget())
        text += QStringLiteral(" in ") + QString::fromLatin1(parent->metaObject()->className())
                + (parent->objectName().isEmpty() ? QString() : QLatin1Char('#') + parent->objectName());
    return text;
}

bool isButtonRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

bool hasPressAction(QAccessibleInterface *iface)
{
    QAccessibleActionInterface *actions = iface->actionInterface();
    if (!actions)
        return false;
    const QStringList names = actions->actionNames();
    return names.contains(QAccessibleActionInterface::pressAction())
           || names.contains(QAccessibleActionInterface::toggleAction())
           || names.contains(QAccessibleActionInterface::showMenuAction());
}

// The viewport of an item view: the view answers for it.
bool isViewport(QWidget *w)
{
    auto *view = qobject_cast<QAbstractItemView *>(w->parentWidget());
    return view && view->viewport() == w;
}

// Whether a signal of object has a receiver (QObject::isSignalConnected is
// protected; a pointer to it named through a subclass is not).
struct SignalPeek : QObject {
    using QObject::isSignalConnected;
};

template <typename Signal>
bool connected(const QObject *object, Signal signal)
{
    if (!object)
        return false;
    const QMetaMethod method = QMetaMethod::fromSignal(signal);
    const auto peek = &SignalPeek::isSignalConnected;
    return (object->*peek)(method);
}

// What a click on a button runs, apart from a toggle: its clicked (or,
// for a push button, pressed/released) receivers, its group's, a menu, a
// tool button's action.
bool runsOnClick(QAbstractButton *button)
{
    QButtonGroup *group = button->group();
    if (connected(button, &QAbstractButton::clicked) || connected(group, &QButtonGroup::idClicked)
        || connected(group, &QButtonGroup::buttonClicked))
        return true;
    if (auto *push = qobject_cast<QPushButton *>(button)) {
        if (push->menu() || connected(button, &QAbstractButton::pressed) || connected(button, &QAbstractButton::released)
            || connected(group, &QButtonGroup::idPressed) || connected(group, &QButtonGroup::idReleased))
            return true;
    }
    if (auto *tool = qobject_cast<QToolButton *>(button)) {
        if (tool->menu() || connected(tool, &QToolButton::triggered))
            return true;
        if (QAction *action = tool->defaultAction())
            return connected(action, &QAction::triggered) || connected(action, &QAction::toggled);
    }
    return false;
}

bool runsOnToggle(QAbstractButton *button)
{
    QButtonGroup *group = button->group();
    if (connected(button, &QAbstractButton::toggled) || connected(group, &QButtonGroup::idToggled)
        || connected(group, &QButtonGroup::buttonToggled))
        return true;
    auto *tool = qobject_cast<QToolButton *>(button);
    return tool && tool->defaultAction() && connected(tool->defaultAction(), &QAction::toggled);
}

// A name or a description carries words only: a decorative mark at its
// ends or between its words ("▦", "⚡", "●", "•") is read aloud as a symbol.
// Whether text reads punctuation left where a field was empty: a comma, or
// a dash that parts two words, straight before another mark ("5A, .
// Popescu", "Matematică - . NELANSAT"), or a separator doubled (", ,",
// " - - "). A dash that stands for a missing value ("7B, —, Trimisă") is a
// value, not a separator.
bool readsStrayPunctuation(const QString &text)
{
    static const QRegularExpression stray(
        QStringLiteral("(,\\s*[,.;:])|([^\\s,;:]\\s+[-\u2013\u2014]\\s*[,.;:])|(\\s[-\u2013\u2014]\\s+[-\u2013\u2014]\\s)"
                       // A full stop doubled where two sentences were
                       // joined ("ZENTRIX.. model.docx"), an ellipsis aside.
                       "|((?<!\\.)\\.\\.(?!\\.))"));
    return stray.match(text).hasMatch();
}

void checkName(QAccessibleInterface *iface, const QString &described, QStringList &problems)
{
    if (!iface)
        return;
    for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Description})
        if (readsStrayPunctuation(iface->text(t)))
            problems << described + QStringLiteral(": its %1 \"%2\" reads punctuation left by an empty field")
                                        .arg(t == QAccessible::Name ? QStringLiteral("name") : QStringLiteral("description"),
                                             iface->text(t));
    // A place number put before a title that carries its own ("1. 1.
    // Părțile contractante") reads two numbers in a row.
    static const QRegularExpression twoNumbers(QStringLiteral("^\\s*\\d+[.)]\\s+\\d+[.)]\\s"));
    if (twoNumbers.match(iface->text(QAccessible::Name)).hasMatch())
        problems << described + QStringLiteral(": its name \"%1\" reads two numbers in a row")
                                    .arg(iface->text(QAccessible::Name));
    if (readsDecorativeMark(iface->text(QAccessible::Name)))
        problems << described + QStringLiteral(": its name \"%1\" is read with a decorative mark")
                                    .arg(iface->text(QAccessible::Name));
    if (readsDecorativeMark(iface->text(QAccessible::Description)))
        problems << described + QStringLiteral(": its description \"%1\" is read with a decorative mark")
                                    .arg(iface->text(QAccessible::Description));
}

// Whether an action's name is a word of code ("edit", "pdfCombinat",
// "sterge") rather than the words the user sees: a screen reader reads the
// name of an action as well as its localized form. Qt's own names
// ("Press", "Toggle", "ShowMenu") begin with a capital.
bool codeLikeActionName(const QString &name)
{
    static const QRegularExpression code(QStringLiteral("^([a-z][A-Za-z0-9]*|[A-Za-z0-9]*_[A-Za-z0-9_]*)$"));
    return code.match(name).hasMatch();
}

// The English words Qt reads for its own actions, left untranslated.
bool qtEnglishActionWords(const QString &text)
{
    static const QStringList english{
        QStringLiteral("Press"), QStringLiteral("Increase"), QStringLiteral("Decrease"), QStringLiteral("ShowMenu"),
        QStringLiteral("SetFocus"), QStringLiteral("Toggle"), QStringLiteral("Scroll Left"),
        QStringLiteral("Scroll Right"), QStringLiteral("Scroll Up"), QStringLiteral("Scroll Down"),
        QStringLiteral("Previous Page"), QStringLiteral("Next Page"), QStringLiteral("Triggers the action"),
        QStringLiteral("Increase the value"), QStringLiteral("Decrease the value"), QStringLiteral("Shows the menu"),
        QStringLiteral("Sets the focus"), QStringLiteral("Toggles the state"), QStringLiteral("Scrolls to the left"),
        QStringLiteral("Scrolls to the right"), QStringLiteral("Scrolls up"), QStringLiteral("Scrolls down"),
        QStringLiteral("Goes back a page"), QStringLiteral("Goes to the next page"),
        QStringLiteral("Open the combo box selection popup")};
    return english.contains(text.trimmed(), Qt::CaseInsensitive);
}

void checkActionNames(QAccessibleInterface *iface, const QString &described, QStringList &problems)
{
    QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
    if (!actions)
        return;
    for (const QString &name : actions->actionNames()) {
        if (codeLikeActionName(name))
            problems << described + QStringLiteral(": its action \"%1\" (\"%2\") is named by a word of code")
                                        .arg(name, actions->localizedActionName(name));
        // What a screen reader says of the action: Romanian words that say
        // what it does.
        const QString said = actions->localizedActionName(name);
        const QString description = actions->localizedActionDescription(name);
        if (said.trimmed().isEmpty() || qtEnglishActionWords(said))
            problems << described + QStringLiteral(": its action \"%1\" reads \"%2\"").arg(name, said);
        if (description.trimmed().isEmpty() || qtEnglishActionWords(description))
            problems << described + QStringLiteral(": its action \"%1\" is described \"%2\"").arg(name, description);
    }
}

// A drop-down's list is in the tree under it; while it is closed neither
// the list nor its entries show.
void checkClosedDropDown(QComboBox *combo, QStringList &problems)
{
    if (!combo->view() || combo->view()->isVisible())
        return;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(combo);
    if (!iface)
        return;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child || child->object() != combo->view())
            continue;
        if (!child->state().invisible)
            problems << describe(combo) + QStringLiteral(": its closed list reports itself showing");
        if (child->state().focused)
            problems << describe(combo) + QStringLiteral(": its closed list reports the focus");
        for (int row = 0; row < child->childCount(); ++row)
            if (QAccessibleInterface *entry = child->child(row); entry && entry->state().focused) {
                problems << describe(combo)
                                + QStringLiteral(": entry \"%1\" of its closed list reports the focus")
                                      .arg(entry->text(QAccessible::Name));
                break;
            }
        for (int row = 0; row < child->childCount(); ++row)
            if (QAccessibleInterface *entry = child->child(row); entry && !entry->state().invisible) {
                problems << describe(combo)
                                + QStringLiteral(": entry \"%1\" of its closed list reports itself showing")
                                      .arg(entry->text(QAccessible::Name));
                break;
            }
    }
}

// Buttons of Qt's own composite widgets (a spin box's arrows, a tab bar's
// scroll buttons, a calendar's navigation) run their work through their
// owner.
bool isPartOfQtWidget(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        const QByteArray name = p->metaObject()->className();
        if (name == "QTabBar" || name == "QCalendarWidget" || name == "QAbstractSpinBox" || name == "QScrollBar"
            || name == "QDialogButtonBox" || name == "QToolBar" || name == "QMenuBar")
            return true;
        if (qobject_cast<QAbstractSpinBox *>(p))
            return true;
    }
    return false;
}

// Whether w is a part of a calendar the program makes a keyboard stop and
// reads (its bar of arrows, month and year, and its days): read and reached in
// the order they show, as any control; the calendar's other parts are Qt's.
bool isCalendarStop(QWidget *w)
{
    QWidget *parent = w->parentWidget();
    if (!parent || qobject_cast<QAbstractSpinBox *>(parent))
        return false;
    for (QWidget *p = parent; p; p = p->parentWidget())
        if (qobject_cast<QCalendarWidget *>(p))
            return w->objectName().startsWith(QLatin1String("qt_calendar_"));
    return false;
}

// Whether w is left out of the reading and keyboard orders: a part of one
// of Qt's widgets, other than a calendar's stops.
bool isOutOfReadingOrder(QWidget *w)
{
    return isPartOfQtWidget(w) && !isCalendarStop(w);
}

// Whether w is a text field of several lines that can be typed into and
// takes Tab as a character: Tab leaves no such field, so the controls
// after it are never reached going forward.
bool keepsTab(const QWidget *w)
{
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->isReadOnly() && !plain->tabChangesFocus();
    if (const auto *rich = qobject_cast<const QTextEdit *>(w))
        return !rich->isReadOnly() && !rich->tabChangesFocus();
    return false;
}

// Whether w is Qt's spin box of a date (QDateEdit, or a QDateTimeEdit with
// a day in it) placed in one of the program's pages or dialogs: a widget of
// the program's own classes holds it. The program's date field (DateBox)
// is its one date control: read by its date in words, opening the
// program's calendar, one Tab stop. (A time of day stays a QTimeEdit.)
bool isQtDateEditOnAScreen(QWidget *w)
{
    auto *edit = qobject_cast<QDateTimeEdit *>(w);
    if (!edit || qobject_cast<QTimeEdit *>(w))
        return false;
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (QByteArray(p->metaObject()->className()).startsWith("zentrix::"))
            return true;
    return false;
}

void checkButton(QAbstractButton *button, QStringList &problems, const QString &described)
{
    if (!button->isEnabled() || isPartOfQtWidget(button))
        return;
    const bool onClick = runsOnClick(button);
    if (button->isCheckable()) {
        // The accessible action of a checkable button is "Toggle": it
        // changes the state and emits no click. A command that listens to
        // the click as well as to the toggle runs twice on a click.
        if (onClick && !runsOnToggle(button))
            problems << described + QStringLiteral(": its Toggle action runs nothing (connect the command to toggled)");
        else if (onClick)
            problems << described + QStringLiteral(": a click runs a command besides its toggle (connect it to toggled alone)");
        return;
    }
    // Only the plain Qt buttons: a subclass may run its work itself.
    const QByteArray name = button->metaObject()->className();
    const bool plain = name == "QPushButton" || name == "QToolButton" || name == "QLineEditIconButton";
    if (plain && !onClick)
        problems << described + QStringLiteral(": a button that does nothing (show a picture instead)");
}

// Whether a painted text is only marks (an icon glyph, "⋮", "•", "›").
bool isOnlyMarks(const QString &text)
{
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

// text with its punctuation made spaces: a painted "CNP:" is read as "CNP".
QString withoutPunctuation(QString text)
{
    for (QChar &c : text)
        if (c.isPunct() && c != QChar(0x2026))
            c = QLatin1Char(' ');
    return text.simplified();
}

// Whether what assistive technology reads (spoken) holds text, or its
// start when it was cut with an ellipsis.
bool readsText(const QString &spoken, QString text)
{
    text = withoutPunctuation(text);
    const bool cut = text.endsWith(QChar(0x2026));
    if (cut)
        text.chop(1);
    text = text.trimmed();
    if (text.isEmpty())
        return true;
    const QString folded = withoutPunctuation(spoken);
    if (folded.contains(text, Qt::CaseInsensitive))
        return true;
    // A line cut short, or a line the layout wrapped: every word is read.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words)
        if (!isOnlyMarks(word) && !folded.contains(word, Qt::CaseInsensitive) && !(cut && word == words.last()))
            return false;
    return true;
}

// Everything assistive technology reads of a row: its name, description,
// value and the names of its actions.
QString spokenText(QAccessibleInterface *row)
{
    QString spoken = row->text(QAccessible::Name) + QLatin1Char(' ') + row->text(QAccessible::Description)
                     + QLatin1Char(' ') + row->text(QAccessible::Value);
    if (QAccessibleActionInterface *actions = row->actionInterface())
        for (const QString &name : actions->actionNames())
            spoken += QLatin1Char(' ') + actions->localizedActionName(name);
    return spoken;
}

// The texts painted on the view's rows that assistive technology does not
// read from the row.
void checkPaintedTexts(QAbstractItemView *view, QAccessibleInterface *iface, QStringList &problems)
{
    QWidget *viewport = view->viewport();
    if (viewport->size().isEmpty())
        return;
    const WordPlaces painting(viewport);
    QSet<QString> reported;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child || child->state().invisible)
            continue;
        const QAccessible::Role role = child->role();
        if (role != QAccessible::Cell && role != QAccessible::ListItem && role != QAccessible::TreeItem)
            continue;
        const QRect global = child->rect();
        const QRect local(viewport->mapFromGlobal(global.topLeft()), global.size());
        const QString spoken = spokenText(child);
        for (const WordPlaces::Word &painted : painting.words()) {
            if (!local.contains(painted.at.toPoint()) || isOnlyMarks(painted.text) || readsText(spoken, painted.text))
                continue;
            const QString problem = describe(view) + QStringLiteral(": row %1 paints \"%2\" that it does not read (it reads \"%3\")")
                                                         .arg(i)
                                                         .arg(painted.text, spoken.simplified());
            if (!reported.contains(problem))
                problems << problem;
            reported.insert(problem);
        }
    }
}

// A label reads out what it shows: a name of its own (a caption put
// before a value) keeps the shown words.
void checkLabelText(QLabel *label, QAccessibleInterface *iface, QStringList &problems)
{
    if (!iface || label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        return;
    const QString shown = label->text();
    if (shown.trimmed().isEmpty() || label->accessibleName().isEmpty())
        return;
    // A circled number ("①") is read as its number ("Pasul 1").
    const QString spoken = (iface->text(QAccessible::Name) + QLatin1Char(' ') + iface->text(QAccessible::Description))
                               .normalized(QString::NormalizationForm_KD);
    if (!readsText(spoken, shown.normalized(QString::NormalizationForm_KD)))
        problems << describe(label) + QStringLiteral(": shows \"%1\" but reads \"%2\"").arg(shown, spoken.simplified());
}

// A button reads out the words it shows: a name of its own (a caption put
// before what it shows) keeps them, in its name or its description ("Data
// nașterii" showing "Alege data" reads "Alege data", not a text of its
// own).
void checkButtonText(QAbstractButton *button, QAccessibleInterface *iface, QStringList &problems)
{
    const QString shown = button->text().remove(QLatin1Char('&'));
    // A date or a count is read in words of its own ("1 mai 2025", "6
    // template-uri"): only the words shown are compared.
    static const QRegularExpression digit(QStringLiteral("\\d"));
    if (!iface || shown.trimmed().isEmpty() || button->accessibleName().isEmpty() || shown.contains(digit))
        return;
    const QString spoken = (iface->text(QAccessible::Name) + QLatin1Char(' ') + iface->text(QAccessible::Description))
                               .normalized(QString::NormalizationForm_KD);
    if (!readsText(spoken, shown.normalized(QString::NormalizationForm_KD)))
        problems << describe(button) + QStringLiteral(": shows \"%1\" but reads \"%2\"").arg(shown, spoken.simplified());
}

// The layout that holds w directly, searched from its parent's layout.
QLayout *layoutHolding(QLayout *layout, QWidget *w, int &index)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w) {
            index = i;
            return layout;
        }
        if (QLayout *inner = layoutHolding(item->layout(), w, index))
            return inner;
    }
    return nullptr;
}

// The widget a caption stands before: the next cell of its grid row, the
// field of its form row, the next widget of its row.
QWidget *besideCaption(QLabel *caption)
{
    QWidget *parent = caption->parentWidget();
    int index = -1;
    QLayout *layout = parent ? layoutHolding(parent->layout(), caption, index) : nullptr;
    if (!layout)
        return nullptr;
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        QLayoutItem *next = grid->itemAtPosition(row, column + columns);
        return next ? next->widget() : nullptr;
    }
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        int row = 0;
        QFormLayout::ItemRole role;
        form->getItemPosition(index, &row, &role);
        QLayoutItem *field = role == QFormLayout::LabelRole ? form->itemAt(row, QFormLayout::FieldRole) : nullptr;
        return field ? field->widget() : nullptr;
    }
    auto *box = qobject_cast<QBoxLayout *>(layout);
    if (!box || (box->direction() != QBoxLayout::LeftToRight && box->direction() != QBoxLayout::RightToLeft))
        return nullptr;
    for (int i = index + 1; i < box->count(); ++i)
        if (QWidget *next = box->itemAt(i)->widget())
            return next;
    return nullptr;
}

// The value beside caption reads it: a screen reader that lands on the
// value says what it is, and the caption alone is not read again.
void checkValueReadsCaption(QLabel *caption, QLabel *value, const QString &captionText, QStringList &problems)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(value);
    const QString spoken = iface ? iface->text(QAccessible::Name) + QLatin1Char(' ') + iface->text(QAccessible::Description)
                                 : QString();
    if (!readsText(spoken, captionText)) {
        problems << describe(value) + QStringLiteral(": shows \"%1\" beside \"%2\" but reads \"%3\" (captionedValueLabel)")
                                          .arg(value->text(), captionText, spoken.simplified());
        return;
    }
    QAccessibleInterface *own = QAccessible::queryAccessibleInterface(caption);
    if (own && !own->state().invisible)
        problems << describe(caption) + QStringLiteral(": the caption \"%1\" is read alone and again in \"%2\" (markCaptionOfValue)")
                                            .arg(captionText, spoken.simplified());
}

// A value shown beside its caption ("Compartiment:" then "Management") is
// read with it.
void checkCaptionedValue(QLabel *caption, QStringList &problems)
{
    const QString captionText = caption->text().trimmed();
    if (!captionText.endsWith(QLatin1Char(':')) || caption->buddy() || caption->textFormat() == Qt::RichText)
        return;
    auto *value = qobject_cast<QLabel *>(besideCaption(caption));
    if (!value || !value->isVisible() || value->text().trimmed().isEmpty() || value->textFormat() == Qt::RichText)
        return;
    checkValueReadsCaption(caption, value, captionText, problems);
}

// The label a value stands after in its row (the previous widget of its
// row, past a picture without text), if any.
QLabel *captionBefore(QLabel *value)
{
    QWidget *parent = value->parentWidget();
    int index = -1;
    auto *box = qobject_cast<QBoxLayout *>(parent ? layoutHolding(parent->layout(), value, index) : nullptr);
    if (!box || box->direction() != QBoxLayout::LeftToRight)
        return nullptr;
    for (int i = index - 1; i >= 0; --i) {
        auto *before = qobject_cast<QLabel *>(box->itemAt(i)->widget());
        if (!before)
            continue;
        if (before->text().trimmed().isEmpty())
            continue;
        return before;
    }
    return nullptr;
}

// A count shown beside a button that reads it already (a group's "5"
// beside "Documente elev, 5 tipuri") is left out of the tree: a reader
// heard the number twice.
void checkCountReadOnce(QLabel *label, QStringList &problems)
{
    const QString count = label->text().trimmed();
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    QAccessibleInterface *own = QAccessible::queryAccessibleInterface(label);
    if (!number.match(count).hasMatch() || !own || own->state().invisible || !label->parentWidget())
        return;
    const QRegularExpression said(QStringLiteral("(^|\\D)") + count + QStringLiteral("(\\D|$)"));
    for (auto *button : label->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface *node = button->isVisible() ? QAccessible::queryAccessibleInterface(button) : nullptr;
        if (node && said.match(node->text(QAccessible::Name)).hasMatch()) {
            problems << describe(label) + QStringLiteral(": the count \"%1\" is read again beside \"%2\" (setAccessibleHidden)")
                                              .arg(count, node->text(QAccessible::Name));
            return;
        }
    }
}

// A value the user can select and copy (a code, a date) shown after a
// caption without a colon ("CNP" then "5080512040016") is a value too:
// it reads its caption.
void checkSelectableValue(QLabel *value, QStringList &problems)
{
    if (!(value->textInteractionFlags() & Qt::TextSelectableByMouse) || value->text().trimmed().isEmpty()
        || value->textFormat() == Qt::RichText || !value->isVisible())
        return;
    QLabel *caption = captionBefore(value);
    if (!caption || !caption->isVisible() || caption->buddy() || caption->textFormat() == Qt::RichText)
        return;
    const QString captionText = caption->text().trimmed();
    if (captionText.endsWith(QLatin1Char(':')))
        return;
    checkValueReadsCaption(caption, value, captionText, problems);
}

// Whether a click on a row of view runs something.
bool rowsHoldCommands(QAbstractItemView *view)
{
    if (qobject_cast<QCalendarWidget *>(view->parentWidget()) || qobject_cast<QComboBox *>(view->parentWidget())
        || view->parentWidget() == nullptr)
        return false;
    // The item widgets listen to their own clicks and hand them on as item
    // signals.
    if (auto *list = qobject_cast<QListWidget *>(view)) {
        if (connected(list, &QListWidget::itemClicked) || connected(list, &QListWidget::itemActivated)
            || connected(list, &QListWidget::itemDoubleClicked) || connected(list, &QListWidget::itemPressed))
            return true;
    } else if (auto *tree = qobject_cast<QTreeWidget *>(view)) {
        if (connected(tree, &QTreeWidget::itemClicked) || connected(tree, &QTreeWidget::itemActivated)
            || connected(tree, &QTreeWidget::itemDoubleClicked) || connected(tree, &QTreeWidget::itemPressed))
            return true;
    } else if (auto *table = qobject_cast<QTableWidget *>(view)) {
        if (connected(table, &QTableWidget::itemClicked) || connected(table, &QTableWidget::itemActivated)
            || connected(table, &QTableWidget::itemDoubleClicked) || connected(table, &QTableWidget::itemPressed)
            || connected(table, &QTableWidget::cellClicked) || connected(table, &QTableWidget::cellActivated))
            return true;
    } else if (connected(view, &QAbstractItemView::clicked) || connected(view, &QAbstractItemView::activated)
               || connected(view, &QAbstractItemView::doubleClicked) || connected(view, &QAbstractItemView::pressed)) {
        return true;
    }
    const QAbstractItemModel *model = view->model();
    if (!model)
        return false;
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        if (index.flags().testFlag(Qt::ItemIsUserCheckable) && index.data(Qt::CheckStateRole).isValid())
            return true;
    }
    return false;
}

void checkView(QAbstractItemView *view, QStringList &problems)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
    if (!iface) {
        problems << describe(view) + QStringLiteral(": no accessible interface");
        return;
    }
    if (iface->text(QAccessible::Name).trimmed().isEmpty())
        problems << describe(view) + QStringLiteral(": list without a name");
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child || child->state().invisible)
            continue;
        const QAccessible::Role role = child->role();
        if (role != QAccessible::Cell && role != QAccessible::ListItem && role != QAccessible::TreeItem)
            continue;
        // A cell one cannot choose (a corner, a caption row) is no control.
        if (QAccessibleTableCellInterface *cell = child->tableCellInterface()) {
            const QModelIndex index = view->model()->index(cell->rowIndex(), cell->columnIndex(), view->rootIndex());
            if (!(view->model()->flags(index) & Qt::ItemIsSelectable))
                continue;
        }
        if (child->text(QAccessible::Name).trimmed().isEmpty())
            problems << describe(view) + QStringLiteral(": row %1 without a name").arg(i);
        checkName(child, describe(view) + QStringLiteral(" row %1").arg(i), problems);
        checkActionNames(child, describe(view) + QStringLiteral(" row %1").arg(i), problems);
        // A row's description adds what its name lacks: one whose every
        // piece (a word or more; a short mark such as "PJ" aside) is read
        // already in the name adds nothing and is heard twice.
        if (const QString name = child->text(QAccessible::Name), description = child->text(QAccessible::Description);
            !description.trimmed().isEmpty()) {
            int pieces = 0;
            bool repeated = true;
            for (const QString &piece : description.split(QRegularExpression(QStringLiteral("[,;]\\s")), Qt::SkipEmptyParts)) {
                if (piece.trimmed().size() < 4)
                    continue;
                ++pieces;
                repeated = repeated && name.contains(piece.trimmed(), Qt::CaseInsensitive);
            }
            if (pieces > 0 && repeated)
                problems << describe(view) + QStringLiteral(": row %1 (\"%2\") is described by what its name says (\"%3\")")
                                                  .arg(i)
                                                  .arg(name, description);
        }
        // The row chosen of a list says so by its state, not in its name.
        if (child->text(QAccessible::Name).contains(QStringLiteral(", selectat"), Qt::CaseInsensitive))
            problems << describe(view) + QStringLiteral(": row %1 (\"%2\") tells its choice in its name, not as selected")
                                              .arg(i)
                                              .arg(child->text(QAccessible::Name));
        // A row with a tick says whether it is ticked, and is a check box:
        // assistive technology tells a checkable row from its role.
        QModelIndex ticked;
        if (QAccessibleTableCellInterface *cell = child->tableCellInterface()) {
            const QModelIndex index = view->model()->index(cell->rowIndex(), cell->columnIndex(), view->rootIndex());
            if (index.flags().testFlag(Qt::ItemIsUserCheckable))
                ticked = index;
        } else if (qobject_cast<CardListView *>(view)) {
            ticked = view->model()->index(i, 0, view->rootIndex());
        }
        if (const QVariant tick = ticked.data(Qt::CheckStateRole); tick.isValid()) {
            if (!child->state().checkable || bool(child->state().checked) != (tick.value<Qt::CheckState>() == Qt::Checked))
                problems << describe(view) + QStringLiteral(": row %1 does not report its tick").arg(i);
            else if (child->role() != QAccessible::CheckBox)
                problems << describe(view) + QStringLiteral(": row %1 has a tick but is no check box").arg(i);
        }
        // A row that opens and shuts says which it is now.
        if (child->state().expandable && !child->state().expanded && !child->state().collapsed)
            problems << describe(view) + QStringLiteral(": row %1 (\"%2\") can open but reads neither open nor shut (collapsed)")
                                              .arg(i)
                                              .arg(child->text(QAccessible::Name));
        // A node shown as a button runs something.
        if (isButtonRole(role) && (!child->actionInterface() || child->actionInterface()->actionNames().isEmpty()))
            problems << describe(view) + QStringLiteral(": row %1 is a button without an action").arg(i);
    }
    // A row that runs something on a click runs it for assistive
    // technology too (a card list answers for its own rows).
    if (!qobject_cast<CardListView *>(view) && view->isEnabled() && rowsHoldCommands(view)
        && !view->property(kAccessiblePressProperty).toBool())
        problems << describe(view)
                        + QStringLiteral(": a click on a row runs a command its accessible action does not (pressOnAccessibleToggle)");
    checkPaintedTexts(view, iface, problems);
}

// The rows of a view that does not show are not showing either: a screen
// reader's review would land on content nobody sees.
void checkHiddenRows(QAbstractItemView *view, QStringList &problems)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
    if (!iface)
        return;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (child && !child->object() && !child->state().invisible) {
            problems << describe(view) + QStringLiteral(": row %1 (\"%2\") shows in the tree while its list is hidden")
                                              .arg(i)
                                              .arg(child->text(QAccessible::Name));
            return;
        }
    }
}

// The tree lists only what shows: no widget that is hidden, no page of a
// stack behind the current one (the navigator's pages below its top page),
// walked from root's node down through the children a screen reader asks
// for. (A list's rows are checked by checkHiddenRows.)
void checkListedWidgetsShow(QWidget *root, QStringList &problems)
{
    walkListed(QAccessible::queryAccessibleInterface(root), [&](QAccessibleInterface *node) {
        QObject *object = node->object();
        auto *w = object && object->isWidgetType() ? static_cast<QWidget *>(object) : nullptr;
        // (A pop-up's list, in a window of its own, shows only while open.)
        if (w && w != root && w->window() == root->window() && !w->isVisibleTo(root)) {
            problems << describe(w) + QStringLiteral(": listed in the accessibility tree (role %1, \"%2\") though it does not show")
                                          .arg(int(node->role()))
                                          .arg(node->text(QAccessible::Name));
            return false;
        }
        // A widget that shows but that the tree leaves out (a caption its
        // value reads) is not listed either: a reader walking a dialog's
        // children met each caption again, without its value.
        if (w && w != root && w->window() == root->window() && node->state().invisible) {
            problems << describe(w) + QStringLiteral(": listed in the accessibility tree (role %1, \"%2\") though it reports itself not showing")
                                          .arg(int(node->role()))
                                          .arg(node->text(QAccessible::Name));
            return false;
        }
        return !qobject_cast<QAbstractItemView *>(w);
    });
}

// While a modal dialog is open, the application's node lists none of the
// windows it blocks (every other window for a dialog modal to the
// application, the windows it was opened from for one modal to its
// window): a window under it can be neither read nor run through the
// tree, as neither the mouse nor the keyboard reach it.
void checkModalDialogAlone(QStringList &problems)
{
    QWidget *modal = QApplication::activeModalWidget();
    QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
    if (!modal || !app)
        return;
    for (int i = 0; i < app->childCount(); ++i) {
        QAccessibleInterface *window = app->child(i);
        QObject *object = window ? window->object() : nullptr;
        if (!object || !object->isWidgetType())
            continue;
        auto *listed = static_cast<QWidget *>(object);
        if (modalBlocking(listed))
            problems << describe(listed)
                            + QStringLiteral(": listed in the accessibility tree while the modal dialog %1 blocks it")
                                  .arg(describe(modal));
    }
}

// Whether the rows of view carry ticks: each row is a control the user
// ticks.
bool rowsAreTicked(QAbstractItemView *view)
{
    const QAbstractItemModel *model = view->model();
    for (int row = 0; model && row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        if (index.flags().testFlag(Qt::ItemIsUserCheckable) && index.data(Qt::CheckStateRole).isValid())
            return true;
    }
    return false;
}

// A message floating over root's window leaves its controls free: it
// covers no button, field, drop-down or list of rows being ticked that
// can be used.
void checkFloatingMessage(QWidget *root, QStringList &problems)
{
    SnackBar *bar = SnackBar::current(root);
    if (!bar || !bar->isVisible() || bar->inPlace())
        return;
    QWidget *window = bar->parentWidget();
    const QRect message(bar->mapTo(window, QPoint(0, 0)), bar->size());
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w == bar || bar->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || w->window() != window)
            continue;
        if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w)
            && !qobject_cast<QAbstractSpinBox *>(w) && !qobject_cast<QPlainTextEdit *>(w)
            && !qobject_cast<QTextEdit *>(w)) {
            auto *view = qobject_cast<QAbstractItemView *>(w);
            if (!view || !rowsAreTicked(view))
                continue;
        }
        QRect shown(w->mapTo(window, QPoint(0, 0)), w->size());
        for (QWidget *up = w->parentWidget(); up && up != window; up = up->parentWidget())
            shown &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
        if (shown.intersects(message))
            problems << describe(w) + QStringLiteral(": covered by the message \"%1\"").arg(bar->text());
    }
}

// Everything a node reads, its own and its children's, a few levels down.
QString readBelow(QAccessibleInterface *node, int depth)
{
    if (!node || depth < 0)
        return {};
    QString all = node->text(QAccessible::Name) + QLatin1Char(' ') + node->text(QAccessible::Description);
    for (int i = 0; i < node->childCount(); ++i)
        all += QLatin1Char(' ') + readBelow(node->child(i), depth - 1);
    return all;
}

// A PDF shown in the program is read in the tree: the text of each of its
// pages, not only its title and how many pages it has.
void checkPdfPages(QPdfView *view, QStringList &problems)
{
    QPdfDocument *document = view->document();
    if (!document)
        return;
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(view);
    const QString spoken = readBelow(node, 3).simplified();
    // The texts the nodes below offer through their text interface, which
    // a screen reader goes through by line and word.
    QStringList texts;
    for (int i = 0; node && i < node->childCount(); ++i)
        if (QAccessibleInterface *child = node->child(i); child && child->textInterface())
            texts << child->textInterface()->text(0, child->textInterface()->characterCount()).simplified();
    for (int page = 0; page < document->pageCount(); ++page) {
        const QString text = document->getAllText(page).text().simplified();
        if (!text.isEmpty() && !spoken.contains(text))
            problems << describe(view) + QStringLiteral(": page %1 shows \"%2\" but the tree does not read it")
                                             .arg(page + 1)
                                             .arg(text.left(60));
        if (!text.isEmpty() && !texts.contains(text))
            problems << describe(view) + QStringLiteral(": page %1's text is no text of the tree (read by line and word)")
                                             .arg(page + 1);
    }
}

} // namespace

bool isClickable(QWidget *w)
{
    if (qobject_cast<QAbstractButton *>(w))
        return true;
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w)) {
        if (QAccessibleActionInterface *actions = iface->actionInterface()) {
            if (actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
                return true;
        }
    }
    return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
}

namespace {

// The program reads Qt's own texts and actions in Romanian, and answers
// with its own accessibility tree, from its start (startWidgets): a walk
// hears them as the program's user does.
void readAsTheProgram()
{
    installAccessibility();
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        AppTheme::installTranslations(*app);
}

// Qt's words for an action that say nothing of the control ("Rulează
// comanda", "Schimbă starea", and their English), read from Qt as the
// program reads them.
struct QtActionWords : QAccessibleActionInterface {
    QStringList actionNames() const override { return {}; }
    void doAction(const QString &) override {}
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

bool genericActionWords(const QString &action, const QString &description)
{
    if (action != QAccessibleActionInterface::pressAction() && action != QAccessibleActionInterface::toggleAction())
        return false;
    const QtActionWords qt;
    const QString said = description.trimmed();
    return said == qt.localizedActionDescription(action) || said == qt.localizedActionName(action)
           || said == QStringLiteral("Triggers the action") || said == QStringLiteral("Toggles the state")
           || said == action;
}

QString describeNode(QAccessibleInterface *node)
{
    QString text = QStringLiteral("%1 \"%2\"").arg(int(node->role())).arg(node->text(QAccessible::Name));
    if (QObject *object = node->object())
        text += QStringLiteral(" (") + QString::fromLatin1(object->metaObject()->className())
                + (object->objectName().isEmpty() ? QString() : QLatin1Char('#') + object->objectName())
                + QLatin1Char(')');
    return text;
}

// A press or a toggle described by Qt's generic words: a screen reader
// hears "Rulează comanda" rather than what the control does.
void checkGenericAction(QAccessibleInterface *node, const QString &described, QStringList &problems)
{
    QAccessibleActionInterface *actions = node ? node->actionInterface() : nullptr;
    if (!actions)
        return;
    for (const QString &name : actions->actionNames())
        if (genericActionWords(name, actions->localizedActionDescription(name)))
            problems << described + QStringLiteral(": its action \"%1\" is described only by Qt's generic \"%2\"")
                                        .arg(name, actions->localizedActionDescription(name));
}

// Words that speak of the pointer ("click pentru a-l salva") rather than
// of what an action does: a keyboard or screen reader user has no click.
bool speaksOfThePointer(const QString &words)
{
    static const QRegularExpression pointer(QStringLiteral("\\b(click|clic|clik)\\b"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::UseUnicodePropertiesOption);
    return pointer.match(words).hasMatch();
}

// An action named or described in pointer words.
void checkPointerWords(QAccessibleInterface *node, const QString &described, QStringList &problems)
{
    QAccessibleActionInterface *actions = node ? node->actionInterface() : nullptr;
    if (!actions)
        return;
    for (const QString &name : actions->actionNames())
        for (const QString &words : {actions->localizedActionName(name), actions->localizedActionDescription(name)})
            if (speaksOfThePointer(words)) {
                problems << described + QStringLiteral(": its action \"%1\" speaks of the pointer: \"%2\"").arg(name, words);
                break;
            }
}

// What a node reads adds to its name: a description that says the name
// again is heard twice and tells nothing ("Tip bursă, rândul 3" twice,
// "Caută contract…" after "Caută contract", "Reîmprospătare (F5)" after
// "Reîmprospătare"); a button's name is one line ("Generare\nCataloage"
// read with a break).
void checkNameAndDescription(QAccessibleInterface *node, const QString &described, QStringList &problems)
{
    const QString name = node->text(QAccessible::Name);
    const QString description = node->text(QAccessible::Description);
    // The program's own rule (repeatsName), for a description that has
    // words of its own: an empty one is no repetition here.
    if (!repeatsName(description, QString()) && repeatsName(description, name))
        problems << described + QStringLiteral(": its description \"%1\" repeats its name").arg(description);
    // A required field says so by its state: a "*" in its name is read as
    // a symbol ("Mesaj steluță").
    static const QRegularExpression star(QStringLiteral("(^\\s*\\*)|(\\*\\s*$)"));
    if (star.match(name).hasMatch())
        problems << described + QStringLiteral(": its name \"%1\" reads the required mark \"*\"").arg(name);
    // A description says what the control does in words of the keyboard
    // and the tree ("dublu clic pentru…" means nothing there).
    if (speaksOfThePointer(description))
        problems << described + QStringLiteral(": its description speaks of the pointer: \"%1\"").arg(description);
    const QAccessible::Role role = node->role();
    const bool button = role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::RadioButton
                        || role == QAccessible::ButtonMenu || role == QAccessible::ButtonDropDown
                        || role == QAccessible::PageTab;
    // A row is read on one line too ("Fișe de progres, 2 docs").
    const bool row = role == QAccessible::ListItem || role == QAccessible::TreeItem || role == QAccessible::Cell;
    if ((button || row) && (name.contains(QLatin1Char('\n')) || name.contains(QChar::LineSeparator)))
        problems << described + QStringLiteral(": its name holds a line break");
    // What a node does is its action, not part of its name ("…, Deschide
    // PDF" read as a row's last line while its action is Qt's "Press").
    if (QAccessibleActionInterface *actions = node->actionInterface(); actions && !name.trimmed().isEmpty())
        for (const QString &action : actions->actionNames()) {
            const QString words = actions->localizedActionName(action).trimmed();
            if (words.size() > 3 && name.trimmed() != words && name.trimmed().endsWith(QStringLiteral(", ") + words)) {
                problems << described + QStringLiteral(": its name ends with its action \"%1\"").arg(words);
                break;
            }
        }
    // Something that opens and folds says which it is: expanded or
    // collapsed, one of the two (a section's title, a tree's group, a card
    // that opens in place); a drop-down says so by its list.
    const QAccessible::State state = node->state();
    if (state.expandable && role != QAccessible::ComboBox && bool(state.expanded) == bool(state.collapsed))
        problems << described + QStringLiteral(": it opens and folds but reads %1")
                                    .arg(state.expanded ? QStringLiteral("both expanded and collapsed")
                                                        : QStringLiteral("neither expanded nor collapsed"));
    // A section's title (setAccessibleFold) is no check box.
    if (auto *fold = qobject_cast<QAbstractButton *>(node->object()); fold && isAccessibleFold(fold)) {
        if (!state.expandable || bool(state.expanded) != fold->isChecked() || state.checkable || state.checked)
            problems << described + QStringLiteral(": a section's title that does not read open or shut as it is");
    }
}

// A page tab (a tab bar's tab, a button that chooses a page) says which
// page shows: selectable, the tab shown selected and the others not; it is
// never checked.
void checkPageTab(QAccessibleInterface *node, QAccessibleInterface *parent, int index, QStringList &problems)
{
    const QAccessible::State state = node->state();
    const QString described = describeNode(node);
    if (!state.selectable)
        problems << described + QStringLiteral(": a page tab that is not selectable");
    std::optional<bool> shown;
    if (auto *button = qobject_cast<QAbstractButton *>(node->object()))
        shown = button->isChecked();
    else if (auto *bar = parent ? qobject_cast<QTabBar *>(parent->object()) : nullptr)
        shown = bar->currentIndex() == index;
    if (shown && bool(state.selected) != *shown)
        problems << described + (*shown ? QStringLiteral(": the tab shown is not selected")
                                        : QStringLiteral(": a tab not shown reports itself selected"));
    if (state.checked)
        problems << described + QStringLiteral(": a page tab reports itself checked rather than selected");
}

struct TreeWalk {
    QStringList problems;
    // The nodes that report the focus: of widgets (a control), and of the
    // parts a control hands out (a row, a cell, a tab, a menu entry).
    QStringList focusedWidgets;
    QStringList focusedItems;
    int nodes = 0;

    void walk(QAccessibleInterface *node, int depth)
    {
        if (!node || depth > 40 || ++nodes > 20000)
            return;
        const QAccessible::State state = node->state();
        if (state.invisible)
            return;
        const int children = node->childCount();
        QString describedBefore;
        QString describer;
        for (int i = 0; i < children; ++i) {
            QAccessibleInterface *child = node->child(i);
            if (!child)
                continue;
            // A description the next node reads again as its name (a
            // field's hint, then the same hint as a label) is heard twice.
            if (!child->state().invisible) {
                const QString name = child->text(QAccessible::Name).simplified();
                if (!describedBefore.isEmpty() && name == describedBefore)
                    problems << describer + QStringLiteral(": its description is read again by the next node, ")
                                    + describeNode(child);
                describedBefore = child->text(QAccessible::Description).simplified();
                if (describedBefore.size() <= 3)
                    describedBefore.clear();
                describer = describeNode(child);
            }
            if (child->role() == QAccessible::PageTab && !child->state().invisible)
                checkPageTab(child, node, i, problems);
            walk(child, depth + 1);
        }
        if (!state.disabled)
            checkGenericAction(node, describeNode(node), problems);
        // A field's clear button while the field is empty clears nothing
        // (Qt only fades it out): it has no place in the tree.
        if (const auto *button = qobject_cast<const QToolButton *>(node->object());
            button && button->defaultAction()
            && button->defaultAction()->objectName() == QLatin1String("_q_qlineeditclearaction")
            && qobject_cast<const QLineEdit *>(button->parentWidget())
            && static_cast<const QLineEdit *>(button->parentWidget())->text().isEmpty())
            problems << describeNode(node) + QStringLiteral(": the clear button of an empty field is in the tree");
        checkPointerWords(node, describeNode(node), problems);
        checkNameAndDescription(node, describeNode(node), problems);
        // A calendar says what date it chooses (the program's date picker
        // names it by its title); one without a name is a picker of its own.
        if (qobject_cast<QCalendarWidget *>(node->object()) && node->text(QAccessible::Name).trimmed().isEmpty())
            problems << describeNode(node) + QStringLiteral(": a calendar without a name (use the program's date picker)");
        const bool widget = node->object() && node->object()->isWidgetType();
        if (state.focused)
            (widget ? focusedWidgets : focusedItems) << describeNode(node);
        // Where the keyboard is, a reader says that node's name: a nameless
        // one (a page's container the focus fell on when a tab was chosen)
        // leaves the user with nothing to hear.
        if (state.focused && node->text(QAccessible::Name).trimmed().isEmpty())
            problems << describeNode(node) + QStringLiteral(": holds the focus but has no name (the keyboard belongs on a named control)");
        // A list, a table or a tree whose keyboard is on a row hands the
        // focus to that row: the reader says the row, not the list again.
        if (auto *view = qobject_cast<QAbstractItemView *>(node->object());
            view && state.focused && view->currentIndex().isValid()
            && !view->visualRect(view->currentIndex()).isEmpty())
            problems << describeNode(node) + QStringLiteral(": reports the focus while its current row \"%1\" should")
                                                 .arg(view->currentIndex().data(Qt::DisplayRole).toString());
        // A stop of the keyboard without a name: a reader says nothing
        // there (a tab widget beside its own bar, a container that only
        // passes the keyboard on).
        // (A page's scroll area is no stop of its own unless named.)
        if (state.focusable && !state.disabled && node->text(QAccessible::Name).trimmed().isEmpty())
            problems << describeNode(node) + QStringLiteral(": the keyboard can stop on it but it has no name (name it or leave it out)");
    }

    // The focus as a screen reader hears it: one node, the part the
    // keyboard is on where a control hands it out (a list's current row, a
    // bar's tab shown, a calendar's day), never the control around it as
    // well (the list, the bar, a tab widget around its bar); while a menu
    // takes the keys, nothing outside it.
    void checkFocus(QWidget *root)
    {
        const QStringList all = focusedWidgets + focusedItems;
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu && root->window() != menu) {
            if (!all.isEmpty())
                problems << QStringLiteral("%1 report the focus while the menu \"%2\" holds the keyboard")
                                .arg(all.join(QStringLiteral("; ")), menu->accessibleName());
            return;
        }
        if (all.size() > 1)
            problems << QStringLiteral("%1 nodes report the focus at once: %2")
                            .arg(all.size())
                            .arg(all.join(QStringLiteral("; ")));
    }
};

} // namespace

QStringList treeProblems(QWidget *root)
{
    readAsTheProgram();
    TreeWalk walk;
    QAccessibleInterface *node = root ? QAccessible::queryAccessibleInterface(root) : nullptr;
    if (!node)
        return {};
    if (node->role() == QAccessible::PageTab)
        checkPageTab(node, node->parent(), node->parent() ? node->parent()->indexOfChild(node) : -1, walk.problems);
    walk.walk(node, 0);
    // An open pop-up that is no menu (a drop-down's list, a picker's
    // suggestions) shows over root's window: one focus between the two, the
    // field the keyboard stays in or the list that takes it.
    if (QWidget *popup = QApplication::activePopupWidget();
        popup && popup != root->window() && !qobject_cast<QMenu *>(popup)) {
        TreeWalk open;
        open.walk(QAccessible::queryAccessibleInterface(popup), 0);
        walk.focusedWidgets += open.focusedWidgets;
        walk.focusedItems += open.focusedItems;
    }
    walk.checkFocus(root);
    return walk.problems;
}

namespace {

// The buttons of a dialog's row at its foot: a form dialog's "Anulează" and
// confirm, or a button box's.
QList<QWidget *> buttonRowOf(QWidget *dialog)
{
    QList<QWidget *> row;
    if (auto *form = qobject_cast<FormDialog *>(dialog)) {
        for (QWidget *button : {static_cast<QWidget *>(form->cancelButton()), static_cast<QWidget *>(form->confirmButton())})
            if (button && button->isVisible())
                row << button;
        return row;
    }
    for (QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>())
        if (box->window() == dialog && box->isVisible())
            for (QAbstractButton *button : box->buttons())
                if (button->isVisible())
                    row << button;
    return row;
}

// A field of a form: something the user types, chooses or ticks in.
bool isFormField(QObject *object)
{
    auto *w = object && object->isWidgetType() ? static_cast<QWidget *>(object) : nullptr;
    if (!w || isPartOfQtWidget(w) || qobject_cast<QComboBox *>(w->parentWidget())
        || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
        return false;
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->isCheckable();
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
           || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractItemView *>(w);
}

// A dialog's tree reads its fields before the buttons of its row: a screen
// reader walking it from the top hears the form, then "Anulează" and the
// confirm button, as a sighted user sees them.
void checkButtonRowAfterFields(QWidget *dialog, QStringList &problems)
{
    const QList<QWidget *> row = buttonRowOf(dialog);
    if (row.isEmpty())
        return;
    QList<QObject *> order;
    int nodes = 0;
    const std::function<void(QAccessibleInterface *, int)> read = [&](QAccessibleInterface *node, int depth) {
        if (!node || depth > 40 || ++nodes > 20000 || node->state().invisible)
            return;
        order << node->object();
        if (qobject_cast<QAbstractItemView *>(node->object()))
            return;
        for (int i = 0; i < node->childCount(); ++i)
            read(node->child(i), depth + 1);
    };
    read(QAccessible::queryAccessibleInterface(dialog), 0);
    qsizetype lastField = -1;
    for (qsizetype i = 0; i < order.size(); ++i)
        if (isFormField(order.at(i)) && !row.contains(order.at(i)))
            lastField = i;
    if (lastField < 0)
        return;
    for (QWidget *button : row) {
        const qsizetype at = order.indexOf(button);
        if (at >= 0 && at < lastField)
            problems << describe(button) + QStringLiteral(": the tree reads it before the field %1 that shows above it")
                                               .arg(describe(static_cast<QWidget *>(order.at(lastField))));
    }
}


// A widget's place in its dialog as the eye reads it: a widget inside a
// scrolled area is placed where the area shows (it may lie out of sight).
QRect placeInDialog(QWidget *w, QWidget *dialog)
{
    QWidget *placed = w;
    for (QWidget *up = w->parentWidget(); up && up != dialog; up = up->parentWidget())
        if (qobject_cast<QAbstractScrollArea *>(up))
            placed = up;
    return {placed->mapTo(dialog, QPoint(0, 0)), placed->size()};
}

// The row of buttons at a dialog's foot when it is neither a form
// dialog's nor a button box's: the lowest line of push buttons of the
// dialog's own window (none in a list or a scrolled area, none ticked).
QList<QWidget *> footButtonRowOf(QWidget *dialog)
{
    QList<QWidget *> buttons;
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (!button->isVisible() || button->window() != dialog || button->isCheckable() || isPartOfQtWidget(button))
            continue;
        bool scrolled = false;
        for (QWidget *up = button->parentWidget(); up && up != dialog; up = up->parentWidget())
            scrolled = scrolled || qobject_cast<QAbstractScrollArea *>(up) || qobject_cast<QLineEdit *>(up);
        if (!scrolled)
            buttons << button;
    }
    if (buttons.isEmpty())
        return {};
    const auto lowest = *std::max_element(buttons.cbegin(), buttons.cend(), [dialog](QWidget *a, QWidget *b) {
        return placeInDialog(a, dialog).bottom() < placeInDialog(b, dialog).bottom();
    });
    const QRect foot = placeInDialog(lowest, dialog);
    QList<QWidget *> row;
    for (QWidget *button : std::as_const(buttons)) {
        const QRect rect = placeInDialog(button, dialog);
        const int overlap = std::min(rect.bottom(), foot.bottom()) - std::max(rect.top(), foot.top());
        if (overlap * 2 >= std::min(rect.height(), foot.height()))
            row << button;
    }
    return row;
}

// A dialog's row of buttons: its form's or button box's, else the lowest
// line of buttons of its own; empty when it has none.
QList<QWidget *> dialogButtonRow(QWidget *dialog)
{
    const QList<QWidget *> row = buttonRowOf(dialog);
    return row.isEmpty() ? footButtonRowOf(dialog) : row;
}

// What a dialog shows before its row of buttons, as the eye reads it: its
// title, message, captions and fields above the row (or to its left on
// the row's line), and the other controls there.
QList<QWidget *> shownBeforeRow(QWidget *dialog, const QList<QWidget *> &row)
{
    QRect rowRect;
    for (QWidget *button : row)
        rowRect |= placeInDialog(button, dialog);
    QList<QWidget *> before;
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        if (row.contains(w) || !w->isVisible() || w->window() != dialog || isPartOfQtWidget(w) || isViewport(w))
            continue;
        bool inRow = false, inView = false;
        for (QWidget *up = w->parentWidget(); up && up != dialog; up = up->parentWidget()) {
            inRow = inRow || row.contains(up);
            inView = inView || qobject_cast<QAbstractItemView *>(up) || qobject_cast<QComboBox *>(up)
                     || qobject_cast<QAbstractSpinBox *>(up);
        }
        if (inRow || inView)
            continue;
        const auto *label = qobject_cast<QLabel *>(w);
        const bool content = (label && !label->text().trimmed().isEmpty()) || isFormField(w)
                             || qobject_cast<QAbstractScrollArea *>(w) || qobject_cast<QAbstractButton *>(w);
        if (!content)
            continue;
        const QRect rect = placeInDialog(w, dialog);
        const int overlap = std::min(rect.bottom(), rowRect.bottom()) - std::max(rect.top(), rowRect.top());
        if (rect.center().y() < rowRect.top() || (overlap > 0 && rect.right() < rowRect.left()))
            before << w;
    }
    return before;
}

// The objects of a dialog's tree as a screen reader reads them, from the
// top (a list's rows left out).
QList<QObject *> treeReadingOrder(QWidget *dialog)
{
    QList<QObject *> order;
    int nodes = 0;
    const std::function<void(QAccessibleInterface *, int)> read = [&](QAccessibleInterface *node, int depth) {
        if (!node || depth > 40 || ++nodes > 20000 || node->state().invisible)
            return;
        order << node->object();
        if (qobject_cast<QAbstractItemView *>(node->object()))
            return;
        for (int i = 0; i < node->childCount(); ++i)
            read(node->child(i), depth + 1);
    };
    read(QAccessible::queryAccessibleInterface(dialog), 0);
    return order;
}

// The stops of a dialog's keyboard chain, from the dialog on, as Tab goes.
QList<QWidget *> keyboardOrder(QWidget *dialog)
{
    QList<QWidget *> stops;
    QSet<QWidget *> seen;
    for (QWidget *w = dialog->nextInFocusChain(); w && w != dialog && !seen.contains(w); w = w->nextInFocusChain()) {
        seen.insert(w);
        if (!dialog->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)
            || w->focusProxy() || isOutOfReadingOrder(w))
            continue;
        if (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue;
        stops << w;
    }
    return stops;
}

// A dialog reads as it shows: its title, message and fields, then the
// row of buttons at its foot ("Anulează", the confirm button, "Închide"),
// in the tree a screen reader walks and in the order Tab goes (round the
// dialog, the row closes the round: from its last button Tab goes to the
// first control shown above it). Every dialog: a form
// dialog's row, a button box's, or the lowest line of buttons of one of
// its own.
void checkDialogButtonRow(QWidget *dialog, QStringList &problems)
{
    checkButtonRowAfterFields(dialog, problems);
    const QList<QWidget *> row = dialogButtonRow(dialog);
    if (row.isEmpty())
        return;
    const QList<QWidget *> before = shownBeforeRow(dialog, row);

    const QList<QObject *> order = treeReadingOrder(dialog);
    qsizetype firstButton = -1;
    for (QWidget *button : std::as_const(row))
        if (const qsizetype at = order.indexOf(button); at >= 0 && (firstButton < 0 || at < firstButton))
            firstButton = at;
    if (firstButton >= 0) {
        for (QWidget *w : before) {
            // (A field the tree reads after the row is said by the rule above.)
            if (isFormField(w) && buttonRowOf(dialog) == row)
                continue;
            // (A text a node of its own reads, a message's, is placed by that node.)
            qsizetype at = -1;
            for (QWidget *up = w; up && at < 0 && up != dialog; up = up->parentWidget())
                at = order.indexOf(up);
            if (at > firstButton)
                problems << describe(w) + QStringLiteral(": the tree reads it after the dialog's button %1, below which it does not show")
                                              .arg(describe(static_cast<QWidget *>(order.at(firstButton))));
        }
    }

    // Tab goes round: the round starts after the row's last button (where
    // Tab goes from the row), wherever the dialog itself sits in its chain.
    QList<QWidget *> stops = keyboardOrder(dialog);
    qsizetype start = -1;
    for (qsizetype i = 0; i < stops.size(); ++i)
        if (row.contains(stops.at(i)) && !row.contains(stops.at((i + 1) % stops.size())))
            start = (i + 1) % stops.size();
    if (start < 0)
        return;
    stops = stops.mid(start) + stops.mid(0, start);
    qsizetype firstStop = -1;
    for (QWidget *button : std::as_const(row))
        if (const qsizetype at = stops.indexOf(button); at >= 0 && (firstStop < 0 || at < firstStop))
            firstStop = at;
    if (firstStop < 0)
        return;
    for (qsizetype i = firstStop + 1; i < stops.size(); ++i)
        if (!row.contains(stops.at(i)) && before.contains(stops.at(i)))
            problems << describe(stops.at(i)) + QStringLiteral(": Tab reaches it after the dialog's button %1 (the row of buttons closes the keyboard's round)")
                                                    .arg(describe(stops.at(firstStop)));
}


// Every stop of root's keyboard chain, as Tab goes through it: a widget
// that takes Tab, shows and can be used, reached by the window's chain
// (a widget that hands the keyboard on counts as the one it hands it to).
// A stop whose node has no name leaves a screen reader nothing to say
// where the keyboard landed (a form's scroll area, a frame). Tab goes
// through a row of fields as it is read, left to right: a stop that lies
// wholly to the left of the one before it, on the same line, is a jump
// back.
void checkKeyboardStops(QWidget *root, QStringList &problems)
{
    QWidget *w = root;
    QSet<QWidget *> seen;
    QWidget *previous = nullptr;
    QRect previousRect;
    for (int steps = 0; steps < 5000; ++steps) {
        w = w->nextInFocusChain();
        if (!w || w == root || seen.contains(w))
            break;
        seen.insert(w);
        if (!root->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)
            || w->focusProxy() || isOutOfReadingOrder(w))
            continue;
        // A drop-down's or spin box's own line edit is named by its owner.
        if (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(w);
        if (node && node->text(QAccessible::Name).trimmed().isEmpty())
            problems << describe(w) + QStringLiteral(": a keyboard stop without a name (Tab lands on a node a screen reader cannot name)");
        const QRect rect(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (previous && previous->window() == w->window()) {
            const int overlap = std::min(rect.bottom(), previousRect.bottom()) - std::max(rect.top(), previousRect.top());
            if (overlap * 2 >= std::min(rect.height(), previousRect.height()) && rect.right() < previousRect.left())
                problems << describe(previous) + QStringLiteral(" → ") + describe(w)
                                + QStringLiteral(": Tab goes back left within a row (the keyboard does not follow the reading order)");
        }
        previous = w;
        previousRect = rect;
    }
}

// Each button the keyboard stops on draws differently while Tab holds it
// than while it does not (a focus mark), as shown in the active window: a stop that looks the
// same leaves a keyboard user lost. The focus is put back as it was.
void checkKeyboardStopsShowFocus(QWidget *root, QStringList &problems)
{
    QWidget *window = root->window();
    if (!window->isActiveWindow() || QApplication::activePopupWidget())
        return;
    QList<QWidget *> stops;
    QSet<QWidget *> seen;
    for (QWidget *w = root->nextInFocusChain(); w && w != root && !seen.contains(w); w = w->nextInFocusChain()) {
        seen.insert(w);
        if (!root->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)
            || w->focusProxy() || isPartOfQtWidget(w) || w->window() != window)
            continue;
        if (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue;
        // Buttons of every kind, and card buttons: their mark is drawn by
        // the program whether or not a test applied the theme's style sheet
        // (fields mark themselves through it).
        if (!qobject_cast<QAbstractButton *>(w) && !FocusRing::marks(w))
            continue;
        stops << w;
    }
    if (stops.isEmpty())
        return;
    // The program always draws the theme's mark on its buttons (a screen
    // test may run without the rest of the theme).
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        FocusRing::install(*app);
    // What moving the keyboard changes besides the marks, put back after:
    // the scrolled places and the lists' current rows.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    const bool keyboardMoved = window->testAttribute(Qt::WA_KeyboardFocusChange);
    QList<std::tuple<QPointer<QAbstractScrollArea>, int, int>> scrolled;
    for (QAbstractScrollArea *area : window->findChildren<QAbstractScrollArea *>())
        scrolled.append({area, area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()});
    QList<std::pair<QPointer<QAbstractItemView>, QPersistentModelIndex>> currents;
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>())
        currents.append({view, QPersistentModelIndex(view->currentIndex())});
    if (focused)
        focused->clearFocus();
    // Each stop as it shows in its window (what lies under it included).
    const auto shown = [window](QWidget *w) {
        return window->grab(QRect(w->mapTo(window, QPoint(0, 0)), w->size())).toImage();
    };
    QList<QImage> plain;
    for (QWidget *w : std::as_const(stops))
        plain << shown(w);
    // As Tab shows it (the window knows the keyboard moved), without what
    // Tab does besides (a field choosing all its text).
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    for (qsizetype i = 0; i < stops.size(); ++i) {
        QWidget *w = stops.at(i);
        // As the user's Tab moves it.
        noteKeyboardMovedByUser();
        w->setFocus(Qt::OtherFocusReason);
        if (!w->hasFocus() || w->visibleRegion().isEmpty())
            continue;
        if (shown(w) == plain.at(i))
            problems << describe(w) + QStringLiteral(": a keyboard stop draws no focus mark (it looks the same with Tab on it)");
    }
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
    else if (QWidget *now = QApplication::focusWidget(); now && window->isAncestorOf(now))
        now->clearFocus();
    window->setAttribute(Qt::WA_KeyboardFocusChange, keyboardMoved);
    for (const auto &[view, current] : std::as_const(currents))
        if (view && view->selectionModel() && view->currentIndex() != QModelIndex(current))
            view->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    for (const auto &[area, x, y] : std::as_const(scrolled)) {
        if (!area)
            continue;
        area->horizontalScrollBar()->setValue(x);
        area->verticalScrollBar()->setValue(y);
    }
}

// Reading order: a sighted user reads a screen from the top down, and
// each line from left to right; a screen reader and the Tab key go the
// same way. Two widgets count as one above the other when one ends before
// the other starts (give or take kReadingSlack pixels), as on one line
// when they share half the height of the lower one; widgets that overlap
// (a badge on its icon, a clear button in its field) tell nothing.
constexpr int kReadingSlack = 4;

bool overlapsOnScreen(const QRect &a, const QRect &b)
{
    const QRect shared = a.intersected(b);
    return shared.width() > kReadingSlack && shared.height() > kReadingSlack;
}

// Whether the widget at later, met after the one at earlier, shows before
// it in reading order: wholly above it, or on its line and wholly left of
// it.
bool showsBefore(const QRect &later, const QRect &earlier)
{
    if (overlapsOnScreen(later, earlier))
        return false;
    if (later.bottom() < earlier.top() + kReadingSlack)
        return true;
    const int shared = std::min(later.bottom(), earlier.bottom()) - std::max(later.top(), earlier.top());
    return shared * 2 >= std::min(later.height(), earlier.height()) && later.right() < earlier.left() + kReadingSlack;
}

QString placeWords(const QRect &later, const QRect &earlier)
{
    return later.bottom() < earlier.top() + kReadingSlack ? QStringLiteral("above") : QStringLiteral("left of");
}

QRect screenRect(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// A child the tree lists that a user sees in its own place: a widget that
// shows (no window of its own, as a pop-up is), outside Qt's own parts (a
// tab bar's arrows, a scroll bar).
QWidget *placedChild(QAccessibleInterface *child)
{
    QObject *object = child ? child->object() : nullptr;
    auto *w = object && object->isWidgetType() ? static_cast<QWidget *>(object) : nullptr;
    if (!w || w->isWindow() || !w->isVisible() || child->state().invisible || w->width() <= 0 || w->height() <= 0)
        return nullptr;
    if (isOutOfReadingOrder(w) || qobject_cast<QScrollBar *>(w))
        return nullptr;
    return w;
}

// A mark: a small sign that shows no text of its own (a status dot, a
// state's picture) and says what it means through its name. It qualifies
// the text beside it, on its line: a listener hears that text (a title),
// then what the mark says of it, wherever the mark shows.
constexpr int kMarkSize = 24;

bool isMark(QWidget *w, QAccessibleInterface *node)
{
    const auto *label = qobject_cast<QLabel *>(w);
    return label && label->text().isEmpty() && w->width() <= kMarkSize && w->height() <= kMarkSize && node
           && !node->text(QAccessible::Name).isEmpty();
}

bool isShownText(QWidget *w)
{
    const auto *label = qobject_cast<QLabel *>(w);
    return label && !label->text().isEmpty();
}

bool onOneLine(const QRect &a, const QRect &b)
{
    const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return shared * 2 >= std::min(a.height(), b.height());
}

// The tree lists the children of each node in reading order: a child that
// shows wholly above another, or left of it on its line, comes before it;
// a mark comes right after the text it qualifies, never before it.
void checkTreeReadingOrder(QAccessibleInterface *node, int depth, QStringList &problems)
{
    if (!node || depth > 40 || node->state().invisible)
        return;
    QObject *object = node->object();
    if (!object || !object->isWidgetType() || qobject_cast<QAbstractItemView *>(object)
        || qobject_cast<QComboBox *>(object) || qobject_cast<QAbstractSpinBox *>(object))
        return;
    // A scroll area's viewport and bars are Qt's (the viewport listed
    // after them); what they hold is compared within the viewport.
    const bool compare = !qobject_cast<QAbstractScrollArea *>(object);
    QList<std::pair<QWidget *, QRect>> placed;
    QAccessibleInterface *previousNode = nullptr;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        QWidget *w = placedChild(child);
        if (!w)
            continue;
        const QRect rect = screenRect(w);
        QWidget *previous = placed.isEmpty() ? nullptr : placed.last().first;
        const QRect previousRect = placed.isEmpty() ? QRect() : placed.last().second;
        // A mark read right after the text it qualifies, on its line.
        const bool markAfterText = previous && isMark(w, child) && isShownText(previous) && onOneLine(rect, previousRect);
        if (compare && previous && isMark(previous, previousNode) && isShownText(w) && onOneLine(rect, previousRect)
            && previousRect.right() < rect.left() + kReadingSlack)
            problems << describe(previous)
                            + QStringLiteral(": a mark read before the text it qualifies, %1 (it reads after it)")
                                  .arg(describe(w));
        previousNode = child;
        for (const auto &[before, beforeRect] : std::as_const(placed)) {
            if (markAfterText && before == previous)
                continue;
            if (compare && showsBefore(rect, beforeRect)) {
                problems << describe(w) + QStringLiteral(": the tree reads it after %1, though it shows %2 it")
                                              .arg(describe(before), placeWords(rect, beforeRect));
                break;
            }
        }
        placed.append({w, rect});
        checkTreeReadingOrder(child, depth + 1, problems);
    }
}

// Where a widget shows: its part inside every widget that holds it (a
// field scrolled half out of its form counts for what the viewport shows).
QRect shownRect(const QWidget *w, const QWidget *root)
{
    QRect rect = screenRect(w);
    for (const QWidget *up = w->parentWidget(); up; up = up->parentWidget()) {
        rect &= screenRect(up);
        if (up == root || up->isWindow())
            break;
    }
    return rect;
}

// Whether Tab going from the stop shown at previous to the one at next
// jumps up to an earlier line: next lies wholly above previous, and not in
// a column wholly right of it (a side rail then the page, a list then the
// panel beside it start again at the top).
bool tabGoesUp(const QRect &next, const QRect &previous)
{
    if (next.isEmpty() || previous.isEmpty() || overlapsOnScreen(next, previous))
        return false;
    if (next.left() > previous.right() - kReadingSlack)
        return false;
    return next.bottom() < previous.top() + kReadingSlack;
}

void reportTabGoingUp(QWidget *previous, QWidget *next, QStringList &problems)
{
    problems << describe(previous) + QStringLiteral(" → ") + describe(next)
                    + QStringLiteral(": Tab goes up to an earlier line (the keyboard does not follow the reading order)");
}

// Tab goes down a screen as it is read: a stop wholly above the one before
// it (Tab jumping up to an earlier line: a page's bar or tabs reached after
// its content) is out of order. Going round from the last stop to the first
// is the end of the chain, not a jump; a dialog's round ends at its row of
// buttons, wherever the dialog itself sits in its chain.
void checkTabReadingOrder(QWidget *root, QStringList &problems)
{
    if (root->isWindow() && qobject_cast<QDialog *>(root)) {
        QList<QWidget *> stops = keyboardOrder(root);
        const QList<QWidget *> row = dialogButtonRow(root);
        // Without a row, the round starts where Tab first goes up (to the
        // top of the dialog): one such step is the end of the round.
        const qsizetype n = stops.size();
        for (qsizetype i = 0; i < n; ++i) {
            const bool start = row.isEmpty()
                                   ? tabGoesUp(shownRect(stops.at(i), root), shownRect(stops.at((i + n - 1) % n), root))
                                   : row.contains(stops.at((i + n - 1) % n)) && !row.contains(stops.at(i));
            if (start) {
                stops = stops.mid(i) + stops.mid(0, i);
                break;
            }
        }
        // (Tab reaching the row's first button closes the round, wherever
        // the row shows: a close button in the title band.)
        for (qsizetype i = 1; i < stops.size(); ++i)
            if ((!row.contains(stops.at(i)) || row.contains(stops.at(i - 1)))
                && tabGoesUp(shownRect(stops.at(i), root), shownRect(stops.at(i - 1), root)))
                reportTabGoingUp(stops.at(i - 1), stops.at(i), problems);
        return;
    }
    // The stops in the chain's order, in runs: the chain goes round through
    // its window, and what follows a window starts again at the top.
    struct Stop {
        QWidget *widget;
        QRect rect;
    };
    QList<QList<Stop>> runs(1);
    QWidget *w = root;
    QSet<QWidget *> seen;
    for (int steps = 0; steps < 5000; ++steps) {
        w = w->nextInFocusChain();
        if (!w || w == root || seen.contains(w))
            break;
        seen.insert(w);
        if (w->isWindow()) {
            runs.append(QList<Stop>());
            continue;
        }
        if (!root->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)
            || w->focusProxy() || isOutOfReadingOrder(w))
            continue;
        if (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue;
        const QRect rect = shownRect(w, root);
        if (!rect.isEmpty())
            runs.last().append(Stop{w, rect});
    }
    // A window's stops are one round: Tab goes round them from wherever the
    // keyboard starts. The round is read from where Tab first goes up to the
    // top (the step from the last stop to the first, when the chain starts
    // at the top): one such step is the end of the round.
    if (root->isWindow() && runs.size() == 1 && !runs.first().isEmpty()) {
        QList<Stop> &round = runs.first();
        const qsizetype n = round.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (tabGoesUp(round.at(i).rect, round.at((i + n - 1) % n).rect)) {
                round = round.mid(i) + round.mid(0, i);
                break;
            }
        }
    }
    for (const QList<Stop> &run : std::as_const(runs))
        for (qsizetype i = 1; i < run.size(); ++i)
            if (run.at(i - 1).widget->window() == run.at(i).widget->window()
                && tabGoesUp(run.at(i).rect, run.at(i - 1).rect))
                reportTabGoingUp(run.at(i - 1).widget, run.at(i).widget, problems);
}

// Where Tab (forward) or Shift+Tab (back) takes the keyboard from the
// widget that has it, as Qt goes along the window's chain: a widget that
// hands the keyboard to a part inside it (a tab widget to its bar) is
// landed on going forward, ahead of that part, and passed over going back;
// the keyboard ends on the widget it is handed to.
QWidget *tabGoesTo(QWidget *from, bool forward)
{
    QWidget *window = from->window();
    const auto deepestProxy = [](QWidget *w) {
        QWidget *proxy = w->focusProxy();
        while (proxy && proxy->focusProxy())
            proxy = proxy->focusProxy();
        return proxy;
    };
    QWidget *test = forward ? from->nextInFocusChain() : from->previousInFocusChain();
    for (int steps = 0; test && test != from && steps < 5000; ++steps) {
        QWidget *proxy = deepestProxy(test);
        QWidget *taker = proxy ? proxy : test;
        const bool takes = taker->isEnabled() && (taker->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        const bool inside = proxy && (forward ? proxy->isAncestorOf(test) : test->isAncestorOf(proxy));
        if (takes && !inside && test->window() == window && test->isVisibleTo(window) && test->isEnabled()
            && from != proxy)
            return taker;
        test = forward ? test->nextInFocusChain() : test->previousInFocusChain();
    }
    return from;
}

// The window's Tab goes round every stop of it, forward as well as back:
// from any stop, Tab pressed again and again reaches each other one and
// comes back (a widget handing the keyboard on must not send Tab back to
// a stop it already passed, leaving the page's bar out of the round).
// Checked for the stops inside root, the round taken in root's window.
void checkTabRound(QWidget *root, QStringList &problems)
{
    QWidget *window = root->window();
    QList<QWidget *> stops;
    QSet<QWidget *> seen;
    for (QWidget *w = window->nextInFocusChain(); w && w != window && !seen.contains(w); w = w->nextInFocusChain()) {
        seen.insert(w);
        if (w->window() != window || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)
            || w->focusProxy() || isPartOfQtWidget(w))
            continue;
        if (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue;
        if (shownRect(w, window).isEmpty())
            continue;
        stops << w;
    }
    QList<QWidget *> mine;
    for (QWidget *w : std::as_const(stops))
        if (w == root || root->isAncestorOf(w))
            mine << w;
    if (mine.size() < 2)
        return;
    for (const bool forward : {true, false}) {
        // From each of root's stops the keys go on until they come to a
        // stop they reached before: that one must be where they started,
        // with every stop met on the way.
        for (QWidget *start : std::as_const(mine)) {
            QList<QWidget *> round{start};
            QWidget *at = start;
            for (int steps = 0; steps < 5000; ++steps) {
                at = tabGoesTo(at, forward);
                if (round.contains(at))
                    break;
                round << at;
            }
            QStringList missed;
            for (QWidget *w : std::as_const(mine))
                if (!round.contains(w))
                    missed << describe(w);
            if (at == start && missed.isEmpty())
                continue;
            const QString keys = forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab");
            if (at != start)
                problems << describe(round.constLast()) + QStringLiteral(": %1 goes back to %2, never round to %3 where it started")
                                                              .arg(keys, describe(at), describe(start));
            if (!missed.isEmpty())
                problems << describe(start) + QStringLiteral(": %1 from it never reaches %2 (the window's round leaves them out)")
                                                  .arg(keys, missed.join(QStringLiteral(", ")));
            break;
        }
    }
}

} // namespace

namespace {

// The words w shows as text (a label's, a button's, an empty field's
// placeholder), empty when it shows none.
QString shownWords(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (!label->pixmap().isNull() || label->movie())
            return {};
        QString text = label->text();
        if (label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
            QTextDocument document;
            document.setHtml(text);
            text = document.toPlainText();
        }
        return text.trimmed();
    }
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text().remove(QLatin1Char('&')).trimmed();
    if (auto *field = qobject_cast<QLineEdit *>(w))
        return field->text().isEmpty() ? field->placeholderText().trimmed() : QString();
    return {};
}

// Whether w is cut by the edge of a scrolled view it lies in: its words are
// read once scrolled into view, and are measured where they show whole.
bool cutByScrolling(QWidget *w)
{
    for (QWidget *up = w->parentWidget(); up; up = up->parentWidget()) {
        auto *scroll = qobject_cast<QAbstractScrollArea *>(up->parentWidget());
        if (!scroll || scroll->viewport() != up)
            continue;
        if (!up->rect().contains(QRect(w->mapTo(up, QPoint(0, 0)), w->size())))
            return true;
    }
    return false;
}

// Whether words hold a letter or a digit (marks and pictures alone aside).
bool holdsLetters(const QString &words)
{
    return std::any_of(words.cbegin(), words.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

} // namespace

QStringList textContrastProblems(QWidget *root)
{
    QStringList problems;
    if (!root || !root->isVisible())
        return problems;
    QWidget *window = root->window();
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shot.width() > 0 ? qreal(shot.width()) / window->width() : 1.0;
    QList<QWidget *> widgets{root};
    widgets += root->findChildren<QWidget *>();
    for (QWidget *w : std::as_const(widgets)) {
        // Disabled controls are left out; so is what does not show.
        if (!w->isVisible() || !w->isEnabled() || w->window() != window || isPartOfQtWidget(w))
            continue;
        const QString words = shownWords(w);
        if (words.isEmpty() || !holdsLetters(words) || cutByScrolling(w))
            continue;
        // Its own area where it shows, its children's areas left out (an
        // icon beside a field's text, a label over a button).
        QRegion area = w->visibleRegion() & QRegion(w->contentsRect());
        if (qobject_cast<QLineEdit *>(w))
            area &= QRegion(w->rect().adjusted(6, 6, -6, -6)); // its frame left out
        for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                area -= QRegion(child->geometry());
        if (area.isEmpty())
            continue;
        const QPoint offset = w->mapTo(window, QPoint(0, 0));
        QHash<QRgb, int> counts;
        for (const QRect &rect : area) {
            const QRect onShot(QPointF((rect.topLeft() + offset) * ratio).toPoint(),
                               QSizeF(rect.size() * ratio).toSize());
            const QRect inside = onShot & shot.rect();
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    ++counts[shot.pixel(x, y)];
        }
        if (counts.size() < 2)
            continue;
        const QColor background = mostDrawn(counts);
        double best = 1.0;
        QColor ink = background;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (const double ratioOf = contrastRatio(background, QColor(it.key())); ratioOf > best) {
                best = ratioOf;
                ink = QColor(it.key());
            }
        const QFont font = w->font();
        const qreal pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * w->logicalDpiY() / 72.0;
        const bool large = pixels >= 24 || (font.bold() && pixels >= 18.66);
        const double least = large ? 3.0 : 4.5;
        if (best < least)
            problems << describe(w) + QStringLiteral(": \"%1\" reads at %2:1 (%3 on %4), below %5:1")
                                          .arg(words.left(60), QString::number(best, 'f', 2), ink.name(),
                                               background.name(), QString::number(least, 'f', 1));
    }
    return problems;
}

QStringList accessibilityProblems(QWidget *root)
{
    readAsTheProgram();
    QStringList problems;
    // (A window under a modal dialog is left out on purpose.)
    if (root->isVisible() && !reachableFromApplication(root) && !modalBlocking(root->window()))
        problems << describe(root->window()) + QStringLiteral(": its window is not in the application's accessibility tree");
    checkListedWidgetsShow(root, problems);
    checkModalDialogAlone(problems);
    QList<QWidget *> widgets{root};
    widgets += root->findChildren<QWidget *>();
    for (QWidget *w : std::as_const(widgets)) {
        if (w != root && !w->isVisibleTo(root)) {
            // A button put away (hidden by itself, not with its page) is
            // still in the tree: one without a name is an unnamed node
            // whose action a screen reader can run.
            // (A field's clear button and a table's corner are Qt's.)
            if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->isHidden()
                && !isPartOfQtWidget(button) && button->window() == root->window()
                && !qobject_cast<QLineEdit *>(button->parentWidget())
                && !qobject_cast<QAbstractItemView *>(button->parentWidget())) {
                QAccessibleInterface *node = QAccessible::queryAccessibleInterface(button);
                if (node && node->text(QAccessible::Name).trimmed().isEmpty())
                    problems << describe(w) + QStringLiteral(": a hidden button without a name stays in the tree (leave it out)");
            }
            // A list on a page or tab behind another shows no row.
            // (A pop-up's list, a window of its own, is in the tree only
            // while it shows.)
            if (auto *view = qobject_cast<QAbstractItemView *>(w);
                view && root->isVisible() && view->window() == root->window())
                checkHiddenRows(view, problems);
            continue;
        }
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            checkView(view, problems);
            continue;
        }
        if (isViewport(w))
            continue;
        if (isQtDateEditOnAScreen(w))
            problems << describe(w) + QStringLiteral(": a Qt date edit (%1) on a screen: the program's date field is DateBox")
                                          .arg(QString::fromLatin1(w->metaObject()->className()));
        if (keepsTab(w))
            problems << describe(w) + QStringLiteral(": a text field of several lines that Tab types into "
                                                     "(setTabChangesFocus): the keyboard cannot go on past it");
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        // A drop-down's name on Linux is the entry it shows, written as it
        // is.
        if (!isPartOfQtWidget(w) && !qobject_cast<QComboBox *>(w))
            checkName(iface, describe(w), problems);
        if (!isPartOfQtWidget(w))
            checkActionNames(iface, describe(w), problems);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            checkClosedDropDown(combo, problems);
        // The AT-SPI bridge offers "Increase" and "Decrease" on every node
        // that answers a value; a progress bar is read only.
        if (iface && iface->role() == QAccessible::ProgressBar && iface->valueInterface())
            problems << describe(w) + QStringLiteral(": a read-only progress bar answers a value (offered Increase/Decrease)");
        // A turning bar says what it waits for ("Se încarcă").
        if (iface && iface->role() == QAccessible::ProgressBar && iface->text(QAccessible::Name).trimmed().isEmpty())
            problems << describe(w) + QStringLiteral(": a progress bar without a name");
        if (qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w)
            || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) {
            // A combo box's or spin box's own line edit is named by its owner.
            if (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
                continue;
            // A placeholder is no label: it is gone once the field is filled.
            const bool labelled = iface && !iface->relations(QAccessible::Label).isEmpty();
            if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty()
                || (w->accessibleName().trimmed().isEmpty() && !labelled))
                problems << describe(w) + QStringLiteral(": field without a name (link its label with setBuddy)");
            continue;
        }
        if (auto *label = qobject_cast<QLabel *>(w); label && !isPartOfQtWidget(w)) {
            checkLabelText(label, iface, problems);
            checkCaptionedValue(label, problems);
            checkSelectableValue(label, problems);
            checkCountReadOnce(label, problems);
        }
        if (!isClickable(w))
            continue;
        if (!iface) {
            problems << describe(w) + QStringLiteral(": no accessible interface");
            continue;
        }
        if (iface->text(QAccessible::Name).trimmed().isEmpty())
            problems << describe(w) + QStringLiteral(": no name");
        if (!isButtonRole(iface->role()))
            problems << describe(w) + QStringLiteral(": role %1 is not a button's").arg(int(iface->role()));
        // A disabled control offers no action until it is enabled.
        if (w->isEnabled() && !hasPressAction(iface))
            problems << describe(w) + QStringLiteral(": no press action");
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            checkButton(button, problems, describe(w));
            if (!isPartOfQtWidget(w))
                checkButtonText(button, iface, problems);
            // One choice of several that exclude each other is a radio
            // button (or a page tab), never a check box: a screen reader
            // then says that one only holds.
            if (isExclusiveChoice(button) && !isPartOfQtWidget(w) && iface->role() != QAccessible::RadioButton
                && iface->role() != QAccessible::PageTab)
                problems << describe(w) + QStringLiteral(": one choice of an exclusive group reads as role %1, not a radio button")
                                              .arg(int(iface->role()));
        }
    }
    checkFloatingMessage(root, problems);
    for (QPdfView *pdf : root->findChildren<QPdfView *>())
        if (pdf->isVisible())
            checkPdfPages(pdf, problems);
    if (root->isVisible()) {
        checkKeyboardStops(root, problems);
        checkKeyboardStopsShowFocus(root, problems);
        checkTabReadingOrder(root, problems);
        checkTabRound(root, problems);
        checkTreeReadingOrder(QAccessible::queryAccessibleInterface(root), 0, problems);
        if (root->isWindow() && qobject_cast<QDialog *>(root))
            checkDialogButtonRow(root, problems);
        problems += treeProblems(root);
    }
    return problems;
}

void walkListed(QAccessibleInterface *from, const std::function<bool(QAccessibleInterface *)> &visit)
{
    QList<QAccessibleInterface *> pending{from};
    QSet<QAccessibleInterface *> seen;
    while (!pending.isEmpty()) {
        QAccessibleInterface *node = pending.takeLast();
        if (!node || seen.contains(node))
            continue;
        seen.insert(node);
        if (!visit(node))
            continue;
        for (int i = 0; i < node->childCount(); ++i)
            pending << node->child(i);
    }
}

bool listedUnderApplication(const QObject *object)
{
    bool found = false;
    walkListed(QAccessible::queryAccessibleInterface(qApp), [&](QAccessibleInterface *node) {
        found = found || node->object() == object;
        return !found;
    });
    return found;
}

bool reachableFromApplication(QWidget *w)
{
    QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(w->window());
    if (!app || !window)
        return false;
    for (int i = 0; i < app->childCount(); ++i)
        if (app->child(i) == window)
            return app->indexOfChild(window) == i && window->parent() == app;
    return false;
}

QString openingFocusProblem(QWidget *dialog)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || (focus != dialog && !dialog->isAncestorOf(focus)))
        return describe(dialog) + QStringLiteral(": the keyboard focus is not inside it when it opens");
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(focus);
    if (!node)
        return describe(focus) + QStringLiteral(": the focus opens on a widget without an accessible node");
    if (QAccessibleInterface *inner = node->focusChild(); inner && inner != node)
        node = inner;
    if (node->text(QAccessible::Name).trimmed().isEmpty())
        return describe(focus) + QStringLiteral(": the focus opens on a node without a name");
    return {};
}

QWidget *shownPopup()
{
    // Shown once the window system has given its window the keyboard, as
    // before any key a user presses in it; closed sooner, its late
    // activation would take the keyboard from the window under it.
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup || !popup->windowHandle() || QGuiApplication::focusWindow() != popup->windowHandle())
        return nullptr;
    return popup;
}

namespace {

// How many times object's node is reached from the application's node
// through the children each node lists (a list's rows are not walked).
int timesListed(const QObject *object)
{
    int times = 0;
    int nodes = 0;
    const std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *node, int depth) {
        if (!node || depth > 40 || ++nodes > 20000)
            return;
        if (node->object() == object) {
            ++times;
            return;
        }
        if (qobject_cast<QAbstractItemView *>(node->object()))
            return;
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(qApp), 0);
    return times;
}

} // namespace

QStringList popupProblems(QWidget *popup)
{
    readAsTheProgram();
    QStringList problems;
    if (!popup || !popup->isVisible())
        return {QStringLiteral("no pop-up shows")};
    const QString described = describe(popup);
    if (!reachableFromApplication(popup))
        problems << described + QStringLiteral(": the pop-up is not in the application's accessibility tree");
    // Once: a drop-down's open list is the application's pop-up, not also
    // a child of its drop-down, where a screen reader would find it twice.
    if (const int times = timesListed(popup); times > 1)
        problems << described + QStringLiteral(": the open pop-up is listed %1 times in the tree").arg(times);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(popup);
    if (!iface)
        return problems << described + QStringLiteral(": no accessible interface");
    // The entries: a menu's items, or the rows of a list.
    QList<QAccessibleInterface *> entries;
    if (qobject_cast<QMenu *>(popup)) {
        if (iface->text(QAccessible::Name).trimmed().isEmpty())
            problems << described + QStringLiteral(": a menu without a name");
        // A menu says what it is for (the row it acts on, the button that
        // opened it), not only that it is a menu.
        if (iface->text(QAccessible::Name).trimmed().compare(QStringLiteral("Meniu"), Qt::CaseInsensitive) == 0)
            problems << described + QStringLiteral(": a menu named only \"Meniu\"");
        if (iface->role() != QAccessible::PopupMenu)
            problems << described + QStringLiteral(": role %1 is not a pop-up menu's").arg(int(iface->role()));
        for (int i = 0; i < iface->childCount(); ++i)
            if (QAccessibleInterface *item = iface->child(i); item && item->role() != QAccessible::Separator
                                                              && !item->state().invisible)
                entries << item;
    } else if (auto *view = qobject_cast<QAbstractItemView *>(popup)) {
        if (iface->text(QAccessible::Name).trimmed().isEmpty())
            problems << described + QStringLiteral(": a list without a name");
        problems += accessibilityProblems(view);
        QAccessibleTableInterface *table = iface->tableInterface();
        for (int row = 0; table && row < table->rowCount(); ++row)
            if (QAccessibleInterface *cell = table->cellAt(row, 0))
                entries << cell;
        if (!view->property(kAccessiblePressProperty).toBool())
            problems << described + QStringLiteral(": its rows are chosen by a click only (pressOnAccessibleToggle)");
        // A drop-down's open list reads the drop-down's name: the reader
        // says what the list chooses.
        QWidget *up = view->parentWidget();
        for (int level = 0; up && level < 2; ++level, up = up->parentWidget())
            if (auto *combo = qobject_cast<QComboBox *>(up); combo && combo->view() == view) {
                QAccessibleInterface *comboNode = QAccessible::queryAccessibleInterface(combo);
                const QString comboName = comboNode ? comboNode->text(QAccessible::Name) : QString();
                if (iface->text(QAccessible::Name) != comboName)
                    problems << described + QStringLiteral(": the open list reads \"%1\", not its drop-down's name \"%2\"")
                                                .arg(iface->text(QAccessible::Name), comboName);
                break;
            }
        // The highlighted entry alone reports the focus, not the list
        // around it as well: a screen reader hears the focus once. A list
        // of suggestions leaves the keyboard, and so the focus, in its
        // field: no entry reports it, the highlighted one is selected.
        const QModelIndex highlighted = view->currentIndex();
        const bool suggestions = suggestsForField(view);
        QStringList focused;
        for (QAccessibleInterface *entry : std::as_const(entries))
            if (entry->state().focused)
                focused << entry->text(QAccessible::Name);
        if (highlighted.isValid() && iface->state().focused)
            problems << described + QStringLiteral(": the list reports the focus while an entry is highlighted");
        if (focused.size() > 1)
            problems << described + QStringLiteral(": %1 entries report the focus at once: %2")
                                        .arg(focused.size())
                                        .arg(focused.join(QStringLiteral(", ")));
        QAccessibleInterface *highlightedEntry = highlighted.isValid() ? entries.value(highlighted.row()) : nullptr;
        if (suggestions) {
            if (!focused.isEmpty() || iface->state().focused)
                problems << described + QStringLiteral(": a list of suggestions reports the focus its field holds (%1)")
                                            .arg(focused.join(QStringLiteral(", ")));
            if (highlightedEntry && !highlightedEntry->state().invisible
                && view->selectionModel() && view->selectionModel()->isSelected(highlighted)
                && !highlightedEntry->state().selected)
                problems << described + QStringLiteral(": the highlighted suggestion \"%1\" does not report itself selected")
                                            .arg(highlighted.data(Qt::DisplayRole).toString());
        } else if (highlightedEntry && !highlightedEntry->state().invisible
                   && (focused.size() != 1 || focused.constFirst() != highlightedEntry->text(QAccessible::Name))) {
            problems << described + QStringLiteral(": the highlighted entry \"%1\" does not report the focus")
                                        .arg(highlighted.data(Qt::DisplayRole).toString());
        }
    } else {
        problems += accessibilityProblems(popup);
        return problems;
    }
    if (entries.isEmpty())
        problems << described + QStringLiteral(": no entry");
    if (qobject_cast<QMenu *>(popup)) {
        QStringList focused;
        for (QAccessibleInterface *entry : std::as_const(entries))
            if (entry->state().focused)
                focused << entry->text(QAccessible::Name);
        if (focused.size() > 1)
            problems << described + QStringLiteral(": %1 entries report the focus at once: %2")
                                        .arg(focused.size())
                                        .arg(focused.join(QStringLiteral(", ")));
        // The entry the keyboard is on holds the focus, not the menu
        // around it as well: a screen reader hears the focus once.
        if (!focused.isEmpty() && iface->state().focused)
            problems << described + QStringLiteral(": the menu reports the focus with its entry \"%1\"")
                                        .arg(focused.join(QStringLiteral(", ")));
        // The menu takes the keys: the window it opened from reports no
        // focus meanwhile.
        if (QWidget *opener = popup->parentWidget(); opener && opener->window() != popup)
            for (const QString &problem : treeProblems(opener->window()))
                if (problem.contains(QStringLiteral("holds the keyboard")))
                    problems << described + QStringLiteral(": ") + problem;
    }
    for (QAccessibleInterface *entry : std::as_const(entries)) {
        const QString name = entry->text(QAccessible::Name);
        if (name.trimmed().isEmpty())
            problems << described + QStringLiteral(": an entry without a name");
        checkName(entry, described, problems);
        checkActionNames(entry, described + QStringLiteral(" entry \"%1\"").arg(name), problems);
        if (!entry->state().disabled)
            checkGenericAction(entry, described + QStringLiteral(" entry \"%1\"").arg(name), problems);
        if (!entry->state().disabled && (!entry->actionInterface() || entry->actionInterface()->actionNames().isEmpty()))
            problems << described + QStringLiteral(": entry \"%1\" has no action").arg(name);
    }
    return problems;
}

namespace {

// What a screen reader reads under from, a line per node (role, name,
// description, value and the states a user meets), nodes that do not show
// left out below themselves; the focus and the pointer's hover aside.
QStringList readNodes(QAccessibleInterface *from)
{
    QStringList lines;
    int nodes = 0;
    walkListed(from, [&](QAccessibleInterface *node) {
        if (++nodes > 6000)
            return false;
        const QAccessible::State state = node->state();
        QString flags;
        const QList<std::pair<bool, char>> marks{{bool(state.checked), 'c'},   {bool(state.disabled), 'd'},
                                                 {bool(state.invisible), 'i'}, {bool(state.expanded), 'e'},
                                                 {bool(state.collapsed), 'f'}, {bool(state.selected), 's'},
                                                 {bool(state.busy), 'b'},      {bool(state.readOnly), 'r'}};
        for (const auto &[on, mark] : marks)
            if (on)
                flags += QLatin1Char(mark);
        lines << QStringLiteral("%1 \"%2\" \"%3\" \"%4\" [%5]")
                     .arg(int(node->role()))
                     .arg(node->text(QAccessible::Name), node->text(QAccessible::Description),
                          node->text(QAccessible::Value), flags);
        return !state.invisible;
    });
    return lines;
}

// What a screen reader reads of the windows that show (readNodes), the
// windows in a fixed order.
QStringList readWindows()
{
    QList<QStringList> windows;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        windows << (QStringList{describe(top)} + readNodes(QAccessible::queryAccessibleInterface(top)));
    }
    std::sort(windows.begin(), windows.end(),
              [](const QStringList &a, const QStringList &b) { return a.join(QLatin1Char('\n')) < b.join(QLatin1Char('\n')); });
    QStringList all;
    for (const QStringList &lines : std::as_const(windows))
        all += lines;
    return all;
}

// The first line where what the windows read differs.
QString firstDifference(const QStringList &before, const QStringList &after)
{
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
        const QString a = before.value(i, QStringLiteral("(nothing)"));
        const QString b = after.value(i, QStringLiteral("(nothing)"));
        if (a == b)
            continue;
        // The node read before it that has a name, to find it by.
        static const QRegularExpression named(QStringLiteral("^\\d+ \"[^\"]"));
        QString near;
        for (qsizetype j = std::min(i, after.size()) - 1; j >= 0 && near.isEmpty(); --j)
            if (named.match(after.at(j)).hasMatch())
                near = after.at(j);
        return QStringLiteral("%1 rather than %2 (after %3)").arg(b, a, near);
    }
    return {};
}

QSet<QWidget *> shownWindows()
{
    QSet<QWidget *> shown;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible())
            shown.insert(top);
    return shown;
}

// Closes the windows that show now and did not in before (a dialog a
// toggle opened): a dialog as by Escape.
void closeWindowsSince(const QSet<QWidget *> &before)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || before.contains(top))
            continue;
        if (auto *dialog = qobject_cast<QDialog *>(top))
            dialog->reject();
        else
            top->close();
    }
}

// The buttons beside button that are checked (of its group, or else of
// its row): the choice a toggle may take away, to be given back after.
QList<std::pair<QString, QString>> checkedBeside(QAbstractButton *button)
{
    QList<QAbstractButton *> beside;
    if (QButtonGroup *group = button->group())
        beside = group->buttons();
    else if (QWidget *parent = button->parentWidget())
        beside = parent->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
    QList<std::pair<QString, QString>> checked;
    for (QAbstractButton *other : std::as_const(beside))
        if (other != button && other->isCheckable() && other->isChecked())
            checked << std::pair(other->objectName(), other->text());
    return checked;
}

// The button under root that stands where one that was built again stood:
// the same name and words.
QAbstractButton *sameButton(QWidget *root, const QString &name, const QString &text)
{
    for (auto *button : root->findChildren<QAbstractButton *>(name))
        if (button->text() == text && button->isVisible())
            return button;
    return nullptr;
}

} // namespace

QStringList toggleProblems(QWidget *root, const std::function<void()> &settle)
{
    readAsTheProgram();
    QStringList problems;
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        if (button->isCheckable() && !isPartOfQtWidget(button))
            buttons << button;
    for (const QPointer<QAbstractButton> &button : std::as_const(buttons)) {
        if (!button || !button->isVisible() || !button->isEnabled() || button->window() != root->window()
            || !root->isVisible())
            continue;
        // A page tab (the module rail's items) chooses a page as the walk
        // itself does through the tree, and trying it would build the page
        // again under the walk.
        if (QAccessibleInterface *node = QAccessible::queryAccessibleInterface(button);
            !node || node->role() == QAccessible::PageTab)
            continue;
        const QString described = describe(button);
        const QString name = button->objectName();
        const QString text = button->text();
        const bool was = button->isChecked();
        const QList<std::pair<QString, QString>> before = checkedBeside(button);
        const QSet<QWidget *> windows = shownWindows();
        if (!toggleThroughTree(button))
            continue;
        settle();
        const QStringList toggled = readWindows();
        // What a click sends besides the toggle.
        if (button) {
            Q_EMIT button->clicked(button->isChecked());
            if (QButtonGroup *group = button->group()) {
                Q_EMIT group->idClicked(group->id(button));
                Q_EMIT group->buttonClicked(button);
            }
        }
        settle();
        const QStringList clicked = readWindows();
        if (toggled != clicked)
            problems << described
                            + QStringLiteral(": a click leaves the screen otherwise than its Toggle action (connect the "
                                             "command to toggled, once): after the click it reads %1")
                                  .arg(firstDifference(toggled, clicked));
        // Put back as it was, through the tree.
        closeWindowsSince(windows);
        settle();
        QAbstractButton *now = button ? button.data() : sameButton(root, name, text);
        if (now && now->isChecked() != was) {
            // The choice it took away is chosen again; a button alone is
            // toggled back.
            QAbstractButton *back = nullptr;
            for (const auto &[otherName, otherText] : before)
                if (QAbstractButton *other = sameButton(root, otherName, otherText); other && !other->isChecked())
                    back = other;
            if (back)
                toggleThroughTree(back);
            else if (!isExclusiveChoice(now))
                toggleThroughTree(now);
            settle();
            closeWindowsSince(windows);
            settle();
        }
    }
    return problems;
}

namespace {

// What a key or an action changed, as a user meets it: what the back end
// and the platform were asked, the windows it opened (as read), and what
// the page reads otherwise than before (or that the page was left, and
// what the window reads then).
struct KeyEffect {
    QStringList sent;
    QStringList windows;
    QStringList page;
    // What the page read before and after (not compared: a try that
    // starts where another left the page is judged by where it ends).
    QStringList before;
    QStringList after;

    bool none() const { return sent.isEmpty() && windows.isEmpty() && page.isEmpty(); }
    bool operator==(const KeyEffect &other) const
    {
        return sent == other.sent && windows == other.windows && page == other.page;
    }
    // Whether this try did what reference did: the same change from the
    // same start, or, from where reference left the page (a change that
    // could not be undone, a class chosen), the same requests and windows
    // and the page ending as reference left it.
    bool matches(const KeyEffect &reference) const
    {
        // A page left for the same place: what it asked on the way may
        // come from a cache the first visit filled.
        if (left() && reference.left())
            return page == reference.page && windows == reference.windows;
        if (before == reference.before)
            return *this == reference;
        // A change that cannot be undone (a row deleted, a class chosen)
        // starts the next try elsewhere: it did the same where it changed
        // the page as the reference did, or left it as the reference did.
        return sent == reference.sent && windows == reference.windows
               && (page.isEmpty() == reference.page.isEmpty() || after == reference.after);
    }
    bool left() const { return !page.isEmpty() && page.first().startsWith(QStringLiteral("left for")); }
    QString text() const
    {
        if (none())
            return QStringLiteral("nothing");
        QStringList said;
        if (!sent.isEmpty())
            said << QStringLiteral("sent %1").arg(sent.join(QStringLiteral("; ")));
        if (!windows.isEmpty())
            said << QStringLiteral("opened %1").arg(windows.join(QStringLiteral("; ")));
        if (!page.isEmpty())
            said << QStringLiteral("changed the page: %1").arg(page.mid(0, 4).join(QStringLiteral("; ")));
        return said.join(QStringLiteral(", "));
    }
};

// The lines of after that before does not read, and the lines of before
// that after does not (marked "-"), in order.
QStringList changedLines(const QStringList &before, const QStringList &after)
{
    QStringList changed;
    for (const QString &line : after)
        if (!before.contains(line))
            changed << line;
    for (const QString &line : before)
        if (!after.contains(line))
            changed << QStringLiteral("-") + line;
    return changed;
}

// Runs a key or an action on the page of root and reads what it changed,
// then brings the screen back: the windows it opened closed, a page it
// pushed gone, its messages cleared.
class EffectReader {
public:
    EffectReader(QWidget *root, const KeyWalk &walk) : m_root(root), m_window(root->window()), m_walk(walk) {}

    bool rootShows() const { return m_root && m_root->isVisible(); }

    KeyEffect run(const std::function<void()> &act)
    {
        KeyEffect effect;
        if (!rootShows())
            return effect;
        const QStringList sentBefore = m_walk.sent();
        const QSet<QWidget *> windows = shownWindows();
        const QStringList before = readNodes(QAccessible::queryAccessibleInterface(m_root));
        effect.before = before;
        // A command that waits in a window of its own (a dialog's or a
        // menu's exec) holds act until the window closes: it is read and
        // closed from inside its loop.
        bool acting = true;
        QTimer watch;
        watch.setInterval(100);
        QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
            QWidget *waiting = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                                  : QApplication::activeModalWidget();
            if (!acting || !waiting || windows.contains(waiting))
                return;
            effect.windows << readWindow(waiting);
            if (auto *dialog = qobject_cast<QDialog *>(waiting))
                dialog->reject();
            else
                waiting->close();
        });
        watch.start();
        act();
        acting = false;
        watch.stop();
        m_walk.settle();
        waitForShownWork();
        effect.sent = m_walk.sent();
        for (const QString &line : sentBefore)
            effect.sent.removeOne(line);
        // Requests that run at once answer in any order.
        effect.sent.sort();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && !windows.contains(top))
                effect.windows << readWindow(top);
        if (!rootShows()) {
            effect.page << QStringLiteral("left for %1")
                               .arg(m_window ? readNodes(QAccessible::queryAccessibleInterface(m_window.data()))
                                                   .mid(0, 6)
                                                   .join(QStringLiteral(" / "))
                                             : QStringLiteral("nothing"));
        } else {
            effect.after = readNodes(QAccessible::queryAccessibleInterface(m_root));
            effect.page = changedLines(before, effect.after);
        }
        putBack(windows);
        return effect;
    }

    // Waits (ten seconds at most) until no progress bar or busy node shows
    // in a window: work that is not a request (a document read on a
    // worker, under a busy dialog) ends, and shows what it opens, before
    // the screen is read.
    static void waitForShownWork()
    {
        const auto working = [] {
            bool busy = false;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (!top->isVisible() || busy)
                    continue;
                walkListed(QAccessible::queryAccessibleInterface(top), [&busy](QAccessibleInterface *node) {
                    const QAccessible::State state = node->state();
                    if (state.invisible)
                        return false;
                    // A bar that measures nothing (its least and most
                    // the same) runs while work does; one that shows a
                    // value (a quiz's progress) is no work.
                    const auto *bar = qobject_cast<const QProgressBar *>(node->object());
                    busy = busy || state.busy || (bar && bar->minimum() == bar->maximum());
                    return !busy;
                });
            }
            return busy;
        };
        waitUntil([&] { return !working(); }, 10000);
        QCoreApplication::processEvents();
    }

    static QString readWindow(QWidget *top)
    {
        return describe(top) + QStringLiteral(" reading ")
               + readNodes(QAccessible::queryAccessibleInterface(top)).mid(0, 3).join(QStringLiteral(" / "));
    }

    void putBack(const QSet<QWidget *> &windows)
    {
        closeWindowsSince(windows);
        m_walk.settle();
        // A dialog under check that a try closed (a row chosen) shows
        // again; a page left is popped back to.
        if (m_root && !m_root->isVisible() && m_root->isWindow()) {
            m_root->show();
            m_walk.settle();
        }
        if (!rootShows()) {
            m_walk.back();
            m_walk.settle();
        }
        if (m_root)
            SnackBar::clear(m_root);
        if (m_window)
            SnackBar::clear(m_window);
        m_walk.settle();
    }

private:
    QPointer<QWidget> m_root;
    QPointer<QWidget> m_window;
    const KeyWalk &m_walk;
};

// A dialog under check kept for the walk while a try closes it (a row
// chosen accepts it): not deleted as it closes; a deletion asked meanwhile
// is asked again once the check is over.
class KeptWindow : public QObject {
public:
    explicit KeptWindow(QWidget *root) : m_root(root)
    {
        if (!root->isWindow())
            return;
        m_deleteOnClose = root->testAttribute(Qt::WA_DeleteOnClose);
        root->setAttribute(Qt::WA_DeleteOnClose, false);
        root->installEventFilter(this);
    }
    ~KeptWindow() override
    {
        if (!m_root || !m_root->isWindow())
            return;
        m_root->removeEventFilter(this);
        m_root->setAttribute(Qt::WA_DeleteOnClose, m_deleteOnClose);
        if (m_deleteAsked)
            m_root->deleteLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_root && event->type() == QEvent::DeferredDelete) {
            m_deleteAsked = true;
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> m_root;
    bool m_deleteOnClose = false;
    bool m_deleteAsked = false;
};

// Gives w the keyboard, its window the active one.
void keyboardTo(QWidget *w)
{
    if (!w)
        return;
    w->window()->activateWindow();
    w->setFocus(Qt::TabFocusReason);
    waitUntil([w] { return !w->isVisible() || w->hasFocus(); }, 1000);
}

// The node of the row of view at index (its first column), found again
// after the list was read anew.
QAccessibleInterface *rowNodeAt(QAbstractItemView *view, const QModelIndex &index)
{
    QAccessibleInterface *list = view ? QAccessible::queryAccessibleInterface(view) : nullptr;
    if (!list || !index.isValid())
        return nullptr;
    if (qobject_cast<CardListView *>(view))
        return list->child(index.row());
    for (int i = 0; i < list->childCount() && i < 4000; ++i) {
        QAccessibleInterface *child = list->child(i);
        if (!child || child->object())
            continue;
        const QRect place = child->rect();
        if (place.isValid() && view->indexAt(view->viewport()->mapFromGlobal(place.center())) == index)
            return child;
    }
    return nullptr;
}

// Whether name is one of Qt's own action names other than its press (the
// cell's "Toggle", which selects or ticks it, "ShowMenu", "SetFocus", the
// scrolls and steps): none of them is a command a row announces.
bool qtOwnAction(const QString &name)
{
    static const QStringList own{QAccessibleActionInterface::toggleAction(),
                                 QAccessibleActionInterface::showMenuAction(),
                                 QAccessibleActionInterface::setFocusAction(),
                                 QAccessibleActionInterface::increaseAction(),
                                 QAccessibleActionInterface::decreaseAction(),
                                 QAccessibleActionInterface::scrollLeftAction(),
                                 QAccessibleActionInterface::scrollRightAction(),
                                 QAccessibleActionInterface::scrollUpAction(),
                                 QAccessibleActionInterface::scrollDownAction(),
                                 QAccessibleActionInterface::nextPageAction(),
                                 QAccessibleActionInterface::previousPageAction()};
    return own.contains(name);
}

// The action a row's keys must run, as the tree says: its press, else
// the one Return is said to run (a card's main button), else the one
// command it announces (a card's only button, or the only entry of its
// menu: what a user reaches otherwise only through the row's menu). Empty
// when the row has none of them, or announces several and names none as
// its main one.
QString mainActionOf(QAccessibleInterface *node)
{
    QAccessibleActionInterface *actions = node ? node->actionInterface() : nullptr;
    if (!actions)
        return {};
    const QStringList names = actions->actionNames();
    if (names.contains(QAccessibleActionInterface::pressAction()))
        return QAccessibleActionInterface::pressAction();
    for (const QString &name : names)
        if (actions->keyBindingsForAction(name).contains(QStringLiteral("Return")))
            return name;
    QStringList commands;
    for (const QString &name : names)
        if (!qtOwnAction(name))
            commands << name;
    return commands.size() == 1 ? commands.first() : QString();
}

// What a row announces it does, in its words: its commands (its buttons,
// the entries of its menu) and its menu, Qt's other own actions aside.
QStringList announcedActions(QAccessibleInterface *node)
{
    QAccessibleActionInterface *actions = node ? node->actionInterface() : nullptr;
    QStringList announced;
    if (!actions)
        return announced;
    for (const QString &name : actions->actionNames())
        if (!qtOwnAction(name) || name == QAccessibleActionInterface::showMenuAction())
            announced << QLatin1Char('"') + actions->localizedActionName(name) + QLatin1Char('"');
    return announced;
}

// Why a row's keys are not tried, or "" when they are.
QString rowKeyExcuse(QAccessibleInterface *node, const QString &mainWords)
{
    // A cell that takes typed text (a grid's): its keys edit it (Space is
    // typed, Return moves down the column, as in a spreadsheet).
    if (node->state().editable)
        return QStringLiteral("its keys edit it");
    // A deletion cannot be undone by the walk and would empty what the rest
    // of the walk reads; the page's own tests press its keys.
    if (mainWords.startsWith(QStringLiteral("Șterge")) || mainWords.startsWith(QStringLiteral("Sterge")))
        return QStringLiteral("it deletes");
    return {};
}

// What tells one kind of row from another for the keys: its role, whether
// it is checkable, its main action's keys and how many actions it has.
QString rowKind(QAccessibleInterface *node)
{
    const QString main = mainActionOf(node);
    QAccessibleActionInterface *actions = node->actionInterface();
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(int(node->role()))
        .arg(bool(node->state().checkable))
        .arg(main == QAccessibleActionInterface::pressAction() ? QStringLiteral("press") : main.isEmpty() ? QString() : QStringLiteral("own"))
        .arg(actions && !main.isEmpty() ? actions->keyBindingsForAction(main).join(QLatin1Char(',')) : QString())
        .arg(actions ? actions->actionNames().size() : 0);
}

// A row of a view found again after its model was read anew (a reset
// drops every persistent index): its place among its siblings, and theirs
// up to the top, and its column.
class RowPlace {
public:
    RowPlace() = default;
    RowPlace(QAbstractItemView *view, const QModelIndex &index) : m_view(view), m_column(index.column())
    {
        for (QModelIndex up = index; up.isValid(); up = up.parent())
            m_rows.prepend(up.row());
    }
    QAbstractItemView *view() const { return m_view; }
    QModelIndex index() const
    {
        if (!m_view || !m_view->model() || m_rows.isEmpty())
            return {};
        QModelIndex index = m_view->rootIndex();
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            const int column = i + 1 == m_rows.size() ? m_column : 0;
            if (m_rows.at(i) >= m_view->model()->rowCount(index) || column >= m_view->model()->columnCount(index))
                return {};
            index = m_view->model()->index(m_rows.at(i), column, index);
        }
        return index;
    }

private:
    QPointer<QAbstractItemView> m_view;
    QList<int> m_rows;
    int m_column = 0;
};

// The rows of views under root that the keys are tried on: of each view,
// the first row that shows of each kind (rowKind), two kinds at most.
QList<RowPlace> rowsToTry(QWidget *root)
{
    QList<RowPlace> rows;
    for (QAbstractItemView *view : root->findChildren<QAbstractItemView *>()) {
        if (!view->isVisible() || !view->isEnabled() || view->window() != root->window() || isPartOfQtWidget(view)
            || view->focusPolicy() == Qt::NoFocus)
            continue;
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
        if (!list)
            continue;
        QSet<QString> kinds;
        for (int i = 0; i < list->childCount() && i < 400 && kinds.size() < 2; ++i) {
            QAccessibleInterface *node = list->child(i);
            if (!node || node->object() || node->role() == QAccessible::ColumnHeader
                || node->role() == QAccessible::RowHeader)
                continue;
            const QAccessible::State state = node->state();
            if (state.invisible || state.offscreen || state.disabled)
                continue;
            if (!state.checkable && mainActionOf(node).isEmpty() && announcedActions(node).isEmpty())
                continue;
            const QRect place = node->rect();
            const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(place.center()));
            if (!index.isValid() || kinds.contains(rowKind(node)))
                continue;
            kinds.insert(rowKind(node));
            rows << RowPlace(view, index);
        }
    }
    return rows;
}

// The keyboard on row index of view (its list's current row), and what
// that moves done before a key or an action is tried.
void keyboardToRow(QAbstractItemView *view, const QModelIndex &index, const std::function<void()> &settle)
{
    if (!view || !index.isValid())
        return;
    keyboardTo(view);
    view->setCurrentIndex(index);
    settle();
}

// A button tried by its keys without running its command: its signals,
// and those of the buttons a click could take the choice from, held back
// meanwhile; a button that is not checkable is made so for the time, so
// that its click shows as its check.
class HeldButton {
public:
    explicit HeldButton(QAbstractButton *button) : m_button(button), m_wasCheckable(button->isCheckable())
    {
        QList<QAbstractButton *> beside{button};
        if (QButtonGroup *group = button->group()) {
            m_held << QPointer<QObject>(group);
            beside += group->buttons();
        }
        if (button->autoExclusive() && button->parentWidget())
            beside += button->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
        for (QAbstractButton *other : std::as_const(beside)) {
            m_checked << std::pair(QPointer<QAbstractButton>(other), other->isChecked());
            m_held << QPointer<QObject>(other);
        }
        for (const QPointer<QObject> &held : std::as_const(m_held))
            m_blocked << std::pair(held, held->blockSignals(true));
        // Out of its group for the try, so that its click always shows
        // (a chosen page tab's click keeps it chosen).
        m_group = button->group();
        if (m_group) {
            for (QAbstractButton *member : m_group->buttons())
                m_members << std::pair(QPointer<QAbstractButton>(member), m_group->id(member));
            m_group->removeButton(button);
        }
        m_autoExclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        if (!m_wasCheckable) {
            button->setCheckable(true);
            button->setChecked(false);
        }
    }
    ~HeldButton()
    {
        if (m_button && !m_wasCheckable) {
            m_button->setChecked(false);
            m_button->setCheckable(false);
        }
        if (m_button)
            m_button->setAutoExclusive(m_autoExclusive);
        // The group as it was, in its order.
        if (m_group) {
            for (const auto &[member, id] : std::as_const(m_members))
                if (member)
                    m_group->removeButton(member);
            for (const auto &[member, id] : std::as_const(m_members))
                if (member)
                    m_group->addButton(member, id);
        }
        for (const auto &[button, checked] : std::as_const(m_checked))
            if (button)
                button->setChecked(checked);
        // Backwards: an object held twice ends as it was before the first.
        for (auto it = m_blocked.crbegin(); it != m_blocked.crend(); ++it)
            if (it->first)
                it->first->blockSignals(it->second);
    }
    HeldButton(const HeldButton &) = delete;
    HeldButton &operator=(const HeldButton &) = delete;

    // Whether key, pressed with the keyboard on the button, clicks it.
    bool keyClicks(Qt::Key key)
    {
        if (!m_button)
            return false;
        const bool was = m_button->isChecked();
        keyboardTo(m_button);
        QTest::keyClick(m_button, key);
        QCoreApplication::processEvents();
        const bool clicked = m_button && m_button->isChecked() != was;
        if (clicked)
            m_button->setChecked(was);
        return clicked;
    }

private:
    QPointer<QAbstractButton> m_button;
    bool m_wasCheckable;
    QPointer<QButtonGroup> m_group;
    QList<std::pair<QPointer<QAbstractButton>, int>> m_members;
    bool m_autoExclusive = false;
    QList<QPointer<QObject>> m_held;
    QList<std::pair<QPointer<QObject>, bool>> m_blocked;
    QList<std::pair<QPointer<QAbstractButton>, bool>> m_checked;
};

// Why a button is not tried by a key, or "" when it is.
QString buttonKeyExcuse(QAbstractButton *button, Qt::Key key)
{
    // Its press opens a menu (Space shows it, as its action does): the
    // walk of pop-ups reads menus.
    auto *tool = qobject_cast<QToolButton *>(button);
    auto *push = qobject_cast<QPushButton *>(button);
    if ((tool && tool->menu()) || (push && push->menu()))
        return QStringLiteral("opens its menu");
    if (key != Qt::Key_Return)
        return {};
    // In a dialog Return is the dialog's default button, Qt's meaning kept
    // on purpose (ReturnPress); a push button that is or may become the
    // default takes it itself.
    if (ReturnPress::presses(button) || (push && (push->autoDefault() || push->isDefault())))
        return {};
    return QStringLiteral("in a dialog Return runs the dialog's default button");
}

} // namespace

QStringList keyProblems(QWidget *root, const KeyWalk &walk)
{
    readAsTheProgram();
    QStringList problems;
    if (!root || !root->isVisible())
        return problems;
    const QPointer<QWidget> keyboard = QApplication::focusWidget();
    const QPointer<QWidget> guard(root);
    const KeptWindow kept(root);
    EffectReader reader(root, walk);
    const QList<std::pair<Qt::Key, QString>> keys{{Qt::Key_Return, QStringLiteral("Return")},
                                                  {Qt::Key_Space, QStringLiteral("Space")}};

    // Rows: the key with the keyboard on the row against the row's own
    // action, each run for real and undone.
    for (const RowPlace &place : rowsToTry(root)) {
        QAbstractItemView *const view = place.view();
        if (!guard || !reader.rootShows() || !view || !place.index().isValid())
            continue;
        QAccessibleInterface *node = rowNodeAt(view, place.index());
        if (!node)
            continue;
        const QString described = describe(view) + QStringLiteral(" row \"%1\"").arg(node->text(QAccessible::Name));
        const bool checkable = node->state().checkable;
        const QString main = mainActionOf(node);
        // A row whose main action the tree reads with Space and not Return
        // (a grid's date cell: Return moves down the column, as in a
        // spreadsheet) is tried with the key it is read with.
        const QStringList mainKeys = main.isEmpty() || !node->actionInterface() ? QStringList()
                                                                               : node->actionInterface()->keyBindingsForAction(main);
        const bool spaceOnly = mainKeys.contains(QStringLiteral("Space")) && !mainKeys.contains(QStringLiteral("Return"));
        const QString mainWords = main.isEmpty() || !node->actionInterface() ? main : node->actionInterface()->localizedActionName(main);
        // A row that announces what it does (buttons, a menu) and names
        // none of it its main action: Return and Space must each run
        // something (what they run, the row's own tests check).
        const QStringList announced = main.isEmpty() && !checkable ? announcedActions(node) : QStringList();
        if (!rowKeyExcuse(node, mainWords).isEmpty())
            continue;
        const auto toRow = [&] { keyboardToRow(place.view(), place.index(), walk.settle); };
        const auto checkedNow = [&] {
            QAccessibleInterface *now = place.view() ? rowNodeAt(place.view(), place.index()) : nullptr;
            return now ? std::optional<bool>(bool(now->state().checked)) : std::nullopt;
        };
        // Runs once more what changed the row in place (a switch, a fold)
        // so that the next try starts where this one did.
        const auto undo = [&](const KeyEffect &effect, const std::function<void()> &again) {
            if (!effect.page.isEmpty() && effect.windows.isEmpty() && !effect.left()
                && reader.rootShows() && place.index().isValid()) {
                toRow();
                reader.run(again);
            }
        };
        // The row's main action as it is named now (a switch's words turn
        // with it).
        const auto runAction = [&] {
            if (QAccessibleInterface *now = place.view() ? rowNodeAt(place.view(), place.index()) : nullptr)
                if (const QString name = mainActionOf(now); !name.isEmpty() && now->actionInterface())
                    now->actionInterface()->doAction(name);
        };
        KeyEffect byAction;
        // Whether the main action turns the row's check (a card's switch):
        // else Space is the check's alone (a class ticked, its press folds).
        bool actionTurnsCheck = false;
        if (!main.isEmpty()) {
            toRow();
            const std::optional<bool> was = checkedNow();
            byAction = reader.run(runAction);
            const std::optional<bool> after = checkedNow();
            actionTurnsCheck = was && after && *was != *after;
            undo(byAction, runAction);
        }
        for (const auto &[key, keyName] : keys) {
            if (main.isEmpty() && announced.isEmpty() && key != Qt::Key_Space)
                continue;
            if (spaceOnly && key == Qt::Key_Return)
                continue;
            const bool runsMain = !main.isEmpty() && (key != Qt::Key_Space || !checkable || actionTurnsCheck);
            if (!reader.rootShows() || !place.index().isValid())
                break;
            toRow();
            const std::optional<bool> was = checkedNow();
            const auto press = [&, k = key] {
                if (place.view())
                    QTest::keyClick(place.view(), k);
            };
            const KeyEffect byKey = reader.run(press);
            const std::optional<bool> after = checkedNow();
            if (checkable && key == Qt::Key_Space && was && after && *was == *after && byKey.sent.isEmpty())
                problems << described
                                + QStringLiteral(": it reads as checkable, yet Space with the keyboard on it leaves it "
                                                 "as it was (%1)")
                                      .arg(byKey.text());
            else if (!announced.isEmpty() && byKey.none())
                problems << described
                                + QStringLiteral(": %1 with the keyboard on it runs nothing, yet it announces %2")
                                      .arg(keyName, announced.join(QStringLiteral(", ")));
            else if (runsMain && !byKey.matches(byAction))
                problems << described
                                + QStringLiteral(": %1 with the keyboard on it does not run its action \"%2\": the key %3; "
                                                 "the action %4")
                                      .arg(keyName, mainWords, byKey.text(), byAction.text());
            undo(byKey, press);
        }
    }

    // Buttons: the key reaches their click (what their press or toggle
    // action runs), their command held back.
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        buttons << button;
    for (const QPointer<QAbstractButton> &button : std::as_const(buttons)) {
        if (!guard || !button || !button->isVisible() || !button->isEnabled() || button->window() != root->window()
            || isPartOfQtWidget(button) || !(button->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(button);
        if (!node || node->state().invisible || !hasPressAction(node))
            continue;
        const QString described = describe(button);
        for (const auto &[key, keyName] : keys) {
            if (!buttonKeyExcuse(button, key).isEmpty())
                continue;
            HeldButton held(button);
            if (!held.keyClicks(key))
                problems << described
                                + QStringLiteral(": %1 with the keyboard on it does not click it, as its action does")
                                      .arg(keyName);
        }
    }

    // Other controls with a press of their own (a card drawn as a
    // widget): the key against the action, each run for real.
    QList<QPointer<QWidget>> others;
    for (QWidget *w : root->findChildren<QWidget *>())
        if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<QAbstractItemView *>(w) && !isViewport(w))
            others << w;
    for (const QPointer<QWidget> &w : std::as_const(others)) {
        if (!guard || !reader.rootShows() || !w || !w->isVisible() || !w->isEnabled() || w->window() != root->window()
            || isPartOfQtWidget(w) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(w);
        QAccessibleActionInterface *actions = node ? node->actionInterface() : nullptr;
        if (!actions || node->state().invisible || node->state().disabled
            || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
            continue;
        // A drop-down opens its list by Space, F4 or Alt+Down, Qt's keys;
        // Return is left to the form; the walk of pop-ups reads its list.
        if (qobject_cast<QComboBox *>(w.data()))
            continue;
        const QString described = describe(w);
        const KeyEffect byAction = reader.run([&] {
            if (QAccessibleInterface *now = w ? QAccessible::queryAccessibleInterface(w.data()) : nullptr)
                now->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        });
        for (const auto &[key, keyName] : keys) {
            if (!w || !reader.rootShows())
                break;
            const KeyEffect byKey = reader.run([&, k = key] {
                keyboardTo(w);
                QTest::keyClick(w, k);
            });
            if (!byKey.matches(byAction))
                problems << described
                                + QStringLiteral(": %1 with the keyboard on it does not run its press: the key %2; the "
                                                 "action %3")
                                      .arg(keyName, byKey.text(), byAction.text());
        }
    }
    if (keyboard) {
        // Back where the user had it.
        noteKeyboardMovedByUser();
        keyboard->setFocus(Qt::OtherFocusReason);
    }
    walk.settle();
    return problems;
}

bool clickRow(QAbstractItemView *view, int row)
{
    if (!view || !view->model() || row >= view->model()->rowCount(view->rootIndex()))
        return false;
    const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
    const QRect rect = view->visualRect(index);
    if (!rect.isValid())
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    return true;
}

QHash<QString, QAccessibleInterface *> shownButtonsNamed(QWidget *widget, const QString &name)
{
    QHash<QString, QAccessibleInterface *> found;
    walkListed(QAccessible::queryAccessibleInterface(widget), [&found, &name](QAccessibleInterface *node) {
        if (node->state().invisible)
            return false;
        if (node->role() == QAccessible::Button && node->text(QAccessible::Name) == name)
            found.insert(node->text(QAccessible::Description), node);
        return true;
    });
    return found;
}

bool toggleThroughTree(QAbstractButton *button)
{
    QAccessibleInterface *node = button ? QAccessible::queryAccessibleInterface(button) : nullptr;
    QAccessibleActionInterface *actions = node ? node->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::toggleAction()))
        return false;
    actions->doAction(QAccessibleActionInterface::toggleAction());
    return true;
}

bool turnButton(QAbstractButton *button, TurnBy by)
{
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    switch (by) {
    case TurnBy::Mouse:
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        return true;
    case TurnBy::Space:
        button->window()->activateWindow();
        button->setFocus(Qt::TabFocusReason);
        if (!QTest::qWaitFor([button] { return button->hasFocus(); }))
            return false;
        QTest::keyClick(button, Qt::Key_Space);
        return true;
    case TurnBy::Tree:
        return toggleThroughTree(button);
    }
    return false;
}

void addTurnedWithoutTheMouseRows()
{
    QTest::addColumn<TurnBy>("by");
    QTest::newRow("through the tree") << TurnBy::Tree;
    QTest::newRow("by Space") << TurnBy::Space;
}

bool pressThroughTree(QAccessibleInterface *node)
{
    QAccessibleActionInterface *actions = node ? node->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    actions->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

} // namespace zentrix::testing
