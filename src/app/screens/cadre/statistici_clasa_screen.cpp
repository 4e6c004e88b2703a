#include "screens/cadre/statistici_clasa_screen.h"

#include "core/app_context.h"
#include "core/async.h"
#include "core/navigator.h"
#include "services/cadre_api_service.h"
#include "widgets/card_button.h"
#include "widgets/dialog_buttons.h"
#include "widgets/flow_layout.h"
#include "widgets/glyph_icon.h"
#include "widgets/load_state_view.h"
#include "widgets/page_bar.h"
#include "widgets/scroll_column.h"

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
        painter.setBrush(QColor(0xFF, 0x52, 0x52));
        painter.drawEllipse(QRectF(16, 1, 7, 7));
    }
    return QIcon(pixmap);
}

QScrollArea *scrollColumn(const QString &objectName, QVBoxLayout *&layout, int padding)
{
    return makeScrollColumn(objectName, layout, QMargins(padding, padding, padding, padding));
}

} // namespace

StatisticiClasaScreen::StatisticiClasaScreen(AppContext &context, ClassRoom classRoom, QList<Subject> subjects,
                                             QWidget *parent)
    : QWidget(parent), m_context(context), m_classRoom(std::move(classRoom)), m_subjects(std::move(subjects)),
      m_bar(new PageBar(this)), m_pages(new QStackedWidget(this)), m_subjectPage(nullptr),
      m_statsView(new LoadStateView)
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

    m_statsView->setErrorIcon(QColor(0xF4, 0x43, 0x36), 48);
    connect(m_statsView, &LoadStateView::retryRequested, this, [this] {
        if (m_subject)
            loadStatistici(*m_subject);
    });
    m_subjectPage = buildSubjectList();
    m_pages->addWidget(m_subjectPage);
    m_pages->addWidget(m_statsView);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_pages, 1);
    render();
}

StatisticiClasaScreen::~StatisticiClasaScreen() = default;

QList<StatisticaElev> StatisticiClasaScreen::visibleRows() const
{
    if (!m_rows)
        return {};
    return eleviFiltrati(*m_rows, m_filtre);
}

void StatisticiClasaScreen::loadStatistici(const Subject &subject)
{
    startTask(loadTask(subject), this);
}

QCoro::Task<> StatisticiClasaScreen::loadTask(Subject subject)
{
    QPointer<StatisticiClasaScreen> self(this);
    const int generation = ++m_loadGeneration;
    m_loading = true;
    m_error.reset();
    m_subject = subject;
    render();
    std::shared_ptr<CadreApiService> service = m_context.service<CadreApiService>();
    StatisticiClasa data;
    bool failed = false;
    try {
        data = co_await service->getStatisticiClasa(m_classRoom.anullOrZero(), m_classRoom.idUnitScOrZero(),
                                                    m_classRoom.judetOrZero(), m_classRoom.numarClasaOrZero(),
                                                    subject.idDisciplina);
    } catch (...) {
        failed = true;
    }
    if (!self || generation != m_loadGeneration)
        co_return;
    if (failed) {
        m_error = kLoadError;
    } else if (!data.elevi) {
        // No list is not an empty list: offer to try again.
        m_error = kNoList;
    } else {
        m_subjectName = data.disciplina;
        m_rows = data.elevi;
    }
    m_loading = false;
    render();
}

void StatisticiClasaScreen::applyFiltre(const StatisticiFiltre &filtre)
{
    m_filtre = filtre;
    render();
}

void StatisticiClasaScreen::backToSubjects()
{
    ++m_loadGeneration;
    m_subject.reset();
    m_rows.reset();
    m_loading = false;
    m_error.reset();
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
    if (!chosen) {
        m_pages->setCurrentWidget(m_subjectPage);
        return;
    }
    m_pages->setCurrentWidget(m_statsView);
    if (m_loading) {
        m_statsView->showLoading();
    } else if (m_error) {
        m_statsView->showError(*m_error);
    } else {
        m_statsView->setContent(buildStatistici());
        m_statsView->showContent();
    }
}

