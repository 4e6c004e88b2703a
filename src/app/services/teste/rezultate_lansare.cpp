#include "services/teste/rezultate_lansare.h"

#include "core/json.h"
#include "services/teste/satisfactie_api_service.h"
#include "services/teste/satisfactie_excel_service.h"
#include "services/teste/satisfactie_pdf_service.h"
#include "services/documents/pdf/pdf_document.h"
#include "services/documents/pdf/pdf_layout.h"
#include "services/documents/pdf/pdf_table.h"
#include "services/documents/pdf/pdf_text.h"
#include "services/documents/pdf/pdf_palette.h"

#include <QMap>
#include <QSet>

#include <algorithm>

namespace zentrix::teste {

namespace {

const QString kNume = QStringLiteral("elev_nume_prenume");
const QString kClasa = QStringLiteral("clasa");

pdf::TextStyle noto(qreal size = 10, bool bold = false)
{
    pdf::TextStyle s;
    s.typeface = pdf::Typeface::NotoSans;
    s.size = size;
    s.bold = bold;
    return s;
}

QString textOrDash(const QJsonValue &v)
{
    return v.isUndefined() || v.isNull() ? QStringLiteral("-") : json::textOf(v);
}

pdf::Node header(const QString &titlu, const QString &clasa, const QString &generat)
{
    return pdf::column({pdf::text(QStringLiteral("CENTRALIZATOR NOTE"), noto(16, true), Qt::AlignHCenter),
                        pdf::gap(12),
                        pdf::text(QStringLiteral("Chestionar: ") + titlu, noto(12, true)), pdf::gap(4),
                        pdf::text(QStringLiteral("Clasa: ") + clasa, noto(12)), pdf::gap(4),
                        pdf::text(QStringLiteral("Data generare: ") + generat, noto(10)), pdf::gap(12)});
}

pdf::Node rezultateFooter(const pdf::PageInfo &info)
{
    pdf::BoxStyle style;
    style.padding.setTop(10);
    return pdf::box(pdf::text(pdf::pageLabel(info, QStringLiteral(" din ")),
                              noto(8).withColor(pdf::palette::kGrey500), Qt::AlignRight),
                    style);
}

pdf::Node tabel(const ClasaRezultate &grupa)
{
    pdf::TableStyle style;
    style.columns = {pdf::TableColumn::fixed(30), pdf::TableColumn::flex(4), pdf::TableColumn::fixed(60),
                     pdf::TableColumn::fixed(70)};
    style.border = {0.5, pdf::palette::kGrey600, 0, 0};
    style.headerRows = 1;
    std::vector<pdf::TableRow> rows;
    const pdf::TextStyle head = noto(10, true);
    rows.push_back({{pdf::cell(QStringLiteral("Nr."), head, Qt::AlignHCenter),
                     pdf::cell(QStringLiteral("Nume și prenume"), head, Qt::AlignLeft),
                     pdf::cell(QStringLiteral("Nota"), head, Qt::AlignHCenter),
                     pdf::cell(QStringLiteral("Status"), head, Qt::AlignHCenter)},
                    {}});
    int nr = 0;
    for (const QJsonObject &e : grupa.elevi) {
        rows.push_back({{pdf::cell(QString::number(++nr), noto(), Qt::AlignHCenter),
                         pdf::cell(textOrDash(e.value(kNume)), noto(), Qt::AlignLeft),
                         pdf::cell(textOrDash(e.value(QStringLiteral("punctaj_total"))), noto(), Qt::AlignHCenter),
                         pdf::cell(statusLucrare(e.value(QStringLiteral("status"))).label, noto(), Qt::AlignHCenter)},
                        {}});
    }
    return pdf::table(style, std::move(rows));
}

} // namespace

StatusLucrare statusLucrare(const QJsonValue &status)
{
    return statusLucrare(status.isString() ? status.toString() : QString());
}

StatusLucrare statusLucrare(const QString &s)
{
    if (s == QLatin1String("trimisa"))
        return {QStringLiteral("Trimisă"), pdf::palette::kGreen500};
    if (s == QLatin1String("in_desfasurare"))
        return {QStringLiteral("În desfășurare"), pdf::palette::kOrange500};
    if (s == QLatin1String("noua"))
        return {QStringLiteral("Neîncepută"), pdf::palette::kBlue500};
    if (s == QLatin1String("anulata"))
        return {QStringLiteral("Anulată"), pdf::palette::kRed500};
    return {QStringLiteral("Neparticipat"), pdf::palette::kGrey500};
}

QString titluLansare(const Trimitere &trimitere)
{
    return trimitere.titluAfisat.isEmpty() ? trimitere.chestionarTitlu : trimitere.titluAfisat;
}

QList<ClasaRezultate> grupeazaPeClase(const QList<QJsonObject> &rezultate)
{
    QMap<QString, QList<QJsonObject>> groups; // QMap orders keys by code units
    for (const QJsonObject &r : rezultate) {
        const QJsonValue c = r.value(kClasa);
        groups[c.isUndefined() || c.isNull() ? QStringLiteral("Necunoscuta") : json::textOf(c)].append(r);
    }
    QList<ClasaRezultate> out;
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        QList<QJsonObject> elevi = it.value();
        std::stable_sort(elevi.begin(), elevi.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return json::textOf(a.value(kNume)) < json::textOf(b.value(kNume));
        });
        out.append({it.key(), elevi});
    }
    return out;
}

