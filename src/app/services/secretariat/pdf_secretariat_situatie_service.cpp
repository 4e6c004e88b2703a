#include "services/secretariat/pdf_secretariat_situatie_service.h"

#include "core/errors.h"
#include "models/secretariat.h"
#include "services/documents/pdf/pdf_document.h"
#include "services/documents/pdf/pdf_layout.h"
#include "services/documents/pdf/pdf_table.h"
#include "services/documents/pdf/pdf_text.h"
#include "services/documents/secretariat_pdf.h"
#include "services/documents/pdf/pdf_palette.h"

#include <QDateTime>

namespace zentrix::secretariat {

namespace {

using pdf::TextStyle;

TextStyle situatieStyle(qreal size, bool bold = false)
{
    return TextStyle{}.withSize(size).withBold(bold);
}

pdf::Node line(const QString &text, qreal size, bool bold = false, Qt::Alignment align = Qt::AlignLeft)
{
    return pdf::text(text, situatieStyle(size, bold), align);
}

// A value over a caption: the value in a field as wide as its text with a
// thin line under it.
pdf::Node captioned(const QString &value, const QString &caption)
{
    pdf::BoxStyle field;
    field.padding = QMarginsF(4, 2, 4, 2);
    field.border = pdf::Stroke{0.6, pdf::palette::kBlack};
    field.sides = pdf::Sides::Bottom;
    return pdf::centredColumn({pdf::box(line(value, 11), field), pdf::gap(2), line(caption, 8)});
}

pdf::TableStyle grid(std::vector<pdf::TableColumn> columns, qreal padding)
{
    pdf::TableStyle table;
    table.columns = std::move(columns);
    table.border = pdf::Stroke{0.5, pdf::palette::kBlack};
    table.cellPadding = pdf::insets(padding);
    return table;
}

pdf::Node parents(const DateElevSecretariat &data)
{
    const TextStyle ten = situatieStyle(10);
    std::vector<pdf::TableRow> rows{
        {{pdf::cell(QStringLiteral("Numele și prenumele"), ten), pdf::cell(QStringLiteral("tatălui"), ten, Qt::AlignHCenter),
          pdf::cell(data.tata.trimmed(), ten)},
         {}},
        {{pdf::cell(QString(), ten), pdf::cell(QStringLiteral("mamei"), ten, Qt::AlignHCenter),
          pdf::cell(data.mama.trimmed(), ten)},
         {}}};
    return pdf::table(grid({pdf::TableColumn::flex(2), pdf::TableColumn::flex(1), pdf::TableColumn::flex(2)}, 6), rows);
}

pdf::Node subjects(const DateElevSecretariat &data)
{
    const Qt::Alignment centre = Qt::AlignCenter;
    std::vector<pdf::TableRow> rows{{{pdf::cell(QStringLiteral("Disciplina de studiu"), situatieStyle(10, true), centre),
                                      pdf::cell(QStringLiteral("Note"), situatieStyle(10, true), centre),
                                      pdf::cell(QStringLiteral("Absențe"), situatieStyle(10, true), centre)},
                                     pdf::palette::kGrey200}};
    for (const DisciplinaSecretariat &d : data.discipline) {
        const QString name = d.disciplina.trimmed();
        rows.push_back({{pdf::cell(name.isEmpty() ? QStringLiteral("-") : name, situatieStyle(9), Qt::AlignLeft | Qt::AlignVCenter),
                         pdf::cell(PdfSecretariatSituatieService::formatNote(d.note), situatieStyle(9), centre),
                         pdf::cell(PdfSecretariatSituatieService::formatAbsente(d.absente), situatieStyle(9), centre)},
                        {}});
    }
    pdf::TableStyle table =
        grid({pdf::TableColumn::flex(4), pdf::TableColumn::flex(2), pdf::TableColumn::flex(2)}, 4);
    table.headerRows = 1;
    return pdf::table(table, rows);
}

pdf::Node signatures(const DateElevSecretariat &data)
{
    const auto block = [](const QString &role, const QString &name) {
        return pdf::centredColumn({line(role, 11, true), pdf::gap(4), line(name, 11, true)});
    };
    return pdf::row({pdf::flex(block(QStringLiteral("DIRECTOR,"), data.director)),
                     pdf::flex(block(QStringLiteral("SECRETAR,"), data.secretar))});
}

} // namespace

QString PdfSecretariatSituatieService::formatDdMm(const QString &date)
{
    if (date.isEmpty())
        return {};
    static const char *const months[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    QDate parsed = QDate::fromString(date.left(10), Qt::ISODate);
    if (date.size() > 10) {
        QString time = date;
        time.replace(10, 1, QLatin1Char('T'));
        const QDateTime full = QDateTime::fromString(time, Qt::ISODateWithMs);
        parsed = full.isValid() ? full.date() : QDate();
    }
    if (!parsed.isValid())
        return date;
    return QStringLiteral("%1-%2").arg(parsed.day(), 2, 10, QLatin1Char('0')).arg(QLatin1String(months[parsed.month() - 1]));
}

QString PdfSecretariatSituatieService::formatNote(const QList<NotaSecretariat> &note)
{
    QStringList parts;
    for (const NotaSecretariat &n : note)
        if (!n.nota.isEmpty())
            parts << n.nota + QLatin1Char('/') + formatDdMm(n.data);
    return parts.join(QStringLiteral(", "));
}

QString PdfSecretariatSituatieService::formatAbsente(const QList<AbsentaSecretariat> &absente)
{
    QStringList parts;
    for (const AbsentaSecretariat &a : absente) {
        const QString day = formatDdMm(a.data);
        if (!day.isEmpty())
            parts << (a.motivat ? QLatin1Char('(') + day + QLatin1Char(')') : day);
    }
    return parts.join(QStringLiteral(", "));
}

QByteArray PdfSecretariatSituatieService::genereaza(const DateElevSecretariat &data, const SituatieInputs &inputs)
{
    if (data.cnp.trimmed().isEmpty())
        throw ServiceError(QStringLiteral("Elevul nu are CNP."));
    const QString number = inputs.nrInregistrare ? QString::number(*inputs.nrInregistrare) : QStringLiteral("____");
    const QString date = inputs.data ? inputs.data->toString(QStringLiteral("dd.MM.yyyy")) : QString(12, QLatin1Char('_'));
    const Qt::Alignment centre = Qt::AlignHCenter;

    pdf::BoxStyle remarks;
    remarks.border = pdf::Stroke{0.5, pdf::palette::kBlack};
    remarks.padding = pdf::insets(6);
    remarks.minHeight = 24;

    pdf::Section page;
    page.margins = QMarginsF(32, 28, 32, 28);
    page.body = {
        documents::letterhead(data), pdf::gap(14),
        line(QStringLiteral("Nr. ") + number + QStringLiteral(" din ") + date, 11, true), pdf::gap(14),
        line(QStringLiteral("Situație școlară"), 22, true, centre), pdf::gap(4),
        line(QStringLiteral("pentru anul școlar ") + data.anScolarLabel, 13, true, centre), pdf::gap(4),
        line(QStringLiteral("clasa ") + data.numeClasa.trimmed(), 13, true, centre), pdf::gap(14),
        line(data.numePrenume.toUpper(), 16, true, centre), line(QStringLiteral("(numele și prenumele)"), 8, false, centre),
        pdf::gap(12),
        pdf::centred(pdf::row({{line(QStringLiteral("Cod numeric personal ;  "), 11)}, {documents::cnpBoxes(data.cnp)}},
                              pdf::MainAxis::Start, pdf::CrossAxis::Center)),
        pdf::gap(12),
        pdf::row({pdf::flex(captioned(data.dataSiLoculNasterii, QStringLiteral("Data și locul nașterii"))),
                  pdf::flex(captioned(data.nationalitatea, QStringLiteral("naționalitatea")))},
                 pdf::MainAxis::Start, pdf::CrossAxis::Start, 24),
        pdf::gap(12), parents(data), pdf::gap(14), subjects(data), pdf::gap(14),
        line(QStringLiteral("Mențiuni privind performanțele obținute, anii de repetenție, amânare medicală, "
                            "respingere la examenul de absolvire etc."),
             9, true),
        pdf::gap(4), pdf::box(line(inputs.mentiuni.trimmed(), 10), remarks), pdf::gap(18),
        line(QStringLiteral("Se certifică exactitatea datelor din prezenta situație școlară."), 10, true), pdf::gap(26),
        // The seal's place stays with the signatures.
        pdf::keepTogether(pdf::column({signatures(data), pdf::gap(30), line(QStringLiteral("LS."), 11, true)}))};

    pdf::Document document;
    document.setTitle(QStringLiteral("Situație școlară — ") + data.numePrenume);
    document.addSection(std::move(page));
    return documents::render(document);
}

} // namespace zentrix::secretariat
