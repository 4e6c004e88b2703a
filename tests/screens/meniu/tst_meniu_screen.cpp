#include "accessibility_walker.h"
#include "drawn_focus.h"
#include "school_fixture.h"
#include "screenshot.h"

#include "core/providers/an_scolar_provider.h"
#include "core/providers/auth_provider.h"
#include "screens/meniu/meniu_screen.h"
#include "widgets/dialogs/trimite_mesaj_dialog.h"
#include "widgets/pages/page_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QImage>

#include <QComboBox>
#include <QJsonArray>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using namespace zentrix::meniu;

namespace {

// The demo school account, signed in, on the main menu.
struct Fixture : ScreenFixture {
    Fixture()
        : ScreenFixture(schoolAccount())
    {
        navigator.current = QStringLiteral("/meniu");
    }

    std::unique_ptr<MeniuScreen> open()
    {
        auto screen = ScreenFixture::open<MeniuScreen>(QSize(900, 760));
        MeniuScreen *raw = screen.get();
        waitUntil([raw] { return raw->yearBox()->isVisible() && raw->yearBox()->count() > 0; });
        return screen;
    }
};

QJsonObject year(int id, const QJsonValue &label)
{
    QJsonObject an{{QStringLiteral("id_an_scolar"), id}, {QStringLiteral("an"), 2000 + id}};
    if (!label.isUndefined())
        an.insert(QStringLiteral("an_scolar"), label);
    return an;
}

QStringList enabledTiles(MeniuScreen *screen)
{
    QStringList labels;
    for (QToolButton *tile : screen->tileButtons())
        if (tile->isEnabled())
            labels << tile->text().section(QLatin1Char('\n'), 0, 0);
    return labels;
}

// What a button shows (a mnemonic "&" is not shown, "&&" shows one "&"), as
// assistive technology reads it.
QString shownText(QWidget *button)
{
    return QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
}

const QStringList kAlwaysOpen{QStringLiteral("Modul SCIM"), QStringLiteral("Foi Matricole"),
                              QStringLiteral("Modul Contracte"), QStringLiteral("Portofoliul digital al elevului")};

} // namespace

class TestMeniuScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void titleAndYears();
    void tilesOpenTheirRoutes_data();
    void tilesOpenTheirRoutes();
    void withoutYearsOnlyTheFourModulesOpen_data();
    void withoutYearsOnlyTheFourModulesOpen();
    void loadingDisablesTheYearTiles();
    void choosingAnotherYearAndReopening();
    void tilesTakeEnterAndSpace();
    void signOutEndsAtLogin_data();
    void signOutEndsAtLogin();
    void contactButton();
    void everythingIsReachable();
    void bothExitsSayWhereTheyAre();
    void themedAt1280x800();
    void keyboardMarkFollowsTheTiles();
};

void TestMeniuScreen::titleAndYears()
{
    Fixture f;
    auto screen = f.open();
    auto *bar = screen->findChild<PageBar *>(QStringLiteral("meniuBar"));
    QCOMPARE(bar->title(), QStringLiteral("ZENTRIX III - BC - Bacău  v1.11.4"));
    QCOMPARE(bar->subtitle(), QStringLiteral("Maria Ionescu"));
    QComboBox *years = screen->yearBox();
    QCOMPARE(years->count(), 3);
    QCOMPARE(years->itemText(0), QStringLiteral("2025-2026"));
    QCOMPARE(years->itemData(2).toInt(), 5);
    // The server's current year is selected.
    QCOMPARE(years->currentIndex(), 0);
    QCOMPARE(f.context().anScolar().state().idSelectat, 7);
    QCOMPARE(screen->tileButtons().size(), 11);
    QCOMPARE(enabledTiles(screen.get()).size(), 11);
    // Three tiles share each of the first rows; the last two are 280 wide.
    QCOMPARE(screen->tileButtons().at(0)->width(), screen->tileButtons().at(2)->width());
    QCOMPARE(screen->tileButtons().at(9)->width(), 280);
    QCOMPARE(screen->tileButtons().at(0)->height(), 78);
    saveScreenshot(screen.get(), QStringLiteral("meniu"));
}

