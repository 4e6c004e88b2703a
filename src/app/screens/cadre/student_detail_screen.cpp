#include "screens/cadre/student_detail_screen.h"

#include "core/app_context.h"
#include "core/async.h"
#include "core/errors.h"
#include "core/navigator.h"
#include "screens/cadre/all_grades_dialog.h"
#include "widgets/page_work.h"
#include "screens/cadre/grade_dialogs.h"
#include "services/cadre_api_service.h"
#include "widgets/card_button.h"
#include "widgets/glyph_icon.h"
#include "widgets/load_state_view.h"
#include "widgets/page_bar.h"
#include "widgets/scroll_column.h"
#include "widgets/placeholder_page.h"
#include "widgets/snack_bar.h"

#include <QAction>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix::cadre {

namespace {

const QString kNoAllowedValues =
    QStringLiteral("Nu există valori de notare disponibile pentru acest elev; nota nu poate fi editată.");

QCoro::Task<> discardResult(QCoro::Task<QJsonObject> task)
{
    co_await std::move(task);
}

// Replaces what a tab page shows.
void setPageContent(QWidget *page, QWidget *content)
{
    auto *layout = qobject_cast<QVBoxLayout *>(page->layout());
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *old = item->widget())
            old->deleteLater();
        delete item;
    }
    layout->addWidget(content);
}

QLabel *centeredText(const QString &text, const QString &objectName)
{
    QLabel *label = plainLabel(text, nullptr, QStringLiteral("color: #757575; font-size: 14px;"));
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A scrolling column of cards, with room at the bottom for the floating button.
QScrollArea *cardList(const QString &objectName, QVBoxLayout *&layout)
{
    return makeScrollColumn(objectName, layout, QMargins(12, 12, 12, 80));
}

QLabel *squareBadge(QWidget *parent, const QString &style)
{
    auto *badge = new QLabel(parent);
    badge->setTextFormat(Qt::PlainText);
    badge->setFixedSize(48, 48);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(style);
    return badge;
}

std::optional<QDate> parseIsoDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QDateTime stamp = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!stamp.isValid()) {
        QString withT = trimmed;
        withT.replace(QLatin1Char(' '), QLatin1Char('T'));
        stamp = QDateTime::fromString(withT, Qt::ISODateWithMs);
    }
    if (stamp.isValid())
        return stamp.date();
    const QDate date = QDate::fromString(trimmed, Qt::ISODate);
    if (date.isValid())
        return date;
    return std::nullopt;
}

} // namespace

