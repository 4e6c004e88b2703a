#include "pdf_probe.h"
#include "recording_platform.h"

#include "core/errors.h"
#include "models/secretariat.h"
#include "services/secretariat/pdf_secretariat_adeverinta_service.h"
#include "services/secretariat/pdf_secretariat_situatie_service.h"
#include "services/documents/secretariat_pdf.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::secretariat;
using namespace zentrix::testing;

namespace {

DateElevSecretariat pupil()
{
    DateElevSecretariat d;
    d.numePrenume = QStringLiteral("Dumitrescu M. Elena");
    d.cnp = QStringLiteral("6080512040016");
    d.numeClasa = QStringLiteral(" a IX-a B ");
    d.unitatePj = QStringLiteral("Colegiul Național „Ștefan cel Mare” Bacău");
    d.dataSiLoculNasterii = QStringLiteral("12.05.2008, Bacău");
    d.nationalitatea = QStringLiteral("română");
    d.tata = QStringLiteral("Dumitrescu Ion ");
    d.mama = QStringLiteral("Dumitrescu Ana");
    d.minister = QStringLiteral("MINISTERUL EDUCAȚIEI");
    d.antet = QStringLiteral("Str. Mărășești nr. 12, Bacău");
    d.cif = QStringLiteral("RO 4351234");
    d.director = QStringLiteral("Ionescu Maria");
    d.secretar = QStringLiteral("Popa Ștefania");
    d.anScolarLabel = QStringLiteral("2025-2026");
    d.discipline = {
        {QStringLiteral("Limba și literatura română"),
         {{QStringLiteral("9"), QStringLiteral("2025-11-05")}, {QStringLiteral("10"), QString()}},
         {{QStringLiteral("2025-10-03"), false}, {QStringLiteral("2025-10-04"), true}}},
        {QStringLiteral("Matematică"), {{QStringLiteral("9"), QStringLiteral("ieri")}}, {}},
        {QString(), {}, {}}};
    return d;
}

QString onePage(const QByteArray &pdf)
{
    const QStringList pages = pdfPageLines(pdf);
    return pages.size() == 1 ? pages.first() : QStringLiteral("<%1 pages>").arg(pages.size());
}

} // namespace

class TestSecretariatPdf : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void levelIsDetectedFromTheClassName_data();
    void levelIsDetectedFromTheClassName();
    void cnpAndCifAreBoxed_data();
    void cnpAndCifAreBoxed();
    void certificateTexts();
    void certificatePlaceholdersAndAttendance_data();
    void certificatePlaceholdersAndAttendance();
    void situationTexts();
    void longSituationFlowsWithItsHeader();
    void eightSubjectsFitOnePageWithWholeTokens_data();
    void eightSubjectsFitOnePageWithWholeTokens();
    void datesAndMarks_data();
    void datesAndMarks();
    void noCnpBuildsNoDocument();
    void fileNames_data();
    void fileNames();
    void savedIntoTheSecretariatFolder();
};

void TestSecretariatPdf::levelIsDetectedFromTheClassName_data()
{
    QTest::addColumn<QString>("clasa");
    QTest::addColumn<QString>("level");
    QTest::newRow("a IX-a B") << "a IX-a B" << "liceal";
    QTest::newRow("XII A") << "XII A" << "liceal";
    QTest::newRow("a XIII-a") << "a XIII-a" << "liceal";
    QTest::newRow("a X-a") << "a x-a" << "liceal";
    QTest::newRow("a XI-a") << "a XI-a C" << "liceal";
    QTest::newRow("a V-a") << "a V-a" << "gimnazial";
    QTest::newRow("a VIII-a") << "a VIII-a A" << "gimnazial";
    QTest::newRow("a IV-a") << "a IV-a" << "primar";
    QTest::newRow("I") << "clasa I" << "primar";
    QTest::newRow("Pregătitoare A") << "Pregătitoare A" << "primar";
    QTest::newRow("Pregatitoare") << "pregatitoare" << "primar";
    QTest::newRow("CP") << "CP" << "primar";
    QTest::newRow("Grupa mare") << "Grupa mare" << "zi";
    QTest::newRow("empty") << "" << "zi";
    QTest::newRow("letters inside words do not count") << "VIZITA" << "zi";
}

