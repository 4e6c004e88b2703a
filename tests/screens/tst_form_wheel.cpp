// Nothing in a form changes by itself: over the forms of every area, the
// mouse wheel over a drop-down, spin box, date field or slider that has not
// the keyboard focus leaves its value alone and scrolls the page; the
// control that has the focus still takes the wheel.

#include "contracte_fixture.h"
#include "scenario/demo_scenario.h"
#include "school_fixture.h"
#include "await.h"
#include "screen_fixture.h"
#include "core/providers/an_scolar_provider.h"
#include "screenshot.h"

#include "models/cadre/subject.h"
#include "screens/cadre/grade_dialogs.h"
#include "screens/contracte/proces_verbal_form_screen.h"
#include "screens/contracte/template_admin_screen.h"
#include "screens/contracte/contract_form_screen.h"
#include "screens/fm/foaie_matricola_editor_screen.h"
#include "screens/forum/forum_creare_tema_screen.h"
#include "screens/login/login_screen.h"
#include "screens/meniu/meniu_screen.h"
#include "screens/portofoliu/portofoliu_screen.h"
#include "screens/teste/teste_creare_screen.h"
#include "screens/registers/condica_screen.h"
#include "screens/secretariat/secretariat_dialogs.h"
#include "widgets/forms/date_box.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/wheel_guard.h"
#include "widgets/behaviour/start_up.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <memory>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

// One form on screen and what keeps it alive.
struct OpenForm {
    std::unique_ptr<ScreenFixture> fixture;
    std::unique_ptr<QWidget> page;
    QWidget *form = nullptr;
};

using Opener = std::function<OpenForm()>;

// Pages are opened short, so that their forms scroll.
const QSize kShort(1280, 420);

template <typename Page, typename... Args>
OpenForm openPage(std::unique_ptr<ScreenFixture> f, Args &&...args)
{
    f->context().setNavigator(&f->navigator);
    OpenForm open;
    auto page = f->open<Page>(kShort, std::forward<Args>(args)...);
    open.form = page.get();
    open.page = std::move(page);
    open.fixture = std::move(f);
    return open;
}

// A dialog over a host window of its own.
OpenForm openDialog(const std::function<QWidget *(QWidget *host)> &make)
{
    OpenForm open;
    open.page = std::make_unique<QWidget>();
    open.page->resize(900, 700);
    open.page->show();
    open.form = make(open.page.get());
    open.form->setAttribute(Qt::WA_DeleteOnClose, false);
    open.form->show();
    return open;
}

// The value a control shows, as text.
QString valueOf(QWidget *control)
{
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return QString::number(combo->currentIndex()) + QLatin1Char(':') + combo->currentText();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
        return spin->text();
    // The program's date field: the date it shows.
    if (auto *date = qobject_cast<DateBox *>(control))
        return date->text();
    if (auto *slider = qobject_cast<QSlider *>(control))
        return QString::number(slider->value());
    // A calendar: the day chosen and the month shown.
    if (auto *calendar = qobject_cast<QCalendarWidget *>(control))
        return calendar->selectedDate().toString(Qt::ISODate) + QStringLiteral(" shown ")
               + QString::number(calendar->monthShown()) + QLatin1Char('/') + QString::number(calendar->yearShown());
    return QStringLiteral("<not a guarded control>");
}

// The guarded controls the user sees on form (enabled, shown, more than one
// choice when a drop-down), and its date fields (DateBox), which never take
// the wheel.
QList<QWidget *> controlsOf(QWidget *form)
{
    QList<QWidget *> found;
    for (QWidget *child : form->findChildren<QWidget *>()) {
        if ((!WheelGuard::guards(child) && !qobject_cast<DateBox *>(child)) || !child->isVisible()
            || !child->isEnabled())
            continue;
        if (auto *combo = qobject_cast<QComboBox *>(child); combo && combo->count() < 2)
            continue;
        found << child;
    }
    return found;
}

// The widget that takes the keyboard for control: a calendar takes it on
// its days (the calendar itself is no stop).
QWidget *keyboardStopOf(QWidget *control)
{
    if (qobject_cast<QCalendarWidget *>(control))
        if (auto *days = control->findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview")))
            return days;
    return control;
}

// The nearest scroll area that holds control in its viewport.
QAbstractScrollArea *areaAround(QWidget *control)
{
    for (QWidget *up = control->parentWidget(); up; up = up->parentWidget())
        if (auto *area = qobject_cast<QAbstractScrollArea *>(up); area && area->viewport()->isAncestorOf(control))
            return area;
    return nullptr;
}

// Turns the wheel one notch over the middle of control, towards where its
// page can still move: over a calendar, on its month grid, which takes the
// wheel there.
void turnWheel(QWidget *control, bool down)
{
    QWidget *under = control;
    if (qobject_cast<QCalendarWidget *>(control))
        if (auto *grid = control->findChild<QAbstractScrollArea *>(QStringLiteral("qt_calendar_calendarview")))
            under = grid->viewport();
    // As Qt hands on a wheel turned by the user: a widget that leaves the
    // event (a date field, which takes no wheel) passes it to its parent,
    // up to the window. (An event sent by hand is not handed on.)
    QPointF local(under->width() / 2.0, under->height() / 2.0);
    for (QWidget *w = under; w;) {
        QWheelEvent wheel(local, w->mapToGlobal(local), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        const bool handled = QApplication::sendEvent(w, &wheel);
        if ((handled && wheel.isAccepted()) || w->isWindow() || w->testAttribute(Qt::WA_NoMousePropagation))
            break;
        local += w->pos();
        w = w->parentWidget();
    }
}

// Moves the keyboard focus away from every control of form.
void focusElsewhere(QWidget *form)
{
    QApplication::setActiveWindow(form->window());
    form->window()->activateWindow();
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
}

} // namespace

} // namespace ZENTRIX_TEST_FILE_ID
Q_DECLARE_METATYPE(ZENTRIX_TEST_FILE_ID::Opener)
namespace ZENTRIX_TEST_FILE_ID {

class TestFormWheel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void unfocusedControlsScrollThePage_data();
    void unfocusedControlsScrollThePage();
    void everyAreaWithChoicesHasARow();
};

