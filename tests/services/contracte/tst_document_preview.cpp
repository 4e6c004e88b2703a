// What the contract, letter and report previews build below the screen:
// placeholder values filled in one pass, saved content read and written,
// export file names, and the PDF and Word documents as poppler and
// python3-docx read them back.

#include "../office/docx_fixture.h"
#include "pdf_probe.h"

#include "services/contracte/document_preview.h"

#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

const QString kBlank20 = QString(20, QLatin1Char('_'));
const QString kBlank9 = QString(9, QLatin1Char('_'));
const QString kBlank8 = QString(8, QLatin1Char('_'));
const QString kBlank4 = QString(4, QLatin1Char('_'));
const QString kBlankDate = QStringLiteral("____.____.________");

QJsonObject previewContractJson(const QJsonObject &extra)
{
    QJsonObject json{{QStringLiteral("id"), 41},
                     {QStringLiteral("client_id"), 3},
                     {QStringLiteral("numar_contract"), QStringLiteral("12")},
                     {QStringLiteral("titlu"), QStringLiteral("Mentenanță")},
                     {QStringLiteral("data_inregistrare"), QStringLiteral("2024-03-05")},
                     {QStringLiteral("data_inceput"), QStringLiteral("2024-04-01")},
                     {QStringLiteral("data_sfarsit"), QStringLiteral("2025-03-31")},
                     {QStringLiteral("valoare_totala"), 1234.5},
                     {QStringLiteral("moneda"), QStringLiteral("RON")},
                     {QStringLiteral("status"), QStringLiteral("draft")}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

std::optional<Client> previewClient(const QJsonObject &json)
{
    if (json.isEmpty())
        return std::nullopt;
    QJsonObject full{{QStringLiteral("id"), 3}, {QStringLiteral("tip_persoana"), QStringLiteral("PJ")}};
    for (auto it = json.begin(); it != json.end(); ++it)
        full.insert(it.key(), it.value());
    return Client::fromJson(full);
}

const QJsonObject kFirma{{QStringLiteral("denumire"), QStringLiteral("SC Alfa SRL")},
                         {QStringLiteral("cif"), QStringLiteral("RO123")},
                         {QStringLiteral("nume_contact"), QStringLiteral("Ion Pop")},
                         {QStringLiteral("adresa"), QStringLiteral("Str. Lungă 3")},
                         {QStringLiteral("judet"), QStringLiteral("Cluj")}};

QImage previewPicture(const QColor &color)
{
    QImage image(60, 30, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QList<TextBlock> manyBlocks(int count)
{
    QList<TextBlock> blocks;
    for (int i = 1; i <= count; ++i)
        blocks << TextBlock(QStringLiteral("Art. %1").arg(i),
                            QStringLiteral("Prestatorul asigură serviciile convenite, conform anexei. ").repeated(6)
                                + QStringLiteral("\nRândul doi al articolului %1.").arg(i),
                            i);
    return blocks;
}

QStringList docxTexts(const QJsonObject &dump)
{
    QStringList texts;
    for (const QJsonValue &p : dump.value(QStringLiteral("paragraphs")).toArray())
        texts << p.toObject().value(QStringLiteral("text")).toString();
    return texts;
}

QStringList docxCells(const QJsonObject &dump)
{
    QStringList cells;
    for (const QJsonValue &table : dump.value(QStringLiteral("tables")).toArray())
        for (const QJsonValue &row : table.toArray())
            for (const QJsonValue &cell : row.toArray())
                cells << cell.toString();
    return cells;
}

} // namespace

class TestDocumentPreview : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void contractPlaceholders_data();
    void contractPlaceholders();
    void adresaPlaceholders_data();
    void adresaPlaceholders();
    void procesVerbalPlaceholders_data();
    void procesVerbalPlaceholders();
    void blocksFromModulesKeepIds();
    void savedContent_data();
    void savedContent();
    void contentToSaveEndsWithTheSignatories();
    void exportNames_data();
    void exportNames();
    void contractPdfPagesAndHeaders();
    void letterPdfHasNoHeader();
    void reportPdfHeaderFromPageTwo();
    void contractDocxCarriesTheEditedSignatories();
    void letterAndReportDocx();
};

void TestDocumentPreview::contractPlaceholders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QJsonObject>("contract");
    QTest::addColumn<QJsonObject>("client");
    QTest::addColumn<QString>("expected");

    const QJsonObject none;
    QTest::newRow("number and registration date")
        << QStringLiteral("Nr. {{numar_contract}} din {{data_inregistrare}}") << previewContractJson({}) << kFirma
        << QStringLiteral("Nr. 12 din 05.03.2024");
    QTest::newRow("no registration date") << QStringLiteral("{{data_inregistrare}}")
                                          << previewContractJson({{QStringLiteral("data_inregistrare"), QJsonValue::Null}})
                                          << kFirma << kBlankDate;
    QTest::newRow("registration date that is no date")
        << QStringLiteral("{{data_inregistrare}}")
        << previewContractJson({{QStringLiteral("data_inregistrare"), QStringLiteral("5 martie")}}) << kFirma
        << QStringLiteral("5 martie");
    QTest::newRow("date with a time") << QStringLiteral("{{data_inregistrare}}")
                                      << previewContractJson({{QStringLiteral("data_inregistrare"),
                                                               QStringLiteral("2024-03-05 10:11:12")}})
                                      << kFirma << QStringLiteral("05.03.2024");
    QTest::newRow("period") << QStringLiteral("{{data_inceput}} – {{data_sfarsit}}") << previewContractJson({}) << kFirma
                            << QStringLiteral("01.04.2024 – 31.03.2025");
    QTest::newRow("no end date") << QStringLiteral("{{data_sfarsit}}")
                                 << previewContractJson({{QStringLiteral("data_sfarsit"), QJsonValue::Null}}) << kFirma
                                 << kBlankDate;
    QTest::newRow("empty start date stays empty")
        << QStringLiteral("[{{data_inceput}}]") << previewContractJson({{QStringLiteral("data_inceput"), QString()}})
        << kFirma << QStringLiteral("[]");
    QTest::newRow("address without locality") << QStringLiteral("{{client_adresa}}") << previewContractJson({})
                                              << kFirma << QStringLiteral("Str. Lungă 3, Cluj");
    QTest::newRow("address all empty")
        << QStringLiteral("{{client_adresa}}") << previewContractJson({})
        << QJsonObject{{QStringLiteral("denumire"), QStringLiteral("X")}, {QStringLiteral("adresa"), QString()}}
        << kBlank20;
    QTest::newRow("only the locality")
        << QStringLiteral("{{client_adresa}}") << previewContractJson({})
        << QJsonObject{{QStringLiteral("denumire"), QStringLiteral("X")}, {QStringLiteral("localitate"), QStringLiteral("Bacău")}}
        << QStringLiteral("Bacău");
    QTest::newRow("client values") << QStringLiteral("{{client_denumire}}|{{client_cif}}|{{client_contact}}")
                                   << previewContractJson({}) << kFirma << QStringLiteral("SC Alfa SRL|RO123|Ion Pop");
    QTest::newRow("no client") << QStringLiteral("{{client_denumire}}|{{client_cif}}|{{client_contact}}|{{client_adresa}}")
                               << previewContractJson({}) << none
                               << kBlank20 + QLatin1Char('|') + kBlank9 + QLatin1Char('|') + kBlank20 + QLatin1Char('|')
                                      + kBlank20;
    QTest::newRow("object from the category")
        << QStringLiteral("{{obiect_contract}} / {{titlu_contract}}")
        << previewContractJson({{QStringLiteral("categorie_obiect"), QStringLiteral("Mentenanță platformă")}}) << kFirma
        << QStringLiteral("Mentenanță platformă / Mentenanță");
    QTest::newRow("object falls back to the title") << QStringLiteral("{{obiect_contract}}") << previewContractJson({})
                                                    << kFirma << QStringLiteral("Mentenanță");
    QTest::newRow("amounts with two decimals") << QStringLiteral("{{valoare_totala}} {{moneda}} / {{valoare_lunara}}")
                                               << previewContractJson({}) << kFirma
                                               << QStringLiteral("1234.50 RON / 1234.50");
    QTest::newRow("150.5") << QStringLiteral("{{valoare_lunara}}")
                           << previewContractJson({{QStringLiteral("valoare_totala"), QStringLiteral("150.5")}})
                           << kFirma << QStringLiteral("150.50");
    QTest::newRow("no amount") << QStringLiteral("{{valoare_totala}}/{{valoare_lunara}}")
                               << previewContractJson({{QStringLiteral("valoare_totala"), QJsonValue::Null}}) << kFirma
                               << kBlank8 + QLatin1Char('/') + kBlank8;
    QTest::newRow("unknown marker") << QStringLiteral("Plata în {{zi_plata}} zile; {{nr_anexa}}.")
                                    << previewContractJson({}) << kFirma << QStringLiteral("Plata în [zi_plata] zile; [nr_anexa].");
    QTest::newRow("malformed marker untouched") << QStringLiteral("{{ zi plata }} {{}} {x}") << previewContractJson({})
                                                << kFirma << QStringLiteral("{{ zi plata }} {{}} {x}");
    QTest::newRow("no markers") << QStringLiteral("Text simplu.\nRândul doi.") << previewContractJson({}) << kFirma
                                << QStringLiteral("Text simplu.\nRândul doi.");
    QTest::newRow("a value holding a marker is not read again")
        << QStringLiteral("{{client_denumire}} / {{numar_contract}}")
        << previewContractJson({{QStringLiteral("numar_contract"), QStringLiteral("{{moneda}}")}})
        << QJsonObject{{QStringLiteral("denumire"), QStringLiteral("Firma {{client_cif}} & {{x}}")}}
        << QStringLiteral("Firma {{client_cif}} & {{x}} / {{moneda}}");
}

void TestDocumentPreview::contractPlaceholders()
{
    QFETCH(QString, text);
    QFETCH(QJsonObject, contract);
    QFETCH(QJsonObject, client);
    QFETCH(QString, expected);
    QCOMPARE(fillPlaceholders(text, contracte::contractPlaceholders(Contract::fromJson(contract), previewClient(client))),
             expected);
}

void TestDocumentPreview::adresaPlaceholders_data()
{
    QTest::addColumn<QJsonObject>("adresa");
    QTest::addColumn<QJsonObject>("client");
    QTest::addColumn<QString>("expected");

    const QString text = QStringLiteral("{{client_denumire}}|{{destinatar}}|{{numar_adresa}}|{{subiect}}|{{data_adresa}}");
    const QJsonObject base{{QStringLiteral("id"), 9},
                           {QStringLiteral("numar_adresa"), QStringLiteral("301/2025")},
                           {QStringLiteral("subiect"), QStringLiteral("Notificare")},
                           {QStringLiteral("data_adresa"), QStringLiteral("2025-10-05")}};
    QJsonObject withRecipient = base;
    withRecipient.insert(QStringLiteral("destinatar"), QStringLiteral("ISJ Bacău"));
    QTest::newRow("recipient without client")
        << withRecipient << QJsonObject{}
        << QStringLiteral("ISJ Bacău|ISJ Bacău|301/2025|Notificare|05.10.2025");
    QTest::newRow("neither client nor recipient")
        << base << QJsonObject{} << kBlank20 + QLatin1Char('|') + kBlank20 + QStringLiteral("|301/2025|Notificare|05.10.2025");
    QTest::newRow("client and recipient")
        << withRecipient << kFirma << QStringLiteral("SC Alfa SRL|ISJ Bacău|301/2025|Notificare|05.10.2025");
    QTest::newRow("client without recipient")
        << base << kFirma << QStringLiteral("SC Alfa SRL|SC Alfa SRL|301/2025|Notificare|05.10.2025");
    QJsonObject oddDate = base;
    oddDate.insert(QStringLiteral("data_adresa"), QStringLiteral("octombrie"));
    QTest::newRow("date that is no date")
        << oddDate << kFirma << QStringLiteral("SC Alfa SRL|SC Alfa SRL|301/2025|Notificare|octombrie");
}

void TestDocumentPreview::adresaPlaceholders()
{
    QFETCH(QJsonObject, adresa);
    QFETCH(QJsonObject, client);
    QFETCH(QString, expected);
    const QString text = QStringLiteral("{{client_denumire}}|{{destinatar}}|{{numar_adresa}}|{{subiect}}|{{data_adresa}}");
    QCOMPARE(fillPlaceholders(text, contracte::adresaPlaceholders(Adresa::fromJson(adresa), previewClient(client))),
             expected);
}

void TestDocumentPreview::procesVerbalPlaceholders_data()
{
    QTest::addColumn<QJsonObject>("pv");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QJsonObject base{{QStringLiteral("id"), 5},
                           {QStringLiteral("client_id"), 3},
                           {QStringLiteral("numar_pv"), QStringLiteral("PV-7/2025")},
                           {QStringLiteral("titlu"), QStringLiteral("Recepție servicii")},
                           {QStringLiteral("data_pv"), QStringLiteral("2025-07-28")},
                           {QStringLiteral("perioada_referinta_luna"), 3},
                           {QStringLiteral("perioada_referinta_an"), 2025},
                           {QStringLiteral("valoare_totala"), 2500},
                           {QStringLiteral("moneda"), QStringLiteral("RON")},
                           {QStringLiteral("contract_numar"), QStringLiteral("ES-22/2025")},
                           {QStringLiteral("contract_titlu"), QStringLiteral("Mentenanță")}};
    const QString period = QStringLiteral("{{perioada_referinta}}|{{luna_referinta}}|{{an_referinta}}");
    QTest::newRow("reference period") << base << period << QStringLiteral("Martie 2025|Martie|2025");
    QJsonObject noYear = base;
    noYear.remove(QStringLiteral("perioada_referinta_an"));
    QTest::newRow("month without year") << noYear << period
                                        << kBlank20 + QLatin1Char('|') + kBlank8 + QLatin1Char('|') + kBlank4;
    QJsonObject monthZero = base;
    monthZero.insert(QStringLiteral("perioada_referinta_luna"), 0);
    QTest::newRow("month 0 has no name") << monthZero << period << QStringLiteral(" 2025||2025");
    QJsonObject month13 = base;
    month13.insert(QStringLiteral("perioada_referinta_luna"), 13);
    QTest::newRow("month outside the year shows its number") << month13 << period << QStringLiteral("13 2025|13|2025");
    QTest::newRow("linked contract") << base << QStringLiteral("{{contract_numar}} {{contract_titlu}}")
                                     << QStringLiteral("ES-22/2025 Mentenanță");
    QJsonObject noContract = base;
    noContract.remove(QStringLiteral("contract_numar"));
    noContract.remove(QStringLiteral("contract_titlu"));
    QTest::newRow("no linked contract") << noContract << QStringLiteral("{{contract_numar}}|{{contract_titlu}}")
                                        << kBlank4 + QLatin1Char('|') + kBlank20;
    QTest::newRow("report values")
        << base << QStringLiteral("{{numar_pv}}|{{titlu_pv}}|{{data_pv}}|{{valoare_totala}} {{moneda}}|{{client_denumire}}")
        << QStringLiteral("PV-7/2025|Recepție servicii|28.07.2025|2500.00 RON|SC Alfa SRL");
    QTest::newRow("letter marker unknown here") << base << QStringLiteral("{{destinatar}}") << QStringLiteral("[destinatar]");
}

void TestDocumentPreview::procesVerbalPlaceholders()
{
    QFETCH(QJsonObject, pv);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(fillPlaceholders(text, contracte::procesVerbalPlaceholders(ProcesVerbal::fromJson(pv), previewClient(kFirma))),
             expected);
}

void TestDocumentPreview::blocksFromModulesKeepIds()
{
    const QList<ModulAtasat> modules{
        ModulAtasat::fromJson(QJsonObject{{QStringLiteral("modul_id"), 7}, {QStringLiteral("id"), 99},
                                          {QStringLiteral("titlu"), QStringLiteral("A")},
                                          {QStringLiteral("continut"), QStringLiteral("{{moneda}}")},
                                          {QStringLiteral("ordine"), 1}}),
        ModulAtasat::fromJson(QJsonObject{{QStringLiteral("id"), 8}, {QStringLiteral("continut"), QJsonValue::Null}}),
        ModulAtasat::fromJson(QJsonObject{{QStringLiteral("modul_id"), QJsonValue::Null}, {QStringLiteral("id"), QStringLiteral("9")},
                                          {QStringLiteral("titlu"), 5}})};
    const QList<TextBlock> blocks =
        blocksFromModules(modules, contracte::contractPlaceholders(Contract::fromJson(previewContractJson({})), std::nullopt));
    QCOMPARE(blocks.size(), 3);
    QCOMPARE(blocks.at(0).toJson(), (QJsonObject{{QStringLiteral("titlu"), QStringLiteral("A")},
                                                 {QStringLiteral("continut"), QStringLiteral("RON")},
                                                 {QStringLiteral("modul_id"), 7}}));
    QCOMPARE(blocks.at(1).toJson(), (QJsonObject{{QStringLiteral("titlu"), QString()},
                                                 {QStringLiteral("continut"), QString()},
                                                 {QStringLiteral("modul_id"), 8}}));
    // The id as the module sent it; a number for a title reads as its text.
    QCOMPARE(blocks.at(2).toJson(), (QJsonObject{{QStringLiteral("titlu"), QStringLiteral("5")},
                                                 {QStringLiteral("continut"), QString()},
                                                 {QStringLiteral("modul_id"), QStringLiteral("9")}}));
    QCOMPARE(blocks.at(0).titlu(), QStringLiteral("A"));
    QCOMPARE(blocks.at(0).continut(), QStringLiteral("RON"));
}

void TestDocumentPreview::savedContent_data()
{
    QTest::addColumn<QJsonArray>("saved");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QString>("prestator");
    QTest::addColumn<bool>("semnatura");
    QTest::addColumn<bool>("stampila");

    const QJsonObject block{{QStringLiteral("titlu"), QStringLiteral("T")}, {QStringLiteral("continut"), QStringLiteral("x")}};
    const QJsonObject entry{{QStringLiteral("_semnatari"), true},
                            {QStringLiteral("prestator"), QStringLiteral("P1")},
                            {QStringLiteral("aplica_semnatura"), true},
                            {QStringLiteral("aplica_stampila"), 1}};
    QJsonObject second = entry;
    second.insert(QStringLiteral("prestator"), QStringLiteral("P2"));
    QJsonObject numberMark = entry;
    numberMark.insert(QStringLiteral("_semnatari"), 1);
    QTest::newRow("entry fourth") << QJsonArray{block, block, block, entry} << 3 << QStringLiteral("P1") << true << false;
    QTest::newRow("only the entry") << QJsonArray{entry} << 0 << QStringLiteral("P1") << true << false;
    QTest::newRow("two entries: the first taken") << QJsonArray{second, block, entry} << 2 << QStringLiteral("P2") << true
                                                  << false;
    QTest::newRow("no entry") << QJsonArray{block} << 1 << QString() << false << false;
    QTest::newRow("marked with 1 is a block") << QJsonArray{numberMark} << 1 << QString() << false << false;
}

void TestDocumentPreview::savedContent()
{
    QFETCH(QJsonArray, saved);
    QFETCH(int, blocks);
    QFETCH(QString, prestator);
    QFETCH(bool, semnatura);
    QFETCH(bool, stampila);
    QList<QJsonObject> list;
    for (const QJsonValue &v : saved)
        list << v.toObject();
    const DocumentContent content = DocumentContent::fromJson(list);
    QCOMPARE(content.blocks.size(), blocks);
    QCOMPARE(content.semnatari.has_value(), !prestator.isEmpty());
    if (content.semnatari) {
        QCOMPARE(content.semnatari->captions.value(QStringLiteral("prestator")), prestator);
        QCOMPARE(content.semnatari->aplicaSemnatura, semnatura);
        QCOMPARE(content.semnatari->aplicaStampila, stampila);
    }
    // The blocks stay the entries as saved, in their order.
    QJsonArray kept;
    bool taken = false;
    for (const QJsonObject &entry : list) {
        const QJsonValue mark = entry.value(QStringLiteral("_semnatari"));
        if (!taken && mark.isBool() && mark.toBool())
            taken = true;
        else
            kept.append(entry);
    }
    QJsonArray read;
    for (const TextBlock &block : content.blocks)
        read.append(block.toJson());
    QCOMPARE(read, kept);
}

void TestDocumentPreview::contentToSaveEndsWithTheSignatories()
{
    TextBlock block = TextBlock::fromJson(QJsonObject{{QStringLiteral("titlu"), QStringLiteral("A")},
                                                      {QStringLiteral("continut"), QStringLiteral("a")},
                                                      {QStringLiteral("modul_id"), 3},
                                                      {QStringLiteral("extra"), QStringLiteral("kept")}});
    block.setContinut(QStringLiteral("b"));
    const DocumentContent content{
        {block},
        Semnatari{{{QStringLiteral("semnatar"), QStringLiteral("Ana")}, {QStringLiteral("functie"), QStringLiteral("Director,")}},
                  true, false}};
    const QJsonArray sent = content.toJson();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.first().toObject(), (QJsonObject{{QStringLiteral("titlu"), QStringLiteral("A")},
                                                   {QStringLiteral("continut"), QStringLiteral("b")},
                                                   {QStringLiteral("modul_id"), 3},
                                                   {QStringLiteral("extra"), QStringLiteral("kept")}}));
    QCOMPARE(sent.last().toObject(), (QJsonObject{{QStringLiteral("_semnatari"), true},
                                                  {QStringLiteral("semnatar"), QStringLiteral("Ana")},
                                                  {QStringLiteral("functie"), QStringLiteral("Director,")},
                                                  {QStringLiteral("aplica_semnatura"), true},
                                                  {QStringLiteral("aplica_stampila"), false}}));
}

