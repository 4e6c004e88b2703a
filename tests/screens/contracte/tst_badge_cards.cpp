// The cards of the module's text-module libraries and reference lists, as
// drawn: a round badge at the left (a module's place, a category's or a
// service's sign), the title in bold, and the line under it kept even when
// it is empty.

#include "card_list_probe.h"
#include "contracte_fixture.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "screen_fixture.h"
#include "screenshot.h"

#include "screens/contracte/badge_cards.h"
#include "screens/contracte/categorii_screen.h"
#include "screens/contracte/module_adresa_screen.h"
#include "screens/contracte/module_pv_screen.h"
#include "screens/contracte/module_screen.h"
#include "screens/contracte/servicii_screen.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/card_painter.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

enum class Page { ModuleContracte, ModuleAdrese, ModulePv, Categorii, Servicii };

struct Opened {
    std::unique_ptr<ScreenFixture> fixture;
    std::unique_ptr<QWidget> page;
    CardListView *list = nullptr;
};

Opened openPage(Page kind)
{
    Opened opened;
    opened.fixture = contracteSignedIn(kind == Page::Categorii ? demo::kSchoolUser : demo::kCompanyUser);
    ScreenFixture &f = *opened.fixture;
    const QSize size(1000, 700);
    QString list;
    switch (kind) {
    case Page::ModuleContracte:
        opened.page = f.open<ModuleScreen>(size);
        list = QStringLiteral("moduleList");
        break;
    case Page::ModuleAdrese:
        opened.page = f.open<ModuleAdresaScreen>(size);
        list = QStringLiteral("moduleAdresaList");
        break;
    case Page::ModulePv:
        opened.page = f.open<ModulePvScreen>(size);
        list = QStringLiteral("modulePvList");
        break;
    case Page::Categorii:
        opened.page = f.open<CategoriiScreen>(size);
        list = QStringLiteral("categoriiList");
        break;
    case Page::Servicii:
        opened.page = f.open<ServiciiScreen>(size);
        list = QStringLiteral("serviciiList");
        break;
    }
    opened.list = cardList(opened.page.get(), list);
    return opened;
}

bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// The smallest rectangle holding every pixel of area in image that shows
// colour (empty when none does).
QRect boundsOf(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 3)
{
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (near(image.pixelColor(x, y), colour, tolerance))
                found |= QRect(x, y, 1, 1);
    return found;
}

// The pixels of area darker than lightness.
QRect darkBounds(const QImage &image, const QRect &area, int lightness)
{
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y).lightness() < lightness)
                found |= QRect(x, y, 1, 1);
    return found;
}

int countNear(const QImage &image, const QRect &area, const QColor &colour, int tolerance)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (near(image.pixelColor(x, y), colour, tolerance))
                ++count;
    return count;
}

// What a card shows as drawn on the list.
struct DrawnCard {
    QRect card;  // the card in the viewport
    QRect badge; // the badge's disc
    QRect title; // the title's ink
};

DrawnCard drawnCard(const QImage &shot, CardListView *list, int row)
{
    DrawnCard drawn;
    const QRect rowRect = list->visualRect(list->model()->index(row, 0));
    drawn.card = static_cast<CardDelegate *>(list->itemDelegate())->cardRect(rowRect);
    const QRect left(drawn.card.left(), drawn.card.top() + 2, 90, drawn.card.height() - 4);
    drawn.badge = boundsOf(shot, left, badgeFill());
    // The title: the darkest ink right of the badge, in the card's upper
    // half (the line under it is a lighter grey).
    const int from = std::max(drawn.badge.right(), drawn.card.left()) + 4;
    const QRect texts(from, drawn.card.top() + 2, drawn.card.width() / 2, drawn.card.height() / 2 + 2);
    drawn.title = darkBounds(shot, texts, 70);
    return drawn;
}

} // namespace

class TestBadgeCards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void signsAreDrawn_data();
    void signsAreDrawn();
    void cardsShowARoundBadgeAndABoldTitle_data();
    void cardsShowARoundBadgeAndABoldTitle();
};

void TestBadgeCards::signsAreDrawn_data()
{
    QTest::addColumn<int>("sign");
    QTest::addColumn<QList<QPointF>>("inked"); // on a square of 24 units
    QTest::addColumn<QList<QPointF>>("blank");
    // A triangle over a square (left) and a disc (right).
    QTest::newRow("category") << int(BadgeSign::Category)
                              << QList<QPointF>{{12, 6}, {7, 17.5}, {17.5, 17.5}}
                              << QList<QPointF>{{3, 3}, {21, 3}, {12, 13}, {12, 17.5}};
    // A wrench from the top left (its head, the jaw open) to the bottom
    // right (the handle's end).
    QTest::newRow("wrench") << int(BadgeSign::Wrench) << QList<QPointF>{{9.2, 9.2}, {17.6, 17.6}, {11.3, 4.3}}
                            << QList<QPointF>{{4.9, 4.9}, {20, 4}, {4, 20}, {22.5, 22.5}};
}

