#include "services/contracte/document_preview.h"

#include "core/errors.h"
#include "core/json.h"
#include "services/documents/pdf/pdf_document.h"
#include "services/documents/pdf/pdf_image.h"
#include "services/documents/pdf/pdf_layout.h"
#include "services/documents/pdf/pdf_palette.h"
#include "services/documents/pdf/pdf_text.h"
#include "services/office/docx_generator.h"

#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QRegularExpression>

namespace zentrix::contracte {

namespace {

const QString kPreviewBlank20 = QString(20, QLatin1Char('_'));
const QString kPreviewBlank9 = QString(9, QLatin1Char('_'));
const QString kPreviewBlank8 = QString(8, QLatin1Char('_'));
const QString kPreviewBlank4 = QString(4, QLatin1Char('_'));
const QString kPreviewBlankDate = QStringLiteral("____.____.________");

QString previewOr(const std::optional<QString> &value, const QString &blank)
{
    return value && !value->isEmpty() ? *value : blank;
}

const QRegularExpression &previewMarker()
{
    static const QRegularExpression marker(QStringLiteral(R"(\{\{(\w+)\}\})"));
    return marker;
}

} // namespace

QString previewDate(const QString &text, const QString &pattern)
{
    const std::optional<QDate> date = zentrix::json::parseIsoDate(text);
    return date ? date->toString(pattern) : text;
}

QString previewAmount(double value)
{
    return QString::number(value, 'f', 2);
}

QString previewClientAdresa(const std::optional<Client> &client)
{
    if (!client)
        return {};
    QStringList parts;
    for (const auto &part : {client->adresa, client->localitate, client->judet})
        if (part && !part->isEmpty())
            parts << *part;
    return parts.join(QStringLiteral(", "));
}

QString previewMonthName(int month)
{
    static const QStringList names{QStringLiteral("Ianuarie"),   QStringLiteral("Februarie"), QStringLiteral("Martie"),
                                   QStringLiteral("Aprilie"),    QStringLiteral("Mai"),       QStringLiteral("Iunie"),
                                   QStringLiteral("Iulie"),      QStringLiteral("August"),    QStringLiteral("Septembrie"),
                                   QStringLiteral("Octombrie"),  QStringLiteral("Noiembrie"), QStringLiteral("Decembrie")};
    if (month == 0)
        return {};
    if (month < 1 || month > 12)
        return QString::number(month);
    return names.at(month - 1);
}

namespace {

// The four client markers, the same in the three previews.
void previewClientValues(PlaceholderValues &v, const std::optional<Client> &client)
{
    v.insert(QStringLiteral("client_denumire"), client ? previewOr(client->denumire, kPreviewBlank20) : kPreviewBlank20);
    v.insert(QStringLiteral("client_cif"), client ? previewOr(client->cif, kPreviewBlank9) : kPreviewBlank9);
    v.insert(QStringLiteral("client_contact"), client ? previewOr(client->numeContact, kPreviewBlank20) : kPreviewBlank20);
    const QString adresa = previewClientAdresa(client);
    v.insert(QStringLiteral("client_adresa"), adresa.isEmpty() ? kPreviewBlank20 : adresa);
}

QString previewAmountOr(const std::optional<double> &value)
{
    return value ? previewAmount(*value) : kPreviewBlank8;
}

} // namespace

PlaceholderValues contractPlaceholders(const Contract &contract, const std::optional<Client> &client)
{
    PlaceholderValues v;
    previewClientValues(v, client);
    v.insert(QStringLiteral("numar_contract"), contract.numarContract);
    v.insert(QStringLiteral("data_inregistrare"),
             contract.dataInregistrare ? previewDate(*contract.dataInregistrare) : kPreviewBlankDate);
    v.insert(QStringLiteral("titlu_contract"), contract.titlu);
    v.insert(QStringLiteral("obiect_contract"),
             contract.categorieObiect && !contract.categorieObiect->isEmpty() ? *contract.categorieObiect
                                                                               : contract.titlu);
    v.insert(QStringLiteral("data_inceput"), previewDate(contract.dataInceput));
    v.insert(QStringLiteral("data_sfarsit"),
             contract.dataSfarsit ? previewDate(*contract.dataSfarsit) : kPreviewBlankDate);
    v.insert(QStringLiteral("valoare_totala"), previewAmountOr(contract.valoareTotala));
    v.insert(QStringLiteral("valoare_lunara"), previewAmountOr(contract.valoareTotala));
    v.insert(QStringLiteral("moneda"), contract.moneda);
    return v;
}

PlaceholderValues adresaPlaceholders(const Adresa &adresa, const std::optional<Client> &client)
{
    PlaceholderValues v;
    previewClientValues(v, client);
    const QString clientName = client ? client->denumire : QString();
    const QString destinatar = adresa.destinatar.value_or(QString());
    if (clientName.isEmpty() && !destinatar.isEmpty())
        v.insert(QStringLiteral("client_denumire"), destinatar);
    v.insert(QStringLiteral("destinatar"),
             !destinatar.isEmpty() ? destinatar : (!clientName.isEmpty() ? clientName : kPreviewBlank20));
    v.insert(QStringLiteral("numar_adresa"), adresa.numarAdresa);
    v.insert(QStringLiteral("subiect"), adresa.subiect);
    v.insert(QStringLiteral("data_adresa"), previewDate(adresa.dataAdresa));
    return v;
}

PlaceholderValues procesVerbalPlaceholders(const ProcesVerbal &pv, const std::optional<Client> &client)
{
    PlaceholderValues v;
    previewClientValues(v, client);
    v.insert(QStringLiteral("numar_pv"), pv.numarPv);
    v.insert(QStringLiteral("titlu_pv"), pv.titlu);
    v.insert(QStringLiteral("data_pv"), previewDate(pv.dataPv));
    if (pv.perioadaReferintaLuna && pv.perioadaReferintaAn) {
        const QString luna = previewMonthName(*pv.perioadaReferintaLuna);
        const QString an = QString::number(*pv.perioadaReferintaAn);
        v.insert(QStringLiteral("perioada_referinta"), luna + QLatin1Char(' ') + an);
        v.insert(QStringLiteral("luna_referinta"), luna);
        v.insert(QStringLiteral("an_referinta"), an);
    } else {
        v.insert(QStringLiteral("perioada_referinta"), kPreviewBlank20);
        v.insert(QStringLiteral("luna_referinta"), kPreviewBlank8);
        v.insert(QStringLiteral("an_referinta"), kPreviewBlank4);
    }
    v.insert(QStringLiteral("contract_numar"), previewOr(pv.contractNumar, kPreviewBlank4));
    v.insert(QStringLiteral("contract_titlu"), previewOr(pv.contractTitlu, kPreviewBlank20));
    v.insert(QStringLiteral("valoare_totala"), previewAmountOr(pv.valoareTotala));
    v.insert(QStringLiteral("moneda"), pv.moneda);
    return v;
}

QString fillPlaceholders(const QString &text, const PlaceholderValues &values)
{
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = previewMarker().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(from, match.capturedStart() - from);
        const QString name = match.captured(1);
        const auto found = values.constFind(name);
        if (found != values.cend())
            out += *found;
        else
            out += QLatin1Char('[') + name + QLatin1Char(']');
        from = match.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

QList<TextBlock> blocksFromModules(const QList<ModulAtasat> &modules, const PlaceholderValues &values)
{
    QList<TextBlock> blocks;
    blocks.reserve(modules.size());
    for (const ModulAtasat &m : modules) {
        const QVariant titlu = m.raw.value(QStringLiteral("titlu")).toVariant();
        const QVariant continut = m.raw.value(QStringLiteral("continut")).toVariant();
        QJsonValue modulId = m.raw.value(QStringLiteral("modul_id"));
        if (modulId.isUndefined() || modulId.isNull())
            modulId = m.raw.value(QStringLiteral("id"));
        blocks << TextBlock(titlu.isNull() ? QString() : titlu.toString(),
                            fillPlaceholders(continut.isNull() ? QString() : continut.toString(), values), modulId);
    }
    return blocks;
}

QString previewExportName(const QString &prefix, const QString &number, const QString &extension)
{
    QString kept = number;
    kept.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (kept.size() > kPreviewMaxNumberLength)
        kept.truncate(kPreviewMaxNumberLength);
    QString name = prefix + kept;
    for (QChar &c : name) {
        const bool allowed = c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-')
                             || c == QLatin1Char('_') || c == QLatin1Char('.');
        if (!allowed || c.isSurrogate())
            c = QLatin1Char('_');
    }
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.trimmed().isEmpty())
        name = QStringLiteral("document");
    return name + QLatin1Char('.') + extension;
}

// --- PDF -----------------------------------------------------------------------------------

namespace {

struct PreviewPdfStyles {
    pdf::TextStyle title;
    pdf::TextStyle number;
    pdf::TextStyle moduleTitle;
    pdf::TextStyle moduleText;
    pdf::TextStyle label;
    pdf::TextStyle plain;
    pdf::TextStyle small;
};

PreviewPdfStyles previewPdfStyles(PreviewKind kind)
{
    const pdf::TextStyle base;
    PreviewPdfStyles s;
    s.title = base.withSize(kind == PreviewKind::adresa ? 16 : 18).withBold();
    s.number = base.withSize(13).withBold();
    s.moduleTitle = base.withSize(11).withBold();
    s.moduleText = base.withSize(10).withLineSpacing(4);
    s.label = base.withSize(10).withBold();
    s.plain = base.withSize(10);
    s.small = base.withSize(9);
    return s;
}

// The stamp at the top left, the signature over it; a 40-point gap when
// neither shows.
pdf::Node previewPdfPictures(const PreviewDocument &d)
{
    if (d.semnatura.isNull() && d.stampila.isNull())
        return pdf::gap(40);
    std::vector<pdf::Placed> placed;
    if (!d.stampila.isNull())
        placed.push_back(pdf::Placed{pdf::image(d.stampila, 85, 85), 0.0, 0.0, {}, {}, 85.0, 85.0});
    if (!d.semnatura.isNull())
        placed.push_back(pdf::Placed{pdf::image(d.semnatura, 100, 50), 30.0, 18.0, {}, {}, 100.0, 50.0});
    pdf::BoxStyle frame;
    frame.width = 170;
    frame.height = 85;
    return pdf::box(std::make_shared<pdf::Stack>(std::move(placed), 85), frame);
}

pdf::Node previewPdfLine()
{
    return pdf::bar(150, 0.5, pdf::palette::kBlack);
}

pdf::Nodes previewPdfBlocks(const PreviewDocument &d, const PreviewPdfStyles &s, qreal titleGap, qreal after)
{
    pdf::Nodes nodes;
    for (const TextBlock &block : d.blocks) {
        pdf::Node title = pdf::text(block.titlu(), s.moduleTitle);
        pdf::Node body = pdf::text(block.continut(), s.moduleText);
        nodes.push_back(pdf::keepWithNext({title, pdf::gap(titleGap)}, body));
        nodes.push_back(pdf::gap(after));
    }
    return nodes;
}

pdf::Nodes previewPdfContractBody(const PreviewDocument &d, const PreviewPdfStyles &s)
{
    const bool report = d.kind == PreviewKind::procesVerbal;
    pdf::Nodes body;
    body.push_back(pdf::text(d.heading, s.title, Qt::AlignHCenter));
    body.push_back(pdf::gap(report ? 4 : 6));
    body.push_back(pdf::text(d.numberLine, s.number, Qt::AlignHCenter));
    body.push_back(pdf::gap(report ? 12 : 20));
    for (pdf::Node &node : previewPdfBlocks(d, s, report ? 2 : 4, report ? 8 : 14))
        body.push_back(std::move(node));
    body.push_back(pdf::gap(report ? 10 : 30));
    body.push_back(pdf::divider(0.5, pdf::palette::kGrey400));
    body.push_back(pdf::gap(report ? 6 : 16));

    const qreal under = report ? 2 : 4;
    pdf::Node left = std::make_shared<pdf::Column>(
        pdf::Nodes{pdf::text(d.prestator, s.label), pdf::gap(under), previewPdfPictures(d), previewPdfLine()},
        pdf::CrossAxis::Start);
    pdf::Node right = std::make_shared<pdf::Column>(
        pdf::Nodes{pdf::text(QStringLiteral("BENEFICIAR,"), s.label, Qt::AlignRight), pdf::gap(under),
                   pdf::text(d.beneficiar, s.moduleText, Qt::AlignRight),
                   pdf::text(d.beneficiarFunctie, s.moduleText, Qt::AlignRight), pdf::gap(report ? 10 : 16),
                   previewPdfLine()},
        pdf::CrossAxis::End);
    body.push_back(pdf::keepTogether(pdf::row({pdf::flex(left), pdf::flex(right)})));
    return body;
}

pdf::Nodes previewPdfLetterBody(const PreviewDocument &d, const PreviewPdfStyles &s)
{
    pdf::Nodes body;
    pdf::Node recipient = std::make_shared<pdf::Column>(
        pdf::Nodes{pdf::text(QStringLiteral("Destinatar:"), s.plain), pdf::text(d.destinatar, s.plain)},
        pdf::CrossAxis::Start);
    pdf::Node number = std::make_shared<pdf::Column>(
        pdf::Nodes{pdf::text(QStringLiteral("Nr. ") + d.numarAdresa, s.label, Qt::AlignRight),
                   pdf::text(QStringLiteral("din ") + d.dataAdresa, s.plain, Qt::AlignRight)},
        pdf::CrossAxis::End);
    body.push_back(pdf::row({pdf::flex(recipient), pdf::RowItem{number}}, pdf::MainAxis::SpaceBetween,
                            pdf::CrossAxis::Center));
    body.push_back(pdf::gap(20));
    body.push_back(pdf::text(d.heading, s.title, Qt::AlignHCenter));
    body.push_back(pdf::gap(20));
    for (pdf::Node &node : previewPdfBlocks(d, s, 4, 14))
        body.push_back(std::move(node));
    body.push_back(pdf::gap(30));
    pdf::Node signatory = std::make_shared<pdf::Column>(
        pdf::Nodes{pdf::text(d.functie, s.label, Qt::AlignHCenter), pdf::gap(4), previewPdfPictures(d),
                   previewPdfLine(), pdf::gap(2), pdf::text(d.semnatar, s.moduleText, Qt::AlignHCenter)},
        pdf::CrossAxis::Center);
    body.push_back(pdf::keepTogether(pdf::alignedRight(signatory)));
    return body;
}

} // namespace

QByteArray previewPdf(const PreviewDocument &d)
{
    const PreviewPdfStyles s = previewPdfStyles(d.kind);
    pdf::Section section;
    section.pageSize = QPageSize(QPageSize::A4);
    section.orientation = QPageLayout::Portrait;
    section.margins = QMarginsF(50, 50, 50, 50);
    const QString header = d.kind == PreviewKind::adresa ? QString() : d.pageHeader;
    if (!header.isEmpty()) {
        section.header = [header, style = s.small](const pdf::PageInfo &info) -> pdf::Node {
            if (info.number <= 1)
                return nullptr;
            return pdf::column({pdf::alignedRight(pdf::text(header, style)), pdf::gap(10)});
        };
    }
    section.footer = [style = s.small](const pdf::PageInfo &info) -> pdf::Node {
        return pdf::column({pdf::gap(10), pdf::alignedRight(pdf::text(pdf::pageLabel(info, QStringLiteral(" din ")), style))});
    };
    section.body = d.kind == PreviewKind::adresa ? previewPdfLetterBody(d, s) : previewPdfContractBody(d, s);

    pdf::Document document;
    document.setTitle(d.kind == PreviewKind::adresa ? d.heading : d.heading + QLatin1Char(' ') + d.numberLine);
    document.addSection(std::move(section));
    QByteArray bytes = document.toPdf();
    if (bytes.isEmpty())
        throw ServiceError(document.error().isEmpty() ? QStringLiteral("PDF-ul nu a putut fi generat.") : document.error());
    return bytes;
}

// --- Word ----------------------------------------------------------------------------------

QByteArray previewDocx(const PreviewDocument &d, const QString &numar, const QString &dataText)
{
    QList<office::DocxSection> sections;
    for (const TextBlock &block : d.blocks)
        sections << office::DocxSection{block.titlu(), block.continut()};
    office::DocxFrame frame;
    frame.title = d.heading;
    std::optional<QString> beneficiar = d.beneficiar;
    switch (d.kind) {
    case PreviewKind::contract:
        break;
    case PreviewKind::procesVerbal:
        frame.numberLine = QStringLiteral("Nr. ") + numar + QStringLiteral(" din ") + dataText;
        break;
    case PreviewKind::adresa:
        frame.numberLine = QStringLiteral("Nr. ") + numar + QStringLiteral(" din ") + dataText;
        frame.singleSignatory = office::DocxFrame::Signatory{d.functie, d.semnatar};
        beneficiar = std::nullopt;
        break;
    }
    if (d.kind != PreviewKind::adresa) {
        frame.providerCaption = d.prestator;
        frame.beneficiaryRole = d.beneficiarFunctie;
    }
    return office::DocxGenerator::genereaza(beneficiar, dataText, sections, numar, frame);
}

} // namespace zentrix::contracte
