// The record sheet and study certificate as PDF, the combined I-VIII
// document, the average check and where the files go.
#include "await.h"
#include "pdf_probe.h"
#include "recording_platform.h"

#include "core/errors.h"
#include "services/fm/foaie_matricola_pdf_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::fm;
using namespace zentrix::testing;

using Service = FoaieMatricolaPdfService;

namespace {

RandDisciplina subject(int ordine, const QString &name, NivelFM nivel, const QStringList &values,
                       const std::optional<QString> &diferente = std::nullopt)
{
    RandDisciplina r;
    r.ordine = ordine;
    r.disciplina = name;
    const QStringList keys = coloaneMediiBD(nivel);
    for (qsizetype i = 0; i < keys.size(); ++i)
        r.medii.append({keys.at(i), i < values.size() && !values.at(i).isNull() ? std::optional<QString>(values.at(i))
                                                                                : std::nullopt});
    r.diferente = diferente;
    return r;
}

RandPag1 year(int ordine, const QString &unit, const QString &matricol, const QString &form, const QString &schoolYear)
{
    RandPag1 r;
    r.ordine = ordine;
    r.unitatea = unit;
    r.matricol = matricol;
    r.anulForma = form;
    r.anulScolar = schoolYear;
    return r;
}

DocumentComplet gimDocument()
{
    DocumentComplet d;
    d.nivel = NivelFM::gim;
    DocumentMaster &m = d.master;
    m.cnp = 5080512040016;
    m.nrRegistru = 412;
    m.dataRegistru = QStringLiteral("2023-09-11");
    m.director = QStringLiteral("IONESCU MARIA");
    m.secretar = QStringLiteral("POPA ȘTEFANIA");
    m.antet = QStringLiteral("Str. Mărășești nr. 12, Bacău");
    m.numelePrenumele = QStringLiteral("Popescu-Ionescu Ana Maria");
    m.unitate = QStringLiteral("Școala Gimnazială „Alexandru Ioan Cuza” Bacău");
    m.nationalitatea = QStringLiteral("română");
    m.dataSiLoculNasterii = QStringLiteral("12-05-2008, Bacău");
    m.tata = QStringLiteral(" Popescu Ion ");
    m.mama = QStringLiteral("Popescu Elena");
    m.adeveMatrico = QStringLiteral("FOAIE MATRICOLĂ");
    m.mentiuni = QStringLiteral("Premiul I la olimpiada de matematică, etapa județeană");
    m.cif = QStringLiteral("RO 4351234");
    // Out of order on purpose: printed by ordine.
    d.pag1 = {year(2, QStringLiteral("Școala Gimnazială nr. 5"), QStringLiteral("3/41"), QStringLiteral("VI zi"),
                   QStringLiteral("2021-2022")),
              year(1, QStringLiteral("Școala Gimnazială nr. 5"), QStringLiteral("3/40"), QStringLiteral("V zi"),
                   QStringLiteral("2020-2021"))};
    d.discipline = {subject(2, QStringLiteral("Matematică"), NivelFM::gim, {QStringLiteral("8"), QStringLiteral("10")}),
                    subject(1, QStringLiteral("Limba și literatura română"), NivelFM::gim,
                            {QStringLiteral("9,5"), QStringLiteral("-"), QStringLiteral("abs"), QStringLiteral("  ")},
                            QStringLiteral(" 1 an ")),
                    subject(3, QStringLiteral("Educație fizică"), NivelFM::gim, {})};
    return d;
}

QString page(const QByteArray &pdf, int index)
{
    const QStringList pages = pdfPageLines(pdf);
    return index < pages.size() ? pages.at(index) : QString();
}

QJsonObject disc(const QString &name, int ordine, const QJsonObject &values)
{
    QJsonObject o = values;
    o.insert(QStringLiteral("disciplina"), name);
    o.insert(QStringLiteral("ordine"), ordine);
    return o;
}

} // namespace

class TestFoaieMatricolaPdf : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fullRecordSheet();
    void studyCertificateAndMissingFields();
    void primaryQualifiersAndNoSubjects();
    void overflowingSectionsFlowOntoMorePages();
    void fiscalCodeBoxes_data();
    void fiscalCodeBoxes();
    void formats_data();
    void formats();
    void fileNames_data();
    void fileNames();
    void writtenIntoTheOutputFolderAndOpened();
    void outputFolderBesideTheBundleOnMacOS();
    void combinedDocument();
    void combinedDocumentRefusesMalformedLists();
    void averageCheck_data();
    void averageCheck();
};

