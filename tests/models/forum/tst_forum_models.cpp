// The forum's records as the script's loose JSON gives them: whole numbers,
// flags, texts that must be texts, CNPs of any type, the file size text and
// kind, and the date shown.
#include "core/errors.h"
#include "models/forum/forum_models.h"

#include <QJsonDocument>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::forum;

namespace {

QJsonObject obj(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestForumModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wholeNumbers_data();
    void wholeNumbers();
    void flags_data();
    void flags();
    void topicTexts();
    void aTextThatIsNotATextFails_data();
    void aTextThatIsNotATextFails();
    void replyAndFileDefaults();
    void sizeText_data();
    void sizeText();
    void fileKind_data();
    void fileKind();
    void dateText_data();
    void dateText();
};

void TestForumModels::wholeNumbers_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("number") << QByteArray("17") << 17;
    QTest::newRow("text") << QByteArray("\"17\"") << 17;
    QTest::newRow("text with blanks") << QByteArray("\" 12 \"") << 12;
    QTest::newRow("letters") << QByteArray("\"abc\"") << 0;
    QTest::newRow("fraction") << QByteArray("17.5") << 0;
    QTest::newRow("null") << QByteArray("null") << 0;
    QTest::newRow("boolean") << QByteArray("true") << 0;
}

void TestForumModels::wholeNumbers()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    QCOMPARE(ForumTema::fromJson(obj("{\"id_tema\":" + value + "}")).idTema, expected);
    QCOMPARE(ForumFisier::fromJson(obj("{\"dimensiune\":" + value + "}")).dimensiune, expected);
    QCOMPARE(ForumCategorie::fromJson(obj("{\"id_categorie\":" + value + "}")).idCategorie, expected);
    QCOMPARE(ForumTema::fromJson(QJsonObject{}).idTema, 0);
}

void TestForumModels::flags_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("expected");
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("\"1\"") << QByteArray("\"1\"") << false;
    QTest::newRow("\"true\"") << QByteArray("\"true\"") << false;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("2") << QByteArray("2") << false;
}

void TestForumModels::flags()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, expected);
    QCOMPARE(ForumTema::fromJson(obj("{\"fixat\":" + value + "}")).fixat, expected);
    QCOMPARE(ForumTema::fromJson(obj("{\"blocat\":" + value + "}")).blocat, expected);
    QCOMPARE(ForumParticipant::fromJson(obj("{\"activ\":" + value + "}")).activ, expected);
    QVERIFY(!ForumTema::fromJson(QJsonObject{}).fixat);
}

void TestForumModels::topicTexts()
{
    const ForumTema full = ForumTema::fromJson(obj(R"({"id_tema":3,"anull":"2025","id_clasa":302,
        "categorie_denumire":"Anunțuri","categorie":"alt","titlu":"T","continut":"C","autor_cnp":1800101040011,
        "autor_nume":"Popescu Andrei","profesor":"alt","creat_la":"2025-10-06 09:30:00","nr_raspunsuri":"4",
        "nume_clasa":"7B","previzualizare":5})"));
    QCOMPARE(full.anull, 2025);
    QCOMPARE(full.idClasa, 302);
    QCOMPARE(full.categorie, std::optional<QString>(QStringLiteral("Anunțuri")));
    QCOMPARE(full.continut, std::optional<QString>(QStringLiteral("C")));
    QCOMPARE(full.autorCnp, QStringLiteral("1800101040011"));
    QCOMPARE(full.autorNume, QStringLiteral("Popescu Andrei"));
    QCOMPARE(full.nrRaspunsuri, 4);
    QCOMPARE(full.numeClasa, std::optional<QString>(QStringLiteral("7B")));

    const ForumTema fallbacks = ForumTema::fromJson(obj(R"({"categorie":"Teme","profesor":"Vasilescu Elena"})"));
    QCOMPARE(fallbacks.categorie, std::optional<QString>(QStringLiteral("Teme")));
    QCOMPARE(fallbacks.autorNume, QStringLiteral("Vasilescu Elena"));

    const ForumTema empty = ForumTema::fromJson(QJsonObject{});
    QVERIFY(!empty.categorie);
    QVERIFY(!empty.continut);
    QVERIFY(!empty.numeClasa);
    QCOMPARE(empty.titlu, QString());
    QCOMPARE(empty.autorNume, QString());
    QCOMPARE(empty.creatLa, QString());
    QCOMPARE(ForumTema::fromJson(obj(R"({"titlu":null})")).titlu, QString());
}

void TestForumModels::aTextThatIsNotATextFails_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("kind"); // 0 topic, 1 reply, 2 file, 3 category, 4 participant
    QTest::newRow("topic title") << QByteArray(R"({"titlu":5})") << 0;
    QTest::newRow("topic class") << QByteArray(R"({"nume_clasa":7})") << 0;
    QTest::newRow("reply content") << QByteArray(R"({"continut":[]})") << 1;
    QTest::newRow("file address") << QByteArray(R"({"url_download":{}})") << 2;
    QTest::newRow("category name") << QByteArray(R"({"denumire":true})") << 3;
    QTest::newRow("participant name") << QByteArray(R"({"elev_nume":1})") << 4;
}

