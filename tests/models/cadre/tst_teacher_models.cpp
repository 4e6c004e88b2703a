#include "core/errors.h"
#include "models/model_reading.h"
#include "models/cadre/cadre_models.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include "json_literal.h"

namespace ZENTRIX_TEST_FILE_ID {

using zentrix::testing::jsonObject;
using zentrix::testing::jsonArray;

using namespace zentrix;
using namespace zentrix::cadre;

namespace {

// "none" for an empty optional, else the value.
QString show(const std::optional<int> &v)
{
    return v ? QString::number(*v) : QStringLiteral("none");
}

QString show(const std::optional<QString> &v)
{
    return v ? *v : QStringLiteral("none");
}

} // namespace

class TestTeacherModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void classRoom_data();
    void classRoom();
    void studentName_data();
    void studentName();
    void flags_data();
    void flags();
    void studentNumbers();
    void gradeValuesOfferedPerPupil_data();
    void gradeValuesOfferedPerPupil();
    void gradeAndAbsence_data();
    void gradeAndAbsence();
    void observatieIds_data();
    void observatieIds();
    void observatieListSkipsMalformedEntries();
    void listsSkipNonObjects();
};

void TestTeacherModels::classRoom_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("idClase");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("anull");
    QTest::addColumn<QString>("judet");
    QTest::addColumn<QString>("numar");
    QTest::addColumn<int>("elevi");
    QTest::addColumn<int>("unitOrZero");
    QTest::newRow("text id and letter only") << QByteArray(R"({"id_clase":"12","litera":"A"})") << 12 << "A"
                                             << "0" << "0" << "0" << "0" << 0 << 0;
    QTest::newRow("unreadable unit is none, unreadable id is 0")
        << QByteArray(R"({"id_clase":"x","id_unit_sc":"x","nume_clasa":"5A"})") << 0 << "5A" << "none" << "0"
        << "0" << "0" << 0 << 0;
    QTest::newRow("numbers as numbers") << QByteArray(
        R"({"id_clase":301,"nume_clasa":"7B","litera":"B","id_unit_sc":105,"anull":2025,"judet":4,"numar_clasa":7,"numar_elevi":27})")
                                        << 301 << "7B" << "105" << "2025" << "4" << "7" << 27 << 105;
    QTest::newRow("numbers as text") << QByteArray(
        R"({"id_clase":" 301 ","nume_clasa":"7B","id_unit_sc":"105","anull":"2025","judet":"4","numar_clasa":"7","numar_elevi":"27"})")
                                     << 301 << "7B" << "105" << "2025" << "4" << "7" << 27 << 105;
    QTest::newRow("name as a number, decimal text refused")
        << QByteArray(R"({"id_clase":"5.0","nume_clasa":9,"numar_elevi":"2x","numar_clasa":"7.5"})") << 0 << "9"
        << "0" << "0" << "0" << "none" << 0 << 0;
    QTest::newRow("null name falls back to the letter")
        << QByteArray(R"({"nume_clasa":null,"litera":"C","anull":null})") << 0 << "C" << "0" << "0" << "0" << "0"
        << 0 << 0;
    QTest::newRow("nothing") << QByteArray("{}") << 0 << "" << "0" << "0" << "0" << "0" << 0 << 0;
}

void TestTeacherModels::classRoom()
{
    QFETCH(QByteArray, json);
    const ClassRoom c = ClassRoom::fromJson(jsonObject(json.constData()));
    QTEST(c.idClase, "idClase");
    QTEST(c.numeClasa, "name");
    QTEST(show(c.idUnitSc), "unit");
    QTEST(show(c.anull), "anull");
    QTEST(show(c.judet), "judet");
    QTEST(show(c.numarClasa), "numar");
    QTEST(c.numarElevi, "elevi");
    QTEST(c.idUnitScOrZero(), "unitOrZero");
}

