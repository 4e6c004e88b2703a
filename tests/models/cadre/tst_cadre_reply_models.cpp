#include "models/cadre/cadre_models.h"

#include <QJsonDocument>
#include <QTest>
#include "json_literal.h"

namespace ZENTRIX_TEST_FILE_ID {

using zentrix::testing::jsonObject;

using namespace zentrix::cadre;

namespace {

QString show(const std::optional<int> &v)
{
    return v ? QString::number(*v) : QStringLiteral("none");
}

QString show(const std::optional<QString> &v)
{
    return v ? *v : QStringLiteral("none");
}

} // namespace

// The models of the staff back end's whole-reply and payload reads.
class TestCadreReplyModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void disciplinaCatalog_data();
    void disciplinaCatalog();
    void statisticaElev_data();
    void statisticaElev();
    void statisticiList();
    void progres();
    void diriginteStatus_data();
    void diriginteStatus();
    void absentaIds_data();
    void absentaIds();
    void elevAbsente_data();
    void elevAbsente();
    void absenteTotal_data();
    void absenteTotal();
    void smallReads();
    void elevClasa_data();
    void elevClasa();
    void adresaRows_data();
    void adresaRows();
    void registruRows_data();
    void registruRows();
    void contactRows_data();
    void contactRows();
    void carnet();
    void catalogHeader();
};

void TestCadreReplyModels::disciplinaCatalog_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("denumire");
    QTest::addColumn<bool>("valid");
    QTest::newRow("number id, active") << QByteArray(R"({"id":3,"denumire":"Robotică","valid":1})") << 3
                                       << "Robotică" << true;
    QTest::newRow("text id") << QByteArray(R"({"id":"41","denumire":"Desen","valid":0})") << 41 << "Desen" << false;
    QTest::newRow("valid as text 1 is inactive") << QByteArray(R"({"id":1,"valid":"1"})") << 1 << "" << false;
    QTest::newRow("valid true is inactive") << QByteArray(R"({"id":1,"valid":true})") << 1 << "" << false;
    QTest::newRow("unreadable id") << QByteArray(R"({"id":"x"})") << 0 << "" << false;
    QTest::newRow("empty") << QByteArray("{}") << 0 << "" << false;
}

void TestCadreReplyModels::disciplinaCatalog()
{
    QFETCH(QByteArray, json);
    const DisciplinaCatalog d = DisciplinaCatalog::fromJson(jsonObject(json));
    QTEST(d.id, "id");
    QTEST(d.denumire, "denumire");
    QTEST(d.valid, "valid");
}

void TestCadreReplyModels::statisticaElev_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("nume");
    QTest::addColumn<QStringList>("note");
    QTest::addColumn<int>("nrNote");
    QTest::addColumn<QString>("media"); // "none" when absent
    QTest::addColumn<int>("motivate");
    QTest::addColumn<int>("nemotivate");
    QTest::newRow("full") << QByteArray(R"({"nume":"Popa Ioana","note":[9,"10","FB"],"nr_note":3,"media":9.5,
                                          "absente_motivate":2,"absente_nemotivate":1})")
                          << "Popa Ioana" << QStringList{"9", "10", "FB"} << 3 << "9.5" << 2 << 1;
    QTest::newRow("missing everything") << QByteArray("{}") << "" << QStringList() << 0 << "none" << 0 << 0;
    QTest::newRow("numbers as text") << QByteArray(R"({"nr_note":"4","media":"7,25","absente_motivate":"3"})") << ""
                                     << QStringList() << 4 << "7.25" << 3 << 0;
    QTest::newRow("average null") << QByteArray(R"({"media":null,"note":"9"})") << "" << QStringList() << 0 << "none"
                                  << 0 << 0;
}

void TestCadreReplyModels::statisticaElev()
{
    QFETCH(QByteArray, json);
    const StatisticaElev e = StatisticaElev::fromJson(jsonObject(json));
    QTEST(e.nume, "nume");
    QTEST(e.note, "note");
    QTEST(e.nrNote, "nrNote");
    QTEST(e.media ? QString::number(*e.media) : QStringLiteral("none"), "media");
    QTEST(e.absenteMotivate, "motivate");
    QTEST(e.absenteNemotivate, "nemotivate");
}

