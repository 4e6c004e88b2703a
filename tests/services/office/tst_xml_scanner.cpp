// The office kit's XML reader: texts and attributes decoded as XML says,
// names without their prefix, documents that are not well-formed refused,
// a DOCTYPE refused.
#include "services/office/xml_scanner.h"

#include <QStringEncoder>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix::office;

namespace {

// The root's text (children's texts included) and its attribute "a";
// "refused" or "DOCTYPE" when the document is.
QString readRoot(const QByteArray &xml)
{
    try {
        XmlScanner scanner(xml);
        XmlScanner::Token token;
        while ((token = scanner.next()) != XmlScanner::Token::StartElement) {
            if (token == XmlScanner::Token::EndOfDocument)
                return QStringLiteral("refused");
        }
        const QString name = QString::fromUtf8(scanner.name());
        const QString attribute = scanner.attributeText("a");
        QByteArray scratch;
        const QString text = QString::fromUtf8(scanner.elementText(scratch));
        while (scanner.next() != XmlScanner::Token::EndOfDocument) {
        }
        return name + QLatin1Char('|') + attribute + QLatin1Char('|') + text;
    } catch (const XmlScanner::Error &error) {
        return error.doctype() ? QStringLiteral("DOCTYPE") : QStringLiteral("refused");
    }
}

} // namespace

class TestXmlScanner : public QObject {
    Q_OBJECT
private slots:
    void documents_data();
    void documents();
    void utf16WithItsMark();
};

