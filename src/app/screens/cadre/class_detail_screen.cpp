#include "screens/cadre/class_detail_screen.h"

#include "core/app_context.h"
#include "core/async.h"
#include "core/errors.h"
#include "core/navigator.h"
#include "screens/cadre/all_grades_dialog.h"
#include "widgets/page_work.h"
#include "screens/cadre/statistici_clasa_screen.h"
#include "screens/cadre/student_detail_screen.h"
#include "services/cadre_api_service.h"
#include "widgets/card_button.h"
#include "widgets/glyph_icon.h"
#include "widgets/load_state_view.h"
#include "widgets/page_bar.h"
#include "widgets/scroll_column.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace zentrix::cadre {

ClassDetailScreen::ClassDetailScreen(AppContext &context, ClassRoom classRoom, QWidget *parent)
    : QWidget(parent), m_context(context), m_classRoom(std::move(classRoom)), m_bar(new PageBar(this)),
      m_body(new LoadStateView(this))
{
    setObjectName(QStringLiteral("classDetailScreen"));
    m_bar->setTitle(QStringLiteral("Clasa ") + m_classRoom.numeClasa);
    m_bar->setBackVisible(true);
    connect(m_bar, &PageBar::backRequested, this, [this] {
        if (Navigator *navigator = m_context.navigator())
            navigator->pop();
    });
    QToolButton *stats =
        m_bar->addAction(glyphs::kStats, QStringLiteral("Statistici clasă"), QStringLiteral("statsButton"));
    QToolButton *reloadButton =
        m_bar->addAction(glyphs::kRefresh, QStringLiteral("Reîncarcă"), QStringLiteral("reloadButton"));
    connect(stats, &QToolButton::clicked, this, &ClassDetailScreen::openStatistici);
    connect(reloadButton, &QToolButton::clicked, this, &ClassDetailScreen::reload);
    auto *refreshKey = new QShortcut(QKeySequence::Refresh, this);
    refreshKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refreshKey, &QShortcut::activated, this, &ClassDetailScreen::reload);

    m_body->setErrorIcon(QColor(0xBA, 0x1A, 0x1A), 64);
    connect(m_body, &LoadStateView::retryRequested, this, &ClassDetailScreen::reload);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_body, 1);

    reload();
}

ClassDetailScreen::~ClassDetailScreen() = default;

void ClassDetailScreen::reload()
{
    startTask(loadData(), this);
}

