#include "widgets/snack_bar.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace zentrix;

class TestSnackBar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsPlainTextAndReplacesPrevious();
    void disappearsAfterItsDuration();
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

QTEST_MAIN(TestSnackBar)
#include "tst_snack_bar.moc"
