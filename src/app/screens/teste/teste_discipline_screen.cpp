#include "screens/teste/teste_discipline_screen.h"

#include "core/app_context.h"
#include "screens/teste/discipline_cards.h"
#include "services/teste/chestionare_api_service.h"
#include "services/teste/teste_error.h"
#include "widgets/controls/action_menu.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/tab_chain.h"
#include "widgets/theme/theme.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace zentrix::teste {

namespace {

using Data = TesteDisciplineScreen::Data;
using Kind = DisciplinaRow::Kind;

// The identifier of element, or a failure when it has none that parses.
int idOrFail(const ElementDenumit &element)
{
    if (!element.id)
        throw teste::TesteError(QStringLiteral("Identificator invalid"));
    return *element.id;
}

// The subjects, then each subject's chapters, one request at a time.
QCoro::Task<Data> loadData(std::shared_ptr<teste::ChestionareApiService> service)
{
    Data data;
    data.discipline = co_await service->getDiscipline();
    for (const ElementDenumit &d : std::as_const(data.discipline)) {
        const int id = idOrFail(d);
        QList<ElementDenumit> capitole = co_await service->getCapitole(id);
        data.capitole.insert(id, std::move(capitole));
    }
    co_return data;
}

// A change on the object's identifier, failing when the identifier does not
// parse.
QCoro::Task<> onId(ElementDenumit element, std::function<QCoro::Task<>(int)> change)
{
    const int id = idOrFail(element);
    co_await change(id);
}

QCoro::Task<> ignoreValue(QCoro::Task<int> task)
{
    co_await std::move(task);
}

// Writes a name that is not empty and differs from the current one; answers
// whether it wrote.
QCoro::Task<bool> writeName(QString text, QString current, TesteDisciplineScreen::NameWrite write)
{
    if (text.isEmpty() || text == current)
        co_return false;
    co_await write(text);
    co_return true;
}

} // namespace

TesteDisciplineScreen::TesteDisciplineScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_bar(new PageBar(this)),
      m_state(new LoadStateView(this)), m_list(new CardListView(QStringLiteral("disciplineList"))),
      m_model(new DisciplineListModel(this)), m_add(new QToolButton(this))
{
    setObjectName(QStringLiteral("testeDisciplineScreen"));
    m_bar->setTitle(QStringLiteral("Discipline & Capitole"));
    m_bar->setBackPops(m_context);
    // The desktop's pull-to-reload.
    m_bar->refreshOnF5([this] { reload(); });

    m_list->setCards(m_model, new DisciplineCardDelegate(m_list), false);
    m_list->setAccessibleName(QStringLiteral("Discipline"));
    connect(m_list, &CardListView::opened, this, [this](const QModelIndex &index) { openRow(index.row()); });
    connect(m_list, &CardListView::actionTriggered, this,
            [this](const QModelIndex &index, const QString &actionId, const QPoint &pos) {
                onAction(index.row(), actionId, pos);
            });
    m_state->setContent(m_list);
    // A failed reload: a red snack bar over what was read.
    m_work->setFailureForm(PageWork::FailureForm{true, QStringLiteral("Eroare: "), QStringLiteral("Reincearca")});
    connect(m_state, &LoadStateView::retryRequested, this, [this] { reload(); });

    m_add->setObjectName(QStringLiteral("adaugaDisciplinaButton"));
    m_add->setToolTip(QStringLiteral("Disciplina noua"));
    m_add->setAccessibleName(QStringLiteral("Disciplina noua"));
    m_add->setIcon(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 28));
    ButtonLook fab;
    fab.fill = AppTheme::primary;
    fab.radius = 24;
    fab.padding = QStringLiteral("10px");
    setButtonLook(m_add, fab); // a round blue button, its plus in white
    m_add->setIconSize(QSize(28, 28));
    connect(m_add, &QToolButton::clicked, this, &TesteDisciplineScreen::addDisciplina);

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 16);
    bottom->addStretch();
    bottom->addWidget(m_add);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_state, 1);
    layout->addLayout(bottom);
    // The add button, made before the list, stands under it: Tab reaches
    // it after the list.
    reachBefore(m_state, m_add);
    reload();
}

TesteDisciplineScreen::~TesteDisciplineScreen() = default;