void TestXmlScanner::documents_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("read");

    QTest::newRow("plain") << QByteArray("<?xml version=\"1.0\"?>\n<r a=\"1\">text</r>") << QStringLiteral("r|1|text");
    QTest::newRow("prefix, single quotes, spaces")
        << QByteArray("<x:r  x:a = 'v w' >t</x:r >") << QStringLiteral("r|v w|t");
    QTest::newRow("references") << QByteArray("<r a=\"&lt;&amp;&quot;\">&lt;a&gt; &amp; &#x21B; &#537;&apos;</r>")
                                << QStringLiteral("r|<&\"|<a> & ț ș'");
    QTest::newRow("line ends, tabs in an attribute")
        << QByteArray("<r a=\"x\ty\r\nz\">1\r\n2\r3</r>") << QStringLiteral("r|x y z|1\n2\n3");
    QTest::newRow("CDATA, comments, instructions, children")
        << QByteArray("<!-- c --><r>a<![CDATA[<b>&amp;]]><!-- c --><?pi x?><s>c<t/></s>d</r><!-- end -->")
        << QStringLiteral("r||a<b>&amp;cd");
    QTest::newRow("empty root") << QByteArray("<r a=\"\"/>") << QStringLiteral("r||");
    QTest::newRow("DOCTYPE") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>")
                             << QStringLiteral("DOCTYPE");
    QTest::newRow("undeclared entity") << QByteArray("<r>&e;</r>") << QStringLiteral("refused");
    QTest::newRow("bare ampersand") << QByteArray("<r>a & b</r>") << QStringLiteral("refused");
    QTest::newRow("character that XML cannot hold") << QByteArray("<r>&#0;</r>") << QStringLiteral("refused");
    QTest::newRow("tags that do not match") << QByteArray("<r><s></r></s>") << QStringLiteral("refused");
    QTest::newRow("unclosed") << QByteArray("<r><s>") << QStringLiteral("refused");
    QTest::newRow("two roots") << QByteArray("<r/><r/>") << QStringLiteral("refused");
    QTest::newRow("text outside the root") << QByteArray("x<r/>") << QStringLiteral("refused");
    QTest::newRow("unquoted attribute") << QByteArray("<r a=1/>") << QStringLiteral("refused");
    QTest::newRow("attributes run together") << QByteArray("<r a=\"1\"b=\"2\"/>") << QStringLiteral("refused");
    QTest::newRow("'<' in an attribute") << QByteArray("<r a=\"<\"/>") << QStringLiteral("refused");
    QTest::newRow("no document") << QByteArray("  ") << QStringLiteral("refused");
    QTest::newRow("declaration, every part")
        << QByteArray("<?xml version='1.0' encoding=\"UTF-8\" standalone=\"yes\" ?><r/>") << QStringLiteral("r||");
    QTest::newRow("declaration, spaces around '='")
        << QByteArray("<?xml version = \"1.0\"\n encoding= 'utf-8'?><r/>") << QStringLiteral("r||");
    QTest::newRow("instruction with a blank") << QByteArray("<?mso-application progid=\"Word.Document\"?><r/>")
                                              << QStringLiteral("r||");
    QTest::newRow("instruction, no data") << QByteArray("<r><?pi?></r>") << QStringLiteral("r||");
    QTest::newRow("declaration cut off") << QByteArray("<?xml?><r/>") << QStringLiteral("refused");
    QTest::newRow("declaration without version") << QByteArray("<?xml encoding=\"UTF-8\"?><r/>")
                                                 << QStringLiteral("refused");
    QTest::newRow("declaration, version 2") << QByteArray("<?xml version=\"2.0\"?><r/>") << QStringLiteral("refused");
    QTest::newRow("declaration, unquoted version") << QByteArray("<?xml version=1.0?><r/>") << QStringLiteral("refused");
    QTest::newRow("declaration, quotes that differ") << QByteArray("<?xml version=\"1.0'?><r/>")
                                                     << QStringLiteral("refused");
    QTest::newRow("declaration, parts out of order")
        << QByteArray("<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?><r/>") << QStringLiteral("refused");
    QTest::newRow("declaration, standalone maybe") << QByteArray("<?xml version=\"1.0\" standalone=\"maybe\"?><r/>")
                                                   << QStringLiteral("refused");
    QTest::newRow("declaration, bad encoding name") << QByteArray("<?xml version=\"1.0\" encoding=\"8 bit\"?><r/>")
                                                    << QStringLiteral("refused");
    QTest::newRow("declaration, unknown part") << QByteArray("<?xml version=\"1.0\" evil=\"1\"?><r/>")
                                               << QStringLiteral("refused");
    QTest::newRow("declaration, no blank before a part")
        << QByteArray("<?xml version=\"1.0\"encoding=\"UTF-8\"?><r/>") << QStringLiteral("refused");
    QTest::newRow("declaration not at the start") << QByteArray(" <?xml version=\"1.0\"?><r/>")
                                                  << QStringLiteral("refused");
    QTest::newRow("second declaration") << QByteArray("<?xml version=\"1.0\"?><r><?xml version=\"1.0\"?></r>")
                                        << QStringLiteral("refused");
    QTest::newRow("declaration in capitals") << QByteArray("<?XML version=\"1.0\"?><r/>") << QStringLiteral("refused");
    QTest::newRow("declaration never closed") << QByteArray("<?xml version=\"1.0\" <r/>") << QStringLiteral("refused");
    QTest::newRow("instruction without a target") << QByteArray("<r><? x?></r>") << QStringLiteral("refused");
    // What a well-formed document can never hold, wherever it stands.
    QTest::newRow("a repeated attribute") << QByteArray("<r a=\"1\" a=\"2\"/>") << QStringLiteral("refused");
    QTest::newRow("a repeated attribute with its prefix")
        << QByteArray("<r x:b=\"1\" a=\"\" x:b=\"1\"/>") << QStringLiteral("refused");
    QTest::newRow("attributes differing by their prefix") << QByteArray("<r x:a=\"1\" a=\"2\"/>")
                                                          << QStringLiteral("r|1|");
    {
        QByteArray many = "<r";
        for (int i = 0; i < 200; ++i)
            many += " a" + QByteArray::number(i) + "=\"\"";
        QTest::newRow("many attributes") << many + "/>" << QStringLiteral("r||");
        QTest::newRow("many attributes, one repeated") << many + " a117=\"\"/>" << QStringLiteral("refused");
    }
    QTest::newRow("a raw U+0001 in a text") << QByteArray("<r>a\x01" "b</r>") << QStringLiteral("refused");
    QTest::newRow("a raw U+0001 in an attribute") << QByteArray("<r a=\"\x01\"/>") << QStringLiteral("refused");
    QTest::newRow("a raw U+001F in a comment") << QByteArray("<r><!-- \x1F --></r>") << QStringLiteral("refused");
    QTest::newRow("a raw U+0008 in CDATA") << QByteArray("<r><![CDATA[\x08]]></r>") << QStringLiteral("refused");
    QTest::newRow("a raw NUL inside") << QByteArray("<r>a\0b</r>", 10) << QStringLiteral("refused");
    QTest::newRow("a raw U+007F and U+0085 are allowed") << QByteArray("<r>\x7F\xC2\x85</r>")
                                                         << QStringLiteral("r||\x7F\u0085");
    QTest::newRow("a raw U+FFFE") << QByteArray("<r>\xEF\xBF\xBE</r>") << QStringLiteral("refused");
    QTest::newRow("a raw U+FFFF in a name") << QByteArray("<r\xEF\xBF\xBF/>") << QStringLiteral("refused");
    QTest::newRow("a surrogate written in UTF-8") << QByteArray("<r>\xED\xA0\x80</r>") << QStringLiteral("refused");
    QTest::newRow("U+D7FF, U+E000 and U+FFFD are allowed") << QByteArray("<r>\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD</r>")
                                                           << QStringLiteral("r||\uD7FF\uE000\uFFFD");
    QTest::newRow("'--' inside a comment") << QByteArray("<r><!-- a -- b --></r>") << QStringLiteral("refused");
    QTest::newRow("a comment ending '--->'") << QByteArray("<r><!-- a ---></r>") << QStringLiteral("refused");
    QTest::newRow("'--' in a comment before the root") << QByteArray("<!----><!-- -- --><r/>")
                                                       << QStringLiteral("refused");
    QTest::newRow("an empty comment, dashes apart") << QByteArray("<!----><r><!-- a - b -x- --></r>")
                                                    << QStringLiteral("r||");
    QTest::newRow("nested past the bound") << QByteArray("<r>").repeated(2000) + QByteArray("</r>").repeated(2000)
                                           << QStringLiteral("refused");
}

void TestXmlScanner::documents()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, read);
    QCOMPARE(readRoot(xml), read);
}

void TestXmlScanner::utf16WithItsMark()
{
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray xml = encoder.encode(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r a=\"ș\">Ștefan</r>"));
    QCOMPARE(readRoot(xml), QStringLiteral("r|ș|Ștefan"));
    QCOMPARE(readRoot(QByteArray("<\0r\0/\0>\0", 8)), QStringLiteral("refused")); // UTF-16 without its mark
    // A character XML cannot hold is refused in UTF-16 too.
    QStringEncoder again(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QCOMPARE(readRoot(again.encode(QStringLiteral("<r>a\u0001b</r>"))), QStringLiteral("refused"));
}

QTEST_GUILESS_MAIN(TestXmlScanner)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_xml_scanner.moc"
