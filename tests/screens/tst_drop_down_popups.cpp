// The option under the cursor of an open drop-down reads on its highlight:
// over drop-downs of several areas, the open list is drawn and the
// highlighted row's text stands out from its background at 4.5:1 at least.

#include "drawn_contrast.h"
#include "school_fixture.h"
#include "screen_fixture.h"
#include "screenshot.h"
#include "accessibility_walker.h"

#include "screens/forum/forum_creare_tema_screen.h"
#include "screens/portofoliu/portofoliu_document_wizard.h"
#include "screens/portofoliu/portofoliu_screen.h"
#include "screens/registers/condica_screen.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <functional>
#include <memory>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

// One drop-down on screen and what keeps it alive.
struct OpenCombo {
    std::unique_ptr<ScreenFixture> fixture;
    std::unique_ptr<QWidget> page;
    QComboBox *combo = nullptr;
};

using Opener = std::function<OpenCombo()>;

template <typename Page, typename... Args>
OpenCombo openOn(std::unique_ptr<ScreenFixture> f, const QString &comboName, Args &&...args)
{
    f->context().setNavigator(&f->navigator);
    OpenCombo open;
    auto page = f->open<Page>(QSize(1280, 800), std::forward<Args>(args)...);
    open.combo = page->template findChild<QComboBox *>(comboName);
    open.page = std::move(page);
    open.fixture = std::move(f);
    return open;
}

} // namespace

} // namespace ZENTRIX_TEST_FILE_ID
Q_DECLARE_METATYPE(ZENTRIX_TEST_FILE_ID::Opener)
namespace ZENTRIX_TEST_FILE_ID {

class TestDropDownPopups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void highlightedOptionReads_data();
    void highlightedOptionReads();
    void takesFocusThroughTheTree_data() { highlightedOptionReads_data(); }
    void takesFocusThroughTheTree();
    void openListReadsItsDropDownAndHighlight_data() { highlightedOptionReads_data(); }
    void openListReadsItsDropDownAndHighlight();
};

void TestDropDownPopups::highlightedOptionReads_data()
{
    QTest::addColumn<Opener>("opener");

    QTest::newRow("portfolio: sorting") << Opener([] {
        return openOn<portofoliu::PortofoliuScreen>(std::make_unique<ScreenFixture>(), QStringLiteral("sortareCombo"));
    });
    QTest::newRow("portfolio wizard: class") << Opener([] {
        portofoliu::WizardArgs args;
        args.tip = QStringLiteral("pii");
        args.denumire = QStringLiteral("Plan de intervenție");
        args.claseAplicabile = QStringLiteral("all");
        OpenCombo open = openOn<portofoliu::PortofoliuDocumentWizard>(std::make_unique<ScreenFixture>(),
                                                                      QStringLiteral("clasaCombo"), args);
        auto *wizard = static_cast<portofoliu::PortofoliuDocumentWizard *>(open.page.get());
        waitUntil([wizard] { return !wizard->seIncarcaClase(); });
        return open;
    });
    QTest::newRow("registers: attendance book level") << Opener([] {
        OpenCombo open = openOn<registers::CondicaScreen>(std::make_unique<SchoolFixture>(), QStringLiteral("condicaNivel"));
        auto *condica = static_cast<registers::CondicaScreen *>(open.page.get());
        waitUntil([condica] { return condica->listsLoaded(); });
        return open;
    });
    QTest::newRow("forum: new topic's class") << Opener([] {
        return openOn<forum::ForumCreareTemaScreen>(std::make_unique<ScreenFixture>(), QStringLiteral("clasaCombo"));
    });
}

void TestDropDownPopups::highlightedOptionReads()
{
    QFETCH(Opener, opener);
    OpenCombo open = opener();
    QComboBox *combo = open.combo;
    QVERIFY(combo);
    QTRY_VERIFY(combo->count() > 1);
    combo->showPopup();
    QAbstractItemView *popup = combo->view();
    QTRY_VERIFY(popup->isVisible() && popup->viewport()->isVisible());
    // Both the option under the cursor and the current value's row read.
    for (int row : {1, 0}) {
        popup->setCurrentIndex(popup->model()->index(row, combo->modelColumn()));
        const QRect highlighted = popup->visualRect(popup->currentIndex());
        QVERIFY(!highlighted.isEmpty());
        const QImage shot = popup->viewport()->grab(highlighted.adjusted(2, 2, -2, -2)).toImage();
        saveScreenshot(popup->window(), QStringLiteral("drop_down_%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        const double contrast = drawnContrast(shot);
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("row %1 «%2»: %3:1 on %4")
                                                 .arg(row)
                                                 .arg(combo->itemText(row))
                                                 .arg(contrast, 0, 'f', 2)
                                                 .arg(mostDrawn(shot).name())));
    }
    combo->hidePopup();
}

// The tree's focus action puts the keyboard in the drop-down, as Tab does.
void TestDropDownPopups::takesFocusThroughTheTree()
{
    QFETCH(Opener, opener);
    OpenCombo open = opener();
    QComboBox *combo = open.combo;
    QVERIFY(combo);
    QTRY_VERIFY(combo->isVisible() && combo->isEnabled());
    QVERIFY(!combo->hasFocus());
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(combo);
    QVERIFY(node && node->actionInterface());
    const QStringList actions = node->actionInterface()->actionNames();
    QVERIFY2(actions.contains(QAccessibleActionInterface::setFocusAction()), qPrintable(actions.join(QLatin1Char(','))));
    QVERIFY(!node->actionInterface()->localizedActionName(QAccessibleActionInterface::setFocusAction()).isEmpty());
    node->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_VERIFY(combo->hasFocus());
    QVERIFY(!combo->view()->isVisible());
    // Its other actions stay: the list opens.
    QVERIFY(actions.contains(QAccessibleActionInterface::showMenuAction()));
}

// The open list is read by its drop-down's name, and the option the arrow
// keys highlight is the one node that reports the focus (not the list
// around it as well): a screen reader says the drop-down, then the option.
void TestDropDownPopups::openListReadsItsDropDownAndHighlight()
{
    QFETCH(Opener, opener);
    OpenCombo open = opener();
    QComboBox *combo = open.combo;
    QVERIFY(combo);
    QTRY_VERIFY(combo->count() > 1 && combo->isVisible() && combo->isEnabled());
    combo->setCurrentIndex(0);
    combo->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(combo->hasFocus());
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible() && QApplication::activePopupWidget());
    QTest::keyClick(list, Qt::Key_Down);
    QTRY_COMPARE(list->currentIndex().row(), 1);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(list);
    QVERIFY(node);
    const QString comboName = QAccessible::queryAccessibleInterface(combo)->text(QAccessible::Name);
    QVERIFY(!comboName.isEmpty());
    QCOMPARE(node->text(QAccessible::Name), comboName);
    QVERIFY(!node->state().focused);
    QVERIFY(node->focusChild());
    QCOMPARE(node->focusChild()->text(QAccessible::Name), combo->itemText(1));
    const QStringList problems = popupProblems(list);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    combo->hidePopup();
    QTRY_VERIFY(!list->isVisible());
}

QTEST_MAIN(TestDropDownPopups)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_drop_down_popups.moc"