void TestTeacherModels::studentName_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("display");
    QTest::newRow("given") << QByteArray(R"({"nume_complet":"Popa M. Ioana","nume":"x","prenume":"y"})")
                           << "Popa M. Ioana" << "Popa M. Ioana";
    QTest::newRow("built with initial") << QByteArray(R"({"nume_complet":"","nume":"A","initiala_tata":"B","prenume":"C"})")
                                        << "A B. C" << "A B. C";
    QTest::newRow("empty initial left out") << QByteArray(R"({"nume":"A","initiala_tata":"","prenume":"C"})")
                                            << "A C" << "A C";
    QTest::newRow("present but empty last name kept")
        << QByteArray(R"({"nume":"","prenume":"C"})") << " C" << " C";
    QTest::newRow("first name only") << QByteArray(R"({"prenume":"Ana"})") << "Ana" << "Ana";
    QTest::newRow("numeric parts read as text") << QByteArray(R"({"nume":7,"prenume":"C"})") << "7 C" << "7 C";
    QTest::newRow("nothing") << QByteArray("{}") << "" << " ";
}

void TestTeacherModels::studentName()
{
    QFETCH(QByteArray, json);
    const Student s = Student::fromJson(jsonObject(json.constData()));
    QTEST(s.numeComplet, "full");
    QTEST(s.displayName(), "display");
}

void TestTeacherModels::flags_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("set");
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("text 1") << QByteArray(R"("1")") << false;
    QTest::newRow("false") << QByteArray("false") << false;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("text 0") << QByteArray(R"("0")") << false;
    QTest::newRow("text true") << QByteArray(R"("true")") << false;
    QTest::newRow("2") << QByteArray("2") << false;
    QTest::newRow("null") << QByteArray("null") << false;
}

void TestTeacherModels::flags()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, set);
    const QByteArray json = "{\"blocat\":" + value + ",\"motivat\":" + value + ",\"este_azi\":" + value + "}";
    QCOMPARE(Student::fromJson(jsonObject(json.constData())).blocat, set);
    QCOMPARE(Absence::fromJson(jsonObject(json.constData())).motivat, set);
    QCOMPARE(Absence::fromJson(jsonObject(json.constData())).esteAzi, set);
    QCOMPARE(Grade::fromJson(jsonObject(json.constData())).esteAzi, set);
    QCOMPARE(Student::fromJson(QJsonObject()).blocat, false);
}

void TestTeacherModels::studentNumbers()
{
    const Student s = Student::fromJson(jsonObject(
        R"({"id_elevi_siiir":"4101","cnp":5140101040011,"calificativ":"1","anull":"2025","id_clasa":302,"id_judet":"4","id_unit_sc":"x","COD_UNITATE_PJ":461234567})"));
    QCOMPARE(s.idEleviSiiir, 4101);
    QCOMPARE(s.cnp, QStringLiteral("5140101040011"));
    QCOMPARE(s.calificativ, 1);
    QVERIFY(s.usesQualifiers());
    QCOMPARE(s.anull, 2025);
    QCOMPARE(s.idClasa, 302);
    QCOMPARE(s.idJudet, 4);
    QVERIFY(!s.idUnitSc.has_value());
    QCOMPARE(show(s.codUnitatePj), QStringLiteral("461234567"));
    QCOMPARE(show(s.codUnitateFormatiune), QStringLiteral("none"));
}

void TestTeacherModels::gradeValuesOfferedPerPupil_data()
{
    QTest::addColumn<int>("calificativ");
    QTest::addColumn<QList<int>>("offered");
    const QList<int> marks = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("marks") << 0 << marks;
    QTest::newRow("qualifiers, in list order") << 1 << QList<int>{16, 12, 13, 14, 15};
    QTest::newRow("any other number gets marks") << 2 << marks;
}

void TestTeacherModels::gradeValuesOfferedPerPupil()
{
    QFETCH(int, calificativ);
    QFETCH(QList<int>, offered);
    QList<GradeValue> values;
    // Out of order on purpose: the list order is kept.
    for (int id : {16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 0})
        values << GradeValue::fromJson(QJsonObject{{QStringLiteral("id_nota"), QString::number(id)},
                                                   {QStringLiteral("nota"), id}});
    Student s;
    s.calificativ = calificativ;
    QList<int> ids;
    for (const GradeValue &v : gradeValuesFor(values, s.usesQualifiers()))
        ids << v.idNota;
    QCOMPARE(ids, offered);
    QCOMPARE(values.first().nota, QStringLiteral("16")); // a numeric label read as its text
}