void TestFoaieMatricolaPdf::fullRecordSheet()
{
    const QByteArray pdf = Service::genereaza(gimDocument());
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY(pdfInfo(pdf).contains(QStringLiteral("Pages:           2")));
    QVERIFY(pdfInfo(pdf).contains(QStringLiteral("FOAIE MATRICOLĂ - Popescu-Ionescu Ana Maria")));
    const QString p1 = page(pdf, 0);
    const QStringList inOrder{
        QStringLiteral("ROMÂNIA"), QStringLiteral("MINISTERUL EDUCAȚIEI ȘI CERCETĂRII"),
        QStringLiteral("Școala Gimnazială „Alexandru Ioan Cuza” Bacău"), QStringLiteral("(unitatea de învățământ)"),
        QStringLiteral("C.I.F. 4 3 5 1 2 3 4"), QStringLiteral("Str. Mărășești nr. 12, Bacău"),
        QStringLiteral("Nr. 412 din 11.09.2023"), QStringLiteral("FOAIE MATRICOLĂ"),
        QStringLiteral("pentru clasele V-VIII"), QStringLiteral("POPESCU-IONESCU ANA MARIA"),
        QStringLiteral("(numele și prenumele)"), QStringLiteral("Cod numeric personal ; 5 0 8 0 5 1 2 0 4 0 0 1 6"),
        QStringLiteral("12-05-2008, Bacău"), QStringLiteral("Data și locul nașterii"), QStringLiteral("naționalitatea"),
        QStringLiteral("Numele și prenumele tatălui Popescu Ion"), QStringLiteral("mamei Popescu Elena"),
        QStringLiteral("a) Situația școlară generală"),
        QStringLiteral("Școala Gimnazială nr. 5 3/40 V zi 2020-2021 -"),
        QStringLiteral("Școala Gimnazială nr. 5 3/41 VI zi 2021-2022 -"),
        QStringLiteral("*Se va menționa, dacă este cazul tipul de clasă absolvită (învățământ de artă, sportiv, "
                       "special etc.)")};
    qsizetype at = 0;
    for (const QString &expected : inOrder) {
        const qsizetype found = p1.indexOf(expected, at);
        QVERIFY2(found >= 0, qPrintable(expected + QStringLiteral(" | in: ") + p1));
        at = found + expected.size();
    }
    QVERIFY(p1.contains(QStringLiteral("română")));

    const QString p2 = page(pdf, 1);
    const QStringList secondPage{
        QStringLiteral("b) Situația școlară pe discipline de învățământ și pe clase"),
        QStringLiteral("DISCIPLINELE DE ÎNVĂȚĂMÂNT V VI VII VIII Diferențe"),
        QStringLiteral("Limba și literatura română 9,50 - abs - 1 an"),
        QStringLiteral("Matematică 8,00 10,00 - - -"),
        QStringLiteral("Educație fizică - - - - -"),
        // Class V: (9.5 + 8) / 2; class VI: 10 alone.
        QStringLiteral("MEDIA GENERALĂ 8,75 10,00 - - -"),
        QStringLiteral("Media generală a anilor de studii 9,38"),
        QStringLiteral("Mențiuni privind performanțele obținute"),
        QStringLiteral("Premiul I la olimpiada de matematică, etapa județeană"),
        QStringLiteral("Se certifică exactitatea datelor din prezenta foaie matricolă."),
        QStringLiteral("DIRECTOR, SECRETAR,"), QStringLiteral("IONESCU MARIA POPA ȘTEFANIA"), QStringLiteral("LS.")};
    at = 0;
    for (const QString &expected : secondPage) {
        const qsizetype found = p2.indexOf(expected, at);
        QVERIFY2(found >= 0, qPrintable(expected + QStringLiteral(" | in: ") + p2));
        at = found + expected.size();
    }
    renderPdfPage(pdf, 1, 60, QStringLiteral("foaie_matricola_gim"));
    renderPdfPage(pdf, 2, 60, QStringLiteral("foaie_matricola_gim"));
}