QString claseText(const QList<QJsonObject> &rezultate)
{
    QStringList clase;
    for (const QJsonObject &r : rezultate) {
        const QString c = json::textOf(r.value(kClasa));
        if (!c.isEmpty() && !clase.contains(c))
            clase.append(c);
    }
    return clase.isEmpty() ? QStringLiteral("—") : clase.join(QStringLiteral(", "));
}

int lucrariTrimise(const QList<QJsonObject> &rezultate)
{
    return int(std::count_if(rezultate.begin(), rezultate.end(), [](const QJsonObject &r) {
        return r.value(QStringLiteral("status")).toString() == QLatin1String("trimisa");
    }));
}

QString marimeFisier(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1048576)
        return QString::number(bytes / 1024.0, 'f', 1) + QStringLiteral(" KB");
    return QString::number(bytes / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

QByteArray centralizatorNotePdf(const QString &titlu, const QList<QJsonObject> &rezultate, const QDateTime &moment)
{
    if (rezultate.isEmpty())
        return {};
    const QString generat = moment.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    pdf::Document doc;
    for (const ClasaRezultate &grupa : grupeazaPeClase(rezultate)) {
        pdf::Section section;
        section.margins = {40, 40, 40, 40};
        const pdf::Node head = header(titlu, grupa.clasa, generat);
        section.header = [head](const pdf::PageInfo &) { return head; };
        section.footer = rezultateFooter;
        section.body = {tabel(grupa)};
        doc.addSection(std::move(section));
    }
    return doc.toPdf();
}

QString centralizatorFileName(int trimitereId, const QDateTime &moment)
{
    return QStringLiteral("centralizator_") + QString::number(trimitereId) + QLatin1Char('_')
           + moment.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".pdf");
}

QString claseText(const RezultateLansare &rezultate)
{
    return claseText(rezultate.inregistrari());
}

int lucrariTrimise(const RezultateLansare &rezultate)
{
    return lucrariTrimise(rezultate.inregistrari());
}

QByteArray centralizatorNotePdf(const QString &titlu, const RezultateLansare &rezultate, const QDateTime &moment)
{
    return centralizatorNotePdf(titlu, rezultate.inregistrari(), moment);
}

QCoro::Task<QString> exportaCentralizatorExcel(std::shared_ptr<SatisfactieApiService> service, Platform *platform,
                                               int trimitereId, QString baseName)
{
    const QJsonObject date = co_await service->getDateCentralizator(trimitereId);
    co_return SatisfactieExcelService::genereaza(*platform, date, baseName);
}

QCoro::Task<QString> genereazaRaportPdf(std::shared_ptr<SatisfactieApiService> service, Platform *platform,
                                        int trimitereId, QString clase)
{
    const QString profesor = service->session().numeProfesor();
    const QJsonObject analiza = co_await service->genereazaRaport(trimitereId);
    co_return SatisfactiePdfService::genereaza(*platform, clase, analiza, profesor);
}

} // namespace zentrix::teste
