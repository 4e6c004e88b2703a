#include "screens/teste/teste_biblioteca_screen.h"

#include "core/app_context.h"
#include "core/async.h"
#include "screens/teste/biblioteca_cards.h"
#include "screens/teste/chestionar_detaliu_screen.h"
#include "services/teste/chestionare_api_service.h"
#include "widgets/forms/field_action.h"
#include "widgets/controls/action_menu.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/accessibility/plain_widget_accessible.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrix::teste {

namespace {

struct Biblioteca {
    QList<teste::Chestionar> chestionare;
    QList<teste::Trimitere> trimiteri;
};

// Both lists, asked for at once; the first failure is the load's failure,
// and both requests are awaited whatever happens.
QCoro::Task<Biblioteca> loadBiblioteca(std::shared_ptr<teste::ChestionareApiService> service)
{
    QCoro::Task<QList<teste::Chestionar>> chestionare = service->getBiblioteca();
    QCoro::Task<QList<teste::Trimitere>> trimiteri = service->getTrimiteri();
    Biblioteca result;
    FirstFailure failures;
    co_await failures.take(std::move(chestionare), result.chestionare);
    co_await failures.take(std::move(trimiteri), result.trimiteri);
    failures.rethrowIfFailed();
    co_return result;
}


void clear(QHBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
}

QScrollArea *chipRow(QHBoxLayout *&layout, const QString &name)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(42);
    auto *inner = new QWidget;
    layout = new QHBoxLayout(inner);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->setSpacing(6);
    scroll->setWidget(inner);
    return scroll;
}

} // namespace

