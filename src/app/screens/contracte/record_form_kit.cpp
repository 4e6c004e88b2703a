#include "screens/contracte/record_form_kit.h"

#include "core/app_context.h"
#include "core/json.h"
#include "screens/contracte/record_write_back_kit.h"
#include "widgets/forms/captioned_field.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/forms/field_action.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/busy_button.h"
#include "widgets/forms/form_hold.h"
#include "widgets/theme/icons.h"
#include "widgets/item_press.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/popup_placement.h"
#include "widgets/accessibility/row_press_accessible.h"
#include "widgets/pages/scroll_column.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/forms/suggestion_list.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace zentrix::contracte {

namespace {

constexpr int kFormKeyRole = Qt::UserRole + 1;
constexpr int kFormTitleRole = Qt::UserRole + 2;
constexpr int kFormSubtitleRole = Qt::UserRole + 3;
constexpr int kFormAvatarRole = Qt::UserRole + 4;
constexpr int kFormPopupWidth = 600;
constexpr int kFormPopupHeight = 250;

QString formOr(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

// A suggestion row: the first line in bold, the second (when there is one)
// smaller and grey under it.
class FormSuggestionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        Q_UNUSED(option);
        // As wide as the list (its lines are cut to it), never wider.
        const bool two = !index.data(kFormSubtitleRole).toString().isEmpty();
        return {1, two ? 44 : 30};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        const bool hovered = option.state & QStyle::State_MouseOver;
        if (selected || hovered)
            painter->fillRect(option.rect, selected ? AppTheme::primaryContainer : AppTheme::surfaceMuted);
        QRect area = option.rect.adjusted(12, 4, -12, -4);
        const QString avatar = index.data(kFormAvatarRole).toString();
        if (!avatar.isEmpty()) {
            const QRect badge(area.left(), area.center().y() - 16, 32, 32);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(AppTheme::tealTrack);
            painter->drawEllipse(badge);
            glyphIcon(avatar, AppTheme::teal, 18).paint(painter, badge.adjusted(7, 7, -7, -7));
            area.setLeft(badge.right() + 12);
        }
        const QString subtitle = index.data(kFormSubtitleRole).toString();
        QFont title = option.font;
        title.setPixelSize(AppTheme::fontBody);
        title.setBold(true);
        painter->setFont(title);
        painter->setPen(AppTheme::textPrimary);
        const QFontMetrics titleMetrics(title);
        const QRect titleRect(area.left(), area.top(), area.width(), subtitle.isEmpty() ? area.height() : 18);
        painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                          titleMetrics.elidedText(index.data(kFormTitleRole).toString(), Qt::ElideRight, area.width()));
        if (!subtitle.isEmpty()) {
            QFont small = option.font;
            small.setPixelSize(AppTheme::fontCaption);
            painter->setFont(small);
            painter->setPen(AppTheme::textSecondary);
            const QRect subRect(area.left(), area.top() + 18, area.width(), area.height() - 18);
            painter->drawText(subRect, Qt::AlignLeft | Qt::AlignVCenter,
                              QFontMetrics(small).elidedText(subtitle, Qt::ElideRight, area.width()));
        }
        painter->restore();
    }
};

bool formContains(const std::optional<QString> &text, const QString &lowered)
{
    return formOr(text).toLower().contains(lowered);
}

} // namespace

// --- numbers and dates ------------------------------------------------------------------

