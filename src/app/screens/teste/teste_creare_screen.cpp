#include "screens/teste/teste_creare_screen.h"

#include "core/app_context.h"
#include "screens/teste/intrebare_ai_cards.h"
#include "services/teste/chestionare_api_service.h"
#include "services/teste/satisfactie_api_service.h"
#include "services/teste/teste_error.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/forms/busy_button.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/accessibility/plain_widget_accessible.h"
#include "widgets/behaviour/button_arrows.h"
#include "widgets/theme/plain_label.h"
#include "widgets/pages/scroll_column.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace zentrix::teste {

namespace {

const QString kEroareDiscipline = QStringLiteral("Eroare la incarcarea disciplinelor: ");
const QString kEroareCapitole = QStringLiteral("Eroare la incarcarea capitolelor: ");
const QString kEroareGenerare = QStringLiteral("Eroare generare AI: ");
const QString kEroareSalvare = QStringLiteral("Eroare la salvare: ");
const QString kFaraTema = QStringLiteral("Introdu o tema pentru generare");
const QString kFaraDisciplina = QStringLiteral("Selecteaza o disciplina");
const QString kFaraTitlu = QStringLiteral("Introdu un titlu");

QFrame *cardFrame(const QString &name)
{
    auto *frame = new QFrame;
    frame->setObjectName(name);
    frame->setProperty("card", true);
    return frame;
}

// A chip or segment that stays pressed while chosen.
QPushButton *choice(const QString &text, const QString &name)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setProperty("segment", true);
    b->setMinimumWidth(0);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// The chip look: filled with colour when chosen, outlined otherwise.
void styleChip(QPushButton *chip, const QColor &colour)
{
    ChipColors colors;
    colors.fill = colour;
    colors.ink = AppTheme::onPrimary;
    colors.idleInk = colour;
    colors.idleBorder = colour;
    colors.radius = 16;
    colors.fontSize = AppTheme::fontBody;
    setChipLook(chip, colors);
}

// A choice of the AI panel: white, filled when chosen.
void styleOnPanel(QPushButton *b, bool round)
{
    ButtonLook look;
    look.fill = AppTheme::onPrimaryVeil;
    look.ink = AppTheme::onPrimary;
    look.border = AppTheme::onPrimary;
    look.radius = round ? 18 : 8;
    look.checkedFill = AppTheme::onPrimary;
    look.checkedInk = AppTheme::purple;
    look.minHeight = 20;
    look.minWidth = round ? 20 : 40;
    look.padding = QStringLiteral("8px 8px");
    setButtonLook(b, look);
}

QLabel *creareCaption(const QString &text, const QColor &colour = AppTheme::textLabel)
{
    QLabel *label = plainLabel(text);
    setTextStyle(label, AppTheme::fontCaption, QFont::DemiBold, colour);
    return label;
}

} // namespace

TesteCreareScreen::TesteCreareScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("testeCreareScreen"));
    auto *loading = new QWidget;
    auto *loadingLayout = new QVBoxLayout(loading);
    auto *spinner = new QProgressBar;
    spinner->setObjectName(QStringLiteral("disciplineLoading"));
    spinner->setRange(0, 0);
    spinner->setMaximumWidth(160);
    spinner->setTextVisible(false);
    loadingLayout->addStretch();
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    loadingLayout->addStretch();
    m_pages->addWidget(loading);
    m_pages->addWidget(buildForm());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    render();
    loadDiscipline();
}

TesteCreareScreen::~TesteCreareScreen() = default;

QString TesteCreareScreen::nivel() const
{
    return m_nivel->currentText();
}

const QList<teste::IntrebareAI> &TesteCreareScreen::intrebari() const
{
    return m_model->items();
}

// --- layout ---------------------------------------------------------------------

