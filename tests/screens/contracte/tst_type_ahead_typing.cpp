// Typing into a picker of the contracts module letter by letter, as a user
// types: every key goes where the keyboard is (the open list of suggestions
// takes it and hands it to the field). After every letter the list shows
// the records that match what is typed, and only those, for as long as any
// match; it closes only when none does.

#include "accessibility_walker.h"
#include "contracte_fixture.h"
#include "scenario/demo_contracte.h"
#include "screen_fixture.h"
#include "screen_reader.h"

#include "screens/contracte/adresa_form_screen.h"
#include "screens/contracte/contract_form_screen.h"
#include "screens/contracte/proces_verbal_form_screen.h"
#include "screens/contracte/record_form_kit.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

std::unique_ptr<QWidget> openForm(ScreenFixture &f, const QString &form)
{
    if (form == QLatin1String("contract"))
        return f.open<ContractFormScreen>(QSize(1280, 800));
    if (form == QLatin1String("pv"))
        return f.open<ProcesVerbalFormScreen>(QSize(1280, 800));
    return f.open<AdresaFormScreen>(QSize(1280, 800));
}

// Types one character as the keyboard does: through the window system, to
// the window that has the keyboard (the open pop-up while one shows, the
// form's window otherwise).
void typeKey(QWidget *form, QChar ch)
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = form->window();
    QVERIFY(target && target->windowHandle());
    const Qt::Key key = ch.isLetter() ? Qt::Key(Qt::Key_A + (ch.toUpper().unicode() - 'A'))
                        : ch == QLatin1Char('-') ? Qt::Key_Minus
                                                 : Qt::Key(ch.unicode());
    QTest::keyClick(target->windowHandle(), key, Qt::NoModifier);
}

// Presses key as the keyboard does (see typeKey).
void typeKeyTo(QWidget *form, Qt::Key key)
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = form->window();
    QVERIFY(target && target->windowHandle());
    QTest::keyClick(target->windowHandle(), key, Qt::NoModifier);
}

// A form of the module open in its active window, the keyboard in one of
// its pickers.
struct OpenPicker {
    std::unique_ptr<ScreenFixture> fixture;
    std::unique_ptr<QWidget> page;
    TypeAheadField *field = nullptr;
};

void openPickerOf(OpenPicker &open, const QString &form, const QString &picker)
{
    open.fixture = contracteSignedIn(demo::kCompanyUser);
    open.page = openForm(*open.fixture, form);
    open.field = open.page->findChild<TypeAheadField *>(picker);
    QVERIFY2(open.field, qPrintable(picker));
    QTRY_VERIFY(open.field->edit()->isEnabled());
    open.page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(open.page.get()));
    open.field->edit()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), open.field->edit());
}

// The form and picker of the current row open (see openPickerOf): its page
// and field, none when it failed.
std::pair<QWidget *, TypeAheadField *> openPicker(OpenPicker &open)
{
    QFETCH(QString, form);
    QFETCH(QString, picker);
    openPickerOf(open, form, picker);
    if (QTest::currentTestFailed())
        return {};
    return {open.page.get(), open.field};
}

// Every node a screen reader reaches from the application's node that
// reports the focus, by its name.
QStringList focusedNodes()
{
    QStringList focused;
    walkListed(QAccessible::queryAccessibleInterface(qApp), [&](QAccessibleInterface *node) {
        const QAccessible::State state = node->state();
        if (state.invisible)
            return false;
        if (state.focused)
            focused << node->text(QAccessible::Name);
        return true;
    });
    return focused;
}

} // namespace

class TestTypeAheadTyping : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void everyLetterKeepsTheMatches_data();
    void everyLetterKeepsTheMatches();
    void leavingTheFieldClosesTheList_data();
    void leavingTheFieldClosesTheList();
    void theFieldAloneHoldsTheFocus_data();
    void theFieldAloneHoldsTheFocus();
};

void TestTypeAheadTyping::everyLetterKeepsTheMatches_data()
{
    QTest::addColumn<bool>("windowActive");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("typed");
    // How many letters find a record; the letters after find none.
    QTest::addColumn<int>("matching");
    QTest::newRow("contract client (its window active)") << true << "contract" << "contractClient" << "col" << 3;
    QTest::newRow("contract category (its window active)") << true << "contract" << "contractCategorie" << "pres" << 4;
    QTest::newRow("report client (its window active)") << true << "pv" << "pvClient" << "gimn" << 4;
    QTest::newRow("report contract (its window active)") << true << "pv" << "pvContract" << "es-2" << 4;
    QTest::newRow("report category (its window active)") << true << "pv" << "pvCategorie" << "pres" << 4;
    QTest::newRow("letter client (its window active)") << true << "adresa" << "adresaClient" << "col" << 3;
    QTest::newRow("none left (its window active)") << true << "contract" << "contractClient" << "colxy" << 3;
    QTest::newRow("contract client (another window active)") << false << "contract" << "contractClient" << "col" << 3;
    QTest::newRow("contract category (another window active)") << false << "contract" << "contractCategorie" << "pres" << 4;
    QTest::newRow("report client (another window active)") << false << "pv" << "pvClient" << "gimn" << 4;
    QTest::newRow("report contract (another window active)") << false << "pv" << "pvContract" << "es-2" << 4;
    QTest::newRow("report category (another window active)") << false << "pv" << "pvCategorie" << "pres" << 4;
    QTest::newRow("letter client (another window active)") << false << "adresa" << "adresaClient" << "col" << 3;
    QTest::newRow("none left (another window active)") << false << "contract" << "contractClient" << "colxy" << 3;
}