QString formDecimalText(std::optional<double> value)
{
    if (!value)
        return {};
    QString text = QString::number(*value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString formWholeText(std::optional<int> value)
{
    return value ? QString::number(*value) : QString();
}

FormDecimal readFormDecimal(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return {std::nullopt, false};
    return {value, true};
}

FormWhole readFormWhole(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const int value = t.toInt(&ok, 10);
    if (!ok)
        return {std::nullopt, false};
    return {value, true};
}

std::optional<QDate> readFormDate(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return zentrix::json::parseIsoDate(*text);
}

QString formDateWire(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString clientShownText(const Client &client)
{
    QString text = client.denumire;
    if (!formOr(client.cif).isEmpty())
        text += QStringLiteral(" (") + *client.cif + QLatin1Char(')');
    return text;
}

QString formIdText(int id)
{
    return QStringLiteral("#") + QString::number(id);
}

namespace {

// A read's records, or the text of its refusal or of its request that
// failed on the way; a reply of the wrong shape still raises.
template <typename T>
QCoro::Task<FormList<T>> formListOf(QCoro::Task<QList<T>> read)
{
    FormList<T> list;
    try {
        list.items = co_await std::move(read);
    } catch (const ServiceError &error) {
        list.failure = error.text();
    } catch (const RequestFailed &error) {
        list.failure = error.text();
    }
    co_return list;
}

} // namespace

QCoro::Task<FormLists> loadFormLists(std::shared_ptr<ContracteService> service, bool withContracte)
{
    // Started together.
    auto clienti = formListOf(service->getClienti());
    auto categorii = formListOf(service->getCategorii());
    std::optional<QCoro::Task<FormList<Contract>>> contracte;
    if (withContracte)
        contracte.emplace(formListOf(service->getContracte()));
    FormLists lists;
    lists.clienti = co_await std::move(clienti);
    lists.categorii = co_await std::move(categorii);
    if (contracte)
        lists.contracte = co_await std::move(*contracte);
    co_return lists;
}

QList<FormSuggestion> clientSuggestions(const QList<Client> &clients, const QString &query, bool byLocality,
                                        bool details)
{
    const QString lowered = query.toLower();
    QList<FormSuggestion> out;
    for (int i = 0; i < clients.size(); ++i) {
        const Client &c = clients.at(i);
        if (!lowered.isEmpty() && !c.denumire.toLower().contains(lowered) && !formContains(c.cif, lowered)
            && !(byLocality && formContains(c.localitate, lowered)))
            continue;
        FormSuggestion s;
        s.key = i;
        s.shown = clientShownText(c);
        s.title = details ? c.denumire : s.shown;
        if (details) {
            QStringList parts;
            for (const auto &part : {c.cif, c.localitate, c.judet})
                if (!formOr(part).isEmpty())
                    parts << *part;
            s.subtitle = parts.join(QStringLiteral(" • "));
        }
        out << s;
    }
    return out;
}

QList<FormSuggestion> categorieSuggestions(const QList<CategorieContract> &categorii, const QString &query,
                                           bool details)
{
    const QString lowered = query.toLower();
    QList<FormSuggestion> out;
    for (int i = 0; i < categorii.size(); ++i) {
        const CategorieContract &c = categorii.at(i);
        if (!lowered.isEmpty() && !c.tip.toLower().contains(lowered) && !formContains(c.obiect, lowered))
            continue;
        FormSuggestion s;
        s.key = i;
        s.shown = c.toString();
        s.title = details ? c.tip : s.shown;
        if (details)
            s.subtitle = formOr(c.obiect);
        out << s;
    }
    return out;
}

// --- the type-ahead picker ----------------------------------------------------------------

TypeAheadField::TypeAheadField(const QString &objectName, const QString &placeholder, const QString &glyph,
                               bool clearable, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(objectName + QStringLiteral("Edit"));
    m_edit->setPlaceholderText(placeholder);
    setFocusProxy(m_edit);
    addFieldDecoration(m_edit, glyphIcon(glyph, AppTheme::textSecondary, 18), QLineEdit::LeadingPosition);
    if (clearable) {
        m_clear = addFieldAction(m_edit, glyphIcon(glyphs::kCross, AppTheme::textSecondary, 18),
                                 QLineEdit::TrailingPosition, QStringLiteral("Golește"));
        m_clear->setVisible(false);
        connect(m_clear, &QAction::triggered, this, [this] {
            showChoice({}, false);
            Q_EMIT cleared();
        });
    }
    layout->addWidget(m_edit);

    m_model = new QStandardItemModel(this);
    m_completer = new QCompleter(m_model, this);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setWidget(m_edit);
    m_completer->setMaxVisibleItems(kFormPopupHeight / 44);
    auto *view = new QListView;
    view->setObjectName(objectName + QStringLiteral("Suggestions"));
    view->setUniformItemSizes(false);
    view->setMouseTracking(true);
    m_completer->setPopup(view);
    // After setPopup, which gives the view the completer's own delegate.
    view->setItemDelegate(new FormSuggestionDelegate(view));
    // Inside the window, above the field when the room is there, the
    // current row shown; a row chosen through the tree as by a click.
    makeSuggestionList(m_completer, m_edit, kFormPopupHeight);
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
            [this](const QModelIndex &index) { choose(index); });
    // Typed, or written through the accessibility tree (which sets the
    // text without an edit): the same as typing.
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        if (m_showing)
            return;
        if (m_chosen) {
            m_chosen = false;
            updateClear();
            Q_EMIT edited();
        }
        openSuggestions();
    });
    m_edit->installEventFilter(this);
    // Keys typed while the suggestions show reach the list, which grabs the
    // keyboard. The completer hands them to the field and then closes the
    // list whenever the field's window is not the active one (a window
    // manager that did not give it the focus, the list's own grab): typing
    // "co" after "c" closed the list the second letter had just filled.
    // The field takes the keys that edit its text straight from the list,
    // and what they leave decides whether the list stays.
    view->installEventFilter(this);
    // A press outside the list closes it and, on every window system, goes
    // on to the widget under the pointer (passPressOn): some hand it on
    // themselves, X11 does not, and a user's click on another field would
    // leave the keyboard in this one. The list's own hand-on is off so
    // that no press arrives twice.
    view->setAttribute(Qt::WA_NoMouseReplay);
    // The list belongs to the field: once the keyboard goes to another
    // widget (by Tab, a click, or the accessibility tree's focus action),
    // the list closes and takes no more keys (eventFilter: the field's
    // focus-out, which the program sees before the completer does). A
    // window losing the keyboard altogether (no widget has it) is no such
    // move.
}

