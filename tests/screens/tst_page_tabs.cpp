// The tabs under a page's title show their icon above their label, as
// drawn: over the questionnaire area and the pupil home, each tab's white
// ink stands in two blocks one above the other, a small icon centred over
// its label, and the bar is tall enough for both.

#include "screen_fixture.h"
#include "screenshot.h"

#include "screens/elev/home_elev_screen.h"
#include "screens/teste/chestionare_screen.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

// The rows of ink of a picture of one tab, in blocks of rows that touch
// (a gap of two rows or more ends a block), each block with the columns it
// covers.
struct InkBlock {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};

QList<InkBlock> inkBlocks(const QImage &tab)
{
    QList<InkBlock> blocks;
    int lastInk = -100;
    for (int y = 0; y < tab.height(); ++y) {
        int left = tab.width();
        int right = -1;
        for (int x = 0; x < tab.width(); ++x) {
            // White on the blue band (whose red is low), thin strokes too.
            if (tab.pixelColor(x, y).red() > 110) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (right < 0)
            continue;
        if (y - lastInk > 2)
            blocks << InkBlock{y, y, left, right};
        InkBlock &block = blocks.last();
        block.bottom = y;
        block.left = std::min(block.left, left);
        block.right = std::max(block.right, right);
        lastInk = y;
    }
    return blocks;
}

} // namespace

class TestPageTabs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void iconAboveLabel_data();
    void iconAboveLabel();
    void scrollButtonsSpeakRomanian();
};

void TestPageTabs::iconAboveLabel_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("questionnaire area") << "chestionare" << QStringList{"Creare", "Bibliotecă", "Lansare"};
    QTest::newRow("pupil home") << "elev" << QStringList{"Situație azi", "Ani școlari", "Forum"};
}

void TestPageTabs::iconAboveLabel()
{
    QFETCH(QString, page);
    QFETCH(QStringList, labels);
    ScreenFixture::Options options;
    if (page == QLatin1String("elev"))
        options.account = UserType::elev;
    ScreenFixture f(options);
    f.context().setNavigator(&f.navigator);
    std::unique_ptr<QWidget> screen;
    if (page == QLatin1String("elev"))
        screen = f.open<elev::HomeElevScreen>(QSize(1280, 800));
    else
        screen = f.open<teste::ChestionareScreen>(QSize(1280, 800));
    auto *tabs = screen->findChild<QTabWidget *>();
    QVERIFY(tabs);
    QTabBar *bar = tabs->tabBar();
    QCOMPARE(bar->count(), int(labels.size()));
    saveScreenshot(screen.get(), QStringLiteral("page_tabs_") + page);
    const QImage shot = bar->grab().toImage();
    for (int i = 0; i < bar->count(); ++i) {
        QCOMPARE(bar->tabText(i), labels.at(i));
        const QRect rect = bar->tabRect(i);
        // The chosen tab's line along its bottom is ink too: left out.
        const QImage tab = shot.copy(rect.adjusted(0, 0, 0, -4));
        const QList<InkBlock> blocks = inkBlocks(tab);
        QStringList seen;
        for (const InkBlock &b : blocks)
            seen << QStringLiteral("rows %1-%2 columns %3-%4").arg(b.top).arg(b.bottom).arg(b.left).arg(b.right);
        QVERIFY2(blocks.size() == 2, qPrintable(QStringLiteral("%1 (tab %2 high): %3").arg(labels.at(i)).arg(rect.height()).arg(seen.join(QStringLiteral("; ")))));
        const InkBlock icon = blocks.first();
        const InkBlock label = blocks.last();
        const int iconSide = bar->iconSize().height();
        // A small icon, centred over a label as wide as its words.
        QVERIFY2(icon.bottom - icon.top + 1 <= iconSide + 2 && icon.right - icon.left + 1 <= iconSide + 2,
                 qPrintable(labels.at(i)));
        QVERIFY2(qAbs((icon.left + icon.right) / 2 - (label.left + label.right) / 2) <= 3, qPrintable(labels.at(i)));
        const int words = bar->fontMetrics().horizontalAdvance(labels.at(i));
        QVERIFY2(label.right - label.left + 1 >= words - 6 && label.right - label.left + 1 <= words + 2,
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(labels.at(i)).arg(label.right - label.left + 1).arg(words)));
        // Read by its label, as before.
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(node && node->child(i));
        QCOMPARE(node->child(i)->text(QAccessible::Name), labels.at(i));
    }
}

// A bar too narrow for its tabs shows its scroll arrows; a screen reader
// names them in Romanian.
void TestPageTabs::scrollButtonsSpeakRomanian()
{
    ScreenFixture f;
    f.context().setNavigator(&f.navigator);
    std::unique_ptr<QWidget> screen = f.open<teste::ChestionareScreen>(QSize(1280, 800));
    auto *tabs = screen->findChild<QTabWidget *>();
    QVERIFY(tabs);
    QTabBar *bar = tabs->tabBar();
    bar->setUsesScrollButtons(true);
    screen->resize(140, 800);
    QStringList names;
    QTRY_VERIFY([&] {
        names.clear();
        for (QToolButton *b : bar->findChildren<QToolButton *>())
            if (b->isVisible())
                names << QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name);
        return names.size() == 2;
    }());
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("Derulează la dreapta"), QStringLiteral("Derulează la stânga")}));
}

QTEST_MAIN(TestPageTabs)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_page_tabs.moc"
