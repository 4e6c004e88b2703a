#include "screens/cadre/statistici_clasa_screen.h"

#include "core/app_context.h"
#include "screens/cadre/statistici_cards.h"
#include "services/cadre/cadre_api_service.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace zentrix::cadre {

namespace {

// The filter icon, with a small dot while a filter is set.
QIcon filterIcon(bool active)
{
    QPixmap pixmap = glyphIcon(glyphs::kFilter, AppTheme::onPrimary, 24).pixmap(24, 24);
    if (active) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::badgeDot);
        painter.drawEllipse(QRectF(16, 1, 7, 7));
    }
    return QIcon(pixmap);
}

// The statistics of one subject. Any failure of the request (a refusal or a
// reply that cannot be read included) reads as the fixed load error; a
// reply without the pupils' list is an empty list.
QCoro::Task<StatisticiClasa> loadStatisticiClasa(std::shared_ptr<CadreApiService> service, ClassRoom room,
                                                 int idDisciplina)
{
    StatisticiClasa data;
    try {
        data = co_await service->getStatisticiClasa(room.anullOrZero(), room.idUnitScOrZero(), room.judetOrZero(),
                                                    room.numarClasaOrZero(), idDisciplina);
    } catch (...) {
        throw std::runtime_error(StatisticiClasaScreen::kLoadError.toStdString());
    }
    if (!data.elevi)
        data.elevi.emplace();
    co_return data;
}

// One part of the comparison choice on the average.
struct ComparisonChoice {
    QString glyph;
    QString value;
    QString name;
};

QList<ComparisonChoice> comparisonChoices()
{
    return {{QStringLiteral("\u2264"), StatisticiFiltre::kLessOrEqual, QStringLiteral("cmpLe")},
            {QStringLiteral("="), StatisticiFiltre::kEqual, QStringLiteral("cmpEq")},
            {QStringLiteral("\u2265"), StatisticiFiltre::kGreaterOrEqual, QStringLiteral("cmpGe")}};
}

} // namespace

StatisticiClasaScreen::StatisticiClasaScreen(AppContext &context, ClassRoom classRoom, QList<Subject> subjects,
                                             QWidget *parent)
    : QWidget(parent), m_context(context), m_classRoom(std::move(classRoom)), m_subjects(std::move(subjects)),
      m_work(new PageWork(context, this)), m_bar(new PageBar(this)), m_pages(new QStackedWidget(this)),
      m_subjectPage(nullptr), m_statsView(new LoadStateView), m_rowsModel(new StatisticaListModel(this))
{
    setObjectName(QStringLiteral("statisticiClasaScreen"));
    m_bar->setBackPops(m_context);
    m_filterButton = m_bar->addAction(glyphs::kFilter, QStringLiteral("Filtre"), QStringLiteral("filterButton"));
    m_subjectsButton =
        m_bar->addAction(glyphs::kUndo, QStringLiteral("Înapoi la discipline"), QStringLiteral("subjectsButton"));
    connect(m_filterButton, &QToolButton::clicked, this, &StatisticiClasaScreen::showFiltreDialog);
    connect(m_subjectsButton, &QToolButton::clicked, this, &StatisticiClasaScreen::backToSubjects);

    m_statsView->setErrorIcon(AppTheme::error, 48);
    connect(m_statsView, &LoadStateView::retryRequested, this, [this] {
        if (m_subject)
            loadStatistici(*m_subject);
    });
    m_statsView->setContent(buildStatistici());
    m_subjectPage = buildSubjectList();
    m_pages->addWidget(m_subjectPage);
    m_pages->addWidget(m_statsView);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_pages, 1);
    // Styled now rather than when the first answer arrives.
    ensurePolished();
    render();
}

StatisticiClasaScreen::~StatisticiClasaScreen() = default;

QList<StatisticaElev> StatisticiClasaScreen::visibleRows() const
{
    return m_rowsModel->items();
}