void TestDocumentPreview::exportNames_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("expected");
    QTest::newRow("slash") << QStringLiteral("Contract_") << QStringLiteral("7/A") << QStringLiteral("Contract_7_A.pdf");
    QTest::newRow("letter") << QStringLiteral("Adresa_") << QStringLiteral("301/2025") << QStringLiteral("Adresa_301_2025.pdf");
    QTest::newRow("kept characters") << QStringLiteral("PV_") << QStringLiteral("PV-7 bis_ș.2")
                                     << QStringLiteral("PV_PV-7 bis_ș.2.pdf");
    QTest::newRow("path parts") << QStringLiteral("Contract_") << QStringLiteral("../../etc/x")
                                << QStringLiteral("Contract_.._.._etc_x.pdf");
    QTest::newRow("shell and Windows characters") << QStringLiteral("Contract_") << QStringLiteral("a:b*c?\"<>|\\$`")
                                                  << QStringLiteral("Contract_a_b_c") + QString(8, QLatin1Char('_')) + QStringLiteral(".pdf");
    QTest::newRow("control characters") << QStringLiteral("Contract_") << QStringLiteral("1\n2\t3")
                                        << QStringLiteral("Contract_1_2_3.pdf");
    QTest::newRow("no leading dot") << QString() << QStringLiteral("..ascuns") << QStringLiteral("ascuns.pdf");
    QTest::newRow("empty") << QString() << QString() << QStringLiteral("document.pdf");
    QTest::newRow("capped") << QStringLiteral("Contract_") << QString(500, QLatin1Char('9'))
                            << QStringLiteral("Contract_") + QString(kPreviewMaxNumberLength, QLatin1Char('9'))
                                   + QStringLiteral(".pdf");
}