TesteBibliotecaScreen::TesteBibliotecaScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_state(new LoadStateView(this))
{
    setObjectName(QStringLiteral("testeBibliotecaScreen"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(4);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(12, 0, 12, 0);
    m_cautare = new QLineEdit;
    m_cautare->setObjectName(QStringLiteral("cautareEdit"));
    m_cautare->setPlaceholderText(QStringLiteral("Cauta dupa titlu, disciplina, capitol..."));
    m_cautare->setAccessibleName(QStringLiteral("Cauta"));
    m_cautare->setClearButtonEnabled(true);
    addSearchIcon(m_cautare);
    // The field's own clear button is named for assistive technology.
    for (QToolButton *b : m_cautare->findChildren<QToolButton *>())
        b->setAccessibleName(QStringLiteral("Sterge cautarea"));
    connect(m_cautare, &QLineEdit::textChanged, this, &TesteBibliotecaScreen::applyFilters);
    top->addWidget(m_cautare, 1);
    m_filtre = new QToolButton;
    m_filtre->setObjectName(QStringLiteral("filtreButton"));
    m_filtre->setToolTip(QStringLiteral("Filtre"));
    m_filtre->setAccessibleName(QStringLiteral("Filtre"));
    m_filtre->setIcon(glyphIcon(glyphs::kFilter, AppTheme::primary, 20));
    // Its sign drawn on the page, as the refresh's: a button face of its
    // own would leave the blue sign hard to read.
    setVariant(m_filtre, variant::kIcon);
    // Opens and folds the filter rows, and is read open or shut.
    setAccessibleFold(m_filtre);
    connect(m_filtre, &QToolButton::toggled, this, [this](bool open) {
        m_arataFiltre = open;
        m_panel->setVisible(m_arataFiltre);
        m_filtre->setIcon(glyphIcon(m_arataFiltre ? glyphs::kCross : glyphs::kFilter, AppTheme::primary, 20));
    });
    top->addWidget(m_filtre);
    auto *refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("reincarcaButton"));
    refresh->setToolTip(QStringLiteral("Reincarca"));
    refresh->setAccessibleName(QStringLiteral("Reincarca"));
    refresh->setIcon(glyphIcon(glyphs::kRefresh, AppTheme::primary, 20));
    setVariant(refresh, variant::kIcon);
    connect(refresh, &QToolButton::clicked, this, &TesteBibliotecaScreen::reload);
    top->addWidget(refresh);
    column->addLayout(top);

    m_panel = new QWidget;
    m_panel->setObjectName(QStringLiteral("filtrePanel"));
    auto *panel = new QVBoxLayout(m_panel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    m_disciplineRow = chipRow(m_disciplineChips, QStringLiteral("disciplineChips"));
    QHBoxLayout *unused = nullptr;
    m_stareRow = chipRow(unused, QStringLiteral("stareChips"));
    m_stareChips = unused;
    m_disciplinaGroup = new QButtonGroup(this);
    m_disciplinaGroup->setExclusive(false);
    m_stareGroup = new QButtonGroup(this);
    m_stareGroup->setExclusive(false);
    panel->addWidget(m_disciplineRow);
    panel->addWidget(m_stareRow);
    m_panel->setVisible(false);
    column->addWidget(m_panel);

    m_count = plainLabel(QString(), nullptr, {}, QStringLiteral("countLabel"));
    m_count->setContentsMargins(14, 0, 14, 0);
    setTextStyle(m_count, AppTheme::fontBody, QFont::Normal, AppTheme::textSecondary);
    column->addWidget(m_count);

    m_listPages = new QStackedWidget;
    m_model = new BibliotecaListModel(this);
    m_list = new CardListView(QStringLiteral("bibliotecaList"));
    m_list->setCards(m_model, new BibliotecaCardDelegate(m_list), false);
    m_list->setAccessibleName(QStringLiteral("Chestionare"));
    connect(m_list, &CardListView::opened, this,
            [this](const QModelIndex &index) { openEditor(m_model->item(index.row()).chestionar.id); });
    connect(m_list, &CardListView::actionTriggered, this,
            [this](const QModelIndex &index, const QString &, const QPoint &pos) { showMenu(index.row(), pos); });
    QLabel *empty = mutedText(QStringLiteral("Niciun chestionar gasit."), QStringLiteral("emptyLabel"));
    m_listPages->addWidget(m_list);
    m_listPages->addWidget(empty);
    column->addWidget(m_listPages, 1);

    m_state->setContent(content);
    // A failed load: "Eroare: " and the text, with "Reincearca".
    m_work->setFailureForm(PageWork::FailureForm{false, QStringLiteral("Eroare: "), QStringLiteral("Reincearca")});
    connect(m_state, &LoadStateView::retryRequested, this, &TesteBibliotecaScreen::reload);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_state);
    m_work->loadWhenFirstShown([this] { reload(); });
}

TesteBibliotecaScreen::~TesteBibliotecaScreen() = default;

void TesteBibliotecaScreen::reload()
{
    m_work->load<Biblioteca>(
        m_state, loadBiblioteca(m_work->service<teste::ChestionareApiService>()),
        [this](Biblioteca b) {
            m_toate = std::move(b.chestionare);
            m_cautate.clear();
            m_cautate.reserve(m_toate.size());
            for (const teste::Chestionar &c : std::as_const(m_toate))
                m_cautate << SearchTexts({c.titlu, c.disciplina, c.capitol, c.descriere.value_or(QString())});
            m_trimiteri = std::move(b.trimiteri);
            applyFilters();
            return true;
        });
}

QStringList TesteBibliotecaScreen::disciplineUnice() const
{
    QStringList list;
    for (const teste::Chestionar &c : m_toate)
        if (!c.disciplina.isEmpty() && !list.contains(c.disciplina))
            list << c.disciplina;
    std::sort(list.begin(), list.end());
    return list;
}

void TesteBibliotecaScreen::applyFilters()
{
    const QString q = SearchTexts::queryOf(m_cautare->text());
    m_filtrate.clear();
    QList<ChestionarRow> rows;
    for (qsizetype i = 0; i < m_toate.size(); ++i) {
        const teste::Chestionar &c = m_toate.at(i);
        const QString stareKey = stareChestionar(c, m_trimiteri);
        const bool text = m_cautate.at(i).matches(q);
        if (!text || (m_filtruDisciplina && *m_filtruDisciplina != c.disciplina)
            || (m_filtruStare && *m_filtruStare != stareKey))
            continue;
        m_filtrate << c;
        rows << ChestionarRow{c, stareKey};
    }
    m_model->setItems(rows);
    m_count->setText(QString::number(rows.size()) + QStringLiteral(" chestionar(e)"));
    m_listPages->setCurrentIndex(rows.isEmpty() ? 1 : 0);
    rebuildChips();
}

void TesteBibliotecaScreen::showChoice()
{
    // Chosen already: no second filtering (the groups still tell the
    // keyboard's Tab stops).
    for (QAbstractButton *chip : m_disciplinaGroup->buttons()) {
        const QSignalBlocker quiet(chip);
        const QVariant d = chip->property("disciplina");
        chip->setChecked(d.isNull() ? !m_filtruDisciplina : m_filtruDisciplina == d.toString());
    }
    for (QAbstractButton *chip : m_stareGroup->buttons()) {
        const QSignalBlocker quiet(chip);
        const QVariant key = chip->property("stare");
        chip->setChecked(key.isNull() ? !m_filtruStare : m_filtruStare == key.toString());
    }
}

void TesteBibliotecaScreen::rebuildChips()
{
    const QStringList discipline = disciplineUnice();
    m_disciplineRow->setVisible(!discipline.isEmpty());
    // Each row is one choice, kept so here rather than by an exclusive
    // group: the chosen chip pressed again shows every one ("Toate" or
    // "Toate starile" chosen). A group makes its row one Tab stop, entered
    // on the choice, and the arrows choose as they move. The rows stay as
    // they are while they show the same chips (and the keyboard on one).
    const bool sameSubjects = discipline == m_disciplineShow && !m_disciplinaGroup->buttons().isEmpty();
    const bool statesMade = !m_stareGroup->buttons().isEmpty();
    if (sameSubjects && statesMade) {
        showChoice();
        return;
    }
    if (!sameSubjects) {
        m_disciplineShow = discipline;
        for (QAbstractButton *old : m_disciplinaGroup->buttons())
            m_disciplinaGroup->removeButton(old);
        clear(m_disciplineChips);
        QPushButton *toate = filterChip(QStringLiteral("Toate"), QStringLiteral("disciplinaToate"), !m_filtruDisciplina);
        m_disciplinaGroup->addButton(toate);
        setAccessibleRadio(toate);
        onToggled(toate, this, [this] {
            m_filtruDisciplina.reset();
            applyFilters();
        });
        m_disciplineChips->addWidget(toate);
        for (const QString &d : discipline) {
            QPushButton *b = filterChip(d, QStringLiteral("disciplinaChip"), m_filtruDisciplina == d);
            b->setProperty("disciplina", d);
            m_disciplinaGroup->addButton(b);
            setAccessibleRadio(b);
            onToggled(b, this, [this, d] { toggleDisciplina(d); });
            m_disciplineChips->addWidget(b);
        }
        m_disciplineChips->addStretch();
    }

    if (!statesMade) {
        QPushButton *toateStarile =
            filterChip(QStringLiteral("Toate starile"), QStringLiteral("stareToate"), !m_filtruStare);
        m_stareGroup->addButton(toateStarile);
        setAccessibleRadio(toateStarile);
        onToggled(toateStarile, this, [this] {
            m_filtruStare.reset();
            applyFilters();
        });
        m_stareChips->addWidget(toateStarile);
        for (const StareInfo &s : stari()) {
            QPushButton *b = filterChip(s.chip, QStringLiteral("stare_") + s.key, m_filtruStare == s.key);
            b->setProperty("stare", s.key);
            m_stareGroup->addButton(b);
            setAccessibleRadio(b);
            onToggled(b, this, [this, key = s.key] { toggleStare(key); });
            m_stareChips->addWidget(b);
        }
        m_stareChips->addStretch();
    }
    showChoice();
    // The chips, made after the rest of the page, sit above the list: Tab
    // goes through the subjects, then the states, then the list.
    QWidget *previous = m_stareRow;
    for (const QHBoxLayout *row : {m_disciplineChips, m_stareChips})
        for (int i = 0; i < row->count(); ++i)
            if (QWidget *chip = row->itemAt(i)->widget()) {
                QWidget::setTabOrder(previous, chip);
                previous = chip;
            }
    QWidget::setTabOrder(previous, m_list);
}

void TesteBibliotecaScreen::toggleDisciplina(const QString &disciplina)
{
    if (m_filtruDisciplina == disciplina)
        m_filtruDisciplina.reset();
    else
        m_filtruDisciplina = disciplina;
    applyFilters();
}

void TesteBibliotecaScreen::toggleStare(const QString &stareKey)
{
    if (m_filtruStare == stareKey)
        m_filtruStare.reset();
    else
        m_filtruStare = stareKey;
    applyFilters();
}

void TesteBibliotecaScreen::showMenu(int row, const QPoint &globalPos)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const teste::Chestionar c = m_model->item(row).chestionar;
    auto *menu = new ActionMenu(rowMenuName(m_model->index(row, 0)), this);
    menu->setObjectName(QStringLiteral("chestionarMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *sterge = menu->addDangerAction(QStringLiteral("Sterge"));
    sterge->setObjectName(QStringLiteral("deleteAction"));
    connect(sterge, &QAction::triggered, this, [this, c] { confirmDelete(c); });
    menu->popup(globalPos);
}

void TesteBibliotecaScreen::confirmDelete(const teste::Chestionar &chestionar)
{
    FormDialog::Options options;
    options.objectName = QStringLiteral("deleteChestionarDialog");
    options.title = QStringLiteral("Sterge chestionarul?");
    options.confirmText = QStringLiteral("Sterge");
    options.cancelText = QStringLiteral("Anuleaza");
    options.destructive = true;
    auto *dialog = new ConfirmDialog(
        options, QStringLiteral("Sigur doriti sa stergeti \"%1\"?").arg(chestionar.titlu), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const int id = chestionar.id;
    connect(dialog, &QDialog::accepted, this, [this, id] {
        // No text once deleted (the list shows it gone); a failure in the
        // page's plain message bar.
        m_work->write(m_work->writer<teste::ChestionareApiService>()->deleteChestionar(id),
                      PageWork::WriteTexts{.success = {}, .failureColor = SnackBar::neutral}, [this] { reload(); });
    });
    dialog->open();
}

void TesteBibliotecaScreen::openEditor(int chestionarId)
{
    auto *editor = new ChestionarDetaliuScreen(m_context, chestionarId);
    connect(editor, &QObject::destroyed, this, &TesteBibliotecaScreen::reload);
    m_context.push(editor);
}

} // namespace zentrix::teste