QWidget *StatisticiClasaScreen::buildSubjectList()
{
    if (m_subjects.isEmpty()) {
        QLabel *empty = plainLabel(QStringLiteral("Nu aveți discipline în această clasă"), nullptr,
                                   QStringLiteral("color: #757575; font-size: 14px;"));
        empty->setObjectName(QStringLiteral("noSubjectsText"));
        empty->setAlignment(Qt::AlignCenter);
        return empty;
    }
    QVBoxLayout *layout = nullptr;
    QScrollArea *scroll = scrollColumn(QStringLiteral("subjectList"), layout, 16);
    layout->setSpacing(8);
    for (const Subject &subject : std::as_const(m_subjects)) {
        CardButton *card = CardButton::listTile(glyphs::kBook, QColor(0x21, 0x96, 0xF3), subject.numeDisciplina,
                                                QString(), Qt::white, nullptr, scroll->widget());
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
    const QList<StatisticaElev> rows = visibleRows();
    if (m_filtre.active()) {
        auto *band = new QFrame(page);
        band->setObjectName(QStringLiteral("filterBand"));
        band->setAttribute(Qt::WA_StyledBackground);
        band->setStyleSheet(QStringLiteral("QFrame#filterBand { background: #D6E3FF; }"));
        auto *row = new QHBoxLayout(band);
        row->setContentsMargins(16, 8, 16, 8);
        row->setSpacing(8);
        auto *icon = new QLabel(band);
        icon->setPixmap(glyphIcon(glyphs::kFilter, QColor(0x00, 0x1B, 0x3E), 16).pixmap(16, 16));
        row->addWidget(icon);
        QLabel *description = plainLabel(descriereFiltre(m_filtre), band, QStringLiteral("font-size: 12px;"));
        description->setObjectName(QStringLiteral("filterDescription"));
        row->addWidget(description);
        row->addStretch();
        QLabel *count = plainLabel(QString::number(rows.size()) + QStringLiteral(" / ")
                                       + QString::number(m_rows ? m_rows->size() : 0) + QStringLiteral(" elevi"),
                                   band, QStringLiteral("font-size: 12px; font-weight: bold;"));
        count->setObjectName(QStringLiteral("filterCount"));
        row->addWidget(count);
        column->addWidget(band);
    }
    if (rows.isEmpty()) {
        QLabel *none = plainLabel(QStringLiteral("Niciun elev corespunde filtrelor"), page,
                                  QStringLiteral("color: #757575; font-size: 14px;"));
        none->setObjectName(QStringLiteral("noMatchText"));
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none, 1);
        return page;
    }
    QVBoxLayout *list = nullptr;
    QScrollArea *scroll = scrollColumn(QStringLiteral("elevList"), list, 12);
    int position = 0;
    for (const StatisticaElev &row : rows)
        list->addWidget(buildElevCard(row, ++position, scroll->widget()));
    list->addStretch();
    column->addWidget(scroll, 1);
    return page;
}