StudentDetailScreen::StudentDetailScreen(AppContext &context, Student student, ClassRoom classRoom,
                                         QList<Subject> subjects, QList<GradeValue> gradeValues, QWidget *parent)
    : QWidget(parent), m_context(context), m_student(std::move(student)), m_classRoom(std::move(classRoom)),
      m_subjects(std::move(subjects)), m_gradeValues(std::move(gradeValues)), m_bar(new PageBar(this)),
      m_body(new LoadStateView(this)), m_tabs(new QTabWidget), m_gradesPage(new QWidget),
      m_absencesPage(new QWidget), m_observatiiPage(new QWidget), m_fab(new QPushButton(this))
{
    setObjectName(QStringLiteral("studentDetailScreen"));
    m_bar->setTitle(m_student.displayName());
    m_bar->setBackVisible(true);
    connect(m_bar, &PageBar::backRequested, this, [this] {
        if (Navigator *navigator = m_context.navigator())
            navigator->pop();
    });
    QToolButton *allGrades =
        m_bar->addAction(glyphs::kBook, QStringLiteral("Vizualizare note"), QStringLiteral("allGradesButton"));
    QToolButton *reloadButton =
        m_bar->addAction(glyphs::kRefresh, QStringLiteral("Reîncarcă"), QStringLiteral("reloadButton"));
    connect(allGrades, &QToolButton::clicked, this, &StudentDetailScreen::showAllGrades);
    connect(reloadButton, &QToolButton::clicked, this, &StudentDetailScreen::reload);
    auto *refreshKey = new QShortcut(QKeySequence::Refresh, this);
    refreshKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refreshKey, &QShortcut::activated, this, &StudentDetailScreen::reload);

    m_tabs->setObjectName(QStringLiteral("studentTabs"));
    m_tabs->setDocumentMode(true);
    m_tabs->tabBar()->setExpanding(true);
    m_tabs->tabBar()->setDrawBase(false);
    m_tabs->setStyleSheet(QStringLiteral("QTabWidget::tab-bar { left: 0; } QTabBar { background: #1565C0; }"));
    for (QWidget *page : {m_gradesPage, m_absencesPage, m_observatiiPage}) {
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
    }
    m_gradesPage->setObjectName(QStringLiteral("gradesPage"));
    m_absencesPage->setObjectName(QStringLiteral("absencesPage"));
    m_observatiiPage->setObjectName(QStringLiteral("observatiiPage"));
    auto *progressPage = new QWidget;
    progressPage->setObjectName(QStringLiteral("progressPage"));
    auto *progressLayout = new QVBoxLayout(progressPage);
    progressLayout->addWidget(centeredText(kComingSoon, QStringLiteral("progressText")));
    m_tabs->addTab(m_gradesPage, glyphIcon(glyphs::kStar, Qt::white, 18), QString());
    m_tabs->addTab(m_absencesPage, glyphIcon(glyphs::kAbsence, Qt::white, 18), QString());
    m_tabs->addTab(m_observatiiPage, glyphIcon(glyphs::kNotes, Qt::white, 18), QString());
    m_tabs->addTab(progressPage, glyphIcon(glyphs::kProgress, Qt::white, 18), QStringLiteral("Fișa progres"));
    connect(m_tabs, &QTabWidget::currentChanged, this, &StudentDetailScreen::updateFab);
    m_body->setContent(m_tabs);
    m_body->setErrorIcon(QColor(0xE5, 0x73, 0x73), 48);
    connect(m_body, &LoadStateView::retryRequested, this, &StudentDetailScreen::reload);

    m_fab->setObjectName(QStringLiteral("fabButton"));
    m_fab->setIcon(glyphIcon(glyphs::kAdd, Qt::white, 20));
    m_fab->setCursor(Qt::PointingHandCursor);
    m_fab->setStyleSheet(QStringLiteral("QPushButton { border-radius: 16px; min-height: 52px; padding: 0 20px; }"));
    connect(m_fab, &QPushButton::clicked, this, [this] {
        if (m_tabs->currentIndex() == GradesTab)
            showAddGradeDialog();
        else if (m_tabs->currentIndex() == AbsencesTab)
            showAddAbsenceDialog();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_body, 1);

    rebuildGrades();
    rebuildAbsences();
    rebuildObservatii();
    updateTabTitles();
    render();
    startTask(loadData(), this);
    startTask(loadObservatii(), this);
}

StudentDetailScreen::~StudentDetailScreen() = default;

QString StudentDetailScreen::formatDate(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const std::optional<QDate> date = parseIsoDate(text);
    return date ? date->toString(QStringLiteral("dd/MM/yyyy")) : text;
}

QList<GradeValue> StudentDetailScreen::filteredGradeValues() const
{
    return gradeValuesFor(m_gradeValues, m_student.usesQualifiers());
}

void StudentDetailScreen::reload()
{
    startTask(loadData(), this);
}

QCoro::Task<> StudentDetailScreen::loadData()
{
    QPointer<StudentDetailScreen> self(this);
    const int generation = ++m_loadGeneration;
    m_loading = true;
    m_error.reset();
    render();
    std::shared_ptr<CadreApiService> service = m_context.service<CadreApiService>();
    QList<Grade> grades;
    AbsenceSummary absences;
    QString failure;
    bool failed = false;
    try {
        grades = co_await service->getGrades(m_student.idEleviSiiir);
        if (!self)
            co_return;
        absences = co_await service->getAbsences(m_student.idEleviSiiir);
    } catch (...) {
        failure = currentExceptionText();
        failed = true;
    }
    if (!self || generation != m_loadGeneration)
        co_return;
    if (failed) {
        m_error = failure;
    } else {
        m_grades = grades;
        m_absences = absences.absences;
        rebuildGrades();
        rebuildAbsences();
        updateTabTitles();
    }
    m_loading = false;
    render();
}

QCoro::Task<> StudentDetailScreen::loadObservatii()
{
    QPointer<StudentDetailScreen> self(this);
    std::shared_ptr<CadreApiService> service = m_context.service<CadreApiService>();
    try {
        QList<Observatie> list = co_await service->getObservatii(m_student.cnp);
        if (!self)
            co_return;
        m_observatii = list;
        rebuildObservatii();
        updateTabTitles();
    } catch (...) {
        // The observations are secondary: a failed read leaves the tab as it was.
    }
}

void StudentDetailScreen::render()
{
    if (m_loading)
        m_body->showLoading();
    else if (m_error)
        m_body->showError(*m_error);
    else
        m_body->showContent();
    updateFab();
}