void TestForumModels::aTextThatIsNotATextFails()
{
    QFETCH(QByteArray, json);
    QFETCH(int, kind);
    bool failed = false;
    try {
        const QJsonObject o = obj(json);
        if (kind == 0)
            ForumTema::fromJson(o);
        else if (kind == 1)
            ForumRaspuns::fromJson(o);
        else if (kind == 2)
            ForumFisier::fromJson(o);
        else if (kind == 3)
            ForumCategorie::fromJson(o);
        else
            ForumParticipant::fromJson(o);
    } catch (const HttpError &error) {
        failed = error.kind() == HttpError::Kind::BadResponse;
    }
    QVERIFY(failed);
}

void TestForumModels::replyAndFileDefaults()
{
    const ForumRaspuns reply = ForumRaspuns::fromJson(obj(R"({"id_raspuns":"9","autor_cnp":5080512040016})"));
    QCOMPARE(reply.idRaspuns, 9);
    QCOMPARE(reply.autorCnp, QStringLiteral("5080512040016"));
    // No type: a pupil's reply.
    QCOMPARE(reply.autorTip, QStringLiteral("elev"));
    QCOMPARE(ForumRaspuns::fromJson(obj(R"({"autor_tip":"cadru"})")).autorTip, QStringLiteral("cadru"));

    QCOMPARE(ForumFisier::fromJson(obj(R"({"nume_original":"a.pdf","nume_fisier":"b.pdf"})")).numeOriginal,
             QStringLiteral("a.pdf"));
    QCOMPARE(ForumFisier::fromJson(obj(R"({"nume_fisier":"b.pdf"})")).numeOriginal, QStringLiteral("b.pdf"));
    QCOMPARE(ForumFisier::fromJson(QJsonObject{}).numeOriginal, QString());
    QCOMPARE(ForumFisier::fromJson(QJsonObject{}).autorTip, QString());

    const ForumParticipant p = ForumParticipant::fromJson(obj(R"({"elev_cnp":6080512040011,"elev_nume":"Ana"})"));
    QCOMPARE(p.elevCnp, QStringLiteral("6080512040011"));
    QVERIFY(!p.activ);
}

void TestForumModels::sizeText_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0") << 0 << "0 B";
    QTest::newRow("512") << 512 << "512 B";
    QTest::newRow("1023") << 1023 << "1023 B";
    QTest::newRow("1024") << 1024 << "1.0 KB";
    QTest::newRow("1536") << 1536 << "1.5 KB";
    QTest::newRow("1048575") << 1048575 << "1024.0 KB";
    QTest::newRow("1048576") << 1048576 << "1.0 MB";
    QTest::newRow("1572864") << 1572864 << "1.5 MB";
    QTest::newRow("2097152") << 2097152 << "2.0 MB";
}

void TestForumModels::sizeText()
{
    QFETCH(int, bytes);
    QFETCH(QString, expected);
    ForumFisier f;
    f.dimensiune = bytes;
    QCOMPARE(f.dimensiuneText(), expected);
}

void TestForumModels::fileKind_data()
{
    QTest::addColumn<QString>("mime");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<bool>("image");
    QTest::newRow("pdf") << "application/pdf" << true << false;
    QTest::newRow("PDF in capitals") << "APPLICATION/PDF" << false << false;
    QTest::newRow("png") << "image/png" << false << true;
    QTest::newRow("PNG in capitals") << "IMAGE/PNG" << false << false;
    QTest::newRow("jpeg") << "image/jpeg" << false << true;
    QTest::newRow("none") << "" << false << false;
}

void TestForumModels::fileKind()
{
    QFETCH(QString, mime);
    QFETCH(bool, pdf);
    QFETCH(bool, image);
    ForumFisier f;
    f.mimeType = mime;
    QCOMPARE(f.estePdf(), pdf);
    QCOMPARE(f.esteImagine(), image);
}

void TestForumModels::dateText_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date-time") << "2024-03-05 08:07:00" << "05.03.2024 08:07";
    QTest::newRow("ISO T") << "2024-12-31T23:59:59" << "31.12.2024 23:59";
    QTest::newRow("a daylight-saving gap") << "2025-03-30 03:30:00" << "30.03.2025 03:30";
    QTest::newRow("date only") << "2024-03-05" << "05.03.2024 00:00";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("zero date") << "0000-00-00 00:00:00" << "0000-00-00 00:00:00";
    QTest::newRow("text") << "ieri" << "ieri";
}

void TestForumModels::dateText()
{
    QFETCH(QString, server);
    QFETCH(QString, shown);
    QCOMPARE(forumDateText(server), shown);
}

QTEST_MAIN(TestForumModels)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_forum_models.moc"