TypeAheadField::~TypeAheadField()
{
    // The window moves its focus while the field's widgets go away.
    if (m_watchedWindow)
        disconnect(m_watchedWindow, &QWindow::focusObjectChanged, this, nullptr);
}

void TypeAheadField::closeSuggestions()
{
    QAbstractItemView *list = m_completer->popup();
    if (!list->isVisible())
        return;
    list->hide();
    // A window system that gave the list (a window of its own) the
    // keyboard gives it back to the form, where the focus now is: else the
    // form's next keys would land in this field again.
    if (QWindow *shown = list->windowHandle(); shown && QGuiApplication::focusWindow() == shown)
        window()->activateWindow();
}

void TypeAheadField::passPressOn(const QMouseEvent *press)
{
    const QPoint global = press->globalPosition().toPoint();
    closeSuggestions();
    QWidget *top = m_edit->window();
    QWindow *handle = top->windowHandle();
    if (!handle || !top->rect().contains(top->mapFromGlobal(global)))
        return;
    if (!top->isActiveWindow())
        top->activateWindow();
    // The focus goes where the click went, as a click gives it.
    for (QWidget *w = top->childAt(top->mapFromGlobal(global)); w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (w->isWindow())
            break;
    }
    const QPointF local = handle->mapFromGlobal(global);
    QCoreApplication::postEvent(handle, new QMouseEvent(QEvent::MouseButtonPress, local, local, press->globalPosition(),
                                                        press->button(), press->buttons(), press->modifiers(),
                                                        press->pointingDevice()));
}

void TypeAheadField::watchWindowFocus()
{
    QWindow *handle = m_edit->window()->windowHandle();
    if (!handle || handle == m_watchedWindow)
        return;
    if (m_watchedWindow)
        disconnect(m_watchedWindow, &QWindow::focusObjectChanged, this, nullptr);
    m_watchedWindow = handle;
    // A window that is not the active one sends its widgets no focus-out
    // when the focus moves inside it (the accessibility tree's focus
    // action): the window itself still says where the focus went.
    connect(handle, &QWindow::focusObjectChanged, this, [this](QObject *now) {
        if (focusLeft(qobject_cast<QWidget *>(now)))
            closeSuggestions();
    });
}

bool TypeAheadField::focusLeft(const QWidget *now) const
{
    const QAbstractItemView *list = m_completer->popup();
    return now && now != m_edit && now != list && !list->isAncestorOf(now);
}

// Whether key only edits a field's text (a character, a deletion, a move
// along the line): the completer's own keys (Enter, Escape, Tab, the
// arrows up and down, pages) and shortcuts stay with the completer.
static bool typeAheadEditsText(const QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        break;
    }
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!c.isPrint())
            return false;
    return true;
}