void TestDocumentPreview::exportNames()
{
    QFETCH(QString, prefix);
    QFETCH(QString, number);
    QFETCH(QString, expected);
    QCOMPARE(previewExportName(prefix, number, QStringLiteral("pdf")), expected);
}

void TestDocumentPreview::contractPdfPagesAndHeaders()
{
    PreviewDocument d;
    d.kind = PreviewKind::contract;
    d.heading = QStringLiteral("Contract prestări servicii informatice");
    d.numberLine = QStringLiteral("NR: 7/A din 05.03.2024");
    d.pageHeader = QStringLiteral("Contract nr. 7/A");
    d.blocks = manyBlocks(24);
    d.prestator = QStringLiteral("Edu Soft Consulting SRL");
    d.beneficiar = QStringLiteral("Liceul Tehnologic Buhuși");
    d.beneficiarFunctie = QStringLiteral("Director adjunct");
    d.semnatura = previewPicture(Qt::blue);
    d.stampila = previewPicture(Qt::red);
    const QByteArray pdf = previewPdf(d);
    const QStringList pages = pdfPageLines(pdf);
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    const QString total = QString::number(pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        QVERIFY2(pages.at(i).contains(QStringLiteral("Pagina %1 din %2").arg(i + 1).arg(total)), qPrintable(pages.at(i)));
        QCOMPARE(pages.at(i).contains(QStringLiteral("Contract nr. 7/A")), i > 0);
    }
    QVERIFY(pages.first().contains(QStringLiteral("Contract prestări servicii informatice")));
    QVERIFY(pages.first().contains(QStringLiteral("NR: 7/A din 05.03.2024")));
    QVERIFY(pages.first().contains(QStringLiteral("Art. 1")));
    const QString last = pages.last();
    QVERIFY(last.contains(QStringLiteral("Art. 24")) || pages.at(pages.size() - 2).contains(QStringLiteral("Art. 24")));
    for (const QString &line : {QStringLiteral("Edu Soft Consulting SRL"), QStringLiteral("BENEFICIAR,"),
                                QStringLiteral("Liceul Tehnologic Buhuși"), QStringLiteral("Director adjunct")})
        QVERIFY2(last.contains(line), qPrintable(line));
    QVERIFY(pdfInfo(pdf).contains(QStringLiteral("A4")) || pdfInfo(pdf).contains(QStringLiteral("595.28 x 841.89")));
    renderPdfPage(pdf, 1, 60, QStringLiteral("preview-contract"));
    renderPdfPage(pdf, pages.size(), 60, QStringLiteral("preview-contract"));
}