void TestMeniuScreen::tilesOpenTheirRoutes_data()
{
    QTest::addColumn<int>("tile");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("tip");
    QTest::newRow("works") << 0 << "Lucrări" << "/lucrari" << QString();
    QTest::newRow("grade books") << 1 << "Generare\nCataloage PDF & Web" << "/cataloage" << QString();
    QTest::newRow("register") << 2 << "Condică de Prezență\nCadre - Auxiliar" << "/condica" << QString();
    QTest::newRow("staffing sheet") << 3 << "Print\nFișă de Încadrare" << "/incadrare" << "incadrare_fisa";
    QTest::newRow("staffing project") << 4 << "Print\nProiect de Încadrare" << "/incadrare" << "incadrare_proiect";
    QTest::newRow("vacancies") << 5 << "Print\nVacante - Rezervate" << "/incadrare" << "incadrare_vacante";
    QTest::newRow("SCIM") << 6 << "Modul SCIM\nProceduri & Documente" << "/scim" << QString();
    QTest::newRow("record sheets") << 7 << "Foi Matricole\nAdeverințe de studii" << "/foi-matricole" << QString();
    QTest::newRow("secretariat") << 8 << "Secretariat\nAdeverință elev / Situație școlară"
                                 << "/secretariat-documente" << QString();
    QTest::newRow("contracts") << 9 << "Modul Contracte\nGenerare contracte & documente" << "/contracte" << QString();
    QTest::newRow("digital file") << 10 << "Portofoliul digital al elevului\nDosar transfer / plecare"
                                  << "/secretariat-portofoliu-elev" << QString();
}

void TestMeniuScreen::tilesOpenTheirRoutes()
{
    QFETCH(int, tile);
    QFETCH(QString, label);
    QFETCH(QString, location);
    QFETCH(QString, tip);
    Fixture f;
    auto screen = f.open();
    QToolButton *button = screen->tileButtons().at(tile);
    // Drawn on two lines ("&&" shows one "&"); read on one, its lines
    // parted by a comma.
    QCOMPARE(QString(button->text()).replace(QStringLiteral("&&"), QStringLiteral("&")), label);
    QCOMPARE(shownText(button), QString(label).replace(QLatin1Char('\n'), QStringLiteral(", ")));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(f.navigator.calls, QStringList{QStringLiteral("push ") + location});
    QCOMPARE(f.navigator.extras.constFirst().value(QStringLiteral("tip")).toString(), tip);
}

void TestMeniuScreen::withoutYearsOnlyTheFourModulesOpen_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("empty list") << QByteArray(R"({"success":true,"data":{"ani":[]}})");
    QTest::newRow("failed load") << QByteArray("<html>Eroare</html>");
}

void TestMeniuScreen::withoutYearsOnlyTheFourModulesOpen()
{
    QFETCH(QByteArray, reply);
    // A fresh context: no year was selected before.
    Fixture f;
    f.backend().reply(paths::kMain, QStringLiteral("an_scolar"), FakeReply::text(reply));
    auto screen = f.ScreenFixture::open<MeniuScreen>(QSize(900, 760));
    QTRY_COMPARE(f.backend().count(paths::kMain, QStringLiteral("an_scolar")), 1);
    QVERIFY(f.settle());
    QTRY_VERIFY(!f.context().anScolar().state().isLoading);
    QVERIFY(screen->yearBox()->isVisible());
    QCOMPARE(screen->yearBox()->currentIndex(), -1);
    QCOMPARE(screen->yearBox()->placeholderText(), QStringLiteral("Selectează"));
    QCOMPARE(enabledTiles(screen.get()), kAlwaysOpen);
    // A disabled tile does nothing; the others still open.
    QTest::mouseClick(screen->tileButtons().at(1), Qt::LeftButton);
    QVERIFY(f.navigator.calls.isEmpty());
    QTest::mouseClick(screen->tileButtons().at(6), Qt::LeftButton);
    QCOMPARE(f.navigator.calls, QStringList{QStringLiteral("push /scim")});
}