QWidget *TesteCreareScreen::buildForm()
{
    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = makeScrollColumn(QStringLiteral("creareScroll"), column, QMargins(16, 16, 16, 16), 12);

    column->addWidget(buildTypeCard());
    column->addWidget(buildModeCard());

    m_disciplinaCombo = new QComboBox;
    m_disciplinaCombo->setObjectName(QStringLiteral("disciplinaCombo"));
    m_disciplinaCombo->setPlaceholderText(QStringLiteral("Alege disciplina"));
    m_disciplinaCombo->setAccessibleName(QStringLiteral("Disciplina *"));
    column->addWidget(creareCaption(QStringLiteral("Disciplina *")));
    column->addWidget(m_disciplinaCombo);
    connect(m_disciplinaCombo, &QComboBox::activated, this, &TesteCreareScreen::onDisciplinaChanged);

    auto *capitolRow = new QHBoxLayout;
    m_capitolCombo = new QComboBox;
    m_capitolCombo->setObjectName(QStringLiteral("capitolCombo"));
    m_capitolCombo->setPlaceholderText(QStringLiteral("Fără capitol"));
    m_capitolCombo->setAccessibleName(QStringLiteral("Capitol"));
    m_capitoleBusy = new QProgressBar;
    m_capitoleBusy->setObjectName(QStringLiteral("capitoleLoading"));
    m_capitoleBusy->setRange(0, 0);
    m_capitoleBusy->setTextVisible(false);
    m_capitoleBusy->setFixedWidth(60);
    capitolRow->addWidget(m_capitolCombo, 1);
    capitolRow->addWidget(m_capitoleBusy);
    column->addWidget(creareCaption(QStringLiteral("Capitol")));
    column->addLayout(capitolRow);
    connect(m_capitolCombo, &QComboBox::activated, this, &TesteCreareScreen::onCapitolChanged);

    m_titlu = new QLineEdit;
    m_titlu->setObjectName(QStringLiteral("titluEdit"));
    m_titlu->setAccessibleName(QStringLiteral("Titlu chestionar *"));
    column->addWidget(creareCaption(QStringLiteral("Titlu chestionar *")));
    column->addWidget(m_titlu);
    connect(m_titlu, &QLineEdit::textChanged, this, &TesteCreareScreen::render);

    m_manualInfo = plainLabel(QStringLiteral("Completeaza titlul si salveaza chestionarul. Vei putea adauga intrebari "
                                             "ulterior din ecranul de editare."));
    m_manualInfo->setObjectName(QStringLiteral("manualInfo"));
    m_manualInfo->setWordWrap(true);
    setSurface(m_manualInfo, {AppTheme::primaryContainer, {}, 8, 10, false, AppTheme::onPrimaryContainer});
    column->addWidget(m_manualInfo);
    column->addWidget(buildAiPanel());
    column->addWidget(buildPreview());

    m_salveaza = new QPushButton(QStringLiteral("Salveaza chestionarul"));
    m_salveaza->setObjectName(QStringLiteral("salveazaButton"));
    setButtonLook(m_salveaza, workingButtonLook(AppTheme::success));
    connect(m_salveaza, &QPushButton::clicked, this, &TesteCreareScreen::salveaza);
    column->addWidget(m_salveaza);
    column->addStretch();
    return scroll;
}

QWidget *TesteCreareScreen::buildTypeCard()
{
    m_typeCard = cardFrame(QStringLiteral("tipCard"));
    auto *row = new QHBoxLayout(m_typeCard);
    row->setContentsMargins(12, 10, 12, 10);
    auto *icon = new QLabel;
    icon->setPixmap(glyphIcon(glyphs::kQuiz, AppTheme::primary, 22).pixmap(22, 22));
    row->addWidget(icon);
    row->addWidget(creareCaption(QStringLiteral("Tip chestionar"), AppTheme::textPrimary));
    row->addStretch();
    m_evaluare = choice(QStringLiteral("Evaluare"), QStringLiteral("tipEvaluare"));
    m_evaluare->setIcon(glyphIcon(glyphs::kCheck, AppTheme::primary, AppTheme::onPrimary, 16));
    m_satisfactie = choice(QStringLiteral("Satisfacție"), QStringLiteral("tipSatisfactie"));
    m_satisfactie->setIcon(glyphIcon(glyphs::kStar, AppTheme::teal, AppTheme::onPrimary, 16));
    styleChip(m_evaluare, AppTheme::primary);
    styleChip(m_satisfactie, AppTheme::teal);
    row->addWidget(m_evaluare);
    row->addWidget(m_satisfactie);
    // One kind holds at a time, kept so by render() rather than by an
    // exclusive group (which refuses a tap on the chosen kind): every tap on
    // a kind (mouse, keyboard or its accessible toggle), the kind already
    // chosen included, sets that kind and empties the generated questions.
    // The group only lets the arrow keys go from one kind to the other; the
    // choice waits for Space.
    auto *group = new QButtonGroup(m_typeCard);
    group->setExclusive(false);
    ButtonArrows::setChoiceWaitsForSpace(group);
    for (const auto &[chip, kind] : {std::pair(m_evaluare, teste::kTestCunostinte),
                                     std::pair(m_satisfactie, teste::kSatisfactie)}) {
        group->addButton(chip);
        setAccessibleRadio(chip);
        onToggled(chip, this, [this, kind = kind](bool) { setTipChestionar(kind); });
    }
    return m_typeCard;
}

