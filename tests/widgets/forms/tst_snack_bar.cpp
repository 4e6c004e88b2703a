// Messages at the bottom of a window: plain text, one at a time, gone after
// their time, clear of the controls, and readable on their colours.
#include "drawn_contrast.h"
#include "screenshot.h"

#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using zentrix::testing::saveScreenshot;

class TestSnackBar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsPlainTextAndReplacesPrevious();
    void disappearsAfterItsDuration();
    void aPagesOwnPlaceIsFoundAndCleared();
    void clicksGoThroughAndButtonsStayFree();
    void readableOnTheirColours_data();
    void readableOnTheirColours();
};

void TestSnackBar::showsPlainTextAndReplacesPrevious()
{
    QWidget window;
    window.resize(800, 600);
    auto *child = new QLabel(&window);
    window.show();
    SnackBar::error(child, QStringLiteral("<b>Eroare</b>"));
    SnackBar *shown = SnackBar::current(&window);
    QVERIFY(shown);
    QCOMPARE(shown->text(), QStringLiteral("<b>Eroare</b>"));
    QCOMPARE(shown->color(), SnackBar::red);
    QCOMPARE(shown->findChild<QLabel *>()->textFormat(), Qt::PlainText);
    QCOMPARE(shown->durationMs(), 4000);
    QVERIFY(shown->geometry().bottom() < window.height());

    SnackBar::success(child, QStringLiteral("Salvat"), 1000);
    QCOMPARE(SnackBar::current(&window)->text(), QStringLiteral("Salvat"));
    QCOMPARE(SnackBar::current(&window)->color(), SnackBar::green);
    QCOMPARE(window.findChildren<SnackBar *>(QStringLiteral("snackBar")).size(), 1);
}

void TestSnackBar::disappearsAfterItsDuration()
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    SnackBar::warning(&window, QStringLiteral("Atenție"), 50);
    QVERIFY(SnackBar::current(&window));
    QTRY_VERIFY_WITH_TIMEOUT(!SnackBar::current(&window), 2000);
}

