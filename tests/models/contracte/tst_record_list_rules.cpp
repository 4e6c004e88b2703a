// The rules of the contracts, letters and reports lists: dates, the real
// status, the newest-first order, the next number and what a duplicate of
// each record proposes and holds.
#include "models/contracte/contracte_documents.h"
#include "models/contracte/contracte_records.h"
#include "models/contracte/record_list_rules.h"

#include <QJsonObject>
#include <QTest>

#include <algorithm>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;

namespace {

QDate day(const char *text)
{
    return QDate::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd"));
}

QString optionalDay(const std::optional<QDate> &date)
{
    return date ? date->toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("-");
}

} // namespace

class TestRecordListRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nextNumber_data();
    void nextNumber();
    void numberOrder_data();
    void numberOrder();
    void sortKeyComesFirst();
    void shownDates_data();
    void shownDates();
    void realStatus_data();
    void realStatus();
    void contractDuplicate_data();
    void contractDuplicate();
    void contractCopyHoldsOnlyTheCopiedFields();
    void pvDuplicate_data();
    void pvDuplicate();
    void pvAndLetterCopies();
    void statusLabels_data();
    void statusLabels();
};

void TestRecordListRules::nextNumber_data()
{
    QTest::addColumn<QString>("numar");
    QTest::addColumn<QString>("next");
    QTest::newRow("plain") << "15" << "16";
    QTest::newRow("prefix and zeros") << "CTR-099" << "CTR-100";
    QTest::newRow("short prefix") << "C-099" << "C-100";
    QTest::newRow("leading zeros dropped") << "007" << "8";
    QTest::newRow("only the last run") << "12/2025" << "12/2026";
    QTest::newRow("year then number") << "2024/15" << "2024/16";
    QTest::newRow("no digits") << "ABC" << "ABC-copie";
    QTest::newRow("empty") << "" << "-copie";
    QTest::newRow("trailing blank") << "PV 7 " << "PV 7 -copie";
    QTest::newRow("too long for 64 bits") << "99999999999999999999" << "99999999999999999999-copie";
    QTest::newRow("64-bit maximum") << "9223372036854775807" << "9223372036854775807-copie";
    QTest::newRow("diacritics kept") << "Adresă-9" << "Adresă-10";
}

void TestRecordListRules::nextNumber()
{
    QFETCH(QString, numar);
    QFETCH(QString, next);
    QCOMPARE(sugestNumarUrmator(numar), next);
}

void TestRecordListRules::numberOrder_data()
{
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("whole numbers, larger first") << QStringList{"9", "12", "11"} << QStringList{"12", "11", "9"};
    QTest::newRow("10 before 9") << QStringList{"9", "10"} << QStringList{"10", "9"};
    QTest::newRow("text order for letters") << QStringList{"A-10", "A-9"} << QStringList{"A-9", "A-10"};
    QTest::newRow("blanks and sign") << QStringList{" 3 ", "+20", "-5"} << QStringList{"+20", " 3 ", "-5"};
    QTest::newRow("hexadecimal") << QStringList{"0x10", "15"} << QStringList{"0x10", "15"};
    QTest::newRow("separators fall back to text") << QStringList{"1/2025", "10/2025", "2/2025"}
                                                  << QStringList{"2/2025", "10/2025", "1/2025"};
}

void TestRecordListRules::numberOrder()
{
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, listed);
    std::stable_sort(numbers.begin(), numbers.end(),
                     [](const QString &a, const QString &b) { return listedBefore({}, a, {}, b); });
    QCOMPARE(numbers, listed);
}

void TestRecordListRules::sortKeyComesFirst()
{
    QVERIFY(listedBefore(QStringLiteral("2025-12-01"), QStringLiteral("1"), QStringLiteral("2025-11-30"),
                         QStringLiteral("99")));
    QVERIFY(!listedBefore(QStringLiteral("2025-01-01"), QStringLiteral("9"), QStringLiteral("2025-01-01"),
                          QStringLiteral("10")));
}

