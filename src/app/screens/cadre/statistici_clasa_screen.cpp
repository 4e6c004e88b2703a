#include "screens/cadre/statistici_clasa_screen.h"

#include "core/app_context.h"
#include "core/navigator.h"
#include "screens/cadre/statistici_cards.h"
#include "services/cadre_api_service.h"
#include "widgets/card_button.h"
#include "widgets/card_list_view.h"
#include "widgets/dialog_buttons.h"
#include "widgets/glyph_icon.h"
#include "widgets/load_state_view.h"
#include "widgets/page_bar.h"
#include "widgets/page_work.h"
#include "widgets/scroll_column.h"
#include "widgets/text_style.h"
#include "widgets/theme.h"

#include <QButtonGroup>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace zentrix::cadre {

namespace {

// The filter icon, with a small dot while a filter is set.
QIcon filterIcon(bool active)
{
    QPixmap pixmap = glyphIcon(glyphs::kFilter, Qt::white, 24).pixmap(24, 24);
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

} // namespace

StatisticiClasaScreen::StatisticiClasaScreen(AppContext &context, ClassRoom classRoom, QList<Subject> subjects,
                                             QWidget *parent)
    : QWidget(parent), m_context(context), m_classRoom(std::move(classRoom)), m_subjects(std::move(subjects)),
      m_work(new PageWork(context, this)), m_bar(new PageBar(this)), m_pages(new QStackedWidget(this)),
      m_subjectPage(nullptr), m_statsView(new LoadStateView), m_rowsModel(new StatisticaListModel(this))
{
    setObjectName(QStringLiteral("statisticiClasaScreen"));
    m_bar->setBackVisible(true);
    connect(m_bar, &PageBar::backRequested, this, [this] {
        if (Navigator *navigator = m_context.navigator())
            navigator->pop();
    });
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
    m_filterButton->setIcon(filterIcon(m_filtre.active()));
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
    QVBoxLayout *layout = nullptr;
    QScrollArea *scroll = makeScrollColumn(QStringLiteral("subjectList"), layout, QMargins(16, 16, 16, 16));
    layout->setSpacing(8);
    for (const Subject &subject : std::as_const(m_subjects)) {
        CardButton *card = CardButton::listTile(glyphs::kBook, AppTheme::accentBlue, subject.numeDisciplina, QString(),
                                                AppTheme::surface, nullptr, scroll->widget());
        card->setObjectName(QStringLiteral("subjectCard"));
        if (auto *subtitle = card->findChild<QLabel *>(QStringLiteral("tileSubtitle")))
            subtitle->hide();
        const Subject copy = subject;
        connect(card, &CardButton::clicked, this, [this, copy] { loadStatistici(copy); });
        layout->addWidget(card);
    }
    layout->addStretch();
    return scroll;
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
    m_filterBand->setStyleSheet(
        QStringLiteral("QFrame#filterBand { background: %1; }").arg(AppTheme::primaryContainer.name()));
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
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("filtersDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Filtre"));
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 20, 24, 16);
    QLabel *title = plainLabel(QStringLiteral("Filtre"), dialog);
    setTextStyle(title, AppTheme::fontDialogTitle, QFont::Bold);
    layout->addWidget(title);
    layout->addSpacing(12);

    QLabel *nrNoteLabel = plainLabel(QStringLiteral("Număr note (exact)"), dialog);
    setTextColor(nrNoteLabel, AppTheme::textLabel);
    layout->addWidget(nrNoteLabel);
    auto *nrNote = new QLineEdit(dialog);
    nrNote->setObjectName(QStringLiteral("nrNoteField"));
    nrNote->setPlaceholderText(QStringLiteral("ex: 2, 4, 6"));
    nrNote->setAccessibleName(QStringLiteral("Număr note (exact)"));
    nrNote->setInputMethodHints(Qt::ImhDigitsOnly);
    if (m_filtre.nrNote)
        nrNote->setText(QString::number(*m_filtre.nrNote));
    layout->addWidget(nrNote);
    layout->addSpacing(16);

    QLabel *mediaLabel = plainLabel(QStringLiteral("Media"), dialog);
    setTextColor(mediaLabel, AppTheme::textLabel);
    layout->addWidget(mediaLabel);
    auto *row = new QHBoxLayout;
    auto *media = new QLineEdit(dialog);
    media->setObjectName(QStringLiteral("mediaField"));
    media->setPlaceholderText(QStringLiteral("ex: 5"));
    media->setAccessibleName(QStringLiteral("Media"));
    media->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (m_filtre.media)
        media->setText(decimalText(*m_filtre.media));
    row->addWidget(media, 1);
    row->addSpacing(8);
    auto *group = new QButtonGroup(dialog);
    group->setExclusive(true);
    struct Part {
        const char *glyph;
        QString value;
        const char *name;
    };
    const Part parts[] = {{"\u2264", StatisticiFiltre::kLessOrEqual, "cmpLe"},
                          {"=", StatisticiFiltre::kEqual, "cmpEq"},
                          {"\u2265", StatisticiFiltre::kGreaterOrEqual, "cmpGe"}};
    for (const Part &part : parts) {
        auto *button = new QPushButton(QString::fromUtf8(part.glyph), dialog);
        button->setObjectName(QString::fromLatin1(part.name));
        button->setCheckable(true);
        button->setChecked(part.value == m_filtre.comparatie);
        button->setProperty("comparatie", part.value);
        // Drawn by the theme as one part of a segmented choice.
        button->setProperty("segment", true);
        group->addButton(button);
        row->addWidget(button);
    }
    row->setSpacing(0);
    layout->addLayout(row);
    layout->addSpacing(12);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *reset = makeTextButton(QStringLiteral("Resetează"), dialog, QStringLiteral("resetButton"));
    QPushButton *apply = makeFilledButton(QStringLiteral("Aplică"), dialog, QStringLiteral("applyButton"));
    buttons->addWidget(reset);
    buttons->addWidget(apply);
    layout->addLayout(buttons);

    QPointer<StatisticiClasaScreen> self(this);
    connect(apply, &QPushButton::clicked, dialog, [self, dialog, nrNote, media, group] {
        QString comparatie = StatisticiFiltre::kLessOrEqual;
        if (QAbstractButton *checked = group->checkedButton())
            comparatie = checked->property("comparatie").toString();
        if (self)
            self->applyFiltre(StatisticiFiltre::fromTexts(nrNote->text(), media->text(), comparatie));
        dialog->accept();
    });
    connect(reset, &QPushButton::clicked, dialog, [self, dialog] {
        if (self) {
            StatisticiFiltre cleared;
            cleared.comparatie = self->m_filtre.comparatie;
            self->applyFiltre(cleared);
        }
        dialog->accept();
    });
    dialog->setMinimumWidth(380);
    dialog->open();
}

} // namespace zentrix::cadre
