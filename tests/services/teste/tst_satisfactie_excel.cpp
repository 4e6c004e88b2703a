#include "recording_platform.h"

#include "services/teste/satisfactie_excel_service.h"
#include "services/teste/teste_error.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::teste;
using namespace zentrix::testing;

namespace {

// Reads a workbook back with openpyxl: the sheets in tab order, the active
// one, and per sheet its values, solid fills, bold cells, merges and
// column widths.
const char *kDump = R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": wb.sheetnames, "active": wb.active.title, "data": {}}
for ws in wb.worksheets:
    cells, fills, bold = {}, {}, []
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None:
                cells[c.coordinate] = c.value
            if c.fill is not None and c.fill.patternType == "solid":
                fills[c.coordinate] = str(c.fill.fgColor.rgb)[-6:]
            if c.font is not None and c.font.b and c.value is not None:
                bold.append(c.coordinate)
    widths = {k: v.width for k, v in ws.column_dimensions.items() if v.width}
    out["data"][ws.title] = {"cells": cells, "fills": fills, "bold": bold,
                             "merged": sorted(str(r) for r in ws.merged_cells.ranges), "widths": widths}
print(json.dumps(out))
)PY";

QJsonObject dump(const QString &path)
{
    QProcess process;
    // Debian's interpreter, where python3-openpyxl is installed.
    process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kDump), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

QJsonObject obj(std::initializer_list<QPair<QString, QJsonValue>> items)
{
    QJsonObject o;
    for (const auto &[k, v] : items)
        o.insert(k, v);
    return o;
}

QJsonObject centralizator()
{
    const QString a80(80, QLatin1Char('A'));
    const QString b81(81, QLatin1Char('B'));
    QJsonArray intrebari{obj({{"id", 1}, {"enunt", a80}, {"tip_intrebare", "radio"}}),
                         obj({{"id", "2"}, {"enunt", b81}}),
                         obj({{"id", 3}, {"enunt", "Ce ai schimba?"}, {"tip_intrebare", "text"}})};
    QJsonArray optiuni{obj({{"id", 11}, {"eticheta", "Deloc"}, {"punctaj_satisfactie", 1}}),
                       obj({{"id", 13}, {"eticheta", "Neutru"}, {"punctaj_satisfactie", "2.5"}}),
                       obj({{"id", 14}, {"eticheta", "Mult"}, {"punctaj_satisfactie", 4}}),
                       obj({{"id", 15}, {"eticheta", "Foarte mult"}, {"punctaj_satisfactie", 5}}),
                       obj({{"id", 19}, {"eticheta", "Nu știu"}})};
    QJsonArray elevi{obj({{"lucrare_id", 101}, {"elev_nume_prenume", "Popescu Ana"}, {"clasa", "V A"}, {"status", "trimisa"}}),
                     obj({{"lucrare_id", 102}, {"elev_nume_prenume", "Ionescu Dan"}, {"clasa", "V A"}, {"status", ""}}),
                     obj({{"lucrare_id", 103}, {"elev_nume_prenume", "Zamfir Ioana"}, {"clasa", "VI B"}, {"status", "ciudat"}}),
                     obj({{"lucrare_id", 0}, {"clasa", "VI B"}, {"status", "noua"}})};
    QJsonArray raspunsuri{obj({{"lucrare_id", 101}, {"intrebare_id", 1}, {"optiune_id", 14}}),
                          obj({{"lucrare_id", 101}, {"intrebare_id", 2}, {"optiune_id", 13}}),
                          obj({{"lucrare_id", 101}, {"intrebare_id", 3}, {"valoare_text", "  Mai multe jocuri  "}}),
                          obj({{"lucrare_id", 102}, {"intrebare_id", 1}, {"optiune_id", 11}}),
                          obj({{"lucrare_id", 102}, {"intrebare_id", 1}, {"optiune_id", 15}}),
                          obj({{"lucrare_id", 102}, {"intrebare_id", 2}, {"optiune_id", 19}}),
                          obj({{"lucrare_id", 103}, {"intrebare_id", 1}, {"optiune_id", "15"}})};
    return obj({{"info", obj({{"chestionar_titlu", "Opinii"}, {"disciplina", "Matematică"}, {"capitol", "Feedback"}})},
                {"intrebari", intrebari},
                {"optiuni", optiuni},
                {"elevi", elevi},
                {"raspunsuri", raspunsuri}});
}

const QDateTime kNow(QDate(2025, 3, 14), QTime(9, 30, 5));

} // namespace

class TestSatisfactieExcel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workbookReadBackWithOpenpyxl();
    void launchWithoutScoresOrTextQuestions();
    void failureLeavesNoFile();
    void fileName_data();
    void fileName();
    void bands_data();
    void bands();
};