void TestBadgeCards::signsAreDrawn()
{
    QFETCH(int, sign);
    QFETCH(QList<QPointF>, inked);
    QFETCH(QList<QPointF>, blank);
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(AppTheme::surface);
    {
        QPainter painter(&image);
        paintBadgeSign(&painter, QRectF(0, 0, 48, 48), BadgeSign(sign), AppTheme::textPrimary);
    }
    for (const QPointF &p : inked)
        QVERIFY2(near(image.pixelColor((p * 2).toPoint()), AppTheme::textPrimary, 40),
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPointF &p : blank)
        QVERIFY2(near(image.pixelColor((p * 2).toPoint()), AppTheme::surface, 40),
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
}

void TestBadgeCards::cardsShowARoundBadgeAndABoldTitle_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("sign");
    QTest::addColumn<QString>("shot");
    QTest::newRow("contract modules") << int(Page::ModuleContracte) << int(BadgeSign::Text) << "module";
    QTest::newRow("letter modules") << int(Page::ModuleAdrese) << int(BadgeSign::Text) << "module_adresa";
    QTest::newRow("report modules") << int(Page::ModulePv) << int(BadgeSign::Text) << "module_pv";
    QTest::newRow("categories") << int(Page::Categorii) << int(BadgeSign::Category) << "categorii";
    QTest::newRow("services") << int(Page::Servicii) << int(BadgeSign::Wrench) << "servicii";
}

void TestBadgeCards::cardsShowARoundBadgeAndABoldTitle()
{
    QFETCH(int, page);
    QFETCH(int, sign);
    QFETCH(QString, shot);
    Opened opened = openPage(Page(page));
    CardListView *list = opened.list;
    QVERIFY(list);
    QTRY_VERIFY(rowCount(list) > 0);
    QApplication::processEvents();
    const QImage drawn = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    saveScreenshot(opened.page.get(), QStringLiteral("contracte_carduri_") + shot);

    const QFont normal = card::font(list->font(), AppTheme::fontBodyLarge);
    const QFont bold = card::font(list->font(), AppTheme::fontBodyLarge, QFont::Bold);
    int height = -1;
    int titleOffset = -1;
    for (int row = 0; row < rowCount(list); ++row) {
        const DrawnCard card = drawnCard(drawn, list, row);
        if (card.card.bottom() >= drawn.height())
            break;
        const QString where = QStringLiteral("row %1").arg(row);
        // A disc: as high as wide, its square's corners outside it, its
        // edges' middles inside.
        const QRect &badge = card.badge;
        QVERIFY2(badge.width() >= 28 && badge.width() <= 44, qPrintable(where));
        QVERIFY2(std::abs(badge.width() - badge.height()) <= 1, qPrintable(where));
        for (const QPoint &corner : {badge.topLeft(), badge.topRight(), badge.bottomLeft(), badge.bottomRight()})
            QVERIFY2(!near(drawn.pixelColor(corner), badgeFill()), qPrintable(where));
        QVERIFY(near(drawn.pixelColor(badge.left() + 1, badge.center().y()), badgeFill()));
        QVERIFY(near(drawn.pixelColor(badge.center().x(), badge.top() + 1), badgeFill()));
        // Something in it, in the badge's dark ink: the place, or the sign.
        const int ink = countNear(drawn, badge, badgeInk(), 60);
        QVERIFY2(ink >= 8, qPrintable(where + QStringLiteral(": %1").arg(ink)));
        if (BadgeSign(sign) != BadgeSign::Text) {
            // The very sign the page stands for, centred in the disc.
            QImage expected(badge.size(), QImage::Format_RGB32);
            expected.fill(badgeFill());
            {
                QPainter painter(&expected);
                const qreal side = badge.width() * 0.6;
                paintBadgeSign(&painter,
                               QRectF((badge.width() - side) / 2.0, (badge.height() - side) / 2.0, side, side),
                               BadgeSign(sign), badgeInk());
            }
            int differing = 0;
            const QRect middle = QRect(QPoint(0, 0), badge.size()).adjusted(6, 6, -6, -6);
            for (int y = middle.top(); y <= middle.bottom(); ++y)
                for (int x = middle.left(); x <= middle.right(); ++x)
                    if (!near(drawn.pixelColor(badge.topLeft() + QPoint(x, y)), expected.pixelColor(x, y), 90))
                        ++differing;
            QVERIFY2(differing <= middle.width() * middle.height() / 20,
                     qPrintable(where + QStringLiteral(": %1 pixels differ").arg(differing)));
        }
        // The title in bold: its ink as wide as the bold text, wider than
        // the regular one.
        const QString title = list->model()->index(row, 0).data(Qt::DisplayRole).toString();
        const int boldWidth = QFontMetrics(bold).horizontalAdvance(title);
        const int normalWidth = QFontMetrics(normal).horizontalAdvance(title);
        QVERIFY2(boldWidth - normalWidth >= 4, qPrintable(title));
        QVERIFY2(card.title.width() > normalWidth + 1 && card.title.width() <= boldWidth + 1,
                 qPrintable(QStringLiteral("%1: %2 drawn, %3 bold, %4 regular")
                                .arg(title)
                                .arg(card.title.width())
                                .arg(boldWidth)
                                .arg(normalWidth)));
        // Every card as high as the others and its title at the same
        // place, whether its second line says something or not.
        if (height < 0) {
            height = card.card.height();
            titleOffset = card.title.top() - card.card.top();
        }
        QCOMPARE(card.card.height(), height);
        QVERIFY2(std::abs(card.title.top() - card.card.top() - titleOffset) <= 2, qPrintable(where));
    }
    QVERIFY(height > 0);
    // The reader hears each card by its title (and what it says under it).
    QAccessibleInterface *first = rowAccessible(list, 0);
    QVERIFY(first);
    QVERIFY(first->text(QAccessible::Name).startsWith(list->model()->index(0, 0).data().toString()));
}

QTEST_MAIN(TestBadgeCards)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_badge_cards.moc"