void TestSecretariatPdf::levelIsDetectedFromTheClassName()
{
    QFETCH(QString, clasa);
    QFETCH(QString, level);
    QCOMPARE(PdfSecretariatAdeverintaService::detecteazaNivel(clasa), level);
}

void TestSecretariatPdf::cnpAndCifAreBoxed_data()
{
    QTest::addColumn<QString>("cif");
    QTest::addColumn<QString>("cifShown");
    QTest::addColumn<QString>("cnp");
    QTest::addColumn<QString>("cnpShown");
    QTest::newRow("prefix and seven digits") << "RO 4351234" << " 4351234" << "6080512040016" << "6080512040016";
    QTest::newRow("empty C.I.F.") << "" << "        " << "608051204001" << "0608051204001";
    QTest::newRow("ten digits") << "1234567890" << "1234567890" << "60805120400161" << "60805120400161";
}

void TestSecretariatPdf::cnpAndCifAreBoxed()
{
    QFETCH(QString, cif);
    QFETCH(QString, cifShown);
    QFETCH(QString, cnp);
    QFETCH(QString, cnpShown);
    QCOMPARE(documents::cifText(cif), cifShown);
    QCOMPARE(documents::cnpText(cnp), cnpShown);
    // The boxes show one character each, the first 8 and 13.
    DateElevSecretariat d = pupil();
    d.cif = cif;
    d.cnp = cnp;
    const QByteArray pdf = PdfSecretariatSituatieService::genereaza(d, {});
    const QString page = onePage(pdf).remove(QLatin1Char(' '));
    QVERIFY2(page.contains(QStringLiteral("C.I.F.") + cifShown.left(8).remove(QLatin1Char(' '))),
             qPrintable(page.left(300)));
    QVERIFY2(page.contains(QStringLiteral("personal;") + cnpShown.left(13)), qPrintable(page.left(600)));
}

void TestSecretariatPdf::certificateTexts()
{
    AdeverintaInputs inputs;
    inputs.nrInregistrare = 2841;
    inputs.data = QDate(2025, 3, 14);
    inputs.scop = QStringLiteral("  la Casa de Cultură pentru participare la concurs ");
    const QByteArray pdf = PdfSecretariatAdeverintaService::genereaza(pupil(), inputs);
    const QString page = onePage(pdf);
    const QStringList expected{
        QStringLiteral("ROMÂNIA MINISTERUL EDUCAȚIEI Colegiul Național „Ștefan cel Mare” Bacău (unitatea de învățământ)"),
        QStringLiteral("Str. Mărășești nr. 12, Bacău"),
        QStringLiteral("Nr. 2841 Data: 14.03.2025"),
        QStringLiteral("Elev/a DUMITRESCU M. ELENA având CNP: 6080512040016 este înscris/ă în clasa a IX-a B anul "
                       "școlar 2025-2026 în învățământul de liceal."),
        QStringLiteral("Prezenta adeverință se eliberează spre a-i servi susnumitului/ei la la Casa de Cultură pentru "
                       "participare la concurs."),
        QStringLiteral("Menționăm că elevul/a frecventează cursurile fără întrerupere şi nu repetă anul şcolar."),
        QStringLiteral("DIRECTOR, SECRETAR,"),
        QStringLiteral("Ionescu Maria Popa Ștefania")};
    for (const QString &text : expected)
        QVERIFY2(page.contains(text), qPrintable(text + QStringLiteral("\n in \n") + page));
    // The spaced title (pdftotext reads it without its spaces).
    QVERIFY(page.contains(QStringLiteral("14.03.2025 ADEVERINȚĂ Elev/a")) || page.contains(QStringLiteral("A D E V E R I N Ț Ă")));
    QVERIFY(pdfInfo(pdf).contains(QStringLiteral("Adeverință elev — Dumitrescu M. Elena")));
    QVERIFY(!renderPdfPage(pdf, 1, 72, QStringLiteral("secretariat_adeverinta")).isNull());
}

