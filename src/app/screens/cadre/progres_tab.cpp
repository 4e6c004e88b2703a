#include "screens/cadre/progres_tab.h"

#include "core/app_context.h"
#include "core/errors.h"
#include "core/providers/auth_provider.h"
#include "screens/cadre/discipline_cards.h"
#include "screens/cadre/discipline_management_screen.h"
#include "services/cadre/cadre_api_service.h"
#include "services/cadre/pdf_progres_service.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/page_work.h"
#include "widgets/pages/pdf_preview_page.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix::cadre {

namespace {

constexpr int kShortMs = 1000;

FisaProgres fisaOf(const ProgresElev &progres, const Student &student, const ClassRoom &room,
                   const QString &disciplina, const QString &profesor)
{
    FisaProgres f;
    f.numeElev = progres.elev.value_or(student.displayName());
    f.clasa = progres.clasa.value_or(room.numeClasa);
    f.disciplina = progres.disciplina.value_or(disciplina);
    f.calificative = student.usesQualifiers();
    f.note = progres.note;
    f.absente = progres.absente;
    f.profesor = profesor;
    return f;
}

} // namespace

ProgresTab::ProgresTab(AppContext &context, PageWork *work, Student student, ClassRoom classRoom, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(work), m_student(std::move(student)),
      m_classRoom(std::move(classRoom)), m_model(new ProgresDisciplinaModel(this)), m_stack(new QStackedWidget(this)),
      m_list(new CardListView(QStringLiteral("progresList")))
{
    setObjectName(QStringLiteral("progressPage"));
    auto *head = new QHBoxLayout;
    head->setContentsMargins(12, 12, 12, 4);
    head->addWidget(plainLabel(QStringLiteral("Disciplinele mele"), this,
                               AppTheme::textStyle(AppTheme::fontHeading, QColor(), true)));
    head->addStretch();
    // The list is asked for again on demand, also after a failed load.
    // (Made before the settings button: Tab reads the row left to right.)
    auto *refresh = new QToolButton(this);
    refresh->setObjectName(QStringLiteral("reloadDisciplineButton"));
    refresh->setIcon(glyphIcon(glyphs::kRefresh, AppTheme::textStrong, 22));
    refresh->setToolTip(QStringLiteral("Reîncarcă disciplinele"));
    refresh->setAccessibleName(QStringLiteral("Reîncarcă disciplinele"));
    refresh->setAutoRaise(true);
    connect(refresh, &QToolButton::clicked, this, &ProgresTab::loadDiscipline);
    auto *settings = new QToolButton(this);
    settings->setObjectName(QStringLiteral("manageDisciplineButton"));
    settings->setIcon(glyphIcon(QStringLiteral("\u2699"), AppTheme::textStrong, 22));
    settings->setToolTip(QStringLiteral("Gestionează discipline"));
    settings->setAccessibleName(QStringLiteral("Gestionează discipline"));
    settings->setAutoRaise(true);
    connect(settings, &QToolButton::clicked, this, &ProgresTab::openManager);
    head->addWidget(refresh);
    head->addWidget(settings);

    auto *busy = new QProgressBar;
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedSize(160, 6);
    auto *busyPage = new QWidget;
    auto *busyLayout = new QVBoxLayout(busyPage);
    busyLayout->addWidget(busy, 0, Qt::AlignCenter);
    auto *empty = plainLabel(QStringLiteral("Nu aveți discipline configurate.\nApăsați rotița pentru a adăuga."), nullptr,
                             AppTheme::textStyle(AppTheme::fontBodyLarge, AppTheme::textSecondary),
                             QStringLiteral("progresEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    m_list->setCards(m_model, new DisciplinaCardDelegate(m_list), true);
    m_list->setEndMargins(8, 12);
    m_list->setAccessibleName(QStringLiteral("Disciplinele mele"));
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex &index, const QString &action) {
        if (action == ProgresDisciplinaModel::kFisa)
            generate(m_model->item(index.row()));
    });
    m_stack->addWidget(busyPage);
    m_stack->addWidget(empty);
    m_stack->addWidget(m_list);
    m_stack->setCurrentIndex(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(head);
    layout->addWidget(m_stack, 1);
}

const QList<DisciplinaCatalog> &ProgresTab::discipline() const
{
    return m_model->items();
}

void ProgresTab::ensureLoaded()
{
    if (!m_loaded && !m_loading)
        loadDiscipline();
}

void ProgresTab::loadDiscipline()
{
    m_loaded = true;
    m_loading = true;
    m_stack->setCurrentIndex(0);
    const auto shown = [this] {
        m_loading = false;
        m_stack->setCurrentIndex(m_model->rowCount() > 0 ? 2 : 1);
    };
    m_work->run<QList<DisciplinaCatalog>>(
        m_work->service<CadreApiService>()->getDiscipline(),
        [this, shown](QList<DisciplinaCatalog> list) {
            m_model->setItems(std::move(list));
            shown();
        },
        [this, shown](const QString &text) {
            // The previous list stays.
            m_work->showFailure(QStringLiteral("Eroare încărcare discipline: "))(text);
            shown();
        });
}

void ProgresTab::openManager()
{
    auto *manager = new DisciplineManagementScreen(m_context);
    connect(manager, &DisciplineManagementScreen::disciplineChanged, this, &ProgresTab::loadDiscipline);
    m_context.push(manager);
}

void ProgresTab::generate(const DisciplinaCatalog &disciplina)
{
    SnackBar::show(this, QStringLiteral("Se generează fișa de progres..."), SnackBar::neutral, kShortMs);
    const auto &session = m_context.auth().session();
    const QString profesor = session ? session->numePrenume : QString();
    const Student student = m_student;
    const ClassRoom room = m_classRoom;
    const QString name = disciplina.denumire;
    AppContext *context = &m_context;
    // A failed read or a sheet that could not be drawn, alike.
    const auto failed = m_work->showFailure();
    m_work->run<ProgresElev>(
        m_work->service<CadreApiService>()->getStudentProgress(m_student.idEleviSiiir, disciplina.id),
        [context, student, room, name, profesor, failed](ProgresElev progres) {
            try {
                const QByteArray pdf =
                    PdfProgresService::genereazaFisaProgres(fisaOf(progres, student, room, name, profesor));
                const QString title = QStringLiteral("Fișa progres — ") + name;
                PdfPreviewPage::push(*context, title, pdf, title);
            } catch (...) {
                failed(currentExceptionText());
            }
        },
        failed);
}

} // namespace zentrix::cadre