QWidget *TesteCreareScreen::buildModeCard()
{
    QFrame *card = cardFrame(QStringLiteral("modCard"));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(8, 8, 8, 8);
    m_manual = choice(QStringLiteral("Manual"), QStringLiteral("modManual"));
    m_ai = choice(QStringLiteral("Genereaza cu AI"), QStringLiteral("modAi"));
    auto *group = new QButtonGroup(card);
    group->addButton(m_manual);
    group->addButton(m_ai);
    row->addWidget(m_manual, 1);
    row->addWidget(m_ai, 1);
    onChosen(m_manual, this, [this] {
        if (m_modAi)
            setModAi(false);
    });
    onChosen(m_ai, this, [this] {
        if (!m_modAi)
            setModAi(true);
    });
    return card;
}

QWidget *TesteCreareScreen::buildAiPanel()
{
    m_aiPanel = new QFrame;
    m_aiPanel->setObjectName(QStringLiteral("aiPanel"));
    setVariant(m_aiPanel, variant::kAiPanel);
    auto *panel = new QVBoxLayout(m_aiPanel);
    panel->setContentsMargins(16, 14, 16, 14);
    panel->setSpacing(8);

    auto *header = new QHBoxLayout;
    auto *icon = new QLabel;
    icon->setPixmap(glyphIcon(glyphs::kSparkle, AppTheme::onPrimary, 22).pixmap(22, 22));
    header->addWidget(icon);
    QLabel *title = plainLabel(QStringLiteral("Generator AI"));
    setTextStyle(title, AppTheme::fontHeading, QFont::Bold, AppTheme::onPrimary);
    header->addWidget(title);
    header->addStretch();
    panel->addLayout(header);

    m_tema = new QLineEdit;
    m_tema->setObjectName(QStringLiteral("temaEdit"));
    m_tema->setPlaceholderText(QStringLiteral("Ex: Ecuatii de gradul II"));
    m_tema->setAccessibleName(QStringLiteral("Tema *"));
    panel->addWidget(creareCaption(QStringLiteral("Tema *"), AppTheme::onPrimary));
    panel->addWidget(m_tema);

    m_nivel = new QComboBox;
    m_nivel->setObjectName(QStringLiteral("nivelCombo"));
    m_nivel->setAccessibleName(QStringLiteral("Nivel"));
    m_nivel->addItems(kNiveluri);
    m_nivel->setCurrentIndex(1);
    panel->addWidget(creareCaption(QStringLiteral("Nivel"), AppTheme::onPrimary));
    panel->addWidget(m_nivel);

    panel->addWidget(creareCaption(QStringLiteral("Numar intrebari"), AppTheme::onPrimary));
    auto *counts = new QHBoxLayout;
    auto *countGroup = new QButtonGroup(m_aiPanel);
    for (int n : {5, 10, 15, 20}) {
        QPushButton *b = choice(QString::number(n), QStringLiteral("nr%1").arg(n));
        b->setAccessibleName(QStringLiteral("%1 intrebari").arg(n));
        styleOnPanel(b, true);
        countGroup->addButton(b);
        counts->addWidget(b);
        m_countButtons << b;
        onChosen(b, this, [this, n] {
            if (m_nrIntrebari == n)
                return;
            m_nrIntrebari = n;
            render();
        });
    }
    counts->addStretch();
    panel->addLayout(counts);

    m_typeRow = new QWidget;
    auto *typeLayout = new QVBoxLayout(m_typeRow);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    typeLayout->addWidget(creareCaption(QStringLiteral("Tip intrebare"), AppTheme::onPrimary));
    auto *types = new QHBoxLayout;
    auto *typeGroup = new QButtonGroup(m_typeRow);
    const QList<QPair<QString, QString>> typeChoices = {{QStringLiteral("Mix"), teste::tip::kMix},
                                                        {QStringLiteral("Unic"), teste::tip::kRadio},
                                                        {QStringLiteral("Multi"), teste::tip::kCheckbox}};
    for (const auto &[label, value] : typeChoices) {
        QPushButton *b = choice(label, QStringLiteral("tipIntrebare_") + value);
        styleOnPanel(b, false);
        b->setProperty("tipValue", value);
        typeGroup->addButton(b);
        types->addWidget(b);
        m_typeButtons << b;
        onChosen(b, this, [this, v = value] {
            if (m_tipIntrebare == v)
                return;
            m_tipIntrebare = v;
            render();
        });
    }
    types->addStretch();
    typeLayout->addLayout(types);
    panel->addWidget(m_typeRow);

    m_genereaza = new QPushButton(QStringLiteral("Genereaza intrebari"));
    m_genereaza->setObjectName(QStringLiteral("genereazaButton"));
    m_genereaza->setIcon(glyphIcon(glyphs::kSparkle, AppTheme::purple, 18));
    ButtonLook generateLook;
    generateLook.fill = AppTheme::onPrimary;
    generateLook.ink = AppTheme::purple;
    generateLook.disabledFill = AppTheme::onPrimaryFaded;
    generateLook.disabledInk = AppTheme::purple;
    setButtonLook(m_genereaza, generateLook);
    connect(m_genereaza, &QPushButton::clicked, this, &TesteCreareScreen::genereaza);
    panel->addWidget(m_genereaza);

    QLabel *notice = plainLabel(QStringLiteral("Generarea poate dura până la 1-2 minute, mai ales pentru chestionarele "
                                               "cu diagrame sau formule. Vă rugăm să nu închideți ecranul — veți pierde "
                                               "generarea în curs."));
    notice->setObjectName(QStringLiteral("aiNotice"));
    notice->setWordWrap(true);
    setSurface(notice, {AppTheme::onPrimaryVeil, {}, 8, 8});
    panel->addWidget(notice);
    return m_aiPanel;
}