void TestCadreReplyModels::statisticiList()
{
    const StatisticiClasa full =
        StatisticiClasa::fromJson(jsonObject(R"({"disciplina":"Fizică","elevi":[{"nume":"A"},7,{"nume":"B"}]})"));
    QCOMPARE(full.disciplina, QStringLiteral("Fizică"));
    QVERIFY(full.elevi);
    QCOMPARE(full.elevi->size(), 2);
    QCOMPARE(full.elevi->last().nume, QStringLiteral("B"));
    // No list is not an empty list.
    QVERIFY(!StatisticiClasa::fromJson(jsonObject(R"({"disciplina":"Fizică"})")).elevi);
    QVERIFY(!StatisticiClasa::fromJson(jsonObject(R"({"elevi":{"a":1}})")).elevi);
    QVERIFY(StatisticiClasa::fromJson(jsonObject(R"({"elevi":[]})")).elevi->isEmpty());
}

void TestCadreReplyModels::progres()
{
    const ProgresElev p = ProgresElev::fromJson(jsonObject(
        R"({"elev":"Popa Ioana","clasa":"7B","note":[{"nota":9,"data_format":"01.10.2025"},{"data_format":"02.10"}],
            "absente":[{"data_format":"03.10.2025","motivat":1},{"motivat":"1"},{"motivat":true}]})"));
    QCOMPARE(show(p.elev), QStringLiteral("Popa Ioana"));
    QCOMPARE(show(p.clasa), QStringLiteral("7B"));
    QCOMPARE(show(p.disciplina), QStringLiteral("none"));
    QCOMPARE(p.note.size(), 2);
    QCOMPARE(show(p.note.first().nota), QStringLiteral("9"));
    QCOMPARE(p.note.first().dataFormat, QStringLiteral("01.10.2025"));
    QCOMPARE(show(p.note.last().nota), QStringLiteral("none"));
    QCOMPARE(p.absente.size(), 3);
    // Excused only as the number 1.
    QVERIFY(p.absente.at(0).motivat);
    QVERIFY(!p.absente.at(1).motivat);
    QVERIFY(!p.absente.at(2).motivat);
    const ProgresElev empty = ProgresElev::fromJson(QJsonObject());
    QVERIFY(!empty.elev && !empty.clasa && !empty.disciplina);
    QVERIFY(empty.note.isEmpty() && empty.absente.isEmpty());
}

void TestCadreReplyModels::diriginteStatus_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("isDiriginte");
    QTest::addColumn<QString>("clasa");
    QTest::newRow("class master") << QByteArray(R"({"success":true,"is_diriginte":true,"clasa_denumire":"7B"})")
                                  << true << "7B";
    QTest::newRow("not") << QByteArray(R"({"success":true,"is_diriginte":false})") << false << "";
    QTest::newRow("number 1 does not count") << QByteArray(R"({"is_diriginte":1,"clasa_denumire":"7B"})") << false
                                             << "7B";
    QTest::newRow("empty reply") << QByteArray("{}") << false << "";
}

void TestCadreReplyModels::diriginteStatus()
{
    QFETCH(QByteArray, json);
    const DiriginteStatus s = DiriginteStatus::fromJson(jsonObject(json));
    QTEST(s.isDiriginte, "isDiriginte");
    QTEST(s.clasaDenumire, "clasa");
}

void TestCadreReplyModels::absentaIds_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("data");
    QTest::newRow("id_absenta") << QByteArray(R"({"id_absenta":80001,"id":5,"data":"2025-10-01"})") << "80001"
                                << "2025-10-01";
    QTest::newRow("id as text") << QByteArray(R"({"id":"15","data_format":"01.10.2025"})") << "15" << "01.10.2025";
    QTest::newRow("id_note_catalog") << QByteArray(R"({"id_note_catalog":7})") << "7" << "";
    QTest::newRow("unreadable id is 0") << QByteArray(R"({"id_absenta":"x"})") << "0" << "";
    QTest::newRow("no id") << QByteArray(R"({"data":"2025-10-01","data_format":"x"})") << "none" << "2025-10-01";
}