void TypeAheadField::setSource(std::function<QList<FormSuggestion>(const QString &)> source)
{
    m_source = std::move(source);
}

void TypeAheadField::showChoice(const QString &text, bool chosen)
{
    m_chosen = chosen;
    m_showing = true;
    m_edit->setText(text);
    m_showing = false;
    m_edit->setCursorPosition(0);
    updateClear();
}

void TypeAheadField::updateClear()
{
    if (m_clear)
        m_clear->setVisible(m_chosen);
}

void TypeAheadField::fill(const QString &query)
{
    m_model->clear();
    if (!m_source)
        return;
    for (const FormSuggestion &s : m_source(query)) {
        auto *item = new QStandardItem(s.shown);
        item->setEditable(false);
        item->setData(s.key, kFormKeyRole);
        item->setData(s.title, kFormTitleRole);
        item->setData(s.subtitle, kFormSubtitleRole);
        item->setData(s.avatar, kFormAvatarRole);
        item->setData(s.title, Qt::AccessibleTextRole);
        item->setData(s.subtitle, Qt::AccessibleDescriptionRole);
        m_model->appendRow(item);
    }
}

void TypeAheadField::openSuggestions()
{
    // A field that shows a choice offers every record, the chosen one
    // current (its text matches no search).
    const bool fromChoice = m_chosen;
    fill(fromChoice ? QString() : m_edit->text());
    if (m_model->rowCount() == 0) {
        m_completer->popup()->hide();
        return;
    }
    const int width = qMin(kFormPopupWidth, m_edit->width());
    openAllSuggestions(m_completer, fromChoice ? m_edit->text() : QString(), QRect(0, 0, width, m_edit->height()));
    watchWindowFocus();
}

QAbstractItemView *TypeAheadField::popup() const
{
    return m_completer->popup();
}

QStringList TypeAheadField::suggestionTitles() const
{
    QStringList titles;
    for (int row = 0; row < m_model->rowCount(); ++row)
        titles << m_model->item(row)->data(kFormTitleRole).toString();
    return titles;
}

void TypeAheadField::chooseRow(int row)
{
    QStandardItem *item = m_model->item(row);
    if (!item)
        return;
    m_completer->popup()->hide();
    choose(item->index());
}

void TypeAheadField::choose(const QModelIndex &index)
{
    const int key = index.data(kFormKeyRole).toInt();
    showChoice(index.data(Qt::DisplayRole).toString(), true);
    Q_EMIT picked(key);
}