void TestSecretariatPdf::certificatePlaceholdersAndAttendance_data()
{
    QTest::addColumn<bool>("include");
    QTest::addColumn<QString>("attendance");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("flag clear, text ignored") << false << "fără întrerupere" << "";
    QTest::newRow("flag set, empty text")
        << true << "   " << QStringLiteral("Menționăm că elevul/a frecventează cursurile ") + QString(40, QLatin1Char('_')) + ".";
}

void TestSecretariatPdf::certificatePlaceholdersAndAttendance()
{
    QFETCH(bool, include);
    QFETCH(QString, attendance);
    QFETCH(QString, sentence);
    DateElevSecretariat d = pupil();
    d.numeClasa.clear();
    d.anScolarLabel.clear();
    d.minister.clear();
    AdeverintaInputs inputs;
    inputs.includeFrecventa = include;
    inputs.frecventa = attendance;
    const QString page = onePage(PdfSecretariatAdeverintaService::genereaza(d, inputs));
    QVERIFY2(page.contains(QStringLiteral("Nr. ________ Data: ________________")), qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("MINISTERUL EDUCAȚIEI ȘI CERCETĂRII")));
    QVERIFY(page.contains(QStringLiteral("în clasa ________ anul școlar __________ în învățământul de zi.")));
    QVERIFY(page.contains(QStringLiteral("susnumitului/ei la ") + QString(24, QLatin1Char('_')) + QLatin1Char('.')));
    if (sentence.isEmpty())
        QVERIFY(!page.contains(QStringLiteral("Menționăm")));
    else
        QVERIFY2(page.contains(sentence), qPrintable(page));
}

void TestSecretariatPdf::situationTexts()
{
    SituatieInputs inputs;
    inputs.nrInregistrare = 2622;
    inputs.data = QDate(2025, 6, 20);
    inputs.mentiuni = QStringLiteral("  transferat la Liceul Teoretic ");
    const QByteArray pdf = PdfSecretariatSituatieService::genereaza(pupil(), inputs);
    const QString page = onePage(pdf);
    const QStringList expected{
        QStringLiteral("Nr. 2622 din 20.06.2025"),
        QStringLiteral("Situație școlară pentru anul școlar 2025-2026 clasa a IX-a B"),
        QStringLiteral("DUMITRESCU M. ELENA (numele și prenumele)"),
        QStringLiteral("Data și locul nașterii"), QStringLiteral("naționalitatea"),
        QStringLiteral("12.05.2008, Bacău"), QStringLiteral("română"),
        QStringLiteral("Numele și prenumele tatălui Dumitrescu Ion"), QStringLiteral("mamei Dumitrescu Ana"),
        QStringLiteral("Disciplina de studiu Note Absențe"),
        QStringLiteral("Limba și literatura română 9/05-XI, 10/ 03-X, (04-X)"),
        QStringLiteral("Matematică 9/ieri"),
        QStringLiteral("Mențiuni privind performanțele obținute"),
        QStringLiteral("transferat la Liceul Teoretic"),
        QStringLiteral("Se certifică exactitatea datelor din prezenta situație școlară."),
        QStringLiteral("DIRECTOR, SECRETAR,"), QStringLiteral("LS.")};
    for (const QString &text : expected)
        QVERIFY2(page.contains(text), qPrintable(text + QStringLiteral("\n in \n") + page));
    // A subject without a name prints "-".
    QVERIFY(page.contains(QStringLiteral("Matematică 9/ieri -")));
    QVERIFY(pdfInfo(pdf).contains(QStringLiteral("Situație școlară — Dumitrescu M. Elena")));
    QVERIFY(!renderPdfPage(pdf, 1, 72, QStringLiteral("secretariat_situatie")).isNull());

    // Placeholders for number and date.
    QVERIFY(onePage(PdfSecretariatSituatieService::genereaza(pupil(), {}))
                .contains(QStringLiteral("Nr. ____ din ____________")));
}

