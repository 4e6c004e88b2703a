#include "widgets/snack_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;

class TestSnackBar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsPlainTextAndReplacesPrevious();
    void disappearsAfterItsDuration();
    void clicksGoThroughAndButtonsStayFree();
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

QTEST_MAIN(TestSnackBar)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_snack_bar.moc"
