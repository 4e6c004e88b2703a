// The floating "add" button keeps to its parent's bottom-right corner.
#include "widgets/controls/floating_button.h"

#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;

class TestFloatingButton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsToTheCorner_data();
    void keepsToTheCorner();
};

void TestFloatingButton::keepsToTheCorner_data()
{
    QTest::addColumn<int>("margin");
    QTest::newRow("16") << 16;
    QTest::newRow("24") << 24;
}

void TestFloatingButton::keepsToTheCorner()
{
    QFETCH(int, margin);
    QWidget page;
    page.resize(600, 400);
    auto *button = new FloatingButton({}, QStringLiteral("Adaugă"), &page, margin);
    page.show();
    const auto inCorner = [&] {
        return button->geometry().right() == page.width() - margin - 1
               && button->geometry().bottom() == page.height() - margin - 1;
    };
    QTRY_VERIFY(inCorner());

    // A larger page, then a longer text: the corner holds.
    page.resize(900, 700);
    QTRY_VERIFY(inCorner());
    const int narrow = button->width();
    button->setText(QStringLiteral("Adaugă calificativ nou"));
    QTRY_VERIFY(button->width() > narrow);
    QTRY_VERIFY(inCorner());
}

QTEST_MAIN(TestFloatingButton)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_floating_button.moc"