void TestSecretariatPdf::longSituationFlowsWithItsHeader()
{
    DateElevSecretariat d = pupil();
    d.discipline.clear();
    for (int i = 1; i <= 45; ++i)
        d.discipline.append({QStringLiteral("Disciplina %1").arg(i), {{QStringLiteral("8"), QStringLiteral("2025-10-01")}}, {}});
    const QByteArray pdf = PdfSecretariatSituatieService::genereaza(d, {});
    const QStringList pages = pdfPageLines(pdf);
    QCOMPARE(pages.size(), 2);
    for (const QString &page : pages)
        QVERIFY(page.contains(QStringLiteral("Disciplina de studiu Note Absențe")));
    QVERIFY(pages[1].contains(QStringLiteral("Disciplina 45 8/01-X")));
    QVERIFY(pages[1].contains(QStringLiteral("LS.")));
    // No subjects: the header row only.
    d.discipline.clear();
    QVERIFY(onePage(PdfSecretariatSituatieService::genereaza(d, {}))
                .contains(QStringLiteral("Disciplina de studiu Note Absențe Mențiuni")));
}

// A lower-secondary year: eight subjects with a term's marks and absences.
// Lines are as far apart as the font says, so the whole situation, "LS."
// included, stands on one page, and a mark never breaks inside "6/27-X".
void TestSecretariatPdf::eightSubjectsFitOnePageWithWholeTokens_data()
{
    QTest::addColumn<int>("marks");
    QTest::addColumn<int>("pages");
    QTest::newRow("three marks a subject") << 3 << 1;
    // Two lines of marks a subject: the signatures and "LS." go on together.
    QTest::newRow("six marks a subject") << 6 << 2;
}

void TestSecretariatPdf::eightSubjectsFitOnePageWithWholeTokens()
{
    QFETCH(int, marks);
    QFETCH(int, pages);
    DateElevSecretariat d = pupil();
    d.discipline.clear();
    const QStringList subjects{QStringLiteral("Limba și literatura română"), QStringLiteral("Limba engleză"),
                               QStringLiteral("Limba franceză"), QStringLiteral("Matematică"),
                               QStringLiteral("Fizică"), QStringLiteral("Biologie"), QStringLiteral("Istorie"),
                               QStringLiteral("Educație fizică și sport")};
    QStringList tokens;
    for (int s = 0; s < subjects.size(); ++s) {
        DisciplinaSecretariat subject{subjects.at(s), {}, {}};
        for (int g = 0; g < marks; ++g) {
            const int day = 1 + (s * 3 + g * 7) % 28;
            const int month = 9 + g % 4;
            subject.note.append({QString::number(5 + (s + g) % 5),
                                 QStringLiteral("2025-%1-%2").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'))});
        }
        for (int a = 0; a < 4; ++a)
            subject.absente.append({QStringLiteral("2025-10-%1").arg(6 + a * 5 + s, 2, 10, QLatin1Char('0')), a % 2 == 0});
        d.discipline.append(subject);
    }
    tokens << QStringLiteral("6/27-X");
    d.discipline[1].note[0] = {QStringLiteral("6"), QStringLiteral("2025-10-27")};
    SituatieInputs inputs;
    inputs.nrInregistrare = 2622;
    inputs.data = QDate(2026, 6, 20);
    inputs.mentiuni = QStringLiteral("Premiul I la olimpiada județeană de matematică.");
    const QByteArray pdf = PdfSecretariatSituatieService::genereaza(d, inputs);
    const QStringList read = pdfPageLines(pdf);
    renderPdfPage(pdf, 1, 72, QStringLiteral("secretariat_situatie_8_%1").arg(marks));
    QCOMPARE(read.size(), pages);
    QVERIFY(read.last().contains(QStringLiteral("DIRECTOR, SECRETAR,")));
    QVERIFY(read.last().contains(QStringLiteral("LS.")));
    for (const QString &token : tokens)
        QVERIFY2(read.first().contains(token), qPrintable(read.first()));
    // No mark is cut after its "/" or "-".
    static const QRegularExpression cut(QStringLiteral("\\d+/ |\\d+/\\d+- "));
    QVERIFY2(!read.first().contains(cut), qPrintable(read.first()));
}

void TestSecretariatPdf::datesAndMarks_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date") << "2024-11-05" << "05-XI";
    QTest::newRow("date-time") << "2024-11-05 08:30:00" << "05-XI";
    QTest::newRow("ISO date-time") << "2025-01-09T10:00:00Z" << "09-I";
    QTest::newRow("not a date") << "ieri" << "ieri";
    QTest::newRow("empty") << "" << "";
}

void TestSecretariatPdf::datesAndMarks()
{
    QFETCH(QString, date);
    QFETCH(QString, shown);
    QCOMPARE(PdfSecretariatSituatieService::formatDdMm(date), shown);
    QCOMPARE(PdfSecretariatSituatieService::formatNote({{QStringLiteral("9"), QStringLiteral("2024-11-05")},
                                                        {QString(), QStringLiteral("2024-11-06")},
                                                        {QStringLiteral("10"), QString()}}),
             QStringLiteral("9/05-XI, 10/"));
    QCOMPARE(PdfSecretariatSituatieService::formatAbsente({{QStringLiteral("2024-10-03"), false},
                                                           {QString(), true},
                                                           {QStringLiteral("2024-10-04"), true}}),
             QStringLiteral("03-X, (04-X)"));
}

void TestSecretariatPdf::noCnpBuildsNoDocument()
{
    DateElevSecretariat d = pupil();
    d.cnp = QStringLiteral(" ");
    QVERIFY_THROWS_EXCEPTION(ServiceError, PdfSecretariatAdeverintaService::genereaza(d, {}));
    QVERIFY_THROWS_EXCEPTION(ServiceError, PdfSecretariatSituatieService::genereaza(d, {}));
}

void TestSecretariatPdf::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("name with diacritics") << "Dumitrescu M. Elena-Ștefania"
                                          << "ADEVERINTA_Dumitrescu_M_Elena-Ștefania_20250314_093005.pdf";
    QTest::newRow("only spaces") << "   " << "ADEVERINTA___20250314_093005.pdf";
    QTest::newRow("missing") << "" << "ADEVERINTA_elev_20250314_093005.pdf";
    QTest::newRow("a path") << "../../etc/x" << "ADEVERINTA__etc_x_20250314_093005.pdf";
}