void TestCadreReplyModels::absentaIds()
{
    QFETCH(QByteArray, json);
    const AbsentaNemotivata a = AbsentaNemotivata::fromJson(jsonObject(json));
    QTEST(show(a.id), "id");
    QTEST(a.data, "data");
    QCOMPARE(a.idOrZero(), a.id.value_or(0));
}

void TestCadreReplyModels::elevAbsente_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("nume");
    QTest::addColumn<QJsonValue>("total");
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("flat");
    QTest::newRow("nume first") << QByteArray(R"({"nume":"A","nume_complet":"B","total_absente":"3",
                                                 "discipline":[{"disciplina":"Fizică","absente":[{"id":1},{"id":2}]}],
                                                 "absente":[{"id":1}]})")
                                << "A" << QJsonValue(QStringLiteral("3")) << 1 << 1;
    QTest::newRow("nume_complet") << QByteArray(R"({"nume_complet":"B","nume_elev":"D"})") << "B" << QJsonValue(0) << 0
                                  << 0;
    QTest::newRow("nume_prenume") << QByteArray(R"({"nume_prenume":"C","nume_elev":"D","total_absente":2})") << "C"
                                  << QJsonValue(2) << 0 << 0;
    QTest::newRow("nume_elev") << QByteArray(R"({"nume_elev":"D"})") << "D" << QJsonValue(0) << 0 << 0;
    QTest::newRow("no name") << QByteArray("{}") << "" << QJsonValue(0) << 0 << 0;
}

void TestCadreReplyModels::elevAbsente()
{
    QFETCH(QByteArray, json);
    const ElevAbsente e = ElevAbsente::fromJson(jsonObject(json));
    QTEST(e.nume, "nume");
    QTEST(e.totalAbsente, "total");
    QTEST(int(e.discipline.size()), "groups");
    QTEST(int(e.absente.size()), "flat");
    if (!e.discipline.isEmpty()) {
        QCOMPARE(e.discipline.first().disciplina, QStringLiteral("Fizică"));
        QCOMPARE(e.discipline.first().absente.size(), 2);
    }
}

void TestCadreReplyModels::absenteTotal_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("elevi");
    QTest::newRow("number") << QByteArray(R"({"total_absente_nemotivate":4,"elevi":[{"nume":"A"},"x"]})") << "4" << 1;
    QTest::newRow("missing") << QByteArray(R"({"success":false,"message":"Nu sunteți diriginte"})") << "0" << 0;
    QTest::newRow("text") << QByteArray(R"({"total_absente_nemotivate":"4"})") << "none" << 0;
    QTest::newRow("fraction") << QByteArray(R"({"total_absente_nemotivate":4.5})") << "none" << 0;
    QTest::newRow("huge") << QByteArray(R"({"total_absente_nemotivate":1e12})") << "none" << 0;
    QTest::newRow("elevi not a list") << QByteArray(R"({"elevi":{"nume":"A"}})") << "0" << 0;
}

void TestCadreReplyModels::absenteTotal()
{
    QFETCH(QByteArray, json);
    const AbsenteNemotivate a = AbsenteNemotivate::fromJson(jsonObject(json));
    QTEST(show(a.totalCount()), "count");
    QTEST(int(a.elevi.size()), "elevi");
}

void TestCadreReplyModels::smallReads()
{
    QCOMPARE(AllGrades::fromJson(jsonObject(R"({"notare":"Matematică: 9<br>"})")).notare, QStringLiteral("Matematică: 9<br>"));
    QVERIFY(AllGrades::fromJson(QJsonObject()).notare.isEmpty());
    QCOMPARE(ProfilCadru::fromJson(jsonObject(R"({"email":"a@b.ro"})")).email, QStringLiteral("a@b.ro"));
    QVERIFY(ProfilCadru::fromJson(jsonObject(R"({"email":null})")).email.isEmpty());
}

void TestCadreReplyModels::elevClasa_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("nume");
    QTest::newRow("number id") << QByteArray(R"({"id_elevi_siiir":4101,"nume_complet":"A B","nume":"A"})") << 4101
                               << "A B";
    QTest::newRow("text id") << QByteArray(R"({"id_elevi_siiir":"123","nume_prenume":"C"})") << 123 << "C";
    QTest::newRow("missing id") << QByteArray(R"({"nume":"D"})") << 0 << "D";
    QTest::newRow("unreadable id") << QByteArray(R"({"id_elevi_siiir":"x"})") << 0 << "";
}