QCoro::Task<> ClassDetailScreen::loadData()
{
    QPointer<ClassDetailScreen> self(this);
    const int generation = ++m_loadGeneration;
    m_loading = true;
    m_error.reset();
    render();
    std::shared_ptr<CadreApiService> service = m_context.service<CadreApiService>();
    // The three requests run at the same time; every one is awaited so no
    // failure goes unobserved.
    auto studentsTask = service->getStudents(m_classRoom.anullOrZero(), m_classRoom.idUnitScOrZero(),
                                             m_classRoom.judetOrZero(), m_classRoom.numarClasaOrZero());
    auto subjectsTask = service->getSubjects();
    auto valuesTask = service->getGradeValues();
    std::exception_ptr failure;
    QList<Student> students;
    QList<Subject> subjects;
    QList<GradeValue> values;
    try {
        students = co_await std::move(studentsTask);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        subjects = co_await std::move(subjectsTask);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    try {
        values = co_await std::move(valuesTask);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (!self || generation != m_loadGeneration)
        co_return;
    if (failure) {
        m_error = exceptionText(failure);
    } else {
        m_students = students;
        m_subjects = subjects;
        m_gradeValues = values;
    }
    m_loading = false;
    render();
}

void ClassDetailScreen::render()
{
    if (m_loading) {
        m_body->showLoading(QStringLiteral("Se încarcă elevii..."));
        return;
    }
    if (m_error) {
        m_body->showError(*m_error);
        return;
    }
    if (m_students.isEmpty()) {
        m_body->showEmpty(QStringLiteral("Nu sunt elevi în această clasă"));
        return;
    }
    m_body->setContent(buildList());
    m_body->showContent();
}

QWidget *ClassDetailScreen::buildList()
{
    QVBoxLayout *layout = nullptr;
    QScrollArea *scroll = makeScrollColumn(QStringLiteral("studentList"), layout, QMargins(12, 12, 12, 12));
    QWidget *content = scroll->widget();
    int position = 0;
    for (const Student &student : std::as_const(m_students)) {
        ++position;
        const bool blocked = student.blocat;
        auto *card = new CardButton(content);
        card->setObjectName(QStringLiteral("studentCard"));
        card->setAccessibleName(student.displayName());
        card->setCardColor(Qt::white, 12);
        card->setClickable(!blocked);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(12, 8, 8, 8);
        row->setSpacing(12);
        auto *badge = plainLabel(QString::number(position), card,
                                 blocked ? QStringLiteral("background: #FFDAD6; color: #BA1A1A; font-weight: bold; "
                                                          "border-radius: 18px;")
                                         : QStringLiteral("background: #D6E3FF; color: #001B3E; font-weight: bold; "
                                                          "border-radius: 18px;"));
        badge->setObjectName(QStringLiteral("positionBadge"));
        badge->setFixedSize(36, 36);
        badge->setAlignment(Qt::AlignCenter);
        row->addWidget(badge);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel *name = plainLabel(student.displayName(), card,
                                  blocked ? QStringLiteral("font-size: 15px; font-weight: 500; "
                                                           "text-decoration: line-through; color: #757575;")
                                          : QStringLiteral("font-size: 15px; font-weight: 500;"));
        name->setObjectName(QStringLiteral("studentName"));
        texts->addWidget(name);
        if (blocked) {
            QLabel *note = plainLabel(QStringLiteral("Blocat de administrator"), card,
                                      QStringLiteral("color: #BA1A1A; font-size: 12px;"));
            note->setObjectName(QStringLiteral("blockedText"));
            texts->addWidget(note);
        }
        row->addLayout(texts, 1);
        if (!blocked) {
            auto *allGrades = new QToolButton(card);
            allGrades->setObjectName(QStringLiteral("allGradesButton"));
            allGrades->setToolTip(QStringLiteral("Vizualizare note"));
            allGrades->setAccessibleName(QStringLiteral("Vizualizare note"));
            allGrades->setIcon(glyphIcon(glyphs::kBook, QColor(0x15, 0x65, 0xC0), 22));
            allGrades->setIconSize(QSize(22, 22));
            allGrades->setAutoRaise(true);
            allGrades->setCursor(Qt::PointingHandCursor);
            const Student copy = student;
            connect(allGrades, &QToolButton::clicked, this, [this, copy] {
                showAllGrades(*PageWork::forPage(m_context, this), copy, AllGradesStyle::ClassView);
            });
            row->addWidget(allGrades);
            auto *chevron = new QLabel(card);
            chevron->setPixmap(glyphIcon(glyphs::kChevron, QColor(0x75, 0x75, 0x75), 22).pixmap(22, 22));
            row->addWidget(chevron);
            connect(card, &CardButton::clicked, this, [this, copy] { openStudent(copy); });
        }
        layout->addWidget(card);
    }
    layout->addStretch();
    return scroll;
}

void ClassDetailScreen::openStudent(const Student &student)
{
    if (Navigator *navigator = m_context.navigator())
        navigator->pushPage(new StudentDetailScreen(m_context, student, m_classRoom, m_subjects, m_gradeValues));
}

void ClassDetailScreen::openStatistici()
{
    if (Navigator *navigator = m_context.navigator())
        navigator->pushPage(new StatisticiClasaScreen(m_context, m_classRoom, m_subjects));
}

} // namespace zentrix::cadre