void TestDocumentPreview::letterPdfHasNoHeader()
{
    PreviewDocument d;
    d.kind = PreviewKind::adresa;
    d.heading = QStringLiteral("Notificare actualizare platformă");
    d.pageHeader = QStringLiteral("nu apare");
    d.destinatar = QStringLiteral("Inspectoratul Școlar Județean Bacău");
    d.numarAdresa = QStringLiteral("301/2025");
    d.dataAdresa = QStringLiteral("05.10.2025");
    d.blocks = manyBlocks(20);
    d.functie = QStringLiteral("Director,");
    d.semnatar = QStringLiteral("Stan Elena");
    const QByteArray pdf = previewPdf(d);
    const QStringList pages = pdfPageLines(pdf);
    QVERIFY(pages.size() >= 2);
    for (int i = 0; i < pages.size(); ++i) {
        QVERIFY(!pages.at(i).contains(QStringLiteral("nu apare")));
        QVERIFY(pages.at(i).contains(QStringLiteral("Pagina %1 din %2").arg(i + 1).arg(pages.size())));
    }
    for (const QString &line : {QStringLiteral("Destinatar:"), QStringLiteral("Inspectoratul Școlar Județean Bacău"),
                                QStringLiteral("Nr. 301/2025"), QStringLiteral("din 05.10.2025"),
                                QStringLiteral("Notificare actualizare platformă")})
        QVERIFY2(pages.first().contains(line), qPrintable(line));
    QVERIFY(pages.last().contains(QStringLiteral("Stan Elena")));
    QVERIFY(pages.last().contains(QStringLiteral("Director,")));
    QVERIFY(!pages.last().contains(QStringLiteral("BENEFICIAR")));
    renderPdfPage(pdf, 1, 60, QStringLiteral("preview-letter"));
}

