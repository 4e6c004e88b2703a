// A digital-file archive as large as its cap allows: the reply streams to a
// file, its Base64 text is checked and decoded into the archive a piece at a
// time, with bounded memory and a window that keeps answering.
#include "core/api_service.h"
#include "core/archive_reply.h"
#include "core/errors.h"
#include "services/secretariat/secretariat_api_service.h"
#include "await.h"
#include "memory_peak.h"
#include "stall_probe.h"
#include "thread_server.h"

#include <QElapsedTimer>
#include <QFile>
#include "core/http_transport.h"
#include <QTemporaryDir>
#include <QTest>

ZENTRIX_SMALL_SANITIZER_QUARANTINE

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;


namespace {

// 3 MiB of archive whose bytes all differ from their neighbours' pattern.
QByteArray archiveBlock()
{
    QByteArray block(3 * 1024 * 1024, '\0');
    quint32 state = 2463534242u;
    for (char &b : block) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = char(state & 0xFF);
    }
    return block;
}

// A reply whose data.base64 is `blocks` copies of the block, written out as
// it goes ("/" escaped as PHP writes it) and never held whole.
struct ArchiveReplyText {
    QByteArray head = "{\"success\":true,\"data\":{\"nume_fisier\":\"portofoliu_Pop_Ana.zip\",\"nr_docs\":12,\"base64\":\"";
    QByteArray text;
    int blocks = 0;
    QByteArray tail = "\",\"note\":\"a \\\"base64\\\" text\"}}";