void StatisticiClasaScreen::loadStatistici(const Subject &subject)
{
    m_subject = subject;
    render();
    const int id = subject.idDisciplina;
    m_work->load<StatisticiClasa>(
        m_statsView, loadStatisticiClasa(m_work->service<CadreApiService>(), m_classRoom, id),
        [this, id](StatisticiClasa data) {
            // The teacher went back to the subjects meanwhile.
            if (!m_subject || m_subject->idDisciplina != id)
                return true;
            m_subjectName = data.disciplina;
            m_rows = std::move(data.elevi);
            render();
            return true;
        });
}

void StatisticiClasaScreen::applyFiltre(const StatisticiFiltre &filtre)
{
    m_filtre = filtre;
    render();
}

void StatisticiClasaScreen::backToSubjects()
{
    m_subject.reset();
    m_rows.reset();
    m_filtre.nrNote.reset();
    m_filtre.media.reset();
    render();
}

void StatisticiClasaScreen::render()
{
    const bool chosen = m_subject.has_value();
    m_bar->setTitle(chosen ? QStringLiteral("Statistici — ") + m_subjectName
                           : QStringLiteral("Statistici ") + m_classRoom.numeClasa);
    m_filterButton->setVisible(chosen);
    m_subjectsButton->setVisible(chosen);
    // The icon is drawn again only when the filters turn on or off.
    if (m_filterIconActive != m_filtre.active()) {
        m_filterIconActive = m_filtre.active();
        m_filterButton->setIcon(filterIcon(*m_filterIconActive));
    }
    m_filterButton->setProperty("filtersActive", m_filtre.active());
    m_pages->setCurrentWidget(chosen ? static_cast<QWidget *>(m_statsView) : m_subjectPage);

    m_rowsModel->setItems(m_rows ? eleviFiltrati(*m_rows, m_filtre) : QList<StatisticaElev>());
    const int shown = m_rowsModel->rowCount();
    m_filterBand->setVisible(m_filtre.active());
    m_filterDescription->setText(descriereFiltre(m_filtre));
    m_filterCount->setText(QString::number(shown) + QStringLiteral(" / ")
                           + QString::number(m_rows ? m_rows->size() : 0) + QStringLiteral(" elevi"));
    m_rowsStack->setCurrentWidget(shown > 0 ? static_cast<QWidget *>(m_list) : m_noMatch);
}

QWidget *StatisticiClasaScreen::buildSubjectList()
{
    if (m_subjects.isEmpty())
        return mutedText(QStringLiteral("Nu aveți discipline în această clasă"), QStringLiteral("noSubjectsText"));
    auto *model = new SubjectListModel(this);
    model->setItems(m_subjects);
    auto *list = new CardListView(QStringLiteral("subjectList"));
    list->setAccessibleName(QStringLiteral("Discipline"));
    list->setCards(model, new SubjectCardDelegate(list), true);
    list->setEndMargins(16, 16);
    connect(list, &CardListView::opened, this,
            [this, model](const QModelIndex &index) { loadStatistici(model->item(index.row())); });
    return list;
}