void TestSatisfactieExcel::workbookReadBackWithOpenpyxl()
{
    RecordingPlatform platform;
    const QString path =
        SatisfactieExcelService::genereaza(platform, centralizator(), QStringLiteral("satisfactie_Clasa a V-a: opinii"), kNow);
    QCOMPARE(path, QDir(platform.documentsDir()).filePath(
                       QStringLiteral("Rapoarte/satisfactie_Clasa_a_V-a_opinii_20250314_093005.xlsx")));
    QVERIFY(QFile::exists(path));
    // Nothing but the workbook is left in the folder.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    const QJsonObject wb = dump(path);
    QVERIFY2(!wb.isEmpty(), "python3-openpyxl must read the workbook");
    QCOMPARE(wb.value("sheets").toArray(),
             QJsonArray({"Raspunsuri", "Statistici", "Dashboard", "Per clasa", "Comentarii"}));
    QCOMPARE(wb.value("active").toString(), QStringLiteral("Dashboard"));
    const QJsonObject data = wb.value("data").toObject();

    const QJsonObject r = data.value("Raspunsuri").toObject();
    const QJsonObject rc = r.value("cells").toObject();
    const QJsonObject rf = r.value("fills").toObject();
    QCOMPARE(rc.value("A1").toString(), QStringLiteral("CHESTIONAR:"));
    QCOMPARE(rc.value("B2").toString(), QStringLiteral("Matematică"));
    QCOMPARE(rc.value("B4").toString(), QStringLiteral("14.03.2025 09:30"));
    QCOMPARE(rc.value("B6").toString(), QStringLiteral("Nume și prenume"));
    QCOMPARE(rc.value("E6").toString(), QString(80, QLatin1Char('A')));
    QCOMPARE(rc.value("F6").toString(), QString(77, QLatin1Char('B')) + QStringLiteral("..."));
    QCOMPARE(rf.value("E6").toString(), QStringLiteral("E0F2F1"));
    QCOMPARE(rc.value("A7").toDouble(), 1.0);
    QCOMPARE(rc.value("D7").toString(), QStringLiteral("Trimisă"));
    QCOMPARE(rc.value("E7").toString(), QStringLiteral("Mult (4)"));
    QCOMPARE(rf.value("E7").toString(), QStringLiteral("DCEDC8"));
    QCOMPARE(rc.value("F7").toString(), QStringLiteral("Neutru (3)"));
    QCOMPARE(rf.value("F7").toString(), QStringLiteral("FFF9C4"));
    QCOMPARE(rc.value("G7").toString(), QStringLiteral("  Mai multe jocuri  "));
    QCOMPARE(rc.value("D8").toString(), QStringLiteral("Neparticipat"));
    // The later of two answers to the same question is the one shown.
    QCOMPARE(rc.value("E8").toString(), QStringLiteral("Foarte mult (5)"));
    QCOMPARE(rf.value("E8").toString(), QStringLiteral("A5D6A7"));
    QCOMPARE(rc.value("F8").toString(), QStringLiteral("Nu știu"));
    QVERIFY(!rf.contains("F8"));
    QCOMPARE(rc.value("G8").toString(), QStringLiteral("—"));
    QCOMPARE(rc.value("D9").toString(), QStringLiteral("ciudat"));
    QCOMPARE(rc.value("B10").toString(), QStringLiteral("—"));
    QCOMPARE(rc.value("D10").toString(), QStringLiteral("Neîncepută"));
    const QJsonObject rw = r.value("widths").toObject();
    QVERIFY(qAbs(rw.value("B").toDouble() - 28) < 1);
    QVERIFY(qAbs(rw.value("E").toDouble() - 20) < 1);

    const QJsonObject s = data.value("Statistici").toObject();
    const QJsonObject sc = s.value("cells").toObject();
    const QJsonObject sf = s.value("fills").toObject();
    QCOMPARE(sc.value("A1").toString(), QStringLiteral("STATISTICI CHESTIONAR SATISFACȚIE"));
    QCOMPARE(sc.value("J3").toString(), QStringLiteral("Foarte mult"));
    QCOMPARE(sc.value("C4").toString(), QStringLiteral("Likert"));
    QCOMPARE(sc.value("D4").toDouble(), 3.75);
    QCOMPARE(sf.value("D4").toString(), QStringLiteral("DCEDC8"));
    QVERIFY(s.value("bold").toArray().contains(QJsonValue("D4")));
    QCOMPARE(sc.value("E4").toDouble(), 4.0);
    QCOMPARE(sc.value("F4").toDouble(), 1.0);
    QCOMPARE(sc.value("H4").toDouble(), 0.0);
    QCOMPARE(sc.value("J4").toDouble(), 2.0);
    // 2.5 counts as "Neutru" (rounded to 3).
    QCOMPARE(sc.value("D5").toDouble(), 2.5);
    QCOMPARE(sc.value("H5").toDouble(), 1.0);
    QCOMPARE(sf.value("D5").toString(), QStringLiteral("FFF9C4"));
    QCOMPARE(sc.value("C6").toString(), QStringLiteral("text"));
    QCOMPARE(sc.value("D6").toString(), QStringLiteral("—"));
    QCOMPARE(sc.value("E6").toDouble(), 0.0);
    QCOMPARE(sc.value("J6").toString(), QStringLiteral("—"));

    const QJsonObject d = data.value("Dashboard").toObject();
    const QJsonObject dc = d.value("cells").toObject();
    const QJsonObject df = d.value("fills").toObject();
    QCOMPARE(dc.value("A1").toString(), QStringLiteral("CENTRALIZATOR CHESTIONAR DE SATISFACȚIE"));
    QCOMPARE(dc.value("A2").toString(), QStringLiteral("Opinii"));
    QCOMPARE(dc.value("A6").toString(), QStringLiteral("SCOR GLOBAL SATISFACȚIE"));
    QCOMPARE(dc.value("A7").toString(), QStringLiteral("62.5%"));
    QCOMPARE(dc.value("C7").toString(), QStringLiteral("3.50 / 5"));
    QCOMPARE(df.value("A7").toString(), QStringLiteral("DCEDC8"));
    QCOMPARE(dc.value("A11").toString(), QStringLiteral("25%"));
    QCOMPARE(df.value("A11").toString(), QStringLiteral("FFCDD2"));
    QCOMPARE(dc.value("C11").toString(), QStringLiteral("1 / 4"));
    QCOMPARE(df.value("C10").toString(), QStringLiteral("E1F5FE"));
    QCOMPARE(dc.value("A15").toString(), QStringLiteral("2"));
    QCOMPARE(dc.value("C15").toString(), QStringLiteral("1"));
    QCOMPARE(dc.value("A19").toString(), QStringLiteral("1"));
    QCOMPARE(dc.value("C19").toString(), QStringLiteral("2"));
    QCOMPARE(dc.value("A25").toString(), QStringLiteral("3 — Neutru / Nu știu"));
    QCOMPARE(df.value("A27").toString(), QStringLiteral("A5D6A7"));
    QVERIFY(dc.value("A29").toString().endsWith(QStringLiteral(" • ZENTRIX SOFTWARE")));
    const QJsonArray merged = d.value("merged").toArray();
    for (const char *range : {"A1:D1", "A2:D2", "A6:B6", "C7:D7", "A18:B18", "C19:D19", "A23:B23", "A27:B27"})
        QVERIFY2(merged.contains(QJsonValue(QString::fromLatin1(range))), range);
    QCOMPARE(merged.size(), 2 + 16 + 5);
    QVERIFY(qAbs(d.value("widths").toObject().value("C").toDouble() - 24) < 1);

    const QJsonObject p = data.value("Per clasa").toObject();
    const QJsonObject pc = p.value("cells").toObject();
    const QJsonObject pf = p.value("fills").toObject();
    QCOMPARE(pc.value("F3").toString(), QStringLiteral("Î1"));
    QCOMPARE(pc.value("A4").toString(), QStringLiteral("V A"));
    QCOMPARE(pc.value("B4").toDouble(), 2.0);
    QCOMPARE(pc.value("C4").toDouble(), 1.0);
    QCOMPARE(pc.value("D4").toDouble(), 50.0);
    QCOMPARE(pc.value("E4").toDouble(), 3.83);
    QCOMPARE(pf.value("E4").toString(), QStringLiteral("DCEDC8"));
    QCOMPARE(pc.value("F4").toDouble(), 4.5);
    QCOMPARE(pc.value("G4").toDouble(), 2.5);
    QCOMPARE(pc.value("A5").toString(), QStringLiteral("VI B"));
    QCOMPARE(pc.value("D5").toDouble(), 0.0);
    QCOMPARE(pc.value("G5").toString(), QStringLiteral("—"));
    QCOMPARE(pc.value("A7").toString(), QStringLiteral("Legendă întrebări Likert:"));
    QCOMPARE(pc.value("A9").toString(), QStringLiteral("Î2"));

    const QJsonObject c = data.value("Comentarii").toObject();
    const QJsonObject cc = c.value("cells").toObject();
    QCOMPARE(cc.value("A3").toString(), QStringLiteral("Ce ai schimba?"));
    QCOMPARE(c.value("fills").toObject().value("A3").toString(), QStringLiteral("E0F2F1"));
    QVERIFY(c.value("merged").toArray().contains(QJsonValue("A3:D3")));
    QCOMPARE(cc.value("D4").toString(), QStringLiteral("Răspuns"));
    QCOMPARE(cc.value("B5").toString(), QStringLiteral("Popescu Ana"));
    QCOMPARE(cc.value("D5").toString(), QStringLiteral("Mai multe jocuri"));
    QVERIFY(!cc.contains("A6"));
}

