#include "screens/contracte/module_screen.h"

#include "screens/contracte/badge_cards.h"

#include "core/app_context.h"
#include "services/contracte/contracte_service.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/controls/floating_button.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/theme/theme.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/controls/floating_button.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/cards/text_cards.h"
#include "widgets/theme/theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrix::contracte {

namespace {

const QString kModuleEdit = QStringLiteral("edit");
const QString kModuleDelete = QStringLiteral("delete");
constexpr int kModuleExcerptLength = 80;

ModuleLibrary contractModuleLibrary()
{
    ModuleLibrary library{QStringLiteral("module"),
                          QStringLiteral("Module contracte"),
                          QStringLiteral("Niciun modul"),
                          QStringLiteral("Modul nou"),
                          QStringLiteral("Editează modul"),
                          QStringLiteral("Șterge modul"),
                          {},
                          {},
                          {},
                          {}};
    library.callsOf<ContracteService>();
    return library;
}

} // namespace

QString moduleExcerpt(const QString &continut)
{
    if (continut.size() <= kModuleExcerptLength)
        return continut;
    return continut.left(kModuleExcerptLength) + QStringLiteral("...");
}

// One card per module: its place in a round badge, the title and the start
// of its text.
class ModuleListModel : public CardItemsModel<ModulContract> {
public:
    using CardItemsModel<ModulContract>::CardItemsModel;

    bool isOpenable(int) const override { return false; }
    QList<CardAction> actions(int row) const override
    {
        if (isBusy(row))
            return {};
        // The card does not open: Return and Space run its edit, never its
        // deletion.
        return {{.id = kModuleEdit, .name = QStringLiteral("Editează"), .main = true},
                {kModuleDelete, QStringLiteral("Șterge")}};
    }

protected:
    QVariant itemData(const ModulContract &m, int, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
            return m.titlu;
        case BadgeRole:
            return QString::number(m.ordine);
        case SubtitleRole:
            return moduleExcerpt(m.continut);
        case Qt::AccessibleTextRole:
            return QStringLiteral("%1, ordinea %2").arg(m.titlu).arg(m.ordine);
        default:
            return {};
        }
    }
};

// The cards of a library: a card dragged with the mouse, or moved with
// Alt+Up / Alt+Down, changes its place on screen.
class ModuleCardList : public CardListView {
    Q_OBJECT
public:
    using CardListView::CardListView;

Q_SIGNALS:
    void moveRequested(int from, int to);

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        m_dragRow = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()).row() : -1;
        m_dragStart = event->position().toPoint();
        m_dragging = false;
        CardListView::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (m_dragRow >= 0 && (event->buttons() & Qt::LeftButton)
            && (event->position().toPoint() - m_dragStart).manhattanLength() >= QApplication::startDragDistance()) {
            if (!m_dragging)
                setCursor(Qt::ClosedHandCursor);
            m_dragging = true;
        }
        CardListView::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const bool dropped = m_dragging && event->button() == Qt::LeftButton;
        const int from = m_dragRow;
        m_dragging = false;
        m_dragRow = -1;
        if (!dropped) {
            CardListView::mouseReleaseEvent(event);
            return;
        }
        unsetCursor();
        const QModelIndex target = indexAt(event->position().toPoint());
        const int to = target.isValid() ? target.row() : (event->position().y() < 0 ? 0 : model()->rowCount() - 1);
        event->accept();
        if (to != from)
            Q_EMIT moveRequested(from, to);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        const QModelIndex current = currentIndex();
        if (current.isValid() && event->modifiers() == Qt::AltModifier
            && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
            const int to = current.row() + (event->key() == Qt::Key_Up ? -1 : 1);
            if (to >= 0 && to < model()->rowCount())
                Q_EMIT moveRequested(current.row(), to);
            event->accept();
            return;
        }
        CardListView::keyPressEvent(event);
    }

private:
    int m_dragRow = -1;
    QPoint m_dragStart;
    bool m_dragging = false;
};

namespace {

// The add / edit dialog of a module: title, place and text.
class ModulFormDialog : public FormDialog {
public:
    ModulFormDialog(AppContext &context, const ModuleLibrary &library, std::optional<ModulContract> modul,
                    QWidget *parent)
        : FormDialog(Options{QStringLiteral("modulFormDialog"),
                             modul ? library.editTitle : library.newTitle,
                             {},
                             {},
                             QStringLiteral("Salvează"),
                             QStringLiteral("confirmButton"),
                             QStringLiteral("Anulează"),
                             QStringLiteral("cancelButton"),
                             false,
                             500,
                             QStringLiteral("Eroare: ")},
                     parent),
          m_original(modul.value_or(ModulContract{}))
    {
        m_title = new QLineEdit(m_original.titlu, this);
        m_title->setObjectName(QStringLiteral("modulTitlu"));
        addField(QStringLiteral("Titlu modul *"), m_title);
        m_order = new QLineEdit(QString::number(m_original.ordine), this);
        m_order->setObjectName(QStringLiteral("modulOrdine"));
        m_order->setInputMethodHints(Qt::ImhDigitsOnly);
        addField(QStringLiteral("Ordine"), m_order);
        m_content = new QPlainTextEdit(m_original.continut, this);
        m_content->setObjectName(QStringLiteral("modulContinut"));
        m_content->setTabChangesFocus(true);
        m_content->setMinimumHeight(220);
        addField(QStringLiteral("Conținut (cu {{placeholdere}})"), m_content);
        body()->setStretchFactor(m_content, 1);

        const bool editing = m_original.id.has_value();
        const ModuleLibrary calls = library;
        setSubmit<Saved>(context, [this, editing, calls](PageWork &work) {
            const ModulContract record = built();
            return editing ? calls.update(work, record) : calls.add(work, record);
        });
    }