void TestDocumentPreview::reportPdfHeaderFromPageTwo()
{
    PreviewDocument d;
    d.kind = PreviewKind::procesVerbal;
    d.heading = QStringLiteral("Proces-verbal de recepție servicii");
    d.numberLine = QStringLiteral("Nr. PV-7/2025 din 28.07.2025");
    d.pageHeader = QStringLiteral("PV nr. PV-7/2025");
    d.blocks = manyBlocks(30);
    d.prestator = QStringLiteral("PRESTATORUL,");
    d.beneficiar = QStringLiteral("Liceul Tehnologic Buhuși");
    d.beneficiarFunctie = QStringLiteral("Director,");
    const QStringList pages = pdfPageLines(previewPdf(d));
    QVERIFY(pages.size() >= 2);
    QVERIFY(pages.first().contains(QStringLiteral("Nr. PV-7/2025 din 28.07.2025")));
    QVERIFY(!pages.first().contains(QStringLiteral("PV nr. PV-7/2025")));
    for (int i = 1; i < pages.size(); ++i)
        QVERIFY(pages.at(i).contains(QStringLiteral("PV nr. PV-7/2025")));
    QVERIFY(pages.last().contains(QStringLiteral("PRESTATORUL,")));
}

void TestDocumentPreview::contractDocxCarriesTheEditedSignatories()
{
    PreviewDocument d;
    d.kind = PreviewKind::contract;
    d.heading = QStringLiteral("Contract prestări servicii informatice");
    d.blocks = manyBlocks(2);
    d.prestator = QStringLiteral("Edu Soft Consulting SRL, prin administrator");
    d.beneficiar = QStringLiteral("Liceul „Ion Creangă” & Co");
    d.beneficiarFunctie = QStringLiteral("Director adjunct,");
    const QJsonObject dump = docx::pythonDocxDump(previewDocx(d, QStringLiteral("7/A"), QStringLiteral("05-03-2024")));
    QVERIFY2(!dump.isEmpty(), "python3-docx must open the package");
    const QStringList texts = docxTexts(dump);
    QCOMPARE(texts.value(0), QStringLiteral("Contract prestări servicii informatice"));
    QCOMPARE(texts.value(1), QStringLiteral("NR: 7/A din 05-03-2024"));
    QVERIFY(texts.contains(QStringLiteral("Art. 2")));
    const QString cells = docxCells(dump).join(QLatin1Char('\n'));
    for (const QString &line : {d.prestator, d.beneficiar, d.beneficiarFunctie, QStringLiteral("BENEFICIAR,")})
        QVERIFY2(cells.contains(line), qPrintable(cells));
    QVERIFY(!cells.contains(QStringLiteral("PRESTATORUL DE SERVICII INFORMATICE,")));
}