void TestFoaieMatricolaPdf::studyCertificateAndMissingFields()
{
    DocumentComplet d = gimDocument();
    d.nivel = NivelFM::lic;
    d.discipline = {subject(1, QStringLiteral("Fizică"), NivelFM::lic,
                            {QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("7"),
                             QStringLiteral("6")})};
    d.master.adeveMatrico = QStringLiteral("ADEVERINȚĂ DE STUDII");
    d.master.minister.reset();
    d.master.nrRegistru.reset();
    d.master.dataRegistru = QStringLiteral("0000-00-00");
    d.master.antet.reset();
    d.master.mentiuni.reset();
    d.master.tata.reset();
    d.master.cnp = 0;
    const QByteArray pdf = Service::genereaza(d);
    const QString p1 = page(pdf, 0);
    QVERIFY2(p1.contains(QStringLiteral("Nr. ____ din ____________")), qPrintable(p1));
    QVERIFY(p1.contains(QStringLiteral("ADEVERINȚĂ DE STUDII pentru clasele IX-XIII")));
    QVERIFY(p1.contains(QStringLiteral("Cod numeric personal ; 0 0 0 0 0 0 0 0 0 0 0 0 0")));
    QVERIFY(!p1.contains(QStringLiteral("Mărășești")));
    const QString p2 = page(pdf, 1);
    QVERIFY2(p2.contains(QStringLiteral("DISCIPLINELE DE ÎNVĂȚĂMÂNT IX X XI XII XIII Diferențe")), qPrintable(p2));
    QVERIFY(p2.contains(QStringLiteral("MEDIA GENERALĂ 9,00 8,00 10,00 7,00 6,00 -")));
    // A certificate carries no general average.
    QVERIFY(p2.contains(QStringLiteral("Media generală a anilor de studii -")));
    QVERIFY(p2.contains(QStringLiteral("etc. - Se certifică")));
    QVERIFY(pdfInfo(pdf).contains(QStringLiteral("ADEVERINȚĂ DE STUDII - Popescu-Ionescu Ana Maria")));

    // Without a title at all: a record sheet's heading, but no average.
    d.master.adeveMatrico.reset();
    const QByteArray untitled = Service::genereaza(d);
    QVERIFY(page(untitled, 0).contains(QStringLiteral("FOAIE MATRICOLĂ pentru clasele IX-XIII")));
    QVERIFY(page(untitled, 1).contains(QStringLiteral("Media generală a anilor de studii -")));
    QVERIFY(pdfInfo(untitled).contains(QStringLiteral("Document - Popescu-Ionescu Ana Maria")));
}

void TestFoaieMatricolaPdf::primaryQualifiersAndNoSubjects()
{
    DocumentComplet d = gimDocument();
    d.nivel = NivelFM::primar;
    d.discipline = {subject(1, QStringLiteral("Comunicare în limba română"), NivelFM::primar,
                            {QStringLiteral("FB"), QStringLiteral("B"), QStringLiteral("S"), QStringLiteral("I"),
                             QStringLiteral("FB")})};
    const QByteArray pdf = Service::genereaza(d);
    QVERIFY(page(pdf, 0).contains(QStringLiteral("pentru clasele I-IV")));
    const QString p2 = page(pdf, 1);
    QVERIFY2(p2.contains(QStringLiteral("DISCIPLINELE DE ÎNVĂȚĂMÂNT CP I II III IV Diferențe")), qPrintable(p2));
    QVERIFY(p2.contains(QStringLiteral("Comunicare în limba română FB B S I FB -")));
    QVERIFY(p2.contains(QStringLiteral("MEDIA GENERALĂ - - - - - -")));
    QVERIFY(p2.contains(QStringLiteral("Media generală a anilor de studii -")));

    d.discipline.clear();
    d.nivel = NivelFM::gim;
    const QString empty = page(Service::genereaza(d), 1);
    QVERIFY2(empty.contains(QStringLiteral("VIII Diferențe MEDIA GENERALĂ - - - - -")), qPrintable(empty));
}

