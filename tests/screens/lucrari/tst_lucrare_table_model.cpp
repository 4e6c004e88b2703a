// The grid's model built from structure fixtures: texts as received,
// list values shown only when they are options, the typed cells' checks on
// the model's text, rows added and removed, save-all's lines, and rows
// taken for a save that later edits do not change.
#include "screens/lucrari/lucrare_table_model.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::lucrari;

namespace {

QJsonObject lucrareModelJson(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

LucrareDate lucrareFixture()
{
    LucrareDate d;
    d.coloane = coloaneDinStructura(lucrareModelJson(
        R"({"D1":"Nume","D2":"CNP","T2":"CNP","D3":"Tip","G3":5,"D4":"Data","T4":"Data_calendaristica",
            "D5":"Suma","T5":"Numeric","D6":"IBAN","T6":"Cont_bancar","D7":"Lista fără id","T7":"Lista"})"));
    d.liste.insert(5, {QStringLiteral("Merit"), QStringLiteral("Studiu")});
    d.randuri = {lucrareModelJson(R"({"D1":"Ana","D2":"6120314046781","D3":" Merit ","D4":"01.10.2025","D5":5,"D9":"x"})"),
                 lucrareModelJson(R"({"D1":null,"D2":"12","D3":"Necunoscut","D5":"1.23456","D6":"RO78ZZXY0001234567890124"})")};
    return d;
}

} // namespace

class TestLucrareTableModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void builtFromStructure();
    void cellChecksRunOnTheText();
    void listChoicesWriteTheRecord();
    void saveAllLines();
    void rowsAddedAndRemoved();
    void snapshotsAreIndependent();
    void rowsBecomeTextsWhenRead();
    void readOnly();
};