bool TypeAheadField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_completer->popup()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const auto *press = static_cast<QMouseEvent *>(event);
        QWidget *list = m_completer->popup();
        if (!list->rect().contains(list->mapFromGlobal(press->globalPosition().toPoint()))) {
            passPressOn(press);
            return true;
        }
    }
    if (watched == m_completer->popup() && event->type() == QEvent::KeyPress) {
        // A key meant for another field never lands in this one.
        if (QWidget *focus = QApplication::focusWidget(); focusLeft(focus)) {
            closeSuggestions();
            QCoreApplication::sendEvent(focus, event);
            return true;
        }
        if (typeAheadEditsText(static_cast<QKeyEvent *>(event))) {
            QCoreApplication::sendEvent(m_edit, event);
            return true;
        }
    }
    // By then the keyboard is where it went.
    if (watched == m_edit && event->type() == QEvent::FocusOut && focusLeft(QApplication::focusWidget()))
        closeSuggestions();
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Down && !m_completer->popup()->isVisible()) {
            openSuggestions();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- choice lists -------------------------------------------------------------------------

QComboBox *formChoice(const QString &objectName, const QList<QPair<QString, QVariant>> &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(objectName);
    for (const auto &[label, value] : items)
        box->addItem(label, value);
    return box;
}

void selectFormChoice(QComboBox *box, const QVariant &value, const QString &label)
{
    for (int i = 0; i < box->count(); ++i) {
        const QVariant data = box->itemData(i);
        if (data.isValid() == value.isValid() && (!value.isValid() || data == value)) {
            box->setCurrentIndex(i);
            return;
        }
    }
    box->addItem(label.isEmpty() ? value.toString() : label, value);
    box->setCurrentIndex(box->count() - 1);
}

// --- the page -----------------------------------------------------------------------------

RecordFormPage::RecordFormPage(AppContext &context, const Texts &texts, bool editing, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_saveText(texts.saveText),
      m_notSaved(texts.notSaved), m_kind(texts.kind),
      m_editing(editing)
{
    setObjectName(texts.objectName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new PageBar(this);
    m_bar->setTitle(texts.title);
    m_bar->setTint(AppTheme::schoolAccount, AppTheme::onPrimary);
    m_bar->setBackPops(context);
    if (editing) {
        m_barSave = m_bar->addAction(glyphs::kCheck, QStringLiteral("Salvează"), QStringLiteral("barSaveButton"));
        m_barSave->setText(QStringLiteral("Salvează"));
        m_barSave->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_barSave->setEnabled(false);
        connect(m_barSave, &QToolButton::clicked, this, &RecordFormPage::save);
    }
    layout->addWidget(m_bar);
    // The checks' message has its place above the form, under the bar: it
    // covers no heading or field and shows whichever part is scrolled to.
    m_messages = new QVBoxLayout;
    m_messages->setContentsMargins(20, 8, 20, 0);
    layout->addLayout(m_messages);

    m_body = new LoadStateView(this);
    m_body->setObjectName(QStringLiteral("formBody"));
    QScrollArea *scroll = makeScrollColumn(QStringLiteral("formScroll"), m_column, QMargins(20, 20, 20, 20), 12);
    m_form = m_column->parentWidget();
    m_hold = new FormHold(this);
    m_hold->addFieldsIn(m_form);
    m_body->setContent(scroll);
    m_body->showLoading();
    layout->addWidget(m_body, 1);

    m_save = new QPushButton(glyphIcon(glyphs::kCheck, AppTheme::onPrimary, 20), m_saveText);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setIconSize(QSize(20, 20));
    m_save->setEnabled(false);
    QFont font = m_save->font();
    font.setPixelSize(AppTheme::fontHeading);
    m_save->setFont(font);
    m_save->setMinimumHeight(48);
    connect(m_save, &QPushButton::clicked, this, &RecordFormPage::save);
}

RecordFormPage::~RecordFormPage() = default;

QWidget *RecordFormPage::formParent() const
{
    return m_form;
}

void RecordFormPage::loadLists(bool withContracte)
{
    m_work->run<FormLists>(
        loadFormLists(m_work->service<ContracteService>(), withContracte),
        [this](FormLists lists) {
            applyLists(lists);
            showForm();
        },
        [this](const QString &text) {
            FormLists lists;
            lists.clienti.failure = text;
            lists.categorii.failure = text;
            lists.contracte.failure = text;
            m_work->showFailure(QStringLiteral("Eroare încărcare date: "))(text);
            applyLists(lists);
            showForm();
        });
}

void RecordFormPage::showForm()
{
    m_loading = false;
    m_body->showContent();
    setSaving(false);
}

QLabel *RecordFormPage::addHeading(const QString &text, QVBoxLayout *into)
{
    QVBoxLayout *target = into ? into : m_column;
    auto *label = plainLabel(text, target->parentWidget());
    setTextStyle(label, AppTheme::fontDialogTitle, QFont::Bold, AppTheme::textPrimary);
    label->setAccessibleName(text);
    target->addWidget(label);
    return label;
}

QWidget *RecordFormPage::captioned(const QString &caption, QWidget *field, QWidget *parent)
{
    auto *box = new QWidget(parent ? parent : m_form);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // A picker is named through its text field.
    auto *picker = qobject_cast<TypeAheadField *>(field);
    column->addWidget(fieldCaption(caption, picker ? static_cast<QWidget *>(picker->edit()) : field, box));
    field->setParent(box);
    column->addWidget(field);
    auto *note = plainLabel(QString(), box);
    note->setObjectName(field->objectName() + QStringLiteral("Note"));
    note->setWordWrap(true);
    setTextStyle(note, AppTheme::fontCaption, QFont::Normal, AppTheme::errorStrong);
    note->hide();
    column->addWidget(note);
    m_notes << qMakePair(field, note);
    return box;
}

namespace {

// The widget Tab stops on in item: item itself, or its first child that
// takes Tab (a captioned field's field).
QWidget *keyboardStopIn(QWidget *item)
{
    if ((item->focusPolicy() & Qt::TabFocus) && !item->focusProxy())
        return item;
    for (QWidget *child : item->findChildren<QWidget *>())
        if ((child->focusPolicy() & Qt::TabFocus) && !child->focusProxy())
            return child;
    return item->focusProxy();
}

} // namespace

QWidget *RecordFormPage::row(const QList<QPair<QWidget *, int>> &items, QWidget *parent)
{
    auto *box = new QWidget(parent ? parent : m_form);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Tab follows the row as it is read, left to right, whatever order
    // its fields were made in.
    QWidget *before = nullptr;
    for (const auto &[widget, stretch] : items) {
        widget->setParent(box);
        layout->addWidget(widget, stretch, Qt::AlignTop);
        QWidget *stop = keyboardStopIn(widget);
        if (before && stop)
            QWidget::setTabOrder(before, stop);
        if (stop)
            before = stop;
    }
    return box;
}

void RecordFormPage::setNote(QWidget *field, const QString &text)
{
    for (const auto &[owner, note] : m_notes) {
        if (owner == field) {
            note->setText(text);
            note->setVisible(!text.isEmpty());
            showErrorOn(field, text);
            return;
        }
    }
}

void RecordFormPage::clearNotes()
{
    for (const auto &pair : m_notes)
        setNote(pair.first, {});
}

void RecordFormPage::showErrorOn(QWidget *field, const QString &error)
{
    // The message is read on the node the keyboard reaches: a picker's text
    // field, a date box, a text field.
    if (auto *box = qobject_cast<DateBox *>(field)) {
        box->setError(error);
        return;
    }
    auto *picker = qobject_cast<TypeAheadField *>(field);
    setFieldError(picker ? static_cast<QWidget *>(picker->edit()) : field, error);
}

void RecordFormPage::focusFirstMarked()
{
    // The highest marked field on the form (the leftmost of a row), in sight.
    QWidget *first = nullptr;
    QPoint firstAt;
    for (const auto &[field, note] : std::as_const(m_notes)) {
        if (note->text().isEmpty() || !field->isVisibleTo(m_form))
            continue;
        const QPoint at = field->mapTo(m_form, QPoint(0, 0));
        if (!first || at.y() < firstAt.y() || (at.y() == firstAt.y() && at.x() < firstAt.x())) {
            first = field;
            firstAt = at;
        }
    }
    if (!first)
        return;
    first->setFocus(Qt::OtherFocusReason);
    for (QWidget *up = m_form->parentWidget(); up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
            scroll->ensureWidgetVisible(first);
            break;
        }
    }
}

QString RecordFormPage::noteOf(QWidget *field) const
{
    for (const auto &[owner, note] : m_notes)
        if (owner == field)
            return note->text();
    return {};
}

QLineEdit *RecordFormPage::lineField(const QString &objectName, QWidget *parent)
{
    auto *edit = new QLineEdit(parent ? parent : m_form);
    edit->setObjectName(objectName);
    return edit;
}

QPlainTextEdit *RecordFormPage::textArea(const QString &objectName, int lines, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent ? parent : m_form);
    edit->setObjectName(objectName);
    edit->setTabChangesFocus(true);
    // At least lines high, growing with its text up to twelve lines.
    const auto fit = [edit, lines] {
        const int shown = qBound(lines, int(edit->document()->size().height()), 12);
        edit->setFixedHeight(shown * edit->fontMetrics().lineSpacing() + 16);
    };
    connect(edit->document(), &QTextDocument::contentsChanged, edit, fit);
    fit();
    return edit;
}

bool RecordFormPage::requireText(QLineEdit *field)
{
    // A text of spaces passes; it is sent trimmed.
    if (field->text().isEmpty()) {
        setNote(field, QStringLiteral("Obligatoriu"));
        return false;
    }
    return true;
}

bool RecordFormPage::requireDecimal(QLineEdit *field)
{
    if (!readFormDecimal(field->text()).readable) {
        setNote(field, QStringLiteral("Număr nevalid (ex. 1234,50)"));
        return false;
    }
    return true;
}

bool RecordFormPage::requireWhole(QLineEdit *field)
{
    if (!readFormWhole(field->text()).readable) {
        setNote(field, QStringLiteral("Număr întreg nevalid (doar cifre)"));
        return false;
    }
    return true;
}

void RecordFormPage::bindPicker(TypeAheadField *field, std::function<QList<FormSuggestion>(const QString &)> source,
                                std::function<std::optional<int>(int)> idOf, std::optional<int> *target,
                                std::function<void()> changed)
{
    field->setSource(std::move(source));
    connect(field, &TypeAheadField::picked, this, [this, field, idOf, target, changed](int key) {
        *target = idOf(key);
        setNote(field, {});
        if (changed)
            changed();
    });
    const auto drop = [target, changed] {
        target->reset();
        if (changed)
            changed();
    };
    connect(field, &TypeAheadField::edited, this, drop);
    connect(field, &TypeAheadField::cleared, this, drop);
}

void RecordFormPage::addSaveButton(int gapAbove)
{
    m_column->addSpacing(gapAbove);
    m_save->setParent(m_form);
    m_column->addWidget(m_save);
    m_column->addStretch(1);
}

void RecordFormPage::setSaving(bool saving)
{
    m_saving = saving;
    const bool enabled = !m_saving && !m_loading;
    // The label stays; a turning progress circle, white on the button,
    // takes the icon's place while the write runs, and the tree says so
    // beside the name.
    setButtonBusy(m_save, m_saving, AppTheme::onPrimary);
    m_save->setEnabled(enabled);
    m_save->setText(m_saveText);
    m_save->setAccessibleDescription(m_saving ? QStringLiteral("Se salvează...") : QString());
    if (m_barSave)
        m_barSave->setEnabled(enabled);
}

void RecordFormPage::save()
{
    if (m_saving || m_loading)
        return;
    clearNotes();
    // A new attempt: the last check's message, or the last refusal, no
    // longer stands.
    if (m_checkMessage)
        m_checkMessage->close();
    SnackBar::clear(this);
    if (!check()) {
        m_checkMessage = SnackBar::showIn(m_messages, QStringLiteral("Verificați câmpurile marcate."), SnackBar::red);
        focusFirstMarked();
        return;
    }
    setSaving(true);
    // A failure: the server's refusal, or a network failure ("Eroare
    // rețea: "), as it reads. It shows in the place above the form, as the
    // checks' message does: over the window's foot it would cover what the
    // form shows there (a section's note, a caption) until it went.
    // The fields take no typing while they are saved: the page closes over
    // what was sent.
    const bool started = m_work->writeFrom<Saved>(
        m_hold,
        [this] {
            // The lists of the record read again once it is saved, even
            // when this page was left before the answer.
            return m_kind ? m_work->changing(recordChanges(*m_kind), submit()) : submit();
        },
        PageWork::WriteTexts{.success = successText(),
                             .failurePrefix = QString(),
                             .failurePlace = m_messages,
                             .notSaved = m_notSaved},
        [this](const Saved &) {
            setSaving(false);
            Q_EMIT saved();
            m_context.pop();
        },
        [this](const QString &) { setSaving(false); });
    if (!started)
        setSaving(false);
}

QFrame *formSection(const QString &objectName, const QString &glyph, const QString &heading, const QString &note,
                    const QColor &fill, const QColor &border, const QColor &ink, QVBoxLayout *&layout,
                    QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(objectName);
    setSurface(frame, Surface{fill, border, 8, 0});
    layout = new QVBoxLayout(frame);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    auto *head = new QWidget(frame);
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel(head);
    icon->setPixmap(glyphIcon(glyph, ink, 22).pixmap(22, 22));
    auto *title = plainLabel(heading, head);
    setTextStyle(title, AppTheme::fontHeading, QFont::Bold, ink);
    headRow->addWidget(icon);
    headRow->addWidget(title, 1);
    layout->addWidget(head);
    auto *noteLabel = plainLabel(note, frame);
    noteLabel->setWordWrap(true);
    setTextStyle(noteLabel, AppTheme::fontCaption, QFont::Normal, AppTheme::textSecondary);
    layout->addWidget(noteLabel);
    layout->addSpacing(4);
    return frame;
}

} // namespace zentrix::contracte
