// What a list's search finds in a row's texts: a typed text trimmed and
// lower-cased, found within one text (never across two), the texts kept as
// they are found only as they are written.

#include "widgets/cards/search_texts.h"

#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;

class TestSearchTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void finds_data();
    void finds();
};

void TestSearchTexts::finds_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("keptAsIs");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    const QStringList name{QString::fromUtf8("Școala Gimnazială „Ion Creangă”"), QStringLiteral("RO1234"), QString()};
    QTest::newRow("nothing typed") << QStringList() << QStringList() << "" << true;
    QTest::newRow("blanks typed") << name << QStringList() << "  " << true;
    QTest::newRow("capitals with diacritics") << name << QStringList() << QString::fromUtf8("ȘCOALA GIMNAZIALĂ") << true;
    QTest::newRow("trimmed") << name << QStringList() << QString::fromUtf8("  creangă ") << true;
    QTest::newRow("second text") << name << QStringList() << "ro12" << true;
    QTest::newRow("across two texts") << name << QStringList() << QString::fromUtf8("”ro") << false;
    QTest::newRow("a blank between texts") << QStringList{"Ana", "Maria"} << QStringList() << "ana maria" << false;
    QTest::newRow("not there") << name << QStringList() << "x" << false;
    QTest::newRow("kept text in its case") << QStringList() << QStringList{"19901X0"} << "x0" << false;
    QTest::newRow("kept text, lower letters") << QStringList() << QStringList{"ab12"} << "AB1" << true;
    QTest::newRow("kept text beside lowered ones") << name << QStringList{"2850101"} << "8501" << true;
    QTest::newRow("dotted capital I") << QStringList{QString::fromUtf8("İZMİR")} << QStringList()
                                      << QString::fromUtf8("İzmİr") << true;
    QTest::newRow("Greek capitals") << QStringList{QString::fromUtf8("ΣΙΣΥΦΟΣ Ωμέγα")} << QStringList()
                                    << QString::fromUtf8("σισυφοσ ω") << true;
    QTest::newRow("Cyrillic capitals") << QStringList{QString::fromUtf8("ЖУРНАЛ")} << QStringList()
                                       << QString::fromUtf8("журн") << true;
    QTest::newRow("beyond the first plane") << QStringList{QString::fromUtf8("Ab \xf0\x90\x90\x80X")} << QStringList()
                                            << QString::fromUtf8("b \xf0\x90\x90\xa8x") << true;
    QTest::newRow("letters with signs in capitals")
        << QStringList{QString::fromUtf8("ÂÎȘȚĂ ŞŢ ÉÑÜ")} << QStringList() << QString::fromUtf8("âîșțăfoo") << false;
    QTest::newRow("letters with signs found") << QStringList{QString::fromUtf8("ÂÎȘȚĂ ŞŢ ÉÑÜ")} << QStringList()
                                              << QString::fromUtf8("âîșță şţ éñü") << true;
    QTest::newRow("a NUL typed, none in the texts") << name << QStringList() << QString(QChar(0)) << false;
    QTest::newRow("a NUL in a text is found") << QStringList{QStringLiteral("a") + QChar(0) + QStringLiteral("b"), "c"}
                                              << QStringList() << QStringLiteral("a") + QChar(0) + QStringLiteral("b")
                                              << true;
    QTest::newRow("beside a NUL, still not across texts") << QStringList{"ab", QStringLiteral("c") + QChar(0)}
                                                          << QStringList() << "bc" << false;
    QTest::newRow("beside a NUL, a later text") << QStringList{QStringLiteral("c") + QChar(0), "Ab"}
                                                << QStringList{"Zz"} << "zz" << false;
    QTest::newRow("beside a NUL, a later kept text") << QStringList{QStringLiteral("c") + QChar(0), "Ab"}
                                                     << QStringList{"zz"} << "zz" << true;
}

void TestSearchTexts::finds()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, keptAsIs);
    QFETCH(QString, typed);
    QFETCH(bool, found);
    // The search's own rule, text by text.
    const QString query = typed.trimmed().toLower();
    bool expected = query.isEmpty();
    for (const QString &text : std::as_const(texts))
        expected = expected || text.toLower().contains(query);
    for (const QString &text : std::as_const(keptAsIs))
        expected = expected || text.contains(query);
    QCOMPARE(expected, found);

    const auto list = [](const QStringList &from, int i) { return i < from.size() ? from.at(i) : QString(); };
    QVERIFY(texts.size() <= 3 && keptAsIs.size() <= 1);
    const SearchTexts searched({list(texts, 0), list(texts, 1), list(texts, 2)}, {list(keptAsIs, 0)});
    QCOMPARE(SearchTexts::queryOf(typed), query);
    QCOMPARE(searched.matches(SearchTexts::queryOf(typed)), found);
}

QTEST_MAIN(TestSearchTexts)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_search_texts.moc"