QWidget *StatisticiClasaScreen::buildStatistici()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_filterBand = new QFrame(page);
    m_filterBand->setObjectName(QStringLiteral("filterBand"));
    m_filterBand->setAttribute(Qt::WA_StyledBackground);
    setSurface(m_filterBand, {AppTheme::primaryContainer});
    auto *row = new QHBoxLayout(m_filterBand);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(8);
    auto *icon = new QLabel(m_filterBand);
    icon->setPixmap(glyphIcon(glyphs::kFilter, AppTheme::onPrimaryContainer, 16).pixmap(16, 16));
    row->addWidget(icon);
    m_filterDescription = plainLabel(QString(), m_filterBand, {}, QStringLiteral("filterDescription"));
    setTextStyle(m_filterDescription, AppTheme::fontCaption);
    row->addWidget(m_filterDescription);
    row->addStretch();
    m_filterCount = plainLabel(QString(), m_filterBand, {}, QStringLiteral("filterCount"));
    setTextStyle(m_filterCount, AppTheme::fontCaption, QFont::Bold);
    row->addWidget(m_filterCount);
    column->addWidget(m_filterBand);

    m_rowsStack = new QStackedWidget(page);
    m_noMatch = mutedText(QStringLiteral("Niciun elev corespunde filtrelor"), QStringLiteral("noMatchText"));
    m_list = new CardListView(QStringLiteral("elevList"));
    m_list->setAccessibleName(QStringLiteral("Elevii clasei"));
    m_list->setCards(m_rowsModel, new StatisticaCardDelegate(m_list), false);
    m_rowsStack->addWidget(m_list);
    m_rowsStack->addWidget(m_noMatch);
    column->addWidget(m_rowsStack, 1);
    return page;
}

void StatisticiClasaScreen::showFiltreDialog()
{
    FormDialog::Options options;
    options.objectName = QStringLiteral("filtersDialog");
    options.title = QStringLiteral("Filtre");
    options.confirmText = QStringLiteral("Aplică");
    options.confirmName = QStringLiteral("applyButton");
    options.cancelText = QStringLiteral("Resetează");
    options.cancelName = QStringLiteral("resetButton");
    auto *dialog = new FormDialog(options, this);
    QVBoxLayout *layout = dialog->body();

    auto *nrNote = new QLineEdit(dialog);
    nrNote->setObjectName(QStringLiteral("nrNoteField"));
    nrNote->setPlaceholderText(QStringLiteral("ex: 2, 4, 6"));
    nrNote->setInputMethodHints(Qt::ImhDigitsOnly);
    if (m_filtre.nrNote)
        nrNote->setText(QString::number(*m_filtre.nrNote));
    dialog->addField(QStringLiteral("Număr note (exact)"), nrNote);
    layout->addSpacing(4);

    auto *media = new QLineEdit(dialog);
    media->setObjectName(QStringLiteral("mediaField"));
    media->setPlaceholderText(QStringLiteral("ex: 5"));
    media->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (m_filtre.media)
        media->setText(decimalText(*m_filtre.media));
    layout->addWidget(dialog->addFieldLabel(QStringLiteral("Media"), media));
    layout->addSpacing(4);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(media, 1);
    row->addSpacing(8);
    auto *group = new QButtonGroup(dialog);
    group->setExclusive(true);
    for (const ComparisonChoice &choice : comparisonChoices()) {
        auto *button = new QPushButton(choice.glyph, dialog);
        button->setObjectName(choice.name);
        button->setCheckable(true);
        button->setChecked(choice.value == m_filtre.comparatie);
        button->setProperty("comparatie", choice.value);
        // Drawn by the theme as one part of a segmented choice.
        button->setProperty("segment", true);
        group->addButton(button);
        row->addWidget(button);
    }
    layout->addLayout(row);

    // "Aplică" applies the fields; "Resetează" turns the filters off (the
    // comparison stays) and closes; Escape closes without a change.
    connect(dialog, &QDialog::accepted, this, [this, nrNote, media, group] {
        QString comparatie = StatisticiFiltre::kLessOrEqual;
        if (QAbstractButton *checked = group->checkedButton())
            comparatie = checked->property("comparatie").toString();
        applyFiltre(StatisticiFiltre::fromTexts(nrNote->text(), media->text(), comparatie));
    });
    QPushButton *reset = dialog->cancelButton();
    disconnect(reset, nullptr, dialog, nullptr);
    connect(reset, &QPushButton::clicked, this, [this, dialog] {
        StatisticiFiltre cleared;
        cleared.comparatie = m_filtre.comparatie;
        applyFiltre(cleared);
        dialog->done(QDialog::Rejected);
    });
    dialog->open();
}

} // namespace zentrix::cadre