QWidget *StatisticiClasaScreen::buildElevCard(const StatisticaElev &row, int position, QWidget *parent)
{
    QFrame *card = makeCardFrame(parent, QStringLiteral("elevCard"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);

    // Position, name, average.
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    QLabel *number = plainLabel(QString::number(position), card,
                                QStringLiteral("background: #D6E3FF; border-radius: 14px; font-size: 12px; "
                                               "font-weight: bold;"));
    number->setFixedSize(28, 28);
    number->setAlignment(Qt::AlignCenter);
    top->addWidget(number);
    QLabel *name = plainLabel(row.nume, card,
                              QStringLiteral("font-size: 15px; font-weight: 600;"));
    name->setObjectName(QStringLiteral("elevName"));
    top->addWidget(name, 1);
    if (const std::optional<double> media = row.media) {
        const QColor color = culoareMedie(*media);
        QLabel *badge = plainLabel(QStringLiteral("Media: ") + QString::number(*media, 'f', 2), card,
                                   QStringLiteral("background: rgba(%1,%2,%3,38); color: %4; border-radius: 12px; "
                                                  "padding: 4px 10px; font-size: 13px; font-weight: bold;")
                                       .arg(color.red())
                                       .arg(color.green())
                                       .arg(color.blue())
                                       .arg(color.name()));
        badge->setObjectName(QStringLiteral("mediaBadge"));
        badge->setProperty("mediaColor", color.name());
        top->addWidget(badge);
    }
    column->addLayout(top);
    column->addSpacing(8);

    // Grades.
    auto *gradesRow = new QHBoxLayout;
    gradesRow->setSpacing(6);
    QLabel *gradesTitle = plainLabel(QStringLiteral("Note (") + QString::number(row.nrNote)
                                         + QStringLiteral("): "),
                                     card, QStringLiteral("font-size: 13px; font-weight: 500; color: #616161;"));
    gradesTitle->setObjectName(QStringLiteral("gradesTitle"));
    gradesRow->addWidget(gradesTitle, 0, Qt::AlignTop);
    if (row.note.isEmpty()) {
        gradesRow->addWidget(plainLabel(QStringLiteral("—"), card, QStringLiteral("color: #BDBDBD;")), 1);
    } else {
        auto *chips = new QWidget(card);
        chips->setObjectName(QStringLiteral("gradeChips"));
        auto *flow = new FlowLayout(chips, 4, 2);
        for (const QString &nota : row.note) {
            QLabel *chip = plainLabel(nota, chips,
                                      QStringLiteral("background: #E3E3E8; border-radius: 4px; padding: 2px 6px; "
                                                     "font-size: 13px; font-weight: 500;"));
            chip->setObjectName(QStringLiteral("gradeChip"));
            flow->addWidget(chip);
        }
        gradesRow->addWidget(chips, 1);
    }
    column->addLayout(gradesRow);
    column->addSpacing(4);

    // Absences.
    const int motivate = row.absenteMotivate;
    const int nemotivate = row.absenteNemotivate;
    const int total = motivate + nemotivate;
    auto *absences = new QHBoxLayout;
    absences->setSpacing(4);
    auto *icon = new QLabel(card);
    icon->setPixmap(glyphIcon(glyphs::kAbsence, total > 0 ? QColor(0xF4, 0x43, 0x36) : QColor(0xBD, 0xBD, 0xBD), 16)
                        .pixmap(16, 16));
    absences->addWidget(icon);
    QLabel *text = plainLabel(total > 0 ? QStringLiteral("Absențe: %1 (motivate: %2, nemotivate: %3)")
                                              .arg(total)
                                              .arg(motivate)
                                              .arg(nemotivate)
                                        : QStringLiteral("Fără absențe"),
                              card,
                              total > 0 ? QStringLiteral("font-size: 12px; color: #D32F2F;")
                                        : QStringLiteral("font-size: 12px; color: #757575;"));
    text->setObjectName(QStringLiteral("absenceText"));
    absences->addWidget(text, 1);
    column->addLayout(absences);
    return card;
}

void StatisticiClasaScreen::showFiltreDialog()
{
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("filtersDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Filtre"));
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addWidget(plainLabel(QStringLiteral("Filtre"), dialog, QStringLiteral("font-size: 18px; font-weight: bold;")));
    layout->addSpacing(12);

    layout->addWidget(plainLabel(QStringLiteral("Număr note (exact)"), dialog, QStringLiteral("color: #616161;")));
    auto *nrNote = new QLineEdit(dialog);
    nrNote->setObjectName(QStringLiteral("nrNoteField"));
    nrNote->setPlaceholderText(QStringLiteral("ex: 2, 4, 6"));
    nrNote->setAccessibleName(QStringLiteral("Număr note (exact)"));
    nrNote->setInputMethodHints(Qt::ImhDigitsOnly);
    if (m_filtre.nrNote)
        nrNote->setText(QString::number(*m_filtre.nrNote));
    layout->addWidget(nrNote);
    layout->addSpacing(16);

    layout->addWidget(plainLabel(QStringLiteral("Media"), dialog, QStringLiteral("color: #616161;")));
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
        button->setStyleSheet(QStringLiteral("QPushButton { min-width: 40px; background: #FFFFFF; color: #1565C0; "
                                             "border: 1px solid #9E9E9E; border-radius: 0; font-size: 16px; }"
                                             "QPushButton:checked { background: #D6E3FF; color: #001B3E; }"));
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