void StudentDetailScreen::updateTabTitles()
{
    m_tabs->setTabText(GradesTab, (usesQualifiers() ? QStringLiteral("Calificative (") : QStringLiteral("Note ("))
                                      + QString::number(m_grades.size()) + QStringLiteral(")"));
    m_tabs->setTabText(AbsencesTab, QStringLiteral("Absențe (") + QString::number(m_absences.size())
                                        + QStringLiteral(")"));
    m_tabs->setTabText(ObservatiiTab, QStringLiteral("Observații (") + QString::number(m_observatii.size())
                                          + QStringLiteral(")"));
}

void StudentDetailScreen::updateFab()
{
    const bool content = m_body->state() == LoadStateView::State::Content;
    const int tab = m_tabs->currentIndex();
    if (!content || (tab != GradesTab && tab != AbsencesTab)) {
        m_fab->hide();
        return;
    }
    m_fab->setText(tab == AbsencesTab ? QStringLiteral("Adaugă absență")
                   : usesQualifiers() ? QStringLiteral("Adaugă calificativ")
                                      : QStringLiteral("Adaugă notă"));
    m_fab->adjustSize();
    placeFab();
    m_fab->show();
    m_fab->raise();
}

void StudentDetailScreen::placeFab()
{
    m_fab->move(width() - m_fab->width() - 16, height() - m_fab->height() - 16);
}

void StudentDetailScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFab();
}

void StudentDetailScreen::rebuildGrades()
{
    if (m_grades.isEmpty()) {
        setPageContent(m_gradesPage, centeredText(QStringLiteral("Nu există note"), QStringLiteral("emptyGrades")));
        return;
    }
    QVBoxLayout *layout = nullptr;
    QScrollArea *list = cardList(QStringLiteral("gradeList"), layout);
    for (const Grade &grade : std::as_const(m_grades)) {
        QFrame *item = makeCardFrame(list->widget(), QStringLiteral("gradeCard"));
        auto *row = new QHBoxLayout(item);
        row->setContentsMargins(12, 10, 8, 10);
        row->setSpacing(16);
        QLabel *badge = squareBadge(item, QStringLiteral("background: #D6E3FF; color: #1565C0; border-radius: 8px; "
                                                         "font-size: 20px; font-weight: bold;"));
        badge->setObjectName(QStringLiteral("gradeLabel"));
        badge->setText(grade.nota.value_or(QStringLiteral("-")));
        row->addWidget(badge);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel *subject = plainLabel(grade.disciplina.value_or(QStringLiteral("Disciplină")), item,
                                     QStringLiteral("font-size: 15px; font-weight: 500;"));
        subject->setObjectName(QStringLiteral("gradeSubject"));
        QLabel *date = plainLabel(formatDate(grade.data), item, QStringLiteral("font-size: 13px; color: #616161;"));
        date->setObjectName(QStringLiteral("gradeDate"));
        texts->addWidget(subject);
        texts->addWidget(date);
        row->addLayout(texts, 1);

        auto *more = new QToolButton(item);
        more->setObjectName(QStringLiteral("gradeMenuButton"));
        more->setToolTip(QStringLiteral("Opțiuni"));
        more->setAccessibleName(QStringLiteral("Opțiuni"));
        more->setIcon(glyphIcon(glyphs::kMore, QColor(0x42, 0x42, 0x42), 22));
        more->setAutoRaise(true);
        more->setPopupMode(QToolButton::InstantPopup);
        more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
        auto *menu = new QMenu(more);
        menu->setObjectName(QStringLiteral("gradeMenu"));
        QAction *edit = menu->addAction(glyphIcon(glyphs::kNotes, QColor(0x42, 0x42, 0x42), 18),
                                        QStringLiteral("Editează"));
        edit->setObjectName(QStringLiteral("editGradeAction"));
        QAction *remove =
            menu->addAction(glyphIcon(glyphs::kDelete, QColor(0xF4, 0x43, 0x36), 18), QStringLiteral("Șterge"));
        remove->setObjectName(QStringLiteral("deleteGradeAction"));
        const Grade copy = grade;
        connect(edit, &QAction::triggered, this, [this, copy] { showEditGradeDialog(copy); });
        connect(remove, &QAction::triggered, this, [this, copy] { confirmDeleteGrade(copy); });
        more->setMenu(menu);
        row->addWidget(more);
        layout->addWidget(item);
    }
    layout->addStretch();
    setPageContent(m_gradesPage, list);
}