QWidget *TesteCreareScreen::buildPreview()
{
    m_preview = new QWidget;
    m_preview->setObjectName(QStringLiteral("preview"));
    auto *layout = new QVBoxLayout(m_preview);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *header = new QHBoxLayout;
    m_previewCount = plainLabel(QString(), nullptr, {}, QStringLiteral("previewCount"));
    setTextStyle(m_previewCount, AppTheme::fontHeading, QFont::Bold, AppTheme::textPrimary);
    m_regenereaza = new QPushButton(QStringLiteral("Regenereaza"));
    m_regenereaza->setObjectName(QStringLiteral("regenereazaButton"));
    m_regenereaza->setProperty("textButton", true);
    connect(m_regenereaza, &QPushButton::clicked, this, &TesteCreareScreen::genereaza);
    header->addWidget(m_previewCount);
    header->addStretch();
    header->addWidget(m_regenereaza);
    layout->addLayout(header);

    m_model = new IntrebareAiListModel(this);
    m_list = new CardListView(QStringLiteral("intrebariList"));
    m_list->setCards(m_model, new IntrebareAiCardDelegate(m_list), false);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setAccessibleName(QStringLiteral("Intrebari generate"));
    connect(m_list, &CardListView::actionTriggered, this,
            [this](const QModelIndex &index, const QString &action) {
                if (action == IntrebareAiListModel::kSterge)
                    removeIntrebare(index.row());
            });
    layout->addWidget(m_list);
    return m_preview;
}

// --- state ------------------------------------------------------------------------