void TestLucrareTableModel::builtFromStructure()
{
    LucrareTableModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    m.setDate(lucrareFixture());
    QCOMPARE(m.columnCount(), 7);
    QCOMPARE(m.rowCount(), 2);
    QCOMPARE(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tip"));
    QCOMPARE(m.headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
    QCOMPARE(m.text(0, 4), QStringLiteral("5"));
    QCOMPARE(m.text(1, 0), QString()); // null shows as empty
    QCOMPARE(m.index(0, 2).data(LucrareTableModel::ShownRole).toString(), QStringLiteral("Merit"));
    QCOMPARE(m.index(1, 2).data(LucrareTableModel::ShownRole).toString(), QString()); // not an option: "..."
    QCOMPARE(m.index(1, 2).data(Qt::DisplayRole).toString(), QStringLiteral("Necunoscut"));
    QCOMPARE(EditorColoana(m.index(0, 2).data(LucrareTableModel::EditorRole).toInt()), EditorColoana::lista);
    QCOMPARE(EditorColoana(m.index(0, 3).data(LucrareTableModel::EditorRole).toInt()), EditorColoana::data);
    QCOMPARE(EditorColoana(m.index(0, 6).data(LucrareTableModel::EditorRole).toInt()), EditorColoana::text);
    QCOMPARE(m.optiuni(2), (QStringList{QStringLiteral("Merit"), QStringLiteral("Studiu")}));
    QVERIFY(m.optiuni(0).isEmpty());
    QCOMPARE(m.index(0, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Nume: Ana"));
    QCOMPARE(m.index(1, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Nume: necompletat"));
    QVERIFY(m.index(0, 3).data(Qt::AccessibleDescriptionRole).toString().contains(QStringLiteral("ZZ.LL.AAAA")));
}

void TestLucrareTableModel::cellChecksRunOnTheText()
{
    LucrareTableModel m;
    m.setDate(lucrareFixture());
    QCOMPARE(m.index(0, 1).data(LucrareTableModel::ErrorRole).toString(), QString());
    QCOMPARE(m.index(1, 1).data(LucrareTableModel::ErrorRole).toString(), QStringLiteral("CNP: exact 13 cifre"));
    QCOMPARE(m.index(1, 4).data(LucrareTableModel::ErrorRole).toString(),
             QStringLiteral("Numeric invalid (max 4 zecimale, ex: -1234.5678)"));
    QCOMPARE(m.index(1, 5).data(LucrareTableModel::ErrorRole).toString(), QStringLiteral("IBAN invalid (cifre control)"));
    QVERIFY(m.index(1, 1).data(Qt::AccessibleDescriptionRole).toString().contains(QStringLiteral("CNP: exact 13 cifre")));
    QVERIFY(m.setData(m.index(1, 1), QStringLiteral("5020101123453")));
    QCOMPARE(m.index(1, 1).data(LucrareTableModel::ErrorRole).toString(), QString());
    // Dates and lists are never checked.
    QVERIFY(m.setData(m.index(1, 3), QStringLiteral("31.13.2024")));
    QCOMPARE(m.index(1, 3).data(LucrareTableModel::ErrorRole).toString(), QString());
}

void TestLucrareTableModel::listChoicesWriteTheRecord()
{
    LucrareTableModel m;
    m.setDate(lucrareFixture());
    QSignalSpy edited(&m, &LucrareTableModel::edited);
    QVERIFY(m.setData(m.index(1, 2), QStringLiteral("Studiu")));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(m.randuri().inregistrari.at(1).value(QStringLiteral("D3")).toString(), QStringLiteral("Studiu"));
    // A text column's record keeps its value until the rows are sent.
    // Told before the change, while the rows still hold the text before it;
    // an unchanged text tells nothing.
    QStringList heldBefore;
    connect(&m, &LucrareTableModel::aboutToEdit, &m,
            [&m, &heldBefore](int row, int column) { heldBefore << m.text(row, column); });
    QVERIFY(m.setData(m.index(0, 0), QStringLiteral("Ana Maria")));
    QVERIFY(m.setData(m.index(0, 0), QStringLiteral("Ana Maria")));
    QCOMPARE(heldBefore, QStringList{QStringLiteral("Ana")});
    QCOMPARE(edited.count(), 2);
    QCOMPARE(m.randuri().inregistrari.at(0).value(QStringLiteral("D1")).toString(), QStringLiteral("Ana"));
    QCOMPARE(m.randuri().randDeTrimis(0).value(QStringLiteral("D1")).toString(), QStringLiteral("Ana Maria"));
    QCOMPARE(m.randuri().randDeTrimis(0).value(QStringLiteral("D9")).toString(), QStringLiteral("x"));
    QCOMPARE(m.randuri().randDeTrimis(0).value(QStringLiteral("D3")).toString(), QStringLiteral(" Merit "));
    QCOMPARE(m.randuri().randDeTrimis(0).value(QStringLiteral("D5")).toString(), QStringLiteral("5"));
}

void TestLucrareTableModel::saveAllLines()
{
    LucrareTableModel m;
    m.setDate(lucrareFixture());
    QCOMPARE(m.erori(), (QStringList{QStringLiteral("Rândul 2, \"CNP\": CNP: exact 13 cifre"),
                                     QStringLiteral("Rândul 2, \"Suma\": Numeric invalid (max 4 zecimale, ex: -1234.5678)"),
                                     QStringLiteral("Rândul 2, \"IBAN\": IBAN invalid (cifre control)")}));
}

void TestLucrareTableModel::rowsAddedAndRemoved()
{
    LucrareTableModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    m.setDate(lucrareFixture());
    QCOMPARE(m.adaugaRand(), 2);
    QCOMPARE(m.rowCount(), 3);
    const QJsonObject added = m.randuri().inregistrari.at(2);
    QCOMPARE(added.size(), 7);
    QCOMPARE(added.value(QStringLiteral("D7")), QJsonValue(QString()));
    m.stergeRand(0);
    QCOMPARE(m.rowCount(), 2);
    QCOMPARE(m.text(0, 1), QStringLiteral("12"));
    m.stergeRand(5);
    QCOMPARE(m.rowCount(), 2);
}

void TestLucrareTableModel::snapshotsAreIndependent()
{
    LucrareTableModel m;
    m.setDate(lucrareFixture());
    const RanduriLucrare taken = m.randuri();
    m.setData(m.index(0, 0), QStringLiteral("După"));
    m.setData(m.index(0, 2), QStringLiteral("Studiu"));
    m.adaugaRand();
    QCOMPARE(taken.count(), 2);
    QCOMPARE(taken.texte.at(0).at(0), QStringLiteral("Ana"));
    QCOMPARE(taken.inregistrari.at(0).value(QStringLiteral("D3")).toString(), QStringLiteral(" Merit "));
    QCOMPARE(m.text(0, 0), QStringLiteral("După"));
}

void TestLucrareTableModel::rowsBecomeTextsWhenRead()
{
    LucrareTableModel m;
    LucrareDate date = lucrareFixture();
    for (int i = 0; i < 500; ++i)
        date.randuri << lucrareModelJson(R"({"D1":"Rând","D5":12.5,"D6":null})");
    m.setDate(date);
    QCOMPARE(m.rowCount(), 502);
    QCOMPARE(m.texte().rowsRead(), 0);
    QCOMPARE(m.index(300, 4).data().toString(), QStringLiteral("12.5"));
    QCOMPARE(m.index(300, 5).data().toString(), QString());
    QCOMPARE(m.texte().rowsRead(), 1);
    // A copy taken before a row was read reads it for itself.
    const RanduriLucrare taken = m.randuri();
    QCOMPARE(taken.randDeTrimis(0).value(QStringLiteral("D1")).toString(), QStringLiteral("Ana"));
    QCOMPARE(taken.randDeTrimis(0).value(QStringLiteral("D5")).toString(), QStringLiteral("5"));
    QCOMPARE(taken.texte.rowsRead(), 2);
    QCOMPARE(m.texte().rowsRead(), 1);
    // An edit of a row not read yet keeps its other texts.
    m.setData(m.index(400, 0), QStringLiteral("Nou"));
    QCOMPARE(m.text(400, 0), QStringLiteral("Nou"));
    QCOMPARE(m.text(400, 4), QStringLiteral("12.5"));
    QCOMPARE(m.randuri().randDeTrimis(400).value(QStringLiteral("D5")).toString(), QStringLiteral("12.5"));
    QCOMPARE(taken.texte.at(400).at(0), QStringLiteral("Rând"));
    // Rows removed and added around rows not read yet keep their places.
    m.stergeRand(2);
    QCOMPARE(m.text(2, 0), QStringLiteral("Rând"));
    const int added = m.adaugaRand();
    QCOMPARE(m.text(added, 0), QString());
    QCOMPARE(m.rowCount(), 502);
    // Save-all's check reads every row.
    QCOMPARE(m.erori().size(), 3); // the second row's CNP, amount and account
    QCOMPARE(m.texte().rowsRead(), 502);
}

void TestLucrareTableModel::readOnly()
{
    LucrareTableModel m;
    m.setDate(lucrareFixture());
    m.setReadOnly(true);
    QVERIFY(!(m.flags(m.index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(m.flags(m.index(0, 0)) & Qt::ItemIsSelectable);
    QVERIFY(!m.setData(m.index(0, 0), QStringLiteral("x")));
    // Values show as they are, without checks or hints.
    QCOMPARE(m.index(1, 2).data(LucrareTableModel::ShownRole).toString(), QStringLiteral("Necunoscut"));
    QCOMPARE(m.index(1, 1).data(LucrareTableModel::ErrorRole).toString(), QString());
}

QTEST_MAIN(TestLucrareTableModel)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_lucrare_table_model.moc"
