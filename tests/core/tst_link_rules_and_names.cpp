#include "core/link_rules.h"
#include "core/safe_file_name.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;

class TestLinkRulesAndNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void webLinks_data();
    void webLinks();
    void serverOrHttps_data();
    void serverOrHttps();
    void baseNames_data();
    void baseNames();
    void longNamesAreBounded();
    void namesFitTheFileSystem_data();
    void namesFitTheFileSystem();
    void fileParts_data();
    void fileParts();
};

void TestLinkRulesAndNames::webLinks_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("web");
    QTest::newRow("https") << QStringLiteral("https://x.ro/doc.pdf") << true;
    QTest::newRow("http") << QStringLiteral("http://x.ro/doc.pdf") << true;
    QTest::newRow("upper-case scheme") << QStringLiteral("HTTPS://x.ro/a") << true;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("ftp") << QStringLiteral("ftp://x.ro/a") << false;
    QTest::newRow("no host") << QStringLiteral("https:///a") << false;
    QTest::newRow("relative") << QStringLiteral("/docs/a.pdf") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("smb") << QStringLiteral("smb://host/share") << false;
}

void TestLinkRulesAndNames::webLinks()
{
    QFETCH(QString, address);
    QFETCH(bool, web);
    QCOMPARE(isWebLink(QUrl(address)), web);
}

void TestLinkRulesAndNames::serverOrHttps_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("allowed");
    const QString local = QStringLiteral("http://127.0.0.1:8123/api/api.php");
    QTest::newRow("https anywhere") << QStringLiteral("https://cdn.x.ro/c.pdf") << local << true;
    QTest::newRow("same http server") << QStringLiteral("http://127.0.0.1:8123/files/c.pdf") << local << true;
    QTest::newRow("other port") << QStringLiteral("http://127.0.0.1:9000/c.pdf") << local << false;
    QTest::newRow("other host") << QStringLiteral("http://evil.example/c.pdf") << local << false;
    QTest::newRow("http to https server") << QStringLiteral("http://api.x.ro/c.pdf")
                                          << QStringLiteral("https://api.x.ro/api.php") << false;
    QTest::newRow("default port spelled") << QStringLiteral("http://srv.ro:80/c.pdf")
                                          << QStringLiteral("http://srv.ro/api.php") << true;
    QTest::newRow("file") << QStringLiteral("file:///tmp/c.pdf") << local << false;
    QTest::newRow("no host") << QStringLiteral("https:///c.pdf") << local << false;
    QTest::newRow("empty") << QString() << local << false;
}

void TestLinkRulesAndNames::serverOrHttps()
{
    QFETCH(QString, address);
    QFETCH(QString, server);
    QFETCH(bool, allowed);
    QCOMPARE(isServerOrHttps(QUrl(address), QUrl(server)), allowed);
}

void TestLinkRulesAndNames::baseNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");
    const QString fallback = QStringLiteral("portofoliu_elev.zip");
    QTest::newRow("plain") << QStringLiteral("Popescu Ion.zip") << QStringLiteral("Popescu Ion.zip");
    QTest::newRow("diacritics kept") << QStringLiteral("Ștefănescu Țică.zip") << QStringLiteral("Ștefănescu Țică.zip");
    QTest::newRow("parent folders") << QStringLiteral("../../.bashrc") << QStringLiteral("bashrc");
    QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << QStringLiteral("passwd");
    QTest::newRow("backslashes") << QStringLiteral("..\\..\\Windows\\a.zip") << QStringLiteral("a.zip");
    QTest::newRow("control characters") << QStringLiteral("a\nb\t\x01" "c.zip") << QStringLiteral("abc.zip");
    QTest::newRow("leading dots and blanks") << QStringLiteral(" . .hidden.zip ") << QStringLiteral("hidden.zip");
    QTest::newRow("only dots") << QStringLiteral("..") << fallback;
    QTest::newRow("trailing separator") << QStringLiteral("dir/") << fallback;
    QTest::newRow("empty") << QString() << fallback;
    QTest::newRow("direction override") << QStringLiteral("a\u202Egpj.zip") << QStringLiteral("agpj.zip");
}