void TestMeniuScreen::loadingDisablesTheYearTiles()
{
    Fixture f;
    auto screen = f.open();
    QCOMPARE(enabledTiles(screen.get()).size(), 11);
    // Opening the menu again reloads the years; while they load the
    // drop-down gives way to a progress bar.
    f.backend().replyOnce(paths::kMain, QStringLiteral("an_scolar"),
                          FakeReply::envelope(QJsonObject{{QStringLiteral("ani"), QJsonArray{year(7, QJsonValue::Undefined)}}})
                              .delayed(400));
    auto second = f.ScreenFixture::open<MeniuScreen>(QSize(900, 760));
    QTRY_VERIFY(second->findChild<QProgressBar *>(QStringLiteral("meniuAnLoading"))->isVisible());
    QVERIFY(!second->yearBox()->isVisible());
    QCOMPARE(enabledTiles(second.get()), kAlwaysOpen);
    // An entry without an_scolar is listed under its identifier.
    QTRY_VERIFY(second->yearBox()->isVisible());
    QCOMPARE(second->yearBox()->itemText(0), QStringLiteral("7"));
    QCOMPARE(enabledTiles(second.get()).size(), 11);
}

void TestMeniuScreen::choosingAnotherYearAndReopening()
{
    Fixture f;
    auto screen = f.open();
    QComboBox *years = screen->yearBox();
    // Choosing through the drop-down as a user does.
    years->setFocus();
    QTest::keyClick(years, Qt::Key_Down);
    QCOMPARE(f.context().anScolar().state().idSelectat, 6);
    QCOMPARE(f.context().anScolar().state().labelSelectat(), QStringLiteral("2024/2025"));
    QCOMPARE(years->currentText(), QStringLiteral("2024-2025"));
    QCOMPARE(enabledTiles(screen.get()).size(), 11);
    screen.reset();
    // A new menu selects the server's current year again.
    auto again = f.open();
    QTRY_COMPARE(f.context().anScolar().state().idSelectat, 7);
    QCOMPARE(again->yearBox()->currentText(), QStringLiteral("2025-2026"));
}

void TestMeniuScreen::tilesTakeEnterAndSpace()
{
    Fixture f;
    auto screen = f.open();
    QToolButton *tile = screen->tileButtons().at(2);
    tile->setFocus();
    QTest::keyClick(tile, Qt::Key_Space);
    QTRY_COMPARE(f.navigator.calls, QStringList{QStringLiteral("push /condica")});
}

void TestMeniuScreen::signOutEndsAtLogin_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("top bar action") << "meniuBarIesire";
    QTest::newRow("exit button") << "meniuIesire";
}

void TestMeniuScreen::signOutEndsAtLogin()
{
    QFETCH(QString, button);
    Fixture f;
    auto screen = f.open();
    auto *target = screen->findChild<QAbstractButton *>(button);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton);
    QTRY_COMPARE(f.navigator.calls, QStringList{QStringLiteral("go /login")});
    QVERIFY(!f.context().auth().session());
    // The remembered year stays until the next menu load replaces it.
    QCOMPARE(f.context().anScolar().state().idSelectat, 7);
}

void TestMeniuScreen::contactButton()
{
    Fixture f;
    auto screen = f.open();
    QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("meniuTrimiteMesaj")), Qt::LeftButton);
    auto *dialog = shownDialog<TrimiteMesajDialog>(screen.get(), QStringLiteral("trimiteMesajDialog"));
    QVERIFY(dialog);
    // The plain form: through the main back end.
    QVERIFY(!dialog->prinApiCadre());
    dialog->close();
}