void TestRecordListRules::shownDates_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date") << "2025-03-07" << "07/03/2025";
    QTest::newRow("date and time") << "2025-03-07 10:00:00" << "07/03/2025";
    QTest::newRow("not a date") << "mâine" << "mâine";
    QTest::newRow("impossible day") << "2025-02-30" << "2025-02-30";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("last day of a year") << "1999-12-31" << "31/12/1999";
    QTest::newRow("year before 1000") << "0999-01-02" << "02/01/0999";
    QTest::newRow("blanks around") << " 2031-11-09 " << "09/11/2031";
}

void TestRecordListRules::shownDates()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(shownDate(stored), shown);
}

void TestRecordListRules::realStatus_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("real");
    // "now" is 2025-06-15 12:00 local time.
    QTest::newRow("active, ends today") << "activ" << "2025-06-15" << "expirat";
    QTest::newRow("active, ends tomorrow") << "activ" << "2025-06-16" << "activ";
    QTest::newRow("active, ended") << "activ" << "2024-12-31" << "expirat";
    QTest::newRow("active, later today") << "activ" << "2025-06-15 18:00:00" << "activ";
    QTest::newRow("active, no end") << "activ" << "-" << "activ";
    QTest::newRow("active, ended yesterday late") << "activ" << "2025-06-14 23:59:59" << "expirat";
    QTest::newRow("active, ends tomorrow with blanks") << "activ" << " 2025-06-16 " << "activ";
    QTest::newRow("active, ended with blanks") << "activ" << " 2025-06-14 " << "expirat";
    QTest::newRow("active, impossible day") << "activ" << "2025-02-30" << "activ";
    QTest::newRow("active, earlier day with an unreadable time") << "activ" << "2025-06-14 noaptea" << "activ";
    QTest::newRow("active, unreadable end") << "activ" << "curând" << "activ";
    QTest::newRow("draft past its end") << "draft" << "2020-01-01" << "draft";
    QTest::newRow("suspended past its end") << "suspendat" << "2020-01-01" << "suspendat";
}

void TestRecordListRules::realStatus()
{
    QFETCH(QString, status);
    QFETCH(QString, end);
    QFETCH(QString, real);
    Contract c;
    c.status = status;
    if (end != QLatin1String("-"))
        c.dataSfarsit = end;
    QCOMPARE(statusReal(c, QDateTime(day("2025-06-15"), QTime(12, 0))), real);
}