// The areas whose pages or dialogs hold a drop-down, spin box, date field
// or slider, by the words their rows begin with.
const QStringList kAreasWithChoices{
    QStringLiteral("contracts"),   QStringLiteral("record sheets"), QStringLiteral("forum"),
    QStringLiteral("registers"),   QStringLiteral("secretariat"),   QStringLiteral("grade book"),
    QStringLiteral("questionnaires"), QStringLiteral("portfolio"),
    QStringLiteral("menu"),        QStringLiteral("sign-in")};

// A row of the table: a form, how it opens, whether it is a page that
// scrolls at the size it opens in.
struct FormRow {
    QString name;
    Opener opener;
    bool scrolls;
};

// Fills a row as QTest's data rows are filled: name, then opener, then
// whether it scrolls.
struct RowFiller {
    FormRow *row;
    RowFiller &operator<<(const Opener &opener)
    {
        row->opener = opener;
        return *this;
    }
    RowFiller &operator<<(bool scrolls)
    {
        row->scrolls = scrolls;
        return *this;
    }
};

QList<FormRow> formRows()
{
    QList<FormRow> rows;
    const auto newRow = [&rows](const char *name) {
        rows << FormRow{QString::fromUtf8(name), {}, false};
        return RowFiller{&rows.last()};
    };

    newRow("contracts: contract form") << Opener([] {
        return openPage<contracte::ContractFormScreen>(contracteSignedIn(demo::kCompanyUser));
    }) << true;
    newRow("contracts: handover report form") << Opener([] {
        return openPage<contracte::ProcesVerbalFormScreen>(contracteSignedIn(demo::kCompanyUser));
    }) << true;
    newRow("contracts: template form") << Opener([] {
        auto f = contracteSignedIn(demo::kSchoolUser);
        f->context().setNavigator(&f->navigator);
        OpenForm open;
        auto page = f->open<contracte::TemplateAdminScreen>(QSize(1280, 800));
        open.form = page->openForm(std::nullopt);
        waitUntil([form = open.form] { return form->isVisible(); });
        open.page = std::move(page);
        open.fixture = std::move(f);
        return open;
    }) << false;
    newRow("record sheets: document editor") << Opener([] {
        auto f = std::make_unique<ScreenFixture>(schoolAccount());
        const qint64 id = f->school->fm.documentsOf(QStringLiteral("gim")).at(1)->id;
        return openPage<fm::FoaieMatricolaEditorScreen>(std::move(f), id, fm::NivelFM::gim, false);
    }) << true;
    newRow("forum: new topic") << Opener([] {
        return openPage<forum::ForumCreareTemaScreen>(std::make_unique<ScreenFixture>());
    }) << true;
    newRow("registers: attendance book") << Opener([] {
        OpenForm open = openPage<registers::CondicaScreen>(std::make_unique<SchoolFixture>());
        auto *condica = static_cast<registers::CondicaScreen *>(open.page.get());
        waitUntil([condica] { return condica->listsLoaded(); });
        return open;
    }) << false;
    newRow("secretariat: certificate") << Opener([] {
        return openDialog([](QWidget *host) {
            return new secretariat::AdeverintaDialog(QStringLiteral("Pop Ana"), host);
        });
    }) << false;
    newRow("grade book: absence") << Opener([] {
        return openDialog([](QWidget *host) {
            const QList<cadre::Subject> subjects{{1, QStringLiteral("Matematică"), 1},
                                                 {2, QStringLiteral("Fizică"), 2}};
            return new cadre::AbsenceDialog(subjects, host);
        });
    }) << false;
    newRow("grade book: date of a grade") << Opener([] {
        OpenForm open = openDialog([](QWidget *host) {
            const QList<cadre::GradeValue> values{{10, QStringLiteral("9"), 9, 1}, {11, QStringLiteral("10"), 10, 2}};
            return new cadre::GradeDialog({QStringLiteral("Editează nota"), QStringLiteral("Nota")},
                                          QStringLiteral("Matematică"), values, 10, QDate(2025, 9, 22), host);
        });
        // Its date picker, over it: the month grid under the pointer.
        static_cast<cadre::GradeDialog *>(open.form)->pickDate();
        QWidget *picker = nullptr;
        waitUntil([&] {
            picker = open.form->findChild<QWidget *>(QStringLiteral("datePicker"));
            return picker && picker->isVisible();
        });
        open.form = picker;
        return open;
    }) << false;
    newRow("questionnaires: new questionnaire") << Opener([] {
        OpenForm open = openPage<teste::TesteCreareScreen>(std::make_unique<ScreenFixture>());
        // The subjects come from the server.
        waitUntil([form = open.form] {
            auto *subjects = form->findChild<QComboBox *>(QStringLiteral("disciplinaCombo"));
            return subjects && subjects->count() > 1;
        });
        return open;
    }) << true;
    newRow("portfolio: documents") << Opener([] {
        return openPage<portofoliu::PortofoliuScreen>(std::make_unique<ScreenFixture>());
    }) << true;
    newRow("menu: school year") << Opener([] {
        auto f = std::make_unique<ScreenFixture>(schoolAccount());
        // The school years are read at start.
        await(f->context().anScolar().load());
        return openPage<meniu::MeniuScreen>(std::move(f));
    }) << true;
    newRow("sign-in: county") << Opener([] {
        ScreenFixture::Options nobody;
        nobody.account = std::nullopt;
        return openPage<login::LoginScreen>(std::make_unique<ScreenFixture>(nobody));
    }) << true;
    return rows;
}