void TestFoaieMatricolaPdf::overflowingSectionsFlowOntoMorePages()
{
    DocumentComplet d = gimDocument();
    for (int i = 0; i < 30; ++i)
        d.pag1 << year(10 + i, QStringLiteral("Școala %1").arg(i + 1), QStringLiteral("9/%1").arg(i), QStringLiteral("V zi"),
                       QStringLiteral("2020-2021"));
    for (int i = 0; i < 60; ++i)
        d.discipline << subject(10 + i, QStringLiteral("Disciplina opțională %1").arg(i + 1), NivelFM::gim,
                                {QStringLiteral("9"), QStringLiteral("9")});
    const QByteArray pdf = Service::genereaza(d);
    const QStringList pages = pdfPageLines(pdf);
    QVERIFY2(pages.size() >= 4, qPrintable(QString::number(pages.size())));
    // Section a) runs onto a second page with its header, before section b).
    QVERIFY(pages.at(0).contains(QStringLiteral("Școala 1 9/0")));
    QVERIFY(!pages.at(0).contains(QStringLiteral("Școala 30 9/29")));
    const qsizetype bPage = std::find_if(pages.begin(), pages.end(), [](const QString &p) {
                                return p.contains(QStringLiteral("b) Situația școlară pe discipline"));
                            }) - pages.begin();
    QVERIFY(bPage >= 2 && bPage < pages.size() - 1);
    QVERIFY(pages.at(bPage - 1).contains(QStringLiteral("Unitatea de învățământ Nr. matricol")));
    QVERIFY(pages.at(bPage - 1).contains(QStringLiteral("Școala 30 9/29")));
    QVERIFY(pages.at(bPage - 1).contains(QStringLiteral("*Se va menționa")));
    // Section b) repeats its header and ends with its average row and the signatures.
    const QString last = pages.last();
    QVERIFY(last.contains(QStringLiteral("DISCIPLINELE DE ÎNVĂȚĂMÂNT V VI VII VIII Diferențe")));
    QVERIFY(last.contains(QStringLiteral("Disciplina opțională 60")));
    QVERIFY(last.contains(QStringLiteral("MEDIA GENERALĂ")));
    QVERIFY(last.contains(QStringLiteral("LS.")));
    for (int i = 0; i < pages.size(); ++i)
        renderPdfPage(pdf, i + 1, 60, QStringLiteral("foaie_matricola_lunga"));
}

void TestFoaieMatricolaPdf::fiscalCodeBoxes_data()
{
    QTest::addColumn<QString>("cif");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<int>("boxes");
    QTest::newRow("prefix and seven digits") << "RO 4351234" << " 4351234" << 8;
    QTest::newRow("short") << "123" << "     123" << 8;
    QTest::newRow("eight") << "12345678" << "12345678" << 8;
    QTest::newRow("ten, printed whole") << "RO1234567890" << "1234567890" << 10;
    QTest::newRow("none") << QString() << "        " << 8;
}

void TestFoaieMatricolaPdf::fiscalCodeBoxes()
{
    QFETCH(QString, cif);
    QFETCH(QString, printed);
    QFETCH(int, boxes);
    const std::optional<QString> value = cif.isNull() ? std::nullopt : std::optional<QString>(cif);
    QCOMPARE(Service::cifText(value), printed);
    QCOMPARE(Service::cifText(value).size(), boxes);

    DocumentComplet d = gimDocument();
    d.master.cif = value;
    const QString p1 = page(Service::genereaza(d), 0);
    QStringList spaced;
    for (const QChar c : printed.trimmed())
        spaced << QString(c);
    const QString expected = (QStringLiteral("C.I.F. ") + spaced.join(QLatin1Char(' '))).trimmed();
    QVERIFY2(p1.contains(expected + QStringLiteral(" Str. Mărășești")), qPrintable(p1));
}

void TestFoaieMatricolaPdf::formats_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("shown");
    QTest::newRow("comma") << "9,5" << "9,50";
    QTest::newRow("point") << "9.5" << "9,50";
    QTest::newRow("whole") << "10" << "10,00";
    QTest::newRow("hyphen") << " - " << "-";
    QTest::newRow("blanks") << "   " << "-";
    QTest::newRow("none") << QString() << "-";
    QTest::newRow("qualifier") << " FB " << "FB";
    QTest::newRow("text") << "abs" << "abs";
    // Halves away from zero on the stored value: 8.125 is exact, 2.675 and
    // 1.005 are stored a hair below the half, 8.515 a hair above.
    QTest::newRow("exact half") << "8.125" << "8,13";
    QTest::newRow("2.675, a hair below") << "2.675" << "2,67";
    QTest::newRow("1.005, a hair below") << "1,005" << "1,00";
    QTest::newRow("8.515, a hair above") << "8.515" << "8,52";
    QTest::newRow("carry") << "9.999" << "10,00";
}