void TestSecretariatPdf::fileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QCOMPARE(documents::fileName(PdfSecretariatAdeverintaService::kFilePrefix, name,
                                   QDateTime(QDate(2025, 3, 14), QTime(9, 30, 5))),
             file);
}

void TestSecretariatPdf::savedIntoTheSecretariatFolder()
{
    RecordingPlatform platform;
    const QByteArray pdf = PdfSecretariatAdeverintaService::genereaza(pupil(), {});
    const QString name = documents::fileName(PdfSecretariatAdeverintaService::kFilePrefix, pupil().numePrenume,
                                               QDateTime(QDate(2025, 3, 14), QTime(9, 30, 5)));
    const QString path = documents::save(platform, name, pdf);
    QCOMPARE(path, platform.documentsDir() + QStringLiteral("/zentrix3_secretariat/") + name);
    // The same second gives the same name: the second replaces the first.
    QCOMPARE(documents::save(platform, name, "%PDF-second"), path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("%PDF-second"));
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // A documents folder that cannot hold the folder is reported.
    RecordingPlatform blocked;
    QDir().mkpath(blocked.documentsDir());
    QFile blocker(blocked.documentsDir() + QStringLiteral("/zentrix3_secretariat"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        documents::save(blocked, name, pdf);
        QFAIL("saved");
    } catch (const ServiceError &error) {
        // The message says why the folder there cannot hold the documents.
        QCOMPARE(error.message(), QStringLiteral("Folderul zentrix3_secretariat nu poate fi folosit: în locul lui se "
                                                 "află un fișier (%1).")
                                      .arg(blocked.documentsDir() + QStringLiteral("/zentrix3_secretariat")));
    }
}

QTEST_MAIN(TestSecretariatPdf)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_secretariat_pdf.moc"