void TestCadreReplyModels::elevClasa()
{
    QFETCH(QByteArray, json);
    const ElevClasa e = ElevClasa::fromJson(jsonObject(json));
    QTEST(e.idEleviSiiir, "id");
    QTEST(e.nume, "nume");
}

void TestCadreReplyModels::adresaRows_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("strada"); // "none" when adresa is not a map
    QTest::addColumn<QString>("text");
    QTest::newRow("flag without record") << QByteArray(R"({"nume":"A","nume_complet":"A B","are_adresa":true})") << true
                                         << "A B" << "A" << "none" << "";
    QTest::newRow("empty record") << QByteArray(R"({"nume_prenume":"C","adresa":{}})") << false << "C" << "" << ""
                                  << "";
    QTest::newRow("record of empty texts") << QByteArray(R"({"adresa":{"strada":"","judet":""}})") << true << "" << ""
                                           << "" << "";
    QTest::newRow("record") << QByteArray(R"({"adresa":{"strada":"Unirii","localitate":"Roman","nume_tata":"Pop"}})")
                            << true << "" << "" << "Unirii" << "";
    QTest::newRow("address as text") << QByteArray(R"({"adresa":"Str. Mare 1","localitate":"Bacău","are_adresa":1})")
                                     << false << "" << "" << "none" << "Str. Mare 1";
}

void TestCadreReplyModels::adresaRows()
{
    QFETCH(QByteArray, json);
    const AdresaElev r = AdresaElev::fromJson(jsonObject(json));
    QTEST(r.complete(), "complete");
    QTEST(r.nume.lista, "lista");
    QTEST(r.nume.editor, "editor");
    QTEST(r.adresa ? r.adresa->strada : QStringLiteral("none"), "strada");
    QTEST(r.adresaText, "text");
}

void TestCadreReplyModels::registruRows_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("numar");
    QTest::addColumn<QString>("volumul");
    QTest::newRow("flag without record") << QByteArray(R"({"are_registru":true})") << true << "none" << "none";
    QTest::newRow("empty record") << QByteArray(R"({"registru":{}})") << false << "none" << "none";
    QTest::newRow("record") << QByteArray(R"({"registru":{"numar":1500,"volumul":"V"}})") << true << "1500" << "V";
    QTest::newRow("record as text") << QByteArray(R"({"registru":"1500/V"})") << false << "none" << "none";
}

void TestCadreReplyModels::registruRows()
{
    QFETCH(QByteArray, json);
    const RegistruElev r = RegistruElev::fromJson(jsonObject(json));
    QTEST(r.complete(), "complete");
    QTEST(show(r.registru.numar), "numar");
    QTEST(show(r.registru.volumul), "volumul");
}

void TestCadreReplyModels::contactRows_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("hasEmail");
    QTest::addColumn<bool>("notified");
    QTest::newRow("e-mail, notified") << QByteArray(R"({"email":"p@x.ro","primesc_email":1})") << true << true;
    QTest::newRow("e-mail, not notified") << QByteArray(R"({"email":"p@x.ro","primesc_email":0})") << true << false;
    QTest::newRow("true is on") << QByteArray(R"({"primesc_email":true})") << false << true;
    QTest::newRow("text 1 is on") << QByteArray(R"({"email":"","primesc_email":"1"})") << false << true;
    QTest::newRow("text 0 is off") << QByteArray(R"({"email":"","primesc_email":"0"})") << false << false;
    QTest::newRow("false is off") << QByteArray(R"({"primesc_email":false})") << false << false;
}

void TestCadreReplyModels::contactRows()
{
    QFETCH(QByteArray, json);
    const ContactElev c = ContactElev::fromJson(jsonObject(json));
    QTEST(c.hasEmail(), "hasEmail");
    QTEST(c.primescEmail, "notified");
}