void TestFoaieMatricolaPdf::formats()
{
    QFETCH(QString, cell);
    QFETCH(QString, shown);
    QCOMPARE(Service::valoareCelula(cell.isNull() ? std::nullopt : std::optional<QString>(cell)), shown);
    QCOMPARE(Service::formatDate(QStringLiteral("2023-09-11")), QStringLiteral("11.09.2023"));
    QCOMPARE(Service::formatDate(QStringLiteral(" 2023-09-11 08:30:00 ")), QStringLiteral("11.09.2023"));
    for (const QString &none : {QStringLiteral("0000-00-00"), QStringLiteral("NULL"), QStringLiteral(" "),
                                QStringLiteral("11/09/2023"), QStringLiteral("0000-00-00 00:00:00")})
        QCOMPARE(Service::formatDate(none), QStringLiteral("-"));
    QCOMPARE(Service::formatDate(std::nullopt), QStringLiteral("-"));
}

void TestFoaieMatricolaPdf::fileNames_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("record sheet") << "FOAIE MATRICOLĂ" << "Popescu-Ionescu Ana  Maria"
                                  << "FOAIE_MATRICOLĂ_Popescu-Ionescu_Ana_Maria_20260914_083005.pdf";
    QTest::newRow("certificate") << "ADEVERINȚĂ DE STUDII" << "Ștefănescu Ioana"
                                 << "ADEVERINȚĂ_DE_STUDII_Ștefănescu_Ioana_20260914_083005.pdf";
    QTest::newRow("no title") << QString() << "Pop Ion" << "Document_Pop_Ion_20260914_083005.pdf";
    QTest::newRow("no name: the CNP") << "FOAIE MATRICOLĂ" << QString()
                                      << "FOAIE_MATRICOLĂ_5080512040016_20260914_083005.pdf";
    QTest::newRow("path characters") << "FOAIE MATRICOLĂ" << "../../x/y"
                                     << "FOAIE_MATRICOLĂ__x_y_20260914_083005.pdf";
}

void TestFoaieMatricolaPdf::fileNames()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QFETCH(QString, file);
    DocumentComplet d = gimDocument();
    d.master.adeveMatrico = title.isNull() ? std::nullopt : std::optional<QString>(title);
    d.master.numelePrenumele = name.isNull() ? std::nullopt : std::optional<QString>(name);
    const QDateTime now(QDate(2026, 9, 14), QTime(8, 30, 5));
    QCOMPARE(Service::numeFisier(d, now), file);
}

void TestFoaieMatricolaPdf::writtenIntoTheOutputFolderAndOpened()
{
    RecordingPlatform platform;
    // On Linux, even with a bundle-like layout: the documents folder.
    platform.executable = platform.root() + QStringLiteral("/Z.app/Contents/MacOS/zentrix3");
    QDir().mkpath(platform.root() + QStringLiteral("/Z.app/Contents/MacOS"));
    const QDateTime now(QDate(2026, 9, 14), QTime(8, 30, 5));
    const FoaieMatricolaScrisa scrisa = await(Service::scrieSiDeschide(platform, gimDocument(), now));
    const QString folder = platform.documentsDir() + QStringLiteral("/zentrix3_foi_matricole");
    QCOMPARE(scrisa.path, folder + QStringLiteral("/FOAIE_MATRICOLĂ_Popescu-Ionescu_Ana_Maria_20260914_083005.pdf"));
    QVERIFY(scrisa.deschis.ok);
    QCOMPARE(platform.calls, QStringList{QStringLiteral("openFile ") + scrisa.path});
    QFile file(scrisa.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF"));
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    QVERIFY(!(QFile::permissions(folder) & others));
    QVERIFY(!(QFile::permissions(scrisa.path) & others));
    QVERIFY(!QFileInfo::exists(platform.root() + QStringLiteral("/zentrix3_foi_matricole")));

    // A name of 300 CJK characters (900 bytes) still gives a file the file
    // system takes, its name cut between characters, the extension kept.
    DocumentComplet wide = gimDocument();
    wide.master.numelePrenumele = QString(300, QChar(0x5B66));
    const FoaieMatricolaScrisa cut = await(Service::scrieSiDeschide(platform, wide, now));
    QVERIFY(QFileInfo::exists(cut.path));
    QVERIFY(QFile::encodeName(QFileInfo(cut.path).fileName()).size() <= 255);
    QVERIFY(cut.path.endsWith(QLatin1String(".pdf")));
    QVERIFY(QFileInfo(cut.path).fileName().startsWith(QStringLiteral("FOAIE_MATRICOLĂ_") + QChar(0x5B66)));
    QFile::remove(cut.path);
    platform.calls.clear();

    // The same second replaces the file; a viewer that fails leaves it written.
    platform.openSucceeds = false;
    const FoaieMatricolaScrisa again = await(Service::scrieSiDeschide(platform, gimDocument(), now));
    QCOMPARE(again.path, scrisa.path);
    QVERIFY(!again.deschis.ok);
    QVERIFY(QFileInfo::exists(again.path));
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);

    // A documents folder that cannot hold the folder: the failure reaches the caller.
    QFile blocker(folder);
    QDir(folder).removeRecursively();
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY_THROWS_EXCEPTION(ServiceError, Service::scrie(platform, gimDocument(), now));
}