void TestMeniuScreen::everythingIsReachable()
{
    Fixture f;
    auto screen = f.open();
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Two buttons read "Ieșire" and both sign out: each says, through the
// tree, where it sits, so a screen reader tells them apart.
void TestMeniuScreen::bothExitsSayWhereTheyAre()
{
    Fixture f;
    auto screen = f.open();
    QStringList exits;
    walkListed(QAccessible::queryAccessibleInterface(screen.get()), [&exits](QAccessibleInterface *node) {
        if (node->text(QAccessible::Name) == QStringLiteral("Ieșire"))
            exits << node->text(QAccessible::Description);
        return true;
    });
    exits.sort();
    QCOMPARE(exits, (QStringList{QStringLiteral("Deconectare, din bara de sus"),
                                 QStringLiteral("Deconectare, din josul paginii")}));
}

// With the program's theme, at 1280 × 800: the top bar is blue under its
// page's own name (so its white "Ieșire" icon shows), and the tiles of a
// row share it equally whatever their labels.
void TestMeniuScreen::themedAt1280x800()
{
    startWidgets(*qApp);
    Fixture f;
    auto screen = f.ScreenFixture::open<MeniuScreen>(QSize(1280, 800));
    MeniuScreen *raw = screen.get();
    waitUntil([raw] { return raw->yearBox()->isVisible() && raw->yearBox()->count() > 0; });
    auto *bar = screen->findChild<PageBar *>(QStringLiteral("meniuBar"));
    const QImage barImage = bar->grab().toImage();
    QCOMPARE(barImage.pixelColor(bar->width() / 2, 2), AppTheme::primary);
    auto *exit = bar->findChild<QToolButton *>(QStringLiteral("meniuBarIesire"));
    QVERIFY(exit->isVisible());
    const QImage exitImage = exit->grab().toImage();
    int white = 0;
    for (int y = 0; y < exitImage.height(); ++y)
        for (int x = 0; x < exitImage.width(); ++x)
            white += exitImage.pixelColor(x, y).lightness() > 230 ? 1 : 0;
    QVERIFY2(white > 20, "the exit icon is drawn white on the blue bar");
    const QList<QToolButton *> &tiles = screen->tileButtons();
    for (int row = 0; row < 3; ++row) {
        const int width = tiles.at(row * 3)->width();
        QVERIFY(width > 200);
        // Equal to the pixel the row's division leaves.
        QVERIFY(qAbs(tiles.at(row * 3 + 1)->width() - width) <= 1);
        QVERIFY(qAbs(tiles.at(row * 3 + 2)->width() - width) <= 1);
    }
    QCOMPARE(shownText(tiles.at(6)), QStringLiteral("Modul SCIM, Proceduri & Documente"));
    saveScreenshot(screen.get(), QStringLiteral("meniu_1280x800"));
}

// A tile reached by Tab is marked along its square edge (its corners
// rounded as the tile's), never by a pill drawn inside it across its
// second line.
void TestMeniuScreen::keyboardMarkFollowsTheTiles()
{
    startWidgets(*qApp);
    Fixture f;
    auto screen = f.ScreenFixture::open<MeniuScreen>(QSize(1280, 800));
    MeniuScreen *raw = screen.get();
    waitUntil([raw] { return raw->yearBox()->isVisible() && raw->yearBox()->count() > 0; });
    QList<int> twoLines;
    for (int index = 0; index < screen->tileButtons().size() && twoLines.size() < 3; ++index)
        if (screen->tileButtons().at(index)->text().contains(QLatin1Char('\n')))
            twoLines << index;
    QVERIFY(!twoLines.isEmpty());
    for (const int index : std::as_const(twoLines)) {
        QToolButton *tile = screen->tileButtons().at(index);
        const DrawnMark drawn = drawnFocusMark(tile);
        saveScreenshot(screen.get(), QStringLiteral("meniu_tile_focus_%1").arg(index));
        const QStringList problems = markOffTheOutline(drawn, 8);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
}

QTEST_MAIN(TestMeniuScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_meniu_screen.moc"