void TestRecordListRules::contractDuplicate_data()
{
    QTest::addColumn<QString>("periodicitate");
    QTest::addColumn<QString>("inceput");
    QTest::addColumn<QString>("sfarsit");
    QTest::addColumn<QString>("startProposed");
    QTest::addColumn<QString>("endProposed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("problem");
    // Today is 2026-12-14.
    QTest::newRow("monthly across the year") << "lunar" << "2025-12-15" << "2026-01-14" << "2026-01-15"
                                             << "2026-02-14" << "Duplică contract pe Ianuarie 2026" << "";
    QTest::newRow("31 January, common year") << "lunar" << "2025-01-31" << "-" << "2025-02-28" << "-"
                                             << "Duplică contract pe Februarie 2025" << "";
    QTest::newRow("31 January, leap year") << "lunar" << "2024-01-31" << "2024-03-31" << "2024-02-29"
                                           << "2024-04-30" << "Duplică contract pe Februarie 2024" << "";
    // The end moves by the same rule as the start, so it never comes
    // before it (a day past the month's end carried into the next month
    // would give 3 March to 1 March here).
    QTest::newRow("monthly, ends the day after a 31st") << "lunar" << "2025-01-31" << "2025-02-01" << "2025-02-28"
                                                        << "2025-03-01" << "Duplică contract pe Februarie 2025" << "";
    QTest::newRow("31 March") << "lunar" << "2025-03-31" << "-" << "2025-04-30" << "-"
                              << "Duplică contract pe Aprilie 2025" << "";
    QTest::newRow("yearly keeps a past end") << "anual" << "2024-01-01" << "2025-01-01" << "2026-12-14"
                                             << "2025-01-01" << "Duplică contract" << "";
    QTest::newRow("one-off, no end") << "unic" << "2024-05-05" << "-" << "2026-12-14" << "-" << "Duplică contract"
                                     << "";
    QTest::newRow("monthly, unreadable start") << "lunar" << "ieri" << "-" << "-" << "-" << ""
                                               << "Data de început a contractului („ieri”) nu este o dată validă.";
    QTest::newRow("unreadable end") << "anual" << "2025-01-01" << "2025-13-01" << "-" << "-" << ""
                                    << "Data de sfârșit a contractului („2025-13-01”) nu este o dată validă.";
    QTest::newRow("yearly, unreadable start is not needed") << "anual" << "?" << "-" << "2026-12-14" << "-"
                                                            << "Duplică contract" << "";
}

void TestRecordListRules::contractDuplicate()
{
    QFETCH(QString, periodicitate);
    QFETCH(QString, inceput);
    QFETCH(QString, sfarsit);
    QFETCH(QString, startProposed);
    QFETCH(QString, endProposed);
    QFETCH(QString, title);
    QFETCH(QString, problem);
    Contract c;
    c.numarContract = QStringLiteral("CTR-099");
    c.tipPeriodicitate = periodicitate;
    c.dataInceput = inceput;
    if (sfarsit != QLatin1String("-"))
        c.dataSfarsit = sfarsit;
    const ContractDuplicatePlan plan = planContractDuplicate(c, day("2026-12-14"));
    QCOMPARE(plan.problem, problem);
    if (!problem.isEmpty())
        return;
    QCOMPARE(plan.numar, QStringLiteral("CTR-100"));
    QCOMPARE(plan.inregistrare, day("2026-12-14"));
    QCOMPARE(optionalDay(plan.inceput), startProposed);
    QCOMPARE(optionalDay(plan.sfarsit), endProposed);
    QCOMPARE(plan.titlu, title);
}

void TestRecordListRules::contractCopyHoldsOnlyTheCopiedFields()
{
    Contract source = Contract::fromJson(QJsonObject{{QStringLiteral("id"), 7},
                                                     {QStringLiteral("client_id"), 3},
                                                     {QStringLiteral("categorie_id"), 4},
                                                     {QStringLiteral("numar_contract"), QStringLiteral("ES-21/2025")},
                                                     {QStringLiteral("titlu"), QStringLiteral("Mentenanță")},
                                                     {QStringLiteral("data_inceput"), QStringLiteral("2025-01-31")},
                                                     {QStringLiteral("tip_periodicitate"), QStringLiteral("lunar")},
                                                     {QStringLiteral("regenerare_automata"), 1},
                                                     {QStringLiteral("valoare_totala"), QStringLiteral("2400.50")},
                                                     {QStringLiteral("moneda"), QStringLiteral("EUR")},
                                                     {QStringLiteral("status"), QStringLiteral("activ")},
                                                     {QStringLiteral("observatii"), QStringLiteral("notă")},
                                                     {QStringLiteral("aplica_semnatura"), 1},
                                                     {QStringLiteral("nr_registru_general"), QStringLiteral("55")},
                                                     {QStringLiteral("ore_saptamana"), 18},
                                                     {QStringLiteral("client_denumire"), QStringLiteral("X")}});
    const Contract copy = buildContractDuplicate(source, QStringLiteral("  ES-22/2025 "), day("2026-12-14"),
                                                 day("2025-02-28"), std::nullopt);
    const QJsonObject json = copy.toJson();
    QVERIFY(!json.contains(QStringLiteral("id")));
    QCOMPARE(json.value(QStringLiteral("numar_contract")).toString(), QStringLiteral("ES-22/2025"));
    QCOMPARE(json.value(QStringLiteral("client_id")).toInt(), 3);
    QCOMPARE(json.value(QStringLiteral("categorie_id")).toInt(), 4);
    QCOMPARE(json.value(QStringLiteral("titlu")).toString(), QStringLiteral("Mentenanță"));
    QCOMPARE(json.value(QStringLiteral("tip_periodicitate")).toString(), QStringLiteral("lunar"));
    QCOMPARE(json.value(QStringLiteral("regenerare_automata")).toInt(), 1);
    QCOMPARE(json.value(QStringLiteral("valoare_totala")).toDouble(), 2400.5);
    QCOMPARE(json.value(QStringLiteral("moneda")).toString(), QStringLiteral("EUR"));
    QCOMPARE(json.value(QStringLiteral("observatii")).toString(), QStringLiteral("notă"));
    QCOMPARE(json.value(QStringLiteral("data_inregistrare")).toString(), QStringLiteral("2026-12-14"));
    QCOMPARE(json.value(QStringLiteral("data_inceput")).toString(), QStringLiteral("2025-02-28"));
    QVERIFY(json.value(QStringLiteral("data_sfarsit")).isNull());
    QCOMPARE(json.value(QStringLiteral("luna_regenerare")).toInt(), 2);
    QCOMPARE(json.value(QStringLiteral("an_regenerare")).toInt(), 2025);
    QCOMPARE(json.value(QStringLiteral("status")).toString(), QStringLiteral("draft"));
    QCOMPARE(json.value(QStringLiteral("aplica_semnatura")).toInt(), 0);
    QVERIFY(json.value(QStringLiteral("nr_registru_general")).isNull());
    QVERIFY(json.value(QStringLiteral("ore_saptamana")).isNull());
    QVERIFY(!json.contains(QStringLiteral("client_denumire")));
    QCOMPARE(contractDuplicatText(day("2025-02-28")), QStringLiteral("Contract duplicat pentru Februarie 2025"));
}

void TestRecordListRules::pvDuplicate_data()
{
    QTest::addColumn<int>("luna");
    QTest::addColumn<int>("an");
    QTest::addColumn<QString>("dataPv");
    QTest::addColumn<int>("lunaNoua");
    QTest::addColumn<int>("anNou");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("line");
    // 0 stands for a missing value; today is 2026-12-14.
    QTest::newRow("December rolls into January") << 12 << 2025 << "2025-12-15" << 1 << 2026 << "2026-01-15"
                                                 << "Perioadă referință: luna 1 / 2026 (auto-incrementat)";
    QTest::newRow("31 January keeps February") << 1 << 2026 << "2026-01-31" << 2 << 2026 << "2026-02-28"
                                               << "Perioadă referință: luna 2 / 2026 (auto-incrementat)";
    QTest::newRow("leap February") << 1 << 2024 << "2024-01-30" << 2 << 2024 << "2024-02-29"
                                   << "Perioadă referință: luna 2 / 2024 (auto-incrementat)";
    QTest::newRow("unreadable date takes today's day") << 3 << 2025 << "?" << 4 << 2025 << "2025-04-14"
                                                       << "Perioadă referință: luna 4 / 2025 (auto-incrementat)";
    QTest::newRow("no year: today, month kept") << 5 << 0 << "2025-05-10" << 5 << 0 << "2026-12-14" << "";
    QTest::newRow("no month: today, year kept") << 0 << 2025 << "2025-05-10" << 0 << 2025 << "2026-12-14" << "";
    QTest::newRow("month 13 is counted on, dated today") << 13 << 2025 << "2025-05-10" << 14 << 2025
                                                         << "2026-12-14"
                                                         << "Perioadă referință: luna 14 / 2025 (auto-incrementat)";
    QTest::newRow("month -1 is counted on to 0") << -1 << 2025 << "2025-05-10" << 0 << 2025 << "2026-12-14"
                                             << "Perioadă referință: luna 0 / 2025 (auto-incrementat)";
}

void TestRecordListRules::pvDuplicate()
{
    QFETCH(int, luna);
    QFETCH(int, an);
    QFETCH(QString, dataPv);
    QFETCH(int, lunaNoua);
    QFETCH(int, anNou);
    QFETCH(QString, proposed);
    QFETCH(QString, line);
    ProcesVerbal pv;
    pv.numarPv = QStringLiteral("PV-7/2025");
    pv.dataPv = dataPv;
    if (luna != 0)
        pv.perioadaReferintaLuna = luna;
    if (an != 0)
        pv.perioadaReferintaAn = an;
    const PvDuplicatePlan plan = planPvDuplicate(pv, day("2026-12-14"));
    QCOMPARE(plan.numar, QStringLiteral("PV-7/2026"));
    QCOMPARE(plan.luna.value_or(0), lunaNoua);
    QCOMPARE(plan.an.value_or(0), anNou);
    QCOMPARE(optionalDay(plan.data), proposed);
    QCOMPARE(pvPeriodLine(plan), line);
}

void TestRecordListRules::pvAndLetterCopies()
{
    ProcesVerbal pv;
    pv.id = 9;
    pv.clientId = 3;
    pv.categorieId = 4;
    pv.contractId = 5;
    pv.titlu = QStringLiteral("Recepție");
    pv.valoareTotala = 2500;
    pv.moneda = QStringLiteral("EUR");
    pv.status = QStringLiteral("trimis");
    pv.aplicaSemnatura = true;
    pv.observatii = QStringLiteral("ok");
    const QJsonObject p = buildPvDuplicate(pv, QStringLiteral(" PV-8 "), day("2026-01-15"), 1, 2026).toJson();
    QVERIFY(!p.contains(QStringLiteral("id")));
    QCOMPARE(p.value(QStringLiteral("numar_pv")).toString(), QStringLiteral("PV-8"));
    QCOMPARE(p.value(QStringLiteral("data_pv")).toString(), QStringLiteral("2026-01-15"));
    QCOMPARE(p.value(QStringLiteral("perioada_referinta_luna")).toInt(), 1);
    QCOMPARE(p.value(QStringLiteral("perioada_referinta_an")).toInt(), 2026);
    QCOMPARE(p.value(QStringLiteral("contract_id")).toInt(), 5);
    QCOMPARE(p.value(QStringLiteral("valoare_totala")).toDouble(), 2500.0);
    QCOMPARE(p.value(QStringLiteral("status")).toString(), QStringLiteral("draft"));
    QCOMPARE(p.value(QStringLiteral("aplica_semnatura")).toInt(), 0);

    Adresa a;
    a.id = 4;
    a.clientId = 2;
    a.subiect = QStringLiteral("Solicitare");
    a.destinatar = QStringLiteral("ISJ Bacău");
    a.status = QStringLiteral("arhivata");
    a.aplicaSemnatura = true;
    const QJsonObject j = buildAdresaDuplicate(a, QStringLiteral("301/2025 "), day("2026-12-14")).toJson();
    QVERIFY(!j.contains(QStringLiteral("id")));
    QCOMPARE(j.value(QStringLiteral("numar_adresa")).toString(), QStringLiteral("301/2025"));
    QCOMPARE(j.value(QStringLiteral("data_adresa")).toString(), QStringLiteral("2026-12-14"));
    QCOMPARE(j.value(QStringLiteral("destinatar")).toString(), QStringLiteral("ISJ Bacău"));
    QCOMPARE(j.value(QStringLiteral("client_id")).toInt(), 2);
    QCOMPARE(j.value(QStringLiteral("status")).toString(), QStringLiteral("draft"));
    QCOMPARE(j.value(QStringLiteral("aplica_semnatura")).toInt(), 0);
}

void TestRecordListRules::statusLabels_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("label");
    QTest::newRow("contract draft") << "c" << "draft" << "Ciornă";
    QTest::newRow("contract expired") << "c" << "expirat" << "Expirat";
    QTest::newRow("contract other") << "c" << "anulat" << "anulat";
    QTest::newRow("letter sent") << "a" << "trimisa" << "Trimisă";
    QTest::newRow("letter archived") << "a" << "arhivata" << "Arhivată";
    QTest::newRow("letter other") << "a" << "trimis" << "trimis";
    QTest::newRow("report final") << "p" << "finalizat" << "Finalizat";
    QTest::newRow("report sent") << "p" << "trimis" << "Trimis";
    QTest::newRow("report other") << "p" << "trimisa" << "trimisa";
}

void TestRecordListRules::statusLabels()
{
    QFETCH(QString, kind);
    QFETCH(QString, status);
    QFETCH(QString, label);
    const QString shown = kind == QLatin1String("c")   ? contractStatusLabel(status)
                          : kind == QLatin1String("a") ? adresaStatusLabel(status)
                                                       : pvStatusLabel(status);
    QCOMPARE(shown, label);
}

QTEST_GUILESS_MAIN(TestRecordListRules)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_record_list_rules.moc"