void TestLinkRulesAndNames::baseNames()
{
    QFETCH(QString, name);
    QFETCH(QString, safe);
    QCOMPARE(safeBaseName(name, QStringLiteral("portofoliu_elev.zip")), safe);
}

void TestLinkRulesAndNames::longNamesAreBounded()
{
    const QString name = QString(300, QLatin1Char('a')) + QStringLiteral(".zip");
    const QString safe = safeBaseName(name, QStringLiteral("x"));
    QCOMPARE(safe.size(), kMaxBaseNameLength);
    QVERIFY(safe.endsWith(QLatin1String(".zip")));
    QCOMPARE(safeBaseName(QString(300, QLatin1Char('b')), QStringLiteral("x")).size(), kMaxBaseNameLength);
}

void TestLinkRulesAndNames::namesFitTheFileSystem_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("extension");
    // 300 CJK characters are 900 bytes in UTF-8.
    QTest::newRow("CJK") << QString(300, QChar(0x5B66)) << ".pdf";
    QTest::newRow("CJK, no extension") << QString(300, QChar(0x5B66)) << "";
    // Letters outside the basic plane: two UTF-16 units, four bytes.
    QTest::newRow("outside the basic plane") << QString::fromUcs4(U"\U0001D49C").repeated(100) << ".zip";
    // A letter and its combining accents stay together.
    QTest::newRow("combining marks") << QStringLiteral("a\u20D0\u20D0\u20D0").repeated(40) << ".pdf";
    QTest::newRow("Romanian") << QStringLiteral("Ștefănescu Ioana Țurcanu ").repeated(6) << ".pdf";
}

void TestLinkRulesAndNames::namesFitTheFileSystem()
{
    QFETCH(QString, stem);
    QFETCH(QString, extension);
    const QString safe = safeBaseName(stem + extension, QStringLiteral("x"));
    const QByteArray encoded = QFile::encodeName(safe);
    QVERIFY2(encoded.size() <= kMaxFileNameBytes, qPrintable(QString::number(encoded.size())));
    QVERIFY(safe.size() > extension.size() + 10);
    QVERIFY(safe.endsWith(extension));
    // Cut between characters: the name decodes back to itself, and what is
    // kept is the start of the original name.
    QCOMPARE(QFile::decodeName(encoded), safe);
    const QString kept = safe.left(safe.size() - extension.size());
    QVERIFY(stem.startsWith(kept));
    QVERIFY(!kept.back().isHighSurrogate());
    QVERIFY(stem.size() == kept.size() || stem.at(kept.size()).category() != QChar::Mark_NonSpacing);
    // A file of that name can be made.
    QTemporaryDir dir;
    QFile file(dir.filePath(safe));
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    // A tighter bound holds too.
    QVERIFY(QFile::encodeName(safeBaseName(stem + extension, QStringLiteral("x"), 100)).size() <= 100);
}

void TestLinkRulesAndNames::fileParts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<QString>("ascii");
    QTest::newRow("class with diacritics")
        << QStringLiteral("a IX-a A / științe") << QStringLiteral("a_IX-a_A_științe")
        << QStringLiteral("a_IX-a_A____tiin_e");
    QTest::newRow("kind") << QStringLiteral("incadrare_fisa") << QStringLiteral("incadrare_fisa")
                          << QStringLiteral("incadrare_fisa");
    QTest::newRow("path") << QStringLiteral("../x") << QStringLiteral("_x") << QStringLiteral("___x");
    QTest::newRow("empty") << QString() << QString() << QString();
    QTest::newRow("dots and spaces") << QStringLiteral("a. b") << QStringLiteral("a_b") << QStringLiteral("a__b");
}

void TestLinkRulesAndNames::fileParts()
{
    QFETCH(QString, text);
    QFETCH(QString, runs);
    QFETCH(QString, ascii);
    QCOMPARE(safeFilePart(text), runs);
    QCOMPARE(asciiFilePart(text), ascii);
}

QTEST_GUILESS_MAIN(TestLinkRulesAndNames)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_link_rules_and_names.moc"