void TestTeacherModels::gradeAndAbsence_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("idNota");
    QTest::addColumn<QString>("disciplina");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("semestrul");
    QTest::newRow("label as text") << QByteArray(
        R"({"id_note_catalog":5,"id_absenta":5,"nota":"9","id_nota":10,"disciplina":"Matematică","data":"2025-10-01","semestrul":2})")
                                   << 5 << "9" << "10" << "Matematică" << "2025-10-01" << 2;
    QTest::newRow("label as a number") << QByteArray(R"({"id_note_catalog":"6","id_absenta":"6","nota":9,"disciplina":11})")
                                       << 6 << "9" << "0" << "11" << "" << 1;
    QTest::newRow("missing everything: term 1") << QByteArray("{}") << 0 << "none" << "0" << "none" << "" << 1;
    QTest::newRow("unreadable grade-value id is none")
        << QByteArray(R"({"id_nota":"FB","semestrul":"x","data":null})") << 0 << "none" << "none" << "none" << ""
        << 0;
}

void TestTeacherModels::gradeAndAbsence()
{
    QFETCH(QByteArray, json);
    const Grade g = Grade::fromJson(jsonObject(json.constData()));
    QTEST(g.idNoteCatalog, "id");
    QTEST(show(g.nota), "label");
    QTEST(show(g.idNota), "idNota");
    QTEST(show(g.disciplina), "disciplina");
    QTEST(g.data, "data");
    QTEST(g.semestrul, "semestrul");
    const Absence a = Absence::fromJson(jsonObject(json.constData()));
    QTEST(a.idAbsenta, "id");
    QTEST(show(a.disciplina), "disciplina");
    QTEST(a.data, "data");
    QTEST(a.semestrul, "semestrul");
}

void TestTeacherModels::observatieIds_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("id"); // -1: unreadable
    QTest::newRow("integer") << QByteArray(R"({"id":15})") << 15;
    QTest::newRow("text") << QByteArray(R"({"id":"15"})") << 15;
    QTest::newRow("letters") << QByteArray(R"({"id":"abc"})") << -1;
    QTest::newRow("decimal") << QByteArray(R"({"id":15.5})") << -1;
    QTest::newRow("missing") << QByteArray(R"({"titlu":"x"})") << -1;
    QTest::newRow("null") << QByteArray(R"({"id":null})") << -1;
}

void TestTeacherModels::observatieIds()
{
    QFETCH(QByteArray, json);
    QFETCH(int, id);
    const QJsonObject o = jsonObject(json.constData());
    const std::optional<Observatie> read = Observatie::tryFromJson(o);
    QCOMPARE(read.has_value(), id >= 0);
    if (id >= 0) {
        QCOMPARE(read->id, id);
        QCOMPARE(Observatie::fromJson(o).id, id);
    } else {
        QVERIFY_THROWS_EXCEPTION(HttpError, Observatie::fromJson(o));
    }
}

void TestTeacherModels::observatieListSkipsMalformedEntries()
{
    const QList<Observatie> list = Observatie::listFromJson(jsonArray(
        R"([{"id":1,"titlu":"⭐ Foarte activ","continut":"Bravo","creat_la":"2025-10-06 10:15:00"},
            {"id":"nu","titlu":"stricat"},
            "text",
            {"id":"3","titlu":7}])"));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).id, 1);
    QCOMPARE(list.at(0).titlu, QStringLiteral("⭐ Foarte activ"));
    QCOMPARE(list.at(0).continut, QStringLiteral("Bravo"));
    QCOMPARE(list.at(0).creatLa, QStringLiteral("2025-10-06 10:15:00"));
    QCOMPARE(list.at(1).id, 3);
    QCOMPARE(list.at(1).titlu, QStringLiteral("7"));
    QCOMPARE(list.at(1).continut, QString());
}

void TestTeacherModels::listsSkipNonObjects()
{
    // The service reads every list this way; a stray value is not a pupil.
    const QJsonArray a = jsonArray(R"([{"id_disciplina":"3","nume_disciplina":"Istorie","ordine":"x"}, 5, null, [1]])");
    const QList<Subject> subjects = reading::listOf<Subject>(a);
    QCOMPARE(subjects.size(), 1);
    QCOMPARE(subjects.first().idDisciplina, 3);
    QCOMPARE(subjects.first().numeDisciplina, QStringLiteral("Istorie"));
    QVERIFY(!subjects.first().ordine.has_value());
}

QTEST_GUILESS_MAIN(TestTeacherModels)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_teacher_models.moc"