void TestFoaieMatricolaPdf::outputFolderBesideTheBundleOnMacOS()
{
    RecordingPlatform platform;
    platform.macOS = true;
    platform.executable = platform.root() + QStringLiteral("/Apps/Z.app/Contents/MacOS/zentrix3");
    QDir().mkpath(platform.root() + QStringLiteral("/Apps/Z.app/Contents/MacOS"));
    QCOMPARE(Service::folderIesire(platform), platform.root() + QStringLiteral("/Apps/zentrix3_foi_matricole"));

    // A folder there that others may write to is not used.
    RecordingPlatform shared;
    shared.macOS = true;
    shared.executable = shared.root() + QStringLiteral("/Apps/Z.app/Contents/MacOS/zentrix3");
    QDir().mkpath(shared.root() + QStringLiteral("/Apps/Z.app/Contents/MacOS"));
    const QString beside = shared.root() + QStringLiteral("/Apps/zentrix3_foi_matricole");
    QDir().mkpath(beside);
    QFile::setPermissions(beside, QFile::permissions(beside) | QFile::WriteOther | QFile::ReadOther);
    const QString folder = Service::folderIesire(shared);
    if (folder == beside)
        QVERIFY(!(QFile::permissions(folder) & QFile::WriteOther)); // made the user's own again
    else
        QCOMPARE(folder, shared.documentsDir() + QStringLiteral("/zentrix3_foi_matricole"));
}