    qint64 size() const { return head.size() + text.size() * blocks + tail.size(); }
    void send(const ThreadServer::Send &out) const
    {
        bool open = out("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                        + QByteArray::number(size()) + "\r\nConnection: close\r\n\r\n")
            && out(head);
        for (int i = 0; open && i < blocks; ++i)
            open = out(text);
        if (open)
            out(tail);
    }
};

QString write(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("reply.json"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

} // namespace

class TestArchiveReply : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void largestArchiveStreams();
    void readsAndChecksTheText_data();
    void readsAndChecksTheText();
    void refusesWhatIsNotAnObject_data();
    void refusesWhatIsNotAnObject();

private:
    HttpTransport m_network;
};

void TestArchiveReply::largestArchiveStreams()
{
    // 180 MiB of archive: about 244 MiB of reply, under the 256 MiB cap.
    const QByteArray block = archiveBlock();
    const int blocks = 60;
    ArchiveReplyText text;
    text.text = block.toBase64().replace("/", "\\/");
    text.blocks = blocks;
    QVERIFY(text.size() < secretariat::SecretariatApiService::kMaxPortfolioZipReplyBytes);
    ThreadServer server([&text](const ThreadServer::Send &send) { text.send(send); });
    ApiConfig config;
    config.serverUrl = server.url();
    ApiService api(&m_network, config);
    QTemporaryDir dir;
    const QString replyPath = dir.filePath(QStringLiteral("reply.json"));
    const QString target = dir.filePath(QStringLiteral("arhiva.zip"));

    const PeakGrowth peak;
    const StallProbe stall;
    QElapsedTimer clock;
    clock.start();
    const ArchiveReply reply = await(secretariat::SecretariatApiService::make(api)->downloadZipPortofoliuElev(QStringLiteral("6010101400011"), replyPath), 240000);
    qInfo("downloaded and read: %lld ms, longest pause %lld ms (%.1f ms busy), peak growth %lld MiB", clock.elapsed(),
          stall.longestMs(), stall.longestBusyMs(), peak.megabytes());
    QVERIFY(reply.hasText());
    QVERIFY(reply.textIsBase64);
    const qint64 written = await(decodeArchiveText(replyPath, reply.textStart, reply.textEnd, target), 240000);
    const qint64 elapsed = clock.elapsed();
    qInfo("reply %lld MiB, archive %lld MiB: %lld ms, longest pause %lld ms (%.1f ms busy), peak growth %lld MiB%s",
          text.size() >> 20, written >> 20, elapsed, stall.longestMs(), stall.longestBusyMs(), peak.megabytes(),
          peak.exact() ? "" : " (peak not reset)");

    const QJsonObject data = reply.reply.value(QStringLiteral("data")).toObject();
    QCOMPARE(data.value(QStringLiteral("nume_fisier")).toString(), QStringLiteral("portofoliu_Pop_Ana.zip"));
    QCOMPARE(data.value(QStringLiteral("nr_docs")).toInt(), 12);
    QCOMPARE(data.value(QStringLiteral("base64")).toString(), QString());
    QCOMPARE(data.value(QStringLiteral("note")).toString(), QStringLiteral("a \"base64\" text"));
    QCOMPARE(written, qint64(block.size()) * blocks);
    QFile archive(target);
    QVERIFY(archive.open(QIODevice::ReadOnly));
    QCOMPARE(archive.size(), written);
    QCOMPARE(archive.read(block.size()), block);
    QVERIFY(archive.seek(written - block.size()));
    QCOMPARE(archive.read(block.size()), block);
    QCOMPARE(archive.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    // Generous bounds: holding the reply alone would take 244 MiB.
    QVERIFY2(peak.megabytes() < 120, qPrintable(QString::number(peak.megabytes())));
    QVERIFY2(stall.longestBusyMs() < 1500, qPrintable(QString::number(stall.longestBusyMs())));
}

void TestArchiveReply::readsAndChecksTheText_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<bool>("base64");
    QTest::addColumn<QByteArray>("archive"); // what decodes, when it does
    QTest::newRow("plain") << QByteArray(R"({"data":{"base64":"UEsDBA=="}})") << true << true << QByteArray("PK\x03\x04");
    QTest::newRow("escaped slash") << QByteArray(R"({"data":{"base64":"P\/8="}})") << true << true
                                   << QByteArray("?\xFF", 2);
    QTest::newRow("blanks and order") << QByteArray("{ \"nr_docs\" : 2 ,\n \"data\" : { \"x\" : [1,{\"base64\":\"QUFB\"}],"
                                                   " \"base64\" : \"QkJC\" } }")
                                      << true << true << QByteArray("BBB");
    QTest::newRow("key elsewhere") << QByteArray(R"({"base64":"QUFB","data":{"y":{"base64":"QUFB"}}})") << false << true
                                   << QByteArray();
    QTest::newRow("key inside a text") << QByteArray("{\"data\":{\"t\":\"\\\"base64\\\":\\\"QUFB\",\"n\":1}}") << false << true
                                       << QByteArray();
    QTest::newRow("empty") << QByteArray(R"({"success":true,"data":{"base64":""}})") << false << true << QByteArray();
    QTest::newRow("missing") << QByteArray(R"({"success":true,"data":{"nr_docs":0}})") << false << true << QByteArray();
    QTest::newRow("refusal") << QByteArray(R"({"success":false,"message":"Nu"})") << false << true << QByteArray();
    QTest::newRow("not the alphabet") << QByteArray(R"({"data":{"base64":"@@@"}})") << true << false << QByteArray();
    QTest::newRow("another escape") << QByteArray(R"({"data":{"base64":"QU\nFB"}})") << true << false << QByteArray();
    QTest::newRow("padding inside") << QByteArray(R"({"data":{"base64":"QQ==QUFB"}})") << true << false << QByteArray();
}

void TestArchiveReply::readsAndChecksTheText()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, hasText);
    QFETCH(bool, base64);
    QFETCH(QByteArray, archive);
    QTemporaryDir dir;
    const QString path = write(dir, reply);
    const ArchiveReply read = await(readArchiveReply(path, QStringLiteral("base64"), 1000));
    QCOMPARE(read.hasText(), hasText);
    QCOMPARE(read.textIsBase64, base64);
    if (!hasText)
        return;
    const QString target = dir.filePath(QStringLiteral("a.zip"));
    try {
        const qint64 written = await(decodeArchiveText(path, read.textStart, read.textEnd, target));
        QVERIFY(base64);
        QCOMPARE(written, qint64(archive.size()));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), archive);
    } catch (const ServiceError &e) {
        QVERIFY(!base64);
        QCOMPARE(e.text(), QStringLiteral("Arhiva primită nu este în Base64 valid."));
        QVERIFY(!QFile::exists(target));
    }
}

void TestArchiveReply::refusesWhatIsNotAnObject_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<qint64>("maxRest");
    QTest::newRow("html") << QByteArray("<html>502</html>") << qint64(1000);
    QTest::newRow("list") << QByteArray("[1]") << qint64(1000);
    QTest::newRow("text never ends") << QByteArray(R"({"data":{"base64":"QUFB)") << qint64(1000);
    QTest::newRow("broken after the text") << QByteArray(R"({"data":{"base64":"QUFB"},,})") << qint64(1000);
    QTest::newRow("rest too long") << QByteArray(R"({"data":{"base64":"QUFB","x":"0123456789"}})") << qint64(20);
}

void TestArchiveReply::refusesWhatIsNotAnObject()
{
    QFETCH(QByteArray, reply);
    QFETCH(qint64, maxRest);
    QTemporaryDir dir;
    const QString path = write(dir, reply);
    try {
        await(readArchiveReply(path, QStringLiteral("base64"), maxRest));
        QFAIL("read");
    } catch (const HttpError &e) {
        QCOMPARE(e.kind(), HttpError::Kind::BadResponse);
    }
}

QTEST_GUILESS_MAIN(TestArchiveReply)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_archive_reply.moc"