void TestSatisfactieExcel::launchWithoutScoresOrTextQuestions()
{
    RecordingPlatform platform;
    const QJsonObject date = obj({{"intrebari", QJsonArray{obj({{"id", 1}, {"enunt", "Îți place?"}, {"tip_intrebare", "radio"}})}},
                                  {"elevi", QJsonArray{obj({{"lucrare_id", 5}, {"clasa", "X A"}, {"status", "noua"}})}}});
    const QString path = SatisfactieExcelService::genereaza(platform, date, QStringLiteral("gol"), kNow);
    const QJsonObject data = dump(path).value("data").toObject();
    const QJsonObject d = data.value("Dashboard").toObject();
    QCOMPARE(d.value("cells").toObject().value("A7").toString(), QStringLiteral("0.0%"));
    QCOMPARE(d.value("cells").toObject().value("C7").toString(), QStringLiteral("0.00 / 5"));
    QCOMPARE(d.value("fills").toObject().value("A7").toString(), QStringLiteral("FFCDD2"));
    QCOMPARE(d.value("fills").toObject().value("C7").toString(), QStringLiteral("FFCDD2"));
    const QJsonObject p = data.value("Per clasa").toObject();
    QCOMPARE(p.value("cells").toObject().value("E4").toDouble(), 0.0);
    QVERIFY(!p.value("fills").toObject().contains("E4"));
    QCOMPARE(p.value("cells").toObject().value("F4").toString(), QStringLiteral("—"));
    const QJsonObject c = data.value("Comentarii").toObject().value("cells").toObject();
    QCOMPARE(c.value("A3").toString(), QStringLiteral("Nu există întrebări de tip text în acest chestionar."));
    QCOMPARE(c.size(), 2);
}

