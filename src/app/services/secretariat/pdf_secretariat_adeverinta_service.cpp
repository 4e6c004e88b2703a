#include "services/secretariat/pdf_secretariat_adeverinta_service.h"

#include "core/errors.h"
#include "models/secretariat.h"
#include "services/documents/pdf/pdf_document.h"
#include "services/documents/pdf/pdf_layout.h"
#include "services/documents/pdf/pdf_text.h"
#include "services/documents/secretariat_pdf.h"

#include <QRegularExpression>

namespace zentrix::secretariat {

namespace {

using pdf::Run;
using pdf::TextStyle;

TextStyle style(qreal size, bool bold = false)
{
    return TextStyle{}.withSize(size).withBold(bold);
}

QString orBlank(const QString &text, int underscores)
{
    return text.isEmpty() ? QString(underscores, QLatin1Char('_')) : text;
}

// A paragraph of the body: indented 28, size 12, 4 pt between lines.
pdf::Node paragraph(std::vector<Run> runs)
{
    pdf::BoxStyle indent;
    indent.padding.setLeft(28);
    return pdf::box(pdf::richText(std::move(runs)), indent);
}

Run plain(const QString &text)
{
    return {text, style(12).withLineSpacing(4)};
}

Run bold(const QString &text)
{
    return {text, style(12, true).withLineSpacing(4)};
}

pdf::Node signature(const QString &role, const QString &name)
{
    return pdf::centredColumn({pdf::text(role, style(11, true)), pdf::gap(6), pdf::text(name, style(11, true))});
}

} // namespace

QString PdfSecretariatAdeverintaService::detecteazaNivel(const QString &numeClasa)
{
    struct Rule {
        const char *pattern;
        const char *level;
    };
    static const Rule rules[] = {
        {"\\bXIII\\b", "liceal"}, {"\\bXII\\b", "liceal"},   {"\\bXI\\b", "liceal"},    {"\\bIX\\b", "liceal"},
        {"\\bX\\b", "liceal"},    {"\\bVIII\\b", "gimnazial"}, {"\\bVII\\b", "gimnazial"}, {"\\bVI\\b", "gimnazial"},
        {"\\bV\\b", "gimnazial"}, {"\\bIV\\b", "primar"},    {"\\bIII\\b", "primar"},   {"\\bII\\b", "primar"},
        {"\\bI\\b", "primar"},    {"\\bCP\\b", "primar"},    {"PREG[ĂA]TITOARE", "primar"},
    };
    const QString upper = numeClasa.toUpper();
    for (const Rule &rule : rules) {
        // \b is ASCII here (no Unicode properties): Ă is not a word character.
        const QRegularExpression re(QString::fromUtf8(rule.pattern));
        if (re.match(upper).hasMatch())
            return QString::fromLatin1(rule.level);
    }
    return QStringLiteral("zi");
}

QByteArray PdfSecretariatAdeverintaService::genereaza(const DateElevSecretariat &data, const AdeverintaInputs &inputs)
{
    if (data.cnp.trimmed().isEmpty())
        throw ServiceError(QStringLiteral("Elevul nu are CNP."));
    const QString scop = inputs.scop.trimmed();
    const QString frecventa = inputs.frecventa.trimmed();
    const QString clasa = data.numeClasa.trimmed();
    const QString number = inputs.nrInregistrare ? QString::number(*inputs.nrInregistrare) : QString(8, QLatin1Char('_'));
    const QString date = inputs.data ? inputs.data->toString(QStringLiteral("dd.MM.yyyy")) : QString(16, QLatin1Char('_'));

    pdf::Nodes body{documents::letterhead(data), pdf::gap(18),
                    pdf::text(QStringLiteral("Nr. ") + number + QStringLiteral("     Data: ") + date, style(11, true)),
                    pdf::gap(24),
                    pdf::text(QStringLiteral("A D E V E R I N Ț Ă"), style(22, true), Qt::AlignHCenter),
                    pdf::gap(24),
                    paragraph({plain(QStringLiteral("Elev/a ")), bold(data.numePrenume.toUpper()),
                               plain(QStringLiteral(" având CNP: ")), bold(documents::cnpText(data.cnp)),
                               plain(QStringLiteral(" este înscris/ă în clasa ")), bold(orBlank(clasa, 8)),
                               plain(QStringLiteral(" anul școlar ")), bold(orBlank(data.anScolarLabel, 10)),
                               plain(QStringLiteral(" în învățământul de ")), bold(detecteazaNivel(clasa)),
                               plain(QStringLiteral("."))}),
                    pdf::gap(14),
                    paragraph({plain(QStringLiteral("Prezenta adeverință se eliberează spre a-i servi "
                                                    "susnumitului/ei la ")),
                               bold(orBlank(scop, 24)), plain(QStringLiteral("."))}),
                    pdf::gap(14)};
    if (inputs.includeFrecventa)
        body.push_back(paragraph({plain(QStringLiteral("Menționăm că elevul/a frecventează cursurile ")),
                                  bold(orBlank(frecventa, 40)), plain(QStringLiteral("."))}));
    body.push_back(pdf::gap(60));
    body.push_back(pdf::row({pdf::flex(signature(QStringLiteral("DIRECTOR,"), data.director)),
                             pdf::flex(signature(QStringLiteral("SECRETAR,"), data.secretar))}));

    pdf::Section page;
    page.margins = QMarginsF(40, 32, 40, 32);
    page.body = std::move(body);
    pdf::Document document;
    document.setTitle(QStringLiteral("Adeverință elev — ") + data.numePrenume);
    document.addSection(std::move(page));
    return documents::render(document);
}

} // namespace zentrix::secretariat