void StudentDetailScreen::rebuildAbsences()
{
    if (m_absences.isEmpty()) {
        setPageContent(m_absencesPage,
                       centeredText(QStringLiteral("Nu există absențe"), QStringLiteral("emptyAbsences")));
        return;
    }
    QVBoxLayout *layout = nullptr;
    QScrollArea *list = cardList(QStringLiteral("absenceList"), layout);
    for (const Absence &absence : std::as_const(m_absences)) {
        QFrame *item = makeCardFrame(list->widget(), QStringLiteral("absenceCard"));
        auto *row = new QHBoxLayout(item);
        row->setContentsMargins(12, 10, 8, 10);
        row->setSpacing(16);
        const bool excused = absence.motivat;
        QLabel *badge = squareBadge(item, excused ? QStringLiteral("background: #C8E6C9; border-radius: 8px;")
                                                  : QStringLiteral("background: #FFCDD2; border-radius: 8px;"));
        badge->setPixmap(glyphIcon(excused ? glyphs::kCheck : glyphs::kAbsence,
                                   excused ? QColor(0x4C, 0xAF, 0x50) : QColor(0xF4, 0x43, 0x36), 26)
                             .pixmap(26, 26));
        row->addWidget(badge);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel *subject = plainLabel(absence.disciplina.value_or(QStringLiteral("Disciplină")), item,
                                     QStringLiteral("font-size: 15px; font-weight: 500;"));
        subject->setObjectName(QStringLiteral("absenceSubject"));
        texts->addWidget(subject);
        auto *line = new QHBoxLayout;
        line->setSpacing(8);
        QLabel *date = plainLabel(formatDate(absence.data), item, QStringLiteral("font-size: 13px; color: #616161;"));
        date->setObjectName(QStringLiteral("absenceDate"));
        QLabel *state = plainLabel(excused ? QStringLiteral("Motivată") : QStringLiteral("Nemotivată"), item,
                                   excused ? QStringLiteral("color: #4CAF50; font-weight: 500;")
                                           : QStringLiteral("color: #F44336; font-weight: 500;"));
        state->setObjectName(QStringLiteral("absenceState"));
        line->addWidget(date);
        line->addWidget(state);
        line->addStretch();
        texts->addLayout(line);
        row->addLayout(texts, 1);
        if (absence.esteAzi) {
            auto *remove = new QToolButton(item);
            remove->setObjectName(QStringLiteral("deleteAbsenceButton"));
            remove->setToolTip(QStringLiteral("Șterge"));
            remove->setAccessibleName(QStringLiteral("Șterge"));
            remove->setIcon(glyphIcon(glyphs::kDelete, QColor(0xF4, 0x43, 0x36), 22));
            remove->setAutoRaise(true);
            remove->setCursor(Qt::PointingHandCursor);
            const Absence copy = absence;
            connect(remove, &QToolButton::clicked, this, [this, copy] { confirmDeleteAbsence(copy); });
            row->addWidget(remove);
        }
        layout->addWidget(item);
    }
    layout->addStretch();
    setPageContent(m_absencesPage, list);
}

void StudentDetailScreen::rebuildObservatii()
{
    if (m_observatii.isEmpty()) {
        setPageContent(m_observatiiPage,
                       centeredText(QStringLiteral("Nicio observație trimisă"), QStringLiteral("emptyObservatii")));
        return;
    }
    QVBoxLayout *layout = nullptr;
    QScrollArea *list = cardList(QStringLiteral("observatieList"), layout);
    for (const Observatie &observatie : std::as_const(m_observatii)) {
        QFrame *item = makeCardFrame(list->widget(), QStringLiteral("observatieCard"));
        auto *texts = new QVBoxLayout(item);
        texts->setContentsMargins(12, 8, 12, 8);
        texts->setSpacing(2);
        texts->addWidget(plainLabel(observatie.titlu, item, QStringLiteral("font-size: 13px; font-weight: 600;")));
        if (!observatie.continut.isEmpty()) {
            QLabel *content = plainLabel(observatie.continut, item, QStringLiteral("font-size: 12px;"));
            content->setWordWrap(true);
            texts->addWidget(content);
        }
        texts->addWidget(plainLabel(observatie.creatLa, item, QStringLiteral("font-size: 10px; color: #9E9E9E;")));
        layout->addWidget(item);
    }
    layout->addStretch();
    setPageContent(m_observatiiPage, list);
}

QCoro::Task<> StudentDetailScreen::runWrite(QCoro::Task<> write, QString successText)
{
    QPointer<StudentDetailScreen> self(this);
    QString failure;
    bool failed = false;
    try {
        co_await std::move(write);
    } catch (...) {
        failure = currentExceptionText();
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        SnackBar::error(this, QStringLiteral("Eroare: ") + failure);
        co_return;
    }
    startTask(loadData(), this);
    SnackBar::success(this, successText);
}