void TestFoaieMatricolaPdf::combinedDocument()
{
    QJsonObject master{{QStringLiteral("id_catalog_documente_elev"), 77},
                       {QStringLiteral("cnp"), QStringLiteral("5080512040016")},
                       {QStringLiteral("numele_prenumele"), QStringLiteral("Pop Ion")},
                       {QStringLiteral("adeve_matrico"), QStringLiteral("FOAIE MATRICOLĂ")}};
    const QJsonArray pag1Prim{
        QJsonObject{{QStringLiteral("id_catalog_documente_elev_fm_pag1_prim"), 11}, {QStringLiteral("ordine"), 2},
                    {QStringLiteral("anul_forma"), QStringLiteral("II zi")}},
        QJsonObject{{QStringLiteral("id_catalog_documente_elev_fm_pag1_prim"), 10}, {QStringLiteral("ordine"), 1},
                    {QStringLiteral("anul_forma"), QStringLiteral("I zi")}}};
    const QJsonArray pag1Gim{QJsonObject{{QStringLiteral("id_catalog_documente_elev_fm_pag1"), 20},
                                         {QStringLiteral("ordine"), 1},
                                         {QStringLiteral("anul_forma"), QStringLiteral("V zi")}}};
    const QJsonArray discPrim{
        disc(QStringLiteral("Limba și literatura română"), 1,
             {{QStringLiteral("0_media"), QStringLiteral("FB")}, {QStringLiteral("1_media"), QStringLiteral("FB")},
              {QStringLiteral("4_media"), QStringLiteral(" B ")}}),
        disc(QStringLiteral("Matematică"), 2, {{QStringLiteral("1_media"), QStringLiteral("S")}}),
        disc(QStringLiteral("— opțional"), 3, {{QStringLiteral("1_media"), QStringLiteral("  ")}}),
        disc(QStringLiteral("  "), 4, {{QStringLiteral("1_media"), QStringLiteral("FB")}})};
    const QJsonArray discGim{
        disc(QStringLiteral("Limba si literatura romana"), 1,
             {{QStringLiteral("5_media_numeric"), QStringLiteral("9,50")}}),
        disc(QStringLiteral("Informatică"), 3, {{QStringLiteral("5_media_numeric"), QStringLiteral("10")}}),
        disc(QStringLiteral("MATEMATICA"), 2, {{QStringLiteral("6_media_numeric"), QStringLiteral("8")}}),
        disc(QStringLiteral("— Opțional gol"), 9, {}),
        disc(QStringLiteral("Religie"), 200, {{QStringLiteral("5_media_numeric"), QStringLiteral("10")}})};
    QJsonObject data{{QStringLiteral("master"), master},
                     {QStringLiteral("pag1_prim"), pag1Prim},
                     {QStringLiteral("pag1_gim"), pag1Gim},
                     {QStringLiteral("disc_prim"), discPrim},
                     {QStringLiteral("disc_gim"), discGim},
                     {QStringLiteral("medii_ref"),
                      QJsonObject{{QStringLiteral("5"), QJsonObject{{QStringLiteral("media"), QStringLiteral("9,25")},
                                                                    {QStringLiteral("status"), QStringLiteral("PROMOVAT 9.25")}}},
                                  {QStringLiteral("x"), QJsonObject{}},
                                  {QStringLiteral("6"), QStringLiteral("not an object")}}}};
    const DocumentComplet d = Service::construiesteCombinat(data);
    QCOMPARE(d.nivel, NivelFM::combinat);
    QCOMPARE(d.master.cnp, 5080512040016);
    QCOMPARE(d.master.numelePrenumele, std::optional<QString>(QStringLiteral("Pop Ion")));

    // Section a): primary rows by their order, then lower secondary, renumbered.
    QCOMPARE(d.pag1.size(), 3);
    QCOMPARE(d.pag1.at(0).anulForma, std::optional<QString>(QStringLiteral("I zi")));
    QCOMPARE(d.pag1.at(0).id, 10);
    QCOMPARE(d.pag1.at(2).anulForma, std::optional<QString>(QStringLiteral("V zi")));
    QCOMPARE(d.pag1.at(2).id, 20);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(d.pag1.at(i).ordine, std::optional<int>(i + 1));

    // Section b): one row per subject key; primary order first, lower
    // secondary subjects after (order + 100), the spelling with more
    // diacritics, placeholders and nameless rows dropped, class CP dropped.
    QStringList names;
    QList<int> orders;
    for (const RandDisciplina &r : d.discipline) {
        names << r.disciplina.value_or(QString());
        orders << r.ordine.value_or(-1);
        QCOMPARE(r.id, 0);
        QCOMPARE(r.cnp, 5080512040016);
        QCOMPARE(r.medii.size(), 8);
        QVERIFY(!r.diferente);
    }
    QCOMPARE(names, (QStringList{QStringLiteral("LIMBA ȘI LITERATURA ROMÂNĂ"), QStringLiteral("MATEMATICĂ"),
                                 QStringLiteral("INFORMATICĂ"), QStringLiteral("RELIGIE")}));
    QCOMPARE(orders, (QList<int>{1, 2, 103, 300}));
    const RandDisciplina &romana = d.discipline.at(0);
    QCOMPARE(romana.media(QStringLiteral("1_media")), std::optional<QString>(QStringLiteral("FB")));
    QCOMPARE(romana.media(QStringLiteral("4_media")), std::optional<QString>(QStringLiteral("B")));
    QCOMPARE(romana.media(QStringLiteral("5_media_numeric")), std::optional<QString>(QStringLiteral("9,50")));
    QCOMPARE(romana.media(QStringLiteral("0_media")), std::nullopt);
    QCOMPARE(d.discipline.at(1).media(QStringLiteral("6_media_numeric")), std::optional<QString>(QStringLiteral("8")));

    QCOMPARE(d.mediiRef.keys(), QList<int>{5});
    QCOMPARE(d.mediiRef.value(5).media, 9.25);

    // It prints with the I-VIII columns.
    const QByteArray pdf = Service::genereaza(d);
    QVERIFY(page(pdf, 0).contains(QStringLiteral("pentru clasele I-VIII")));
    const QString p2 = page(pdf, 1);
    QVERIFY2(p2.contains(QStringLiteral("DISCIPLINELE DE ÎNVĂȚĂMÂNT I II III IV V VI VII VIII Diferențe")),
             qPrintable(p2));
    QVERIFY(p2.contains(QStringLiteral("LIMBA ȘI LITERATURA ROMÂNĂ FB - - B 9,50 - - - -")));
    QVERIFY(p2.contains(QStringLiteral("MEDIA GENERALĂ - - - - 9,83 8,00 - - -")));
    renderPdfPage(pdf, 1, 60, QStringLiteral("foaie_matricola_combinat"));
    renderPdfPage(pdf, 2, 60, QStringLiteral("foaie_matricola_combinat"));

    // Missing parts count as empty.
    const DocumentComplet bare = Service::construiesteCombinat({});
    QCOMPARE(bare.nivel, NivelFM::combinat);
    QVERIFY(bare.pag1.isEmpty() && bare.discipline.isEmpty() && bare.mediiRef.isEmpty());
}