void TesteDisciplineScreen::reload(const QString &successText)
{
    PageWork::LoadTexts texts;
    texts.empty = QStringLiteral("Nicio disciplina\nApasa + pentru a adauga");
    // A change's success text follows its reload; a failed reload says the
    // change was made, then why the list could not be read again.
    texts.afterChange = successText;
    m_work->load<Data>(m_state, loadData(m_work->service<teste::ChestionareApiService>()), [this](Data data) {
        m_data = std::move(data);
        render();
        return !m_data.discipline.isEmpty();
    }, texts);
}

void TesteDisciplineScreen::render()
{
    QList<DisciplinaRow> rows;
    for (const ElementDenumit &d : std::as_const(m_data.discipline)) {
        const std::optional<int> id = d.id;
        const QList<ElementDenumit> capitole = id ? m_data.capitole.value(*id) : QList<ElementDenumit>();
        const bool deschis = id && m_deschise.value(*id);
        rows << DisciplinaRow{Kind::Disciplina, d, {}, int(capitole.size()), deschis};
        if (!deschis)
            continue;
        if (capitole.isEmpty())
            rows << DisciplinaRow{Kind::FaraCapitole, d, {}, 0, true};
        for (const ElementDenumit &c : capitole)
            rows << DisciplinaRow{Kind::Capitol, d, c, 0, true};
        rows << DisciplinaRow{Kind::AdaugaCapitol, d, {}, 0, true};
    }
    m_model->setItems(rows);
}

void TesteDisciplineScreen::openRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const DisciplinaRow item = m_model->item(row);
    if (item.kind == Kind::AdaugaCapitol) {
        addCapitol(item.disciplina);
        return;
    }
    if (item.kind != Kind::Disciplina)
        return;
    if (const std::optional<int> id = item.disciplina.id) {
        m_deschise[*id] = !m_deschise.value(*id);
        render();
    }
}

void TesteDisciplineScreen::onAction(int row, const QString &actionId, const QPoint &globalPos)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const DisciplinaRow item = m_model->item(row);
    if (actionId == DisciplineListModel::kMenu)
        showMenu(row, globalPos);
    else if (actionId == DisciplineListModel::kEdit)
        renameCapitol(item.capitol);
    else if (actionId == DisciplineListModel::kDelete)
        deleteCapitol(item.capitol);
}