void TestTypeAheadTyping::everyLetterKeepsTheMatches()
{
    QFETCH(bool, windowActive);
    QFETCH(QString, typed);
    QFETCH(int, matching);
    OpenPicker open;
    const auto [page, field] = openPicker(open);
    if (!field)
        return;
    // The keys reach the field whether or not its window is the active one
    // (a window manager may not have given it the focus; a pop-up's grab
    // may take it away).
    QWidget other;
    if (!windowActive) {
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(QApplication::focusWidget() != field->edit());
    }
    for (int i = 0; i < typed.size(); ++i) {
        typeKey(page, typed.at(i));
        const QString shown = typed.left(i + 1);
        QCOMPARE(field->edit()->text(), shown);
        // The events the key set off run out first.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const qsizetype found = field->suggestionTitles().size();
        QVERIFY2((found > 0) == (i < matching), qPrintable(QStringLiteral("\"%1\" finds %2").arg(shown).arg(found)));
        QVERIFY2(field->popup()->isVisible() == (found > 0),
                 qPrintable(QStringLiteral("after \"%1\" (%2 found) the list %3")
                                .arg(shown)
                                .arg(found)
                                .arg(field->popup()->isVisible() ? QStringLiteral("shows") : QStringLiteral("is closed"))));
        if (found > 0)
            QCOMPARE(field->popup()->model()->rowCount(), int(found));
    }
}

void TestTypeAheadTyping::leavingTheFieldClosesTheList_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("how");
    const QList<QPair<QString, QString>> pickers{{QStringLiteral("contract"), QStringLiteral("contractClient")},
                                                 {QStringLiteral("contract"), QStringLiteral("contractCategorie")},
                                                 {QStringLiteral("pv"), QStringLiteral("pvContract")},
                                                 {QStringLiteral("adresa"), QStringLiteral("adresaCategorie")}};
    for (const auto &[form, picker] : pickers)
        for (const QString &how : {QStringLiteral("Tab"), QStringLiteral("click"), QStringLiteral("focus action"),
                                   QStringLiteral("focus action, window inactive")})
            QTest::newRow(qPrintable(picker + QLatin1Char(' ') + how)) << form << picker << how;
}

// The list of suggestions is the field's: when the keyboard moves to
// another field of the form while it shows, it closes, and what is typed
// next lands in that field, never in the picker.
void TestTypeAheadTyping::leavingTheFieldClosesTheList()
{
    OpenPicker open;
    const auto [page, field] = openPicker(open);
    if (!field)
        return;
    QFETCH(QString, how);
    // Another field of the same form, shown.
    QLineEdit *other = nullptr;
    for (QLineEdit *edit : page->findChildren<QLineEdit *>())
        if (edit != field->edit() && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()
            && !qobject_cast<TypeAheadField *>(edit->parentWidget())) {
            other = edit;
            break;
        }
    QVERIFY(other);
    const QString otherBefore = other->text();
    field->openSuggestions();
    QTRY_VERIFY(field->popup()->isVisible());
    // What the window system says of the list's window arrives first.
    QCoreApplication::processEvents();
    const QString typedBefore = field->edit()->text();
    const QStringList suggestions = field->suggestionTitles();

    // A screen reader hears the keyboard move once, to a field of the form.
    ScreenReader reader;
    QVERIFY(reader.attached());
    if (how == QLatin1String("Tab")) {
        typeKeyTo(page, Qt::Key_Tab);
    } else if (how == QLatin1String("click")) {
        // Through the window system, as the pointer does while the list
        // holds it: the list takes the press, and the window system hands
        // it on to nothing else (as X11 does), so one click must do.
        field->popup()->setAttribute(Qt::WA_NoMouseReplay);
        QWindow *window = page->window()->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, other->mapTo(page->window(), other->rect().center()));
    } else {
        if (how.endsWith(QLatin1String("inactive"))) {
            // Another window has the keyboard: the form's widgets get no
            // focus events while the focus moves among them.
            QApplication::setActiveWindow(nullptr);
            QTRY_VERIFY(!page->window()->isActiveWindow());
            QVERIFY(field->popup()->isVisible());
        }
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(other);
        QVERIFY(iface && iface->actionInterface());
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
        iface->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    }
    QTRY_VERIFY(QApplication::focusWidget() != field->edit());
    QTRY_VERIFY2(!field->popup()->isVisible(), "the list stays open after the keyboard left its field");
    if (how.endsWith(QLatin1String("inactive"))) {
        QCOMPARE(page->window()->focusWidget(), other);
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
    }
    if (how != QLatin1String("Tab"))
        QCOMPARE(QApplication::focusWidget(), other);
    QWidget *now = QApplication::focusWidget();
    QCoreApplication::processEvents();
    const QStringList moves = reader.focusMoves();
    QAccessibleInterface *nowNode = QAccessible::queryAccessibleInterface(now);
    QVERIFY(nowNode);
    QVERIFY2(!moves.isEmpty() && moves.constLast() == nowNode->text(QAccessible::Name),
             qPrintable(moves.join(QStringLiteral(" | "))));
    for (qsizetype i = 0; i < moves.size(); ++i) {
        QVERIFY2(!suggestions.contains(moves.at(i)), qPrintable(moves.join(QStringLiteral(" | "))));
        QVERIFY2(i == 0 || moves.at(i) != moves.at(i - 1),
                 qPrintable(QStringLiteral("told twice: ") + moves.join(QStringLiteral(" | "))));
    }
    auto *nowEdit = qobject_cast<QLineEdit *>(now);
    const QString nowBefore = nowEdit ? nowEdit->text() : QString();
    for (const QChar ch : QStringLiteral("zq"))
        typeKey(page, ch);
    QCoreApplication::processEvents();
    QCOMPARE(field->edit()->text(), typedBefore);
    QVERIFY(!field->popup()->isVisible());
    if (nowEdit)
        QCOMPARE(nowEdit->text(), nowBefore + QStringLiteral("zq"));
    if (how != QLatin1String("Tab"))
        QCOMPARE(other->text(), otherBefore + QStringLiteral("zq"));
}