// A page that says its messages in a place of its own above its form: the
// message there is the page's current one, seen from any control inside
// it, and a new message or a clear takes it away with any floating one.
void TestSnackBar::aPagesOwnPlaceIsFoundAndCleared()
{
    QWidget window;
    window.resize(800, 600);
    auto *windowLayout = new QVBoxLayout(&window);
    auto *page = new QWidget(&window);
    windowLayout->addWidget(page);
    auto *column = new QVBoxLayout(page);
    auto *place = new QVBoxLayout;
    column->addLayout(place);
    auto *form = new QWidget(page);
    auto *field = new QLineEdit(form);
    column->addWidget(form, 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    SnackBar *inPlace = SnackBar::showIn(place, QStringLiteral("Eroare: refuzat"), SnackBar::red);
    QVERIFY(inPlace && inPlace->isVisible());
    QCOMPARE(SnackBar::current(field), inPlace);
    QCOMPARE(SnackBar::current(page), inPlace);
    // Above the form, not over it.
    QTRY_VERIFY(inPlace->geometry().bottom() < form->geometry().top());

    // A floating message for the page replaces it.
    SnackBar::error(field, QStringLiteral("Altă eroare"));
    QVERIFY(inPlace->isHidden());
    QCOMPARE(SnackBar::current(field)->text(), QStringLiteral("Altă eroare"));

    // Clearing takes every message shown for the page away.
    SnackBar::showIn(place, QStringLiteral("Eroare: din nou"), SnackBar::red);
    SnackBar::clear(field);
    QVERIFY(!SnackBar::current(field));
    QVERIFY(!SnackBar::current(&window));
    for (SnackBar *bar : window.findChildren<SnackBar *>())
        QVERIFY(bar->isHidden());
}

// A page whose bottom bar holds a field and a button, the one below a list.
void TestSnackBar::clicksGoThroughAndButtonsStayFree()
{
    QWidget window;
    window.resize(800, 600);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *field = new QLineEdit(&window);
    layout->addWidget(field);
    layout->addStretch(1);
    auto *bar = new QWidget(&window);
    auto *barLayout = new QHBoxLayout(bar);
    auto *text = new QLineEdit(bar);
    auto *save = new QPushButton(QStringLiteral("Salvează"), bar);
    barLayout->addWidget(text, 1);
    barLayout->addWidget(save);
    layout->addWidget(bar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SnackBar *shown = SnackBar::success(&window, QStringLiteral("Salvat"));
    QVERIFY(shown);
    // Above the bottom bar's controls, inside the window.
    const QRect barRect(bar->mapTo(&window, QPoint(0, 0)), bar->size());
    QVERIFY2(shown->geometry().bottom() < QRect(text->mapTo(&window, QPoint(0, 0)), text->size()).top(),
             qPrintable(QStringLiteral("%1 over %2").arg(shown->geometry().bottom()).arg(barRect.top())));
    QVERIFY(shown->geometry().top() >= 0);
    // Where it lies, a click reaches the widget under it.
    const QPoint centre = shown->geometry().center();
    QWidget *under = window.childAt(centre);
    QVERIFY(under != shown && !shown->isAncestorOf(under));
    // A field right under it: a click there, as the mouse sends it, focuses the field.
    layout->removeWidget(field);
    field->setGeometry(shown->geometry().adjusted(0, 4, 0, -4));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    save->setFocus();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, field->geometry().center());
    QTRY_COMPARE(QApplication::focusWidget(), field);
}

void TestSnackBar::readableOnTheirColours_data()
{
    // The colour a screen gives, whether the message has an action, and the
    // background it must be drawn on (none: any shade of the same hue).
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("action");
    QTest::addColumn<QColor>("drawn");
    QTest::newRow("error") << SnackBar::red << false << AppTheme::errorStrong;
    QTest::newRow("error with its action") << SnackBar::red << true << AppTheme::errorStrong;
    QTest::newRow("success") << SnackBar::green << false << AppTheme::successDark;
    QTest::newRow("warning") << SnackBar::orange << false << AppTheme::warning;
    QTest::newRow("warning with its action") << SnackBar::orange << true << AppTheme::warning;
    QTest::newRow("news") << SnackBar::neutral << false << AppTheme::neutral;
    QTest::newRow("news with its action") << SnackBar::neutral << true << AppTheme::neutral;
    QTest::newRow("strong red of the grid, with its OK") << AppTheme::errorStrong << true << AppTheme::errorStrong;
    QTest::newRow("dark red of the registers") << AppTheme::errorDark << false << AppTheme::errorDark;
    QTest::newRow("dark green") << AppTheme::successDark << false << AppTheme::successDark;
    QTest::newRow("a blue no message names") << AppTheme::accentBlue << true << QColor();
    QTest::newRow("a light amber no message names") << AppTheme::amber << true << AppTheme::amber;
}

// The text and the action of every message, as drawn, read at 4.5:1 at
// least on its background, which keeps the colour's meaning.
void TestSnackBar::readableOnTheirColours()
{
    QFETCH(QColor, color);
    QFETCH(bool, action);
    QFETCH(QColor, drawn);
    startWidgets(*qApp);
    QWidget window;
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SnackBar *bar = action ? SnackBar::withAction(&window, QStringLiteral("Rând 3, „CNP\": CNP invalid"), color,
                                                  QStringLiteral("OK"), {})
                           : SnackBar::show(&window, QStringLiteral("Eroare: Serverul nu răspunde"), color);
    QVERIFY(bar);
    QCOMPARE(bar->color(), color);
    const QImage whole = bar->grab().toImage();
    const QColor background = testing::mostDrawn(whole);
    if (drawn.isValid())
        QCOMPARE(background.name(), drawn.name());
    else
        QVERIFY2(qAbs(background.hsvHue() - color.hsvHue()) <= 2,
                 qPrintable(background.name() + QStringLiteral(" for ") + color.name()));
    const auto *text = bar->findChild<QLabel *>();
    const double textContrast = testing::drawnContrast(bar->grab(text->geometry()).toImage());
    QVERIFY2(textContrast >= 4.5, qPrintable(QString::number(textContrast)));
    if (action) {
        const double actionContrast =
            testing::drawnContrast(bar->grab(bar->actionButton()->geometry()).toImage());
        QVERIFY2(actionContrast >= 4.5, qPrintable(QString::number(actionContrast)));
    }
    saveScreenshot(bar, QStringLiteral("snack_") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
}

QTEST_MAIN(TestSnackBar)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_snack_bar.moc"