void TesteDisciplineScreen::showMenu(int row, const QPoint &globalPos)
{
    const ElementDenumit d = m_model->item(row).disciplina;
    auto *menu = new ActionMenu(rowMenuName(m_model->index(row, 0)), this);
    menu->setObjectName(QStringLiteral("disciplinaMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *capitol = menu->addAction(glyphIcon(glyphs::kAdd, AppTheme::primary, 18), QStringLiteral("Adauga capitol"));
    capitol->setObjectName(QStringLiteral("addCapitolAction"));
    connect(capitol, &QAction::triggered, this, [this, d] { addCapitol(d); });
    QAction *edit = menu->addAction(glyphIcon(glyphs::kNotes, AppTheme::primary, 18), QStringLiteral("Editeaza"));
    edit->setObjectName(QStringLiteral("editAction"));
    connect(edit, &QAction::triggered, this, [this, d] { renameDisciplina(d); });
    QAction *sterge = menu->addDangerAction(QStringLiteral("Sterge"));
    sterge->setObjectName(QStringLiteral("deleteAction"));
    connect(sterge, &QAction::triggered, this, [this, d] { deleteDisciplina(d); });
    menu->popup(globalPos);
}

void TesteDisciplineScreen::askName(const QString &objectName, const QString &title, const QString &hint,
                                    const QString &current, const QString &confirmText, const QString &successText,
                                    std::function<NameWrite(std::shared_ptr<teste::ChestionareApiService>)> write)
{
    FormDialog::Options options;
    options.objectName = objectName;
    options.title = title;
    options.confirmText = confirmText;
    options.cancelText = QStringLiteral("Anuleaza");
    auto *dialog = new FormDialog(options, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *field = new QLineEdit(current);
    field->setObjectName(QStringLiteral("denumireEdit"));
    field->setPlaceholderText(hint);
    field->setAccessibleName(QStringLiteral("Denumire"));
    dialog->body()->addWidget(field);
    dialog->setSubmit<bool>(
        m_context,
        [field, current, write = std::move(write)](PageWork &work) {
            return writeName(field->text().trimmed(), current, write(work.writer<teste::ChestionareApiService>()));
        },
        [this, successText](bool written) {
            if (written)
                reload(successText);
        });
    dialog->open();
    field->setFocus();
}

void TesteDisciplineScreen::change(QCoro::Task<> task, const QString &successText)
{
    // The error text alone; the success text after the reload.
    m_work->write(std::move(task), PageWork::WriteTexts{QString(), QString()},
                  [this, successText] { reload(successText); });
}

void TesteDisciplineScreen::addDisciplina()
{
    askName(QStringLiteral("disciplinaNouaDialog"), QStringLiteral("Disciplina noua"), QStringLiteral("ex: Matematica"),
            QString(), QStringLiteral("Adauga"), QStringLiteral("Disciplina adaugata"), [](auto service) -> NameWrite {
                return [service](const QString &text) { return ignoreValue(service->addDisciplina(text)); };
            });
}

void TesteDisciplineScreen::renameDisciplina(const ElementDenumit &disciplina)
{
    askName(QStringLiteral("editeazaDisciplinaDialog"), QStringLiteral("Editeaza disciplina"), QString(),
            disciplina.denumire, QStringLiteral("Salveaza"), QStringLiteral("Disciplina actualizata"),
            [disciplina](auto service) -> NameWrite {
                return [service, disciplina](const QString &text) {
                    return onId(disciplina, [service, text](int id) { return service->updateDisciplina(id, text); });
                };
            });
}

void TesteDisciplineScreen::deleteDisciplina(const ElementDenumit &disciplina)
{
    FormDialog::Options options;
    options.objectName = QStringLiteral("stergeDisciplinaDialog");
    options.title = QStringLiteral("Sterge disciplina?");
    options.confirmText = QStringLiteral("Sterge");
    options.cancelText = QStringLiteral("Anuleaza");
    options.destructive = true;
    auto *dialog = new ConfirmDialog(options,
                                     QStringLiteral("Se vor sterge si toate capitolele din \"%1\".\n\n"
                                                    "Daca disciplina are chestionare asociate, nu se va putea sterge.")
                                         .arg(disciplina.denumire),
                                     this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, disciplina] {
        auto service = m_work->writer<teste::ChestionareApiService>();
        change(onId(disciplina, [service](int id) { return service->deleteDisciplina(id); }),
               QStringLiteral("Disciplina stearsa"));
    });
    dialog->open();
}

void TesteDisciplineScreen::addCapitol(const ElementDenumit &disciplina)
{
    askName(QStringLiteral("capitolNouDialog"), QStringLiteral("Capitol nou - ") + disciplina.denumire,
            QStringLiteral("ex: Algebra"), QString(), QStringLiteral("Adauga"), QStringLiteral("Capitol adaugat"),
            [disciplina](auto service) -> NameWrite {
                return [service, disciplina](const QString &text) {
                    return onId(disciplina,
                                [service, text](int id) { return ignoreValue(service->addCapitol(id, text)); });
                };
            });
}

void TesteDisciplineScreen::renameCapitol(const ElementDenumit &capitol)
{
    askName(QStringLiteral("editeazaCapitolDialog"), QStringLiteral("Editeaza capitol"), QString(), capitol.denumire,
            QStringLiteral("Salveaza"), QStringLiteral("Capitol actualizat"), [capitol](auto service) -> NameWrite {
                return [service, capitol](const QString &text) {
                    return onId(capitol, [service, text](int id) { return service->updateCapitol(id, text); });
                };
            });
}

void TesteDisciplineScreen::deleteCapitol(const ElementDenumit &capitol)
{
    FormDialog::Options options;
    options.objectName = QStringLiteral("stergeCapitolDialog");
    options.title = QStringLiteral("Sterge capitol?");
    options.confirmText = QStringLiteral("Sterge");
    options.cancelText = QStringLiteral("Anuleaza");
    options.destructive = true;
    auto *dialog = new ConfirmDialog(options,
                                     QStringLiteral("Sigur doriti sa stergeti \"%1\"?\n\n"
                                                    "Daca are chestionare asociate, nu se va putea sterge.")
                                         .arg(capitol.denumire),
                                     this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, capitol] {
        auto service = m_work->writer<teste::ChestionareApiService>();
        change(onId(capitol, [service](int id) { return service->deleteCapitol(id); }),
               QStringLiteral("Capitol sters"));
    });
    dialog->open();
}

} // namespace zentrix::teste