void TestTypeAheadTyping::theFieldAloneHoldsTheFocus_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("typed");
    QTest::newRow("contract client") << "contract" << "contractClient" << "col";
    QTest::newRow("contract category") << "contract" << "contractCategorie" << "pres";
    QTest::newRow("report client") << "pv" << "pvClient" << "gimn";
    QTest::newRow("report contract") << "pv" << "pvContract" << "es-2";
    QTest::newRow("letter category") << "adresa" << "adresaCategorie" << "pres";
}

// While the list of suggestions shows, the keyboard stays in the field:
// the field alone reports the focus (a screen reader hears one place), the
// list and its rows never; the suggestion the arrows light is selected.
void TestTypeAheadTyping::theFieldAloneHoldsTheFocus()
{
    QFETCH(QString, typed);
    OpenPicker open;
    const auto [page, field] = openPicker(open);
    if (!field)
        return;
    // A screen reader is listening from the first letter: the list
    // opening, and every letter after, leave it on the field.
    ScreenReader reader;
    QVERIFY(reader.attached());
    QAccessibleInterface *edit = QAccessible::queryAccessibleInterface(field->edit());
    QVERIFY(edit);
    for (const QChar ch : typed)
        typeKey(page, ch);
    QTRY_VERIFY(field->popup()->isVisible());
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), field->edit());
    for (const QString &moved : reader.focusMoves())
        QCOMPARE(moved, edit->text(QAccessible::Name));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(field->popup());
    QVERIFY(list);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Sugestii"));
    QVERIFY(listedUnderApplication(field->popup()));
    const QStringList fieldOnly{edit->text(QAccessible::Name)};
    QCOMPARE(focusedNodes(), fieldOnly);
    QVERIFY(!list->focusChild());

    // Down lights the first suggestion: selected, and the field keeps the
    // focus. A screen reader is told the suggestion selected, never that
    // the focus left the field for it.
    reader.clear();
    typeKeyTo(page, Qt::Key_Down);
    QTRY_VERIFY(field->popup()->currentIndex().isValid());
    QCOMPARE(QApplication::focusWidget(), field->edit());
    QCoreApplication::processEvents();
    QAccessibleInterface *row = nullptr;
    for (int i = 0; i < list->childCount() && !row; ++i)
        if (QAccessibleInterface *child = list->child(i); child && child->state().selected)
            row = child;
    QVERIFY2(row, "no suggestion is selected after Down");
    const QString lit = row->text(QAccessible::Name);
    QVERIFY2(field->popup()->currentIndex().data(Qt::DisplayRole).toString().startsWith(lit), qPrintable(lit));
    for (const QString &moved : reader.focusMoves())
        QCOMPARE(moved, edit->text(QAccessible::Name));
    bool toldSelected = false;
    for (const ToldEvent &told : reader.told())
        toldSelected = toldSelected || (told.type == QAccessible::Selection && told.name == lit);
    QVERIFY2(toldSelected, qPrintable(QStringLiteral("\"%1\" was not told selected").arg(lit)));
    QVERIFY(!row->state().focused);
    QCOMPARE(focusedNodes(), fieldOnly);
    QVERIFY(!list->focusChild());
    // The walk of the form counts the open list's focus with the form's.
    for (QWidget *root : {page, static_cast<QWidget *>(field->popup())}) {
        const QStringList problems = treeProblems(root);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
}

QTEST_MAIN(TestTypeAheadTyping)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_type_ahead_typing.moc"