void TesteCreareScreen::render()
{
    const bool satisfactie = m_tipChestionar == teste::kSatisfactie;
    {
        // The kind shown, not a tap on it.
        const QSignalBlocker evaluare(m_evaluare);
        const QSignalBlocker satisfactieChip(m_satisfactie);
        m_evaluare->setChecked(!satisfactie);
        m_satisfactie->setChecked(satisfactie);
    }
    // No change of kind while a generation runs: its questions belong to
    // the kind and back end they were asked of.
    m_evaluare->setEnabled(!m_generating);
    m_satisfactie->setEnabled(!m_generating);
    setSurface(m_typeCard, {satisfactie ? AppTheme::tealSurface : AppTheme::surface, {}, 8});
    m_manual->setChecked(!m_modAi);
    m_ai->setChecked(m_modAi);
    m_manualInfo->setVisible(!m_modAi);
    m_aiPanel->setVisible(m_modAi);
    m_capitoleBusy->setVisible(m_loadingCapitole);
    for (QPushButton *b : m_countButtons)
        b->setChecked(b->text().toInt() == m_nrIntrebari);
    for (QPushButton *b : m_typeButtons)
        b->setChecked(b->property("tipValue").toString() == m_tipIntrebare);
    m_typeRow->setVisible(!satisfactie);
    setButtonBusy(m_genereaza, m_generating);
    m_genereaza->setText(m_generating ? QStringLiteral("Se genereaza...") : QStringLiteral("Genereaza intrebari"));
    m_regenereaza->setEnabled(!m_generating);
    const int n = int(m_model->items().size());
    m_preview->setVisible(n > 0);
    m_previewCount->setText(QString::number(n) + QStringLiteral(" intrebari generate"));
    m_salveaza->setText(m_saving ? QStringLiteral("Se salveaza...") : QStringLiteral("Salveaza chestionarul"));
    // While it saves: the small indicator before its words.
    setButtonBusy(m_salveaza, m_saving, AppTheme::onPrimary);
    m_salveaza->setEnabled(m_disciplina && !m_titlu->text().trimmed().isEmpty() && !m_saving && (!m_modAi || n > 0));
    fitList();
}

void TesteCreareScreen::fitList()
{
    int height = 8;
    for (int row = 0; row < m_model->rowCount(); ++row)
        height += m_list->sizeHintForRow(row);
    m_list->setFixedHeight(height);
}

void TesteCreareScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitList();
}

void TesteCreareScreen::showError(const QString &text)
{
    SnackBar::show(this, text, AppTheme::errorStrong);
}

void TesteCreareScreen::loadDiscipline()
{
    m_pages->setCurrentIndex(0);
    m_work->run<QList<teste::ElementDenumit>>(
        m_work->service<teste::ChestionareApiService>()->getDiscipline(),
        [this](QList<teste::ElementDenumit> list) {
            m_discipline.clear();
            m_disciplinaCombo->clear();
            for (const teste::ElementDenumit &d : list) {
                // A subject without a readable id cannot be chosen.
                if (!d.id)
                    continue;
                m_disciplinaCombo->addItem(d.denumire, *d.id);
                m_discipline << d;
            }
            m_disciplinaCombo->setCurrentIndex(-1);
            m_pages->setCurrentIndex(1);
            render();
        },
        [this](const QString &text) {
            m_pages->setCurrentIndex(1);
            render();
            m_work->showFailure(kEroareDiscipline, {}, 0, AppTheme::errorStrong)(text);
        });
}

void TesteCreareScreen::onDisciplinaChanged(int comboIndex)
{
    const int id = m_disciplinaCombo->itemData(comboIndex).toInt();
    m_disciplina = teste::ElementDenumit();
    for (const teste::ElementDenumit &d : m_discipline)
        if (d.id == id)
            m_disciplina = d;
    m_capitol.reset();
    m_capitole.clear();
    m_capitolCombo->clear();
    m_loadingCapitole = true;
    render();
    const int request = ++m_capitoleRequest;
    m_work->run<QList<teste::ElementDenumit>>(
        m_work->service<teste::ChestionareApiService>()->getCapitole(id),
        [this, request](QList<teste::ElementDenumit> list) {
            if (request != m_capitoleRequest)
                return;
            m_loadingCapitole = false;
            for (const teste::ElementDenumit &c : list) {
                if (!c.id)
                    continue;
                m_capitolCombo->addItem(c.denumire, *c.id);
                m_capitole << c;
            }
            m_capitolCombo->setCurrentIndex(-1);
            render();
        },
        [this, request](const QString &text) {
            if (request != m_capitoleRequest)
                return;
            m_loadingCapitole = false;
            render();
            m_work->showFailure(kEroareCapitole, {}, 0, AppTheme::errorStrong)(text);
        });
}

