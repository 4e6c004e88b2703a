#include "screens/cadre/class_detail_screen.h"

#include "core/app_context.h"
#include "core/async.h"
#include "screens/cadre/all_grades_dialog.h"
#include "screens/cadre/elev_cards.h"
#include "screens/cadre/statistici_clasa_screen.h"
#include "screens/cadre/student_detail_screen.h"
#include "services/cadre/cadre_api_service.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/theme.h"

#include <QKeySequence>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace zentrix::cadre {

namespace {

// What the page shows: the three lists of one load.
struct ClassData {
    QList<Student> students;
    QList<Subject> subjects;
    QList<GradeValue> gradeValues;
};

// The three requests run at the same time; every one is awaited so no
// failure goes unobserved, and the first failure fails the whole load.
QCoro::Task<ClassData> loadClassData(std::shared_ptr<CadreApiService> service, ClassRoom room)
{
    auto studentsTask =
        service->getStudents(room.anullOrZero(), room.idUnitScOrZero(), room.judetOrZero(), room.numarClasaOrZero());
    auto subjectsTask = service->getSubjects();
    auto valuesTask = service->getGradeValues();
    ClassData data;
    FirstFailure failures;
    co_await failures.take(std::move(studentsTask), data.students);
    co_await failures.take(std::move(subjectsTask), data.subjects);
    co_await failures.take(std::move(valuesTask), data.gradeValues);
    failures.rethrowIfFailed();
    co_return data;
}

} // namespace

ClassDetailScreen::ClassDetailScreen(AppContext &context, ClassRoom classRoom, QWidget *parent)
    : QWidget(parent), m_context(context), m_classRoom(std::move(classRoom)), m_work(new PageWork(context, this)),
      m_bar(new PageBar(this)), m_body(new LoadStateView(this)),
      m_list(new CardListView(QStringLiteral("studentList"))), m_pupils(new ElevListModel(this))
{
    setObjectName(QStringLiteral("classDetailScreen"));
    m_bar->setTitle(QStringLiteral("Clasa ") + m_classRoom.numeClasa);
    m_bar->setBackPops(m_context);
    QToolButton *stats =
        m_bar->addAction(glyphs::kStats, QStringLiteral("Statistici clasă"), QStringLiteral("statsButton"));
    QToolButton *reloadButton =
        m_bar->addAction(glyphs::kRefresh, QStringLiteral("Reîncarcă"), QStringLiteral("reloadButton"));
    connect(stats, &QToolButton::clicked, this, &ClassDetailScreen::openStatistici);
    connect(reloadButton, &QToolButton::clicked, this, &ClassDetailScreen::reload);
    m_bar->refreshOnF5([this] { reload(); });

    m_list->setAccessibleName(QStringLiteral("Elevii clasei"));
    m_list->setCards(m_pupils, new ElevCardDelegate(m_list), true);
    connect(m_list, &CardListView::opened, this,
            [this](const QModelIndex &index) { openStudent(m_pupils->item(index.row())); });
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex &index, const QString &action) {
        if (action == ElevListModel::kAllGrades)
            showAllGrades(m_pupils->item(index.row()));
    });
    m_body->setContent(m_list);
    m_body->setErrorIcon(AppTheme::onErrorContainer, 64);
    connect(m_body, &LoadStateView::retryRequested, this, &ClassDetailScreen::reload);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_body, 1);

    // Styled now rather than when the first answer arrives.
    ensurePolished();
    reload();
}

ClassDetailScreen::~ClassDetailScreen() = default;

const QList<Student> &ClassDetailScreen::students() const
{
    return m_pupils->items();
}

void ClassDetailScreen::reload()
{
    m_work->load<ClassData>(
        m_body, loadClassData(m_work->service<CadreApiService>(), m_classRoom),
        [this](ClassData data) {
            m_subjects = std::move(data.subjects);
            m_gradeValues = std::move(data.gradeValues);
            m_pupils->setItems(std::move(data.students));
            return m_pupils->rowCount() > 0;
        },
        {QStringLiteral("Se încarcă elevii..."), QStringLiteral("Nu sunt elevi în această clasă")});
}

void ClassDetailScreen::openStudent(const Student &student)
{
    m_context.push(new StudentDetailScreen(m_context, student, m_classRoom, m_subjects, m_gradeValues));
}

void ClassDetailScreen::showAllGrades(const Student &student)
{
    cadre::showAllGrades(*m_work, student, AllGradesStyle::ClassView);
}

void ClassDetailScreen::openStatistici()
{
    m_context.push(new StatisticiClasaScreen(m_context, m_classRoom, m_subjects));
}

} // namespace zentrix::cadre
