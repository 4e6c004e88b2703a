// Reading the SCIM catalogue's records: counts, flags, statuses and the
// short update date.
#include "models/scim/scim_models.h"

#include <QJsonObject>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix::scim;

class TestScimModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shortDate_data();
    void shortDate();
    void templateFlags();
    void labels();
};

void TestScimModels::shortDate_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date-time") << "2024-03-07 10:15:00" << "07.03.2024";
    QTest::newRow("date") << "2024-03-07" << "07.03.2024";
    QTest::newRow("shorter than 10") << "2024-3-7" << "";
    QTest::newRow("not numbers") << "abcd-ef-gh" << "";
    QTest::newRow("server's empty date") << "0000-00-00" << "00.00.0000";
    QTest::newRow("empty") << "" << "";
}

void TestScimModels::shortDate()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QCOMPARE(dataScurta(value), shown);
}

void TestScimModels::templateFlags()
{
    // The legislative date first, else the update date; flags only as 1.
    const ScimTemplate a = ScimTemplate::fromJson(QJsonObject{
        {QStringLiteral("id"), QStringLiteral("7")},
        {QStringLiteral("cod"), 12},
        {QStringLiteral("are_docx"), QStringLiteral("1")},
        {QStringLiteral("necesita_revizuire"), QStringLiteral("0")},
        {QStringLiteral("status_implementare"), QStringLiteral("gata_utilizare")},
        {QStringLiteral("data_ultima_actualizare_legislativa"), QJsonValue(QJsonValue::Null)},
        {QStringLiteral("data_actualizare"), QStringLiteral("2025-06-30 12:00:00")}});
    QCOMPARE(a.id, 7);
    QCOMPARE(a.cod, QStringLiteral("12"));
    QVERIFY(a.areDocx);
    QVERIFY(!a.necesitaRevizuire);
    QVERIFY(a.canOpen());
    QVERIFY(a.isActive());
    QCOMPARE(a.dataScurta(), QStringLiteral("30.06.2025"));

    const ScimTemplate b = ScimTemplate::fromJson(QJsonObject{{QStringLiteral("necesita_revizuire"), 1},
                                                              {QStringLiteral("status_implementare"),
                                                               QJsonValue(QJsonValue::Null)}});
    QCOMPARE(b.status, QStringLiteral("neimplementat"));
    QVERIFY(b.necesitaRevizuire);
    QVERIFY(!b.isActive());
    QVERIFY(!b.canOpen());
}

void TestScimModels::labels()
{
    QCOMPARE(statusLabel(QStringLiteral("in_lucru")), QStringLiteral("în lucru"));
    QCOMPARE(statusLabel(QStringLiteral("altceva")), QStringLiteral("neimplementat"));
    QCOMPARE(tipLabel(QStringLiteral("situatie_statistica")), QStringLiteral("situatie statistica"));
    const ScimCompartiment c = ScimCompartiment::fromJson(
        QJsonObject{{QStringLiteral("nume"), QStringLiteral("Management")},
                    {QStringLiteral("nr_template"), 6},
                    {QStringLiteral("nr_auto"), QJsonValue(QJsonValue::Null)}});
    QCOMPARE(c.chipLabel(), QStringLiteral("Management  (6)"));
    const ScimCategorie sub = ScimCategorie::fromJson(QJsonObject{{QStringLiteral("parinte_id"), 0},
                                                                  {QStringLiteral("nr_template"), 5},
                                                                  {QStringLiteral("nr_auto"), 2}});
    QVERIFY(sub.subcategorie);
    QCOMPARE(sub.countLabel(), QStringLiteral("5·⚡2"));
    QVERIFY(!ScimCategorie::fromJson(QJsonObject{{QStringLiteral("parinte_id"), QJsonValue(QJsonValue::Null)}})
                 .subcategorie);
}

QTEST_GUILESS_MAIN(TestScimModels)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_scim_models.moc"