void TestDocumentPreview::letterAndReportDocx()
{
    PreviewDocument letter;
    letter.kind = PreviewKind::adresa;
    letter.heading = QStringLiteral("Notificare actualizare platformă");
    letter.blocks = manyBlocks(1);
    letter.functie = QStringLiteral("Director,");
    letter.semnatar = QStringLiteral("Stan Elena");
    const QJsonObject a = docx::pythonDocxDump(previewDocx(letter, QStringLiteral("301/2025"), QStringLiteral("05.10.2025")));
    QVERIFY(!a.isEmpty());
    QCOMPARE(docxTexts(a).value(0), QStringLiteral("Notificare actualizare platformă"));
    QCOMPARE(docxTexts(a).value(1), QStringLiteral("Nr. 301/2025 din 05.10.2025"));
    const QString letterCells = docxCells(a).join(QLatin1Char('\n'));
    QVERIFY2(letterCells.contains(QStringLiteral("Director,")) && letterCells.contains(QStringLiteral("Stan Elena")),
             qPrintable(letterCells));
    QVERIFY(!letterCells.contains(QStringLiteral("BENEFICIAR")));
    QVERIFY(!letterCells.contains(QStringLiteral("PRESTATOR")));

    PreviewDocument report;
    report.kind = PreviewKind::procesVerbal;
    report.heading = QStringLiteral("Proces-verbal de recepție servicii");
    report.blocks = manyBlocks(1);
    report.prestator = QStringLiteral("PRESTATORUL,");
    report.beneficiar = QStringLiteral("Liceul Tehnologic Buhuși");
    report.beneficiarFunctie = QStringLiteral("Director,");
    const QJsonObject r = docx::pythonDocxDump(previewDocx(report, QStringLiteral("PV-7/2025"), QStringLiteral("28-07-2025")));
    QVERIFY(!r.isEmpty());
    QCOMPARE(docxTexts(r).value(0), QStringLiteral("Proces-verbal de recepție servicii"));
    QCOMPARE(docxTexts(r).value(1), QStringLiteral("Nr. PV-7/2025 din 28-07-2025"));
    const QString reportCells = docxCells(r).join(QLatin1Char('\n'));
    QVERIFY(reportCells.contains(QStringLiteral("PRESTATORUL,")));
    QVERIFY(reportCells.contains(QStringLiteral("Liceul Tehnologic Buhuși")));
}

QTEST_MAIN(TestDocumentPreview)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_document_preview.moc"