void TestSatisfactieExcel::failureLeavesNoFile()
{
    RecordingPlatform platform;
    const QString folder = QDir(platform.documentsDir()).filePath(QStringLiteral("Rapoarte"));
    // A folder where the workbook's temporary file should go: it cannot be written.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/.x_20250314_093005.xlsx.part")));
    try {
        SatisfactieExcelService::genereaza(platform, centralizator(), QStringLiteral("x"), kNow);
        QFAIL("the workbook cannot be written");
    } catch (const TesteError &error) {
        QCOMPARE(withoutExceptionPrefix(error.text()), QStringLiteral("Eroare la generarea Excel"));
    }
    QVERIFY(!QFile::exists(folder + QStringLiteral("/x_20250314_093005.xlsx")));
}

void TestSatisfactieExcel::bands_data()
{
    QTest::addColumn<double>("score");
    QTest::addColumn<QString>("fill");
    QTest::newRow("1.49") << 1.49 << "#ffcdd2";
    QTest::newRow("1.5") << 1.5 << "#ffe0b2";
    QTest::newRow("2.5") << 2.5 << "#fff9c4";
    QTest::newRow("3.5") << 3.5 << "#dcedc8";
    QTest::newRow("4.49") << 4.49 << "#dcedc8";
    QTest::newRow("4.5") << 4.5 << "#a5d6a7";
}

void TestSatisfactieExcel::bands()
{
    QFETCH(double, score);
    QFETCH(QString, fill);
    QCOMPARE(satisfactieBand(score).name(), fill);
}

void TestSatisfactieExcel::fileName_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("name");
    QTest::newRow("punctuation") << "satisfactie_Clasa a V-a: opinii" << "satisfactie_Clasa_a_V-a_opinii";
    // Letters outside A-Z, a-z are replaced too, each run by one "_".
    QTest::newRow("diacritics") << "satisfactie_Științe și artă" << "satisfactie__tiin_e_i_art_";
    QTest::newRow("slashes and dots") << "satisfactie_../6/27-X" << "satisfactie__6_27-X";
}

void TestSatisfactieExcel::fileName()
{
    QFETCH(QString, base);
    QFETCH(QString, name);
    RecordingPlatform platform;
    const QString path = SatisfactieExcelService::genereaza(platform, centralizator(), base, kNow);
    QCOMPARE(QFileInfo(path).fileName(), name + QStringLiteral("_20250314_093005.xlsx"));
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(platform.documentsDir()).filePath(QStringLiteral("Rapoarte")));
    QVERIFY(QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestSatisfactieExcel)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_satisfactie_excel.moc"