void TestFoaieMatricolaPdf::combinedDocumentRefusesMalformedLists()
{
    const QJsonObject data{{QStringLiteral("disc_gim"), QJsonArray{QJsonObject{}, 3}}};
    QVERIFY_THROWS_EXCEPTION(ZentrixError, Service::construiesteCombinat(data));
}

void TestFoaieMatricolaPdf::averageCheck_data()
{
    QTest::addColumn<int>("nivel");
    QTest::addColumn<QStringList>("classValues"); // per class of the level, the one subject's average
    QTest::addColumn<int>("refClass");
    QTest::addColumn<double>("reference");
    QTest::addColumn<QString>("flagged"); // empty: nothing; else "clasa calculata"

    const int gim = int(NivelFM::gim);
    QTest::newRow("8.514 against 8.50 passes") << gim << QStringList{"8.514"} << 5 << 8.50 << QString();
    QTest::newRow("8.516 against 8.50 is flagged") << gim << QStringList{"8.516"} << 5 << 8.50 << "V 8.52";
    QTest::newRow("8.51 against 8.50 passes") << gim << QStringList{"8,51"} << 5 << 8.50 << QString();
    QTest::newRow("8.49 against 8.50 passes") << gim << QStringList{"8,49"} << 5 << 8.50 << QString();
    QTest::newRow("8.48 against 8.50 is flagged") << gim << QStringList{"8,48"} << 5 << 8.50 << "V 8.48";
    QTest::newRow("class VIII") << gim << QStringList{"9", "9", "9", "7,25"} << 8 << 7.75 << "VIII 7.25";
    QTest::newRow("class without average") << gim << QStringList{"9"} << 6 << 7.0 << QString();
    QTest::newRow("primary class never checked") << int(NivelFM::combinat) << QStringList{"FB", "FB", "FB", "FB"}
                                                 << 3 << 9.0 << QString();
    QTest::newRow("class IX on a lic document") << int(NivelFM::lic) << QStringList{"6"} << 9 << 9.0 << "IX 6";
    QTest::newRow("class IX not on a gim document") << gim << QStringList{"6"} << 9 << 9.0 << QString();
    QTest::newRow("class V of a combined document") << int(NivelFM::combinat)
                                                    << QStringList{"FB", "FB", "FB", "FB", "7"} << 5 << 9.0 << "V 7";
    QTest::newRow("primary document") << int(NivelFM::primar) << QStringList{"FB", "FB"} << 5 << 9.0 << QString();
}

void TestFoaieMatricolaPdf::averageCheck()
{
    QFETCH(int, nivel);
    QFETCH(QStringList, classValues);
    QFETCH(int, refClass);
    QFETCH(double, reference);
    QFETCH(QString, flagged);
    DocumentComplet d;
    d.nivel = NivelFM(nivel);
    d.discipline = {subject(1, QStringLiteral("Matematică"), d.nivel, classValues)};
    d.mediiRef.insert(refClass, MediaReferinta{reference, QStringLiteral("PROMOVAT")});
    const QList<DiferentaMedie> diferente = Service::verificaDiferenteMedii(d);
    if (flagged.isEmpty()) {
        QVERIFY(diferente.isEmpty());
        return;
    }
    QCOMPARE(diferente.size(), 1);
    const QStringList parts = flagged.split(QLatin1Char(' '));
    QCOMPARE(diferente.first().clasa, parts.at(0));
    QCOMPARE(diferente.first().calculata, parts.at(1).toDouble());
    QCOMPARE(diferente.first().arhiva, reference);
    QCOMPARE(diferente.first().status, QStringLiteral("PROMOVAT"));
}

QTEST_MAIN(TestFoaieMatricolaPdf)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_foaie_matricola_pdf.moc"