void TestCadreReplyModels::carnet()
{
    const CarnetElev c = CarnetElev::fromJson(jsonObject(
        R"({"success":true,"nume_elev":"Popa Ioana","discipline":[
              {"disciplina":"Fizică","medie":"9.50","note":[{"nota":9,"data":"2025-10-01"},{"nota":"10","data_format":"02.10"}],
               "absente":[{"motivat":1,"data_format":"03.10"},{"motivat":true},{"motivat":"1"}]},
              {"disciplina":"Chimie"}]})"));
    QCOMPARE(c.numeElev, QStringLiteral("Popa Ioana"));
    QCOMPARE(c.discipline.size(), 2);
    const CarnetDisciplina &fizica = c.discipline.first();
    QCOMPARE(fizica.medie, std::optional<QJsonValue>(QJsonValue(QStringLiteral("9.50"))));
    QCOMPARE(fizica.note.first().nota, QStringLiteral("9"));
    QCOMPARE(fizica.note.first().data, QStringLiteral("2025-10-01"));
    QCOMPARE(fizica.note.last().data, QStringLiteral("02.10"));
    QVERIFY(fizica.absente.at(0).motivat);
    QVERIFY(fizica.absente.at(1).motivat);
    QVERIFY(!fizica.absente.at(2).motivat);
    QVERIFY(!c.discipline.last().medie);
    QVERIFY(c.discipline.last().note.isEmpty());
    QVERIFY(CarnetElev::fromJson(QJsonObject()).discipline.isEmpty());
    // As printed: the raw dates, a grade's number as text, "1" as text not
    // an excused absence.
    QVERIFY(c.disciplineTiparite);
    QCOMPARE(c.disciplineTiparite->size(), 2);
    const CarnetPdfDisciplina &tiparita = c.disciplineTiparite->first();
    QCOMPARE(tiparita.disciplina, QStringLiteral("Fizică"));
    QCOMPARE(tiparita.note.first().nota, std::optional<QString>(QStringLiteral("9")));
    QCOMPARE(tiparita.note.last().data, QString());
    QCOMPARE(tiparita.absente.size(), 3);
    QVERIFY(tiparita.absente.at(0).motivat && tiparita.absente.at(1).motivat && !tiparita.absente.at(2).motivat);
    QVERIFY(CarnetElev::fromJson(QJsonObject()).disciplineTiparite);
    // Grades that are not a list: the book reads, but cannot be printed.
    const CarnetElev netiparibil = CarnetElev::fromJson(
        jsonObject(R"({"nume_elev":"Ana","discipline":[{"disciplina":"Chimie","note":"9, 10"}]})"));
    QCOMPARE(netiparibil.discipline.size(), 1);
    QVERIFY(!netiparibil.disciplineTiparite);
}

void TestCadreReplyModels::catalogHeader()
{
    const CatalogOrdine c = CatalogOrdine::fromJson(jsonObject(
        R"({"header":{"judet":"Bacău","id_filiera":"2","id_profil":null,"id_catalog_ordine_discipline_predate":9},
            "diriginte_info":{"unitate":"Școala 1","siiir_unitate":"0412"},
            "profesori":[{"id_catalog_ordine_profesori_la_catedra":"5","ordine":3,"cadru_disciplina":17}]})"));
    QVERIFY(c.header);
    QCOMPARE(c.header->judet, QStringLiteral("Bacău"));
    QCOMPARE(show(c.header->idFiliera), QStringLiteral("2"));
    QCOMPARE(show(c.header->idProfil), QStringLiteral("none"));
    QCOMPARE(show(c.header->idDomeniu), QStringLiteral("none"));
    QCOMPARE(c.header->idCatalogOrdineDisciplinePredate, 9);
    QCOMPARE(c.diriginteInfo.unitate, QStringLiteral("Școala 1"));
    QCOMPARE(c.diriginteInfo.siiirUnitate, QJsonValue(QStringLiteral("0412")));
    QCOMPARE(c.profesori.size(), 1);
    QCOMPARE(c.profesori.first().idCatalogOrdineProfesoriLaCatedra, 5);
    QCOMPARE(c.profesori.first().cadruDisciplina, QStringLiteral("17"));
    QVERIFY(!CatalogOrdine::fromJson(jsonObject(R"({"header":[],"diriginte_info":[]})")).header);
}

QTEST_GUILESS_MAIN(TestCadreReplyModels)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_cadre_reply_models.moc"