void TestFormWheel::unfocusedControlsScrollThePage_data()
{
    QTest::addColumn<Opener>("opener");
    // Whether the form is a page that scrolls at this size.
    QTest::addColumn<bool>("scrolls");
    for (const FormRow &row : formRows())
        QTest::newRow(qPrintable(row.name)) << row.opener << row.scrolls;
}

// Every area whose forms hold such controls has its rows: the guard is the
// program's, and a form it would miss shows here.
void TestFormWheel::everyAreaWithChoicesHasARow()
{
    QStringList names;
    for (const FormRow &row : formRows())
        names << row.name;
    for (const QString &area : kAreasWithChoices) {
        bool found = false;
        for (const QString &name : std::as_const(names))
            found = found || name.startsWith(area + QStringLiteral(": "));
        QVERIFY2(found, qPrintable(area + QStringLiteral(" has no row")));
    }
}

void TestFormWheel::unfocusedControlsScrollThePage()
{
    QFETCH(Opener, opener);
    QFETCH(bool, scrolls);
    OpenForm open = opener();
    QVERIFY(open.form);
    const QList<QWidget *> controls = controlsOf(open.form);
    QVERIFY2(!controls.isEmpty(), "the form shows no drop-down, spin box, date or slider");
    saveScreenshot(open.form, QStringLiteral("form_wheel_") + QString::fromLatin1(QTest::currentDataTag())
                                                                  .replace(QLatin1String(": "), QLatin1String("_"))
                                                                  .replace(QLatin1Char(' '), QLatin1Char('_')));

    bool pageMoved = false;
    for (QWidget *control : controls) {
        const QString name = control->objectName() + QLatin1Char(' ') + control->metaObject()->className();
        // Takes the keyboard by click or Tab, never by the wheel.
        QWidget *stop = keyboardStopOf(control);
        QCOMPARE(stop->focusPolicy(), Qt::StrongFocus);
        focusElsewhere(open.form);
        QVERIFY2(!stop->hasFocus(), qPrintable(name));
        QAbstractScrollArea *area = areaAround(control);
        QScrollBar *bar = area ? area->verticalScrollBar() : nullptr;
        const bool down = !bar || bar->value() < bar->maximum();
        const int before = bar ? bar->value() : 0;
        const QString value = valueOf(control);
        turnWheel(control, down);
        QCOMPARE(valueOf(control), value);
        QVERIFY2(!stop->hasFocus(), qPrintable(name));
        if (bar && bar->maximum() > 0) {
            QVERIFY2(bar->value() != before, qPrintable(name + QStringLiteral(": the page did not scroll")));
            pageMoved = true;
        }
    }
    QCOMPARE(pageMoved, scrolls);

    // With the focus, a guarded control takes the wheel; a form whose only
    // such control is a date field keeps its date even then.
    const auto guarded = std::find_if(controls.cbegin(), controls.cend(),
                                      [](QWidget *c) { return WheelGuard::guards(c); });
    if (guarded == controls.cend()) {
        QWidget *field = controls.constFirst();
        field->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(field->hasFocus());
        const QString shown = valueOf(field);
        turnWheel(field, true);
        turnWheel(field, false);
        QCOMPARE(valueOf(field), shown);
        return;
    }
    QWidget *control = *guarded;
    keyboardStopOf(control)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(keyboardStopOf(control)->hasFocus());
    const QString value = valueOf(control);
    turnWheel(control, true);
    // A value at its lower end moves up.
    if (valueOf(control) == value)
        turnWheel(control, false);
    QVERIFY2(valueOf(control) != value, qPrintable(control->objectName()));
}

QTEST_MAIN(TestFormWheel)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_form_wheel.moc"
