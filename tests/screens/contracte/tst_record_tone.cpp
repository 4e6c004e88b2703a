// The colours of the contracts module's status and file badges come from
// the theme, one per tone.
#include "screens/contracte/record_tone.h"
#include "widgets/theme/theme.h"

#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;

class TestRecordTone : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void statusColours_data();
    void statusColours();
    void fileBadges_data();
    void fileBadges();
};

void TestRecordTone::statusColours_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QColor>("colour");
    const auto row = [](const char *name, RecordKind kind, const char *status, QColor colour) {
        QTest::newRow(name) << int(kind) << QString::fromLatin1(status) << colour;
    };
    row("contract draft", RecordKind::Contract, "draft", QColor(0xFF, 0x98, 0x00));
    row("contract active", RecordKind::Contract, "activ", QColor(0x4C, 0xAF, 0x50));
    row("contract expired", RecordKind::Contract, "expirat", QColor(0xF4, 0x43, 0x36));
    row("contract terminated", RecordKind::Contract, "reziliat", QColor(0x9E, 0x9E, 0x9E));
    row("contract suspended", RecordKind::Contract, "suspendat", QColor(0xFF, 0xC1, 0x07));
    row("letter sent", RecordKind::Adresa, "trimisa", QColor(0x4C, 0xAF, 0x50));
    row("letter archived", RecordKind::Adresa, "arhivata", QColor(0x9E, 0x9E, 0x9E));
    row("report sent", RecordKind::ProcesVerbal, "trimis", QColor(0x21, 0x96, 0xF3));
    row("report final", RecordKind::ProcesVerbal, "finalizat", QColor(0x4C, 0xAF, 0x50));
    row("unknown", RecordKind::Contract, "anulat", QColor(0x9E, 0x9E, 0x9E));
}

void TestRecordTone::statusColours()
{
    QFETCH(int, kind);
    QFETCH(QString, status);
    QFETCH(QColor, colour);
    QCOMPARE(statusColor(RecordKind(kind), status), colour);
}

void TestRecordTone::fileBadges_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("pdf") << QStringLiteral("pdf") << QColor(0xF4, 0x43, 0x36);
    QTest::newRow("doc") << QStringLiteral("doc") << QColor(0x21, 0x96, 0xF3);
    QTest::newRow("docx") << QStringLiteral("docx") << QColor(0x19, 0x76, 0xD2);
    QTest::newRow("xls") << QStringLiteral("xls") << QColor(0x4C, 0xAF, 0x50);
    QTest::newRow("xlsx") << QStringLiteral("XLSX") << QColor(0x38, 0x8E, 0x3C);
    QTest::newRow("other") << QStringLiteral("odt") << QColor(0x9E, 0x9E, 0x9E);
}

void TestRecordTone::fileBadges()
{
    QFETCH(QString, extension);
    QFETCH(QColor, colour);
    QCOMPARE(fileBadgeColor(extension), colour);
}

QTEST_MAIN(TestRecordTone)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_record_tone.moc"