void StudentDetailScreen::showAddGradeDialog()
{
    const bool qualifiers = usesQualifiers();
    const GradeDialog::Wording wording{qualifiers ? QStringLiteral("Adaugă calificativ") : QStringLiteral("Adaugă notă"),
                                       qualifiers ? QStringLiteral("Calificativ") : QStringLiteral("Nota")};
    auto *dialog = new GradeDialog(wording, m_subjects, filteredGradeValues(), this);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const std::optional<Subject> subject = dialog->selectedSubject();
        const std::optional<GradeValue> value = dialog->selectedValue();
        if (!subject || !value)
            return;
        std::shared_ptr<CadreApiService> service = m_context.service<CadreApiService>();
        startTask(runWrite(discardResult(service->addGrade(m_student.idEleviSiiir, subject->idDisciplina,
                                                           value->idNota,
                                                           dialog->date().toString(QStringLiteral("yyyy-MM-dd")))),
                           QStringLiteral("Notă adăugată cu succes")),
                  this);
    });
    dialog->open();
}

void StudentDetailScreen::showEditGradeDialog(const Grade &grade)
{
    const QList<GradeValue> values = filteredGradeValues();
    if (values.isEmpty()) {
        SnackBar::warning(this, kNoAllowedValues);
        return;
    }
    const bool qualifiers = usesQualifiers();
    const GradeDialog::Wording wording{
        qualifiers ? QStringLiteral("Editează calificativ") : QStringLiteral("Editează nota"),
        qualifiers ? QStringLiteral("Calificativ") : QStringLiteral("Nota")};
    const QDate date = parseIsoDate(grade.data).value_or(QDate::currentDate());
    auto *dialog =
        new GradeDialog(wording, grade.disciplina.value_or(QString()), values, grade.idNota, date, this);
    const int gradeId = grade.idNoteCatalog;
    connect(dialog, &QDialog::accepted, this, [this, dialog, gradeId] {
        const std::optional<GradeValue> value = dialog->selectedValue();
        if (!value)
            return;
        std::shared_ptr<CadreApiService> service = m_context.service<CadreApiService>();
        startTask(runWrite(service->updateGrade(gradeId, value->idNota,
                                                dialog->date().toString(QStringLiteral("yyyy-MM-dd"))),
                           QStringLiteral("Notă actualizată")),
                  this);
    });
    dialog->open();
}

void StudentDetailScreen::confirmDeleteGrade(const Grade &grade)
{
    auto *dialog = new ConfirmDeleteDialog(QStringLiteral("Ștergeți nota ") + grade.nota.value_or(QString())
                                               + QStringLiteral(" de la ") + grade.disciplina.value_or(QString())
                                               + QStringLiteral("?"),
                                           this);
    const int gradeId = grade.idNoteCatalog;
    connect(dialog, &QDialog::accepted, this, [this, gradeId] {
        std::shared_ptr<CadreApiService> service = m_context.service<CadreApiService>();
        startTask(runWrite(service->deleteGrade(gradeId), QStringLiteral("Notă ștearsă")), this);
    });
    dialog->open();
}

void StudentDetailScreen::showAddAbsenceDialog()
{
    auto *dialog = new AbsenceDialog(m_subjects, this);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const std::optional<Subject> subject = dialog->selectedSubject();
        if (!subject)
            return;
        std::shared_ptr<CadreApiService> service = m_context.service<CadreApiService>();
        startTask(runWrite(discardResult(service->addAbsence(m_student.idEleviSiiir, subject->idDisciplina)),
                           QStringLiteral("Absență adăugată")),
                  this);
    });
    dialog->open();
}

void StudentDetailScreen::confirmDeleteAbsence(const Absence &absence)
{
    auto *dialog = new ConfirmDeleteDialog(QStringLiteral("Ștergeți absența de la ")
                                               + absence.disciplina.value_or(QString()) + QStringLiteral("?"),
                                           this);
    const int absenceId = absence.idAbsenta;
    connect(dialog, &QDialog::accepted, this, [this, absenceId] {
        std::shared_ptr<CadreApiService> service = m_context.service<CadreApiService>();
        startTask(runWrite(service->deleteAbsence(absenceId), QStringLiteral("Absență ștearsă")), this);
    });
    dialog->open();
}

void StudentDetailScreen::showAllGrades()
{
    cadre::showAllGrades(*PageWork::forPage(m_context, this), m_student, AllGradesStyle::PupilView);
}

} // namespace zentrix::cadre