void TesteCreareScreen::onCapitolChanged(int comboIndex)
{
    const int id = m_capitolCombo->itemData(comboIndex).toInt();
    for (const teste::ElementDenumit &c : m_capitole)
        if (c.id == id)
            m_capitol = c;
}

void TesteCreareScreen::setTipChestionar(const QString &tip)
{
    m_tipChestionar = tip;
    setIntrebari({});
}

void TesteCreareScreen::setModAi(bool on)
{
    m_modAi = on;
    render();
}

void TesteCreareScreen::setIntrebari(QList<teste::IntrebareAI> list)
{
    m_model->setItems(std::move(list));
    render();
}

void TesteCreareScreen::removeIntrebare(int row)
{
    QList<teste::IntrebareAI> list = m_model->items();
    if (row < 0 || row >= list.size())
        return;
    list.removeAt(row);
    setIntrebari(std::move(list));
}

void TesteCreareScreen::genereaza()
{
    const QString tema = m_tema->text().trimmed();
    if (tema.isEmpty()) {
        showError(kFaraTema);
        return;
    }
    if (!m_disciplina) {
        showError(kFaraDisciplina);
        return;
    }
    m_generating = true;
    render();
    const QString disciplina = m_disciplina->denumire;
    // The satisfaction client's failures read without "Exception: ".
    QCoro::Task<QList<teste::IntrebareAI>> task = m_tipChestionar == teste::kSatisfactie
        ? teste::failingWithoutExceptionPrefix(
              m_work->service<teste::SatisfactieApiService>()->genereaza(tema, nivel(), disciplina, m_nrIntrebari))
        : m_work->service<teste::ChestionareApiService>()->genereaza(tema, nivel(), m_nrIntrebari, disciplina,
                                                                      m_tipIntrebare);
    m_work->run<QList<teste::IntrebareAI>>(
        std::move(task),
        [this](QList<teste::IntrebareAI> list) {
            m_generating = false;
            setIntrebari(std::move(list));
        },
        [this](const QString &text) {
            m_generating = false;
            render();
            m_work->showFailure(kEroareGenerare, {}, 0, AppTheme::errorStrong)(text);
        });
}

void TesteCreareScreen::salveaza()
{
    const QString titlu = m_titlu->text().trimmed();
    if (!m_disciplina) {
        showError(kFaraDisciplina);
        return;
    }
    if (titlu.isEmpty()) {
        showError(kFaraTitlu);
        return;
    }
    m_saving = true;
    render();
    const QList<teste::IntrebareAI> intrebari = m_modAi ? m_model->items() : QList<teste::IntrebareAI>();
    const QString disciplina = m_disciplina->denumire;
    const QString capitol = m_capitol ? m_capitol->denumire : QString();
    QCoro::Task<int> task = m_tipChestionar == teste::kSatisfactie
        ? teste::failingWithoutExceptionPrefix(
              m_work->writer<teste::SatisfactieApiService>()->salveaza(disciplina, capitol, titlu, intrebari))
        : m_work->writer<teste::ChestionareApiService>()->salveaza(disciplina, capitol, titlu, intrebari);
    const bool cuIntrebari = m_modAi && !intrebari.isEmpty();
    m_work->writeSaying<int>(
        std::move(task),
        [cuIntrebari](const int &id) {
            return cuIntrebari ? QStringLiteral("Chestionar salvat (ID: %1)").arg(id)
                               : QStringLiteral("Chestionar creat (ID: %1). Adaugă întrebări manual.").arg(id);
        },
        PageWork::WriteTexts{QString(), kEroareSalvare, 0, 0, {}, AppTheme::errorStrong},
        [this](int id) { Q_EMIT saved(id); },
        [this](const QString &) {
            m_saving = false;
            render();
        });
}

} // namespace zentrix::teste