    // The module the dialog sends; what it does not show (the category) is
    // kept from the edited module.
    ModulContract built() const
    {
        ModulContract m;
        m.id = m_original.id;
        m.titlu = m_title->text().trimmed();
        m.continut = m_content->toPlainText().trimmed();
        bool ok = false;
        const int order = m_order->text().trimmed().toInt(&ok);
        m.ordine = ok ? order : 0;
        m.categorieId = m_original.categorieId;
        return m;
    }

private:
    ModulContract m_original;
    QLineEdit *m_title;
    QLineEdit *m_order;
    QPlainTextEdit *m_content;
};

} // namespace

ModuleScreen::ModuleScreen(AppContext &context, QWidget *parent)
    : ModuleScreen(context, contractModuleLibrary(), parent)
{
}

ModuleScreen::ModuleScreen(AppContext &context, ModuleLibrary library, QWidget *parent)
    : QWidget(parent), m_context(context), m_library(std::move(library)), m_work(new PageWork(context, this)),
      m_body(new LoadStateView(this)), m_list(new ModuleCardList(m_library.name + QStringLiteral("List"))),
      m_model(new ModuleListModel(this)), m_fab(new FloatingButton({}, {}, this, 24))
{
    setObjectName(m_library.name + QStringLiteral("Screen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);

    // The module's place in a small round badge, its title in bold.
    auto *delegate = new BadgeCardDelegate(BadgeSign::Text, 32, m_list);
    delegate->setActionLook(kModuleEdit, glyphs::kNotes, AppTheme::primary);
    delegate->setActionLook(kModuleDelete, glyphs::kDelete, AppTheme::error);
    m_model->followDeletions(m_context.writes(), m_library.name, [this] { load(); });
    m_list->setCards(m_model, delegate, false);
    m_list->setEndMargins(0, 80);
    m_list->setAccessibleName(m_library.listName);
    m_body->setContent(m_list);
    connect(m_body, &LoadStateView::retryRequested, this, &ModuleScreen::load);
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex &index, const QString &action) {
        if (action == kModuleEdit)
            openForm(m_model->item(index.row()));
        else if (action == kModuleDelete)
            confirmDelete(index.row());
    });
    connect(m_list, &ModuleCardList::moveRequested, this, &ModuleScreen::moveRow);
    column->addWidget(m_body, 1);

    m_fab->setObjectName(m_library.name + QStringLiteral("Adauga"));
    m_fab->setIcon(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 20));
    m_fab->setToolTip(QStringLiteral("Adaugă modul"));
    m_fab->setAccessibleName(QStringLiteral("Adaugă modul"));
    connect(m_fab, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });

    // A failed reload keeps the list read before.
    m_work->setFailureForm({true, QStringLiteral("Eroare: "), {}});
    load();
}

ModuleScreen::~ModuleScreen() = default;

void ModuleScreen::load()
{
    const QString empty = m_library.emptyText;
    m_work->load<QList<ModulContract>>(
        m_body, m_library.list(*m_work),
        [this](QList<ModulContract> module) {
            m_model->setItems(std::move(module));
            return m_model->rowCount() > 0;
        },
        {{}, empty});
}

QList<ModulContract> ModuleScreen::shown() const
{
    return m_model->items();
}

void ModuleScreen::moveRow(int from, int to)
{
    QList<ModulContract> items = m_model->items();
    if (from < 0 || from >= items.size() || to < 0 || to >= items.size() || from == to)
        return;
    items.move(from, to);
    m_model->setItems(std::move(items));
    m_list->setCurrentIndex(m_model->index(to, 0));
}

QWidget *ModuleScreen::openForm(std::optional<ModulContract> modul)
{
    auto *dialog = new ModulFormDialog(m_context, m_library, std::move(modul), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->resize(dialog->sizeHint().expandedTo(QSize(500, 400)));
    connect(dialog, &QDialog::accepted, this, &ModuleScreen::load);
    dialog->open();
    return dialog;
}

void ModuleScreen::confirmDelete(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const ModulContract modul = m_model->item(row);
    if (!modul.id || m_model->isBusy(row))
        return;
    auto *confirm = new ConfirmDeleteDialog(
        QStringLiteral("Sigur doriți să ștergeți modulul \"") + modul.titlu + QStringLiteral("\"?"), this);
    confirm->titleLabel()->setText(m_library.deleteTitle);
    confirm->setWindowTitle(m_library.deleteTitle);
    confirm->cancelButton()->setText(QStringLiteral("Nu"));
    confirm->confirmButton()->setText(QStringLiteral("Da, șterge"));
    confirm->setAttribute(Qt::WA_DeleteOnClose);
    const int id = *modul.id;
    // The card is busy from the question to the server's answer: neither
    // a second deletion nor an edit of what is being deleted starts.
    const std::function<void()> done = holdCardBusy(confirm, m_model->busyMarker(id));
    connect(confirm, &QDialog::accepted, this, [this, id, done] {
        // Kept by the context: a list made anew meanwhile shows the card
        // busy, and reloads once it is deleted (followDeletions).
        m_work->write<Saved>(
            WritesOnTheirWay::deletion(QPointer<WritesOnTheirWay>(&m_context.writes()), m_library.name, id,
                                       m_library.remove(*m_work, id)),
            PageWork::WriteTexts{QStringLiteral("Modul șters"), QString(), 4000},
            [done](const Saved &) { done(); }, [done](const QString &) { done(); });
    });
    confirm->open();
}

} // namespace zentrix::contracte

#include "module_screen.moc"
