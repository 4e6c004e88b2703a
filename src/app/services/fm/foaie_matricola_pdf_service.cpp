#include "services/fm/foaie_matricola_pdf_service.h"

#include "core/errors.h"
#include "core/json.h"
#include "core/safe_file_name.h"
#include "models/fm/fm_reading.h"
#include "services/fm/fm_brute_processor.h"
#include "services/documents/output_folder.h"
#include "services/documents/pdf/pdf_digit_boxes.h"
#include "services/documents/pdf/pdf_document.h"
#include "services/documents/pdf/pdf_fonts.h"
#include "services/documents/pdf/pdf_layout.h"
#include "services/documents/pdf/pdf_table.h"
#include "services/documents/pdf/pdf_text.h"
#include "services/documents/secretariat_pdf.h"
#include "services/documents/pdf/pdf_palette.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace zentrix::fm {

namespace {

const QString kFoaieMatricola = QStringLiteral("FOAIE MATRICOLĂ");
const QString kMinisterImplicit = QStringLiteral("MINISTERUL EDUCAȚIEI ȘI CERCETĂRII");
const QColor kHeaderFill = pdf::palette::kGrey200;
const QColor kTotalFill = pdf::palette::kGrey100;
const pdf::Stroke kBorder{0.5, pdf::palette::kBlack};
// A difference of exactly one hundredth is not flagged, whatever the
// binary rounding of the two numbers.
constexpr double kPragDiferenta = 0.01;
constexpr double kEpsilon = 1e-9;

pdf::TextStyle style(qreal size, bool bold = false)
{
    return pdf::TextStyle{}.withSize(size).withBold(bold);
}

pdf::Node centredText(const QString &text, qreal size, bool bold = false)
{
    return pdf::text(text, style(size, bold), Qt::AlignHCenter);
}

QString orEmpty(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

// Trimmed, "-" when missing or empty.
QString orDash(const std::optional<QString> &value)
{
    const QString trimmed = orEmpty(value).trimmed();
    return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

// A table cell: 4 pt across, 3 pt down; centred, or left and vertically centred.
pdf::TableCell celula(const QString &text, qreal size, bool bold = false, bool centred = false)
{
    pdf::TableCell cell = pdf::cell(text, style(size, bold), centred ? Qt::AlignHCenter : Qt::AlignLeft);
    cell.padding = pdf::insets(4, 3);
    cell.alignment = centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter);
    return cell;
}

QString subtitlu(NivelFM nivel)
{
    switch (nivel) {
    case NivelFM::primar:
        return QStringLiteral("pentru clasele I-IV");
    case NivelFM::gim:
        return QStringLiteral("pentru clasele V-VIII");
    case NivelFM::lic:
        return QStringLiteral("pentru clasele IX-XIII");
    case NivelFM::combinat:
        return QStringLiteral("pentru clasele I-VIII");
    }
    return {};
}

template <typename Row>
QList<Row> sortedByOrder(QList<Row> rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row &a, const Row &b) { return a.ordine.value_or(0) < b.ordine.value_or(0); });
    return rows;
}

pdf::Node cifCasete(const std::optional<QString> &cif)
{
    const QString text = FoaieMatricolaPdfService::cifText(cif);
    return pdf::centred(pdf::row({{pdf::text(QStringLiteral("C.I.F."), style(11, true))},
                                  {pdf::digitBoxes(text, int(text.size()), 16, style(11))}},
                                 pdf::MainAxis::Start, pdf::CrossAxis::Center));
}

pdf::Node cnpCasete(qint64 cnp)
{
    return pdf::digitBoxes(documents::cnpText(QString::number(cnp)), 13, 18, style(11));
}

// A value over a dashed line with its caption below, centred.
pdf::Node campSubliniat(const QString &value, const QString &caption)
{
    pdf::BoxStyle underline;
    underline.padding = pdf::insets(4, 2);
    underline.border = pdf::Stroke{0.6, pdf::palette::kBlack, 3, 3};
    underline.sides = pdf::Sides::Bottom;
    return pdf::centredColumn({pdf::box(pdf::text(value, style(11)), underline), pdf::gap(2),
                               centredText(caption, 8)});
}

pdf::Node tabelParinti(const DocumentMaster &master)
{
    pdf::TableStyle tableStyle;
    tableStyle.columns = {pdf::TableColumn::flex(2), pdf::TableColumn::flex(1), pdf::TableColumn::flex(2)};
    tableStyle.border = kBorder;
    tableStyle.cellPadding = pdf::insets(6);
    const auto cell = [](const QString &text, bool centred = false) {
        return pdf::cell(text, style(10), centred ? Qt::AlignHCenter : Qt::AlignLeft);
    };
    std::vector<pdf::TableRow> rows;
    rows.push_back({{cell(QStringLiteral("Numele și prenumele")), cell(QStringLiteral("tatălui"), true),
                     cell(orEmpty(master.tata).trimmed())},
                    {}});
    rows.push_back({{cell(QString()), cell(QStringLiteral("mamei"), true), cell(orEmpty(master.mama).trimmed())}, {}});
    return pdf::table(tableStyle, std::move(rows));
}

pdf::Node tabelPag1(const DocumentComplet &doc)
{
    pdf::TableStyle tableStyle;
    tableStyle.columns = {pdf::TableColumn::flex(3), pdf::TableColumn::flex(1.4), pdf::TableColumn::flex(1.6),
                          pdf::TableColumn::flex(1), pdf::TableColumn::flex(1.2)};
    tableStyle.border = kBorder;
    tableStyle.headerRows = 1;
    std::vector<pdf::TableRow> rows;
    pdf::TableRow header;
    header.fill = kHeaderFill;
    for (const QString &label : {QStringLiteral("Unitatea de învățământ"), QStringLiteral("Nr. matricol"),
                                 QStringLiteral("Anul și forma de învățământ"), QStringLiteral("Anul școlar"),
                                 QStringLiteral("Observații*")})
        header.cells.push_back(celula(label, 9, true, true));
    rows.push_back(std::move(header));
    for (const RandPag1 &rand : sortedByOrder(doc.pag1)) {
        pdf::TableRow row;
        row.cells = {celula(orDash(rand.unitatea), 9), celula(orDash(rand.matricol), 9, false, true),
                     celula(orDash(rand.anulForma), 9, false, true), celula(orDash(rand.anulScolar), 9, false, true),
                     celula(orDash(rand.observatii), 9, false, true)};
        rows.push_back(std::move(row));
    }
    return pdf::table(tableStyle, std::move(rows));
}

pdf::Node pagina1(const DocumentComplet &doc)
{
    const DocumentMaster &m = doc.master;
    pdf::Nodes children{
        centredText(QStringLiteral("ROMÂNIA"), 12, true),
        pdf::gap(2),
        centredText(m.minister.value_or(kMinisterImplicit), 12, true),
        pdf::gap(8),
        centredText(orEmpty(m.unitate), 12, true),
        centredText(QStringLiteral("(unitatea de învățământ)"), 8),
        pdf::gap(4),
        cifCasete(m.cif),
        pdf::gap(4),
    };
    if (m.antet && !m.antet->isEmpty())
        children.push_back(centredText(*m.antet, 8));
    const QString data = FoaieMatricolaPdfService::formatDate(m.dataRegistru);
    const QString registru = QStringLiteral("Nr. ")
        + (m.nrRegistru ? QString::number(*m.nrRegistru) : QStringLiteral("____")) + QStringLiteral(" din ")
        + (data == QLatin1String("-") ? QStringLiteral("____________") : data);
    const pdf::Node cnpRow = pdf::centred(pdf::row({{pdf::text(QStringLiteral("Cod numeric personal ;  "), style(11))},
                                                    {cnpCasete(m.cnp)}},
                                                   pdf::MainAxis::Start, pdf::CrossAxis::Center));
    const pdf::Node nastere = pdf::row({pdf::flex(campSubliniat(orEmpty(m.dataSiLoculNasterii),
                                                                QStringLiteral("Data și locul nașterii"))),
                                        pdf::flex(campSubliniat(orEmpty(m.nationalitatea),
                                                                QStringLiteral("naționalitatea")))},
                                       pdf::MainAxis::Start, pdf::CrossAxis::Start, 24);
    const pdf::Nodes rest{
        pdf::gap(14),
        pdf::text(registru, style(11, true)),
        pdf::gap(16),
        centredText(m.adeveMatrico.value_or(kFoaieMatricola), 22, true),
        pdf::gap(4),
        centredText(subtitlu(doc.nivel), 13, true),
        pdf::gap(16),
        centredText(orEmpty(m.numelePrenumele).toUpper(), 16, true),
        centredText(QStringLiteral("(numele și prenumele)"), 8),
        pdf::gap(14),
        cnpRow,
        pdf::gap(14),
        nastere,
        pdf::gap(14),
        tabelParinti(m),
        pdf::gap(18),
        pdf::text(QStringLiteral("a) Situația școlară generală"), style(11, true)),
        pdf::gap(6),
        tabelPag1(doc),
        pdf::gap(6),
        pdf::text(QStringLiteral("*Se va menționa, dacă este cazul tipul de clasă absolvită (învățământ de artă, "
                                 "sportiv, special etc.)"),
                  style(8)),
    };
    children.insert(children.end(), rest.begin(), rest.end());
    return pdf::column(std::move(children));
}

pdf::Node tabelDiscipline(const DocumentComplet &doc)
{
    const QStringList labels = coloaneClase(doc.nivel);
    const QStringList keys = coloaneMediiBD(doc.nivel);
    pdf::TableStyle tableStyle;
    tableStyle.columns.push_back(pdf::TableColumn::flex(4));
    for (qsizetype i = 0; i < keys.size(); ++i)
        tableStyle.columns.push_back(pdf::TableColumn::fixed(34));
    tableStyle.columns.push_back(pdf::TableColumn::fixed(50));
    tableStyle.border = kBorder;
    tableStyle.headerRows = 1;

    std::vector<pdf::TableRow> rows;
    pdf::TableRow header;
    header.fill = kHeaderFill;
    const auto headerCell = [](const QString &text) {
        pdf::TableCell cell = pdf::cell(text, style(9, true), Qt::AlignHCenter);
        cell.padding = pdf::insets(4);
        cell.alignment = Qt::AlignCenter;
        return cell;
    };
    header.cells.push_back(headerCell(QStringLiteral("DISCIPLINELE DE ÎNVĂȚĂMÂNT")));
    for (const QString &label : labels)
        header.cells.push_back(headerCell(label));
    header.cells.push_back(headerCell(QStringLiteral("Diferențe")));
    rows.push_back(std::move(header));

    for (const RandDisciplina &rand : sortedByOrder(doc.discipline)) {
        pdf::TableRow row;
        row.cells.push_back(celula(rand.disciplina.value_or(QStringLiteral("-")), 8));
        for (const QString &key : keys)
            row.cells.push_back(celula(FoaieMatricolaPdfService::valoareCelula(rand.media(key)), 8, false, true));
        row.cells.push_back(celula(orDash(rand.diferente), 8, false, true));
        rows.push_back(std::move(row));
    }

    pdf::TableRow total;
    total.fill = kTotalFill;
    total.cells.push_back(celula(QStringLiteral("MEDIA GENERALĂ"), 9, true));
    for (const QString &key : keys) {
        const std::optional<double> media = doc.mediaGeneralaPeClasa(key);
        total.cells.push_back(celula(media ? FoaieMatricolaPdfService::formatRO(*media) : QStringLiteral("-"), 9,
                                     true, true));
    }
    total.cells.push_back(celula(QStringLiteral("-"), 9, true, true));
    rows.push_back(std::move(total));
    return pdf::table(tableStyle, std::move(rows));
}

pdf::Node pagina2(const DocumentComplet &doc)
{
    const DocumentMaster &m = doc.master;
    const std::optional<double> media = doc.mediaGeneralaAniStudii();
    const QString valoareMedie = m.adeveMatrico == kFoaieMatricola && media
        ? FoaieMatricolaPdfService::formatRO(*media)
        : QStringLiteral("-");
    pdf::BoxStyle medieBox;
    medieBox.padding = pdf::insets(12, 4);
    medieBox.border = kBorder;
    const pdf::Node medie = pdf::row({{pdf::text(QStringLiteral("Media generală a anilor de studii "), style(11, true))},
                                      {pdf::hgap(12)},
                                      {pdf::box(pdf::text(valoareMedie, style(12, true)), medieBox)}},
                                     pdf::MainAxis::Start, pdf::CrossAxis::Center);
    pdf::BoxStyle mentiuniBox;
    mentiuniBox.padding = pdf::insets(6);
    mentiuniBox.border = kBorder;
    mentiuniBox.minHeight = 30;
    const auto semnatura = [](const QString &role, const std::optional<QString> &name) {
        return pdf::centredColumn({centredText(role, 11, true), pdf::gap(4), centredText(orEmpty(name), 11, true)});
    };
    return pdf::column({
        pdf::text(QStringLiteral("b) Situația școlară pe discipline de învățământ și pe clase"), style(11, true)),
        pdf::gap(6),
        tabelDiscipline(doc),
        pdf::gap(8),
        medie,
        pdf::gap(14),
        pdf::text(QStringLiteral("Mențiuni privind performanțele obținute, anii de repetenție, amânare medicală, "
                                 "respingere la examenul de absolvire etc."),
                  style(9, true)),
        pdf::gap(4),
        pdf::box(pdf::text(m.mentiuni.value_or(QStringLiteral("-")), style(10)), mentiuniBox),
        pdf::gap(18),
        pdf::text(QStringLiteral("Se certifică exactitatea datelor din prezenta foaie matricolă."), style(10, true)),
        pdf::gap(26),
        pdf::row({pdf::flex(semnatura(QStringLiteral("DIRECTOR,"), m.director)),
                  pdf::flex(semnatura(QStringLiteral("SECRETAR,"), m.secretar))},
                 pdf::MainAxis::Start, pdf::CrossAxis::Center),
        pdf::gap(30),
        pdf::text(QStringLiteral("LS."), style(11, true)),
    });
}

// The roman numeral of classes 0-13 ("" for 0); other numbers in decimal.
QString clasaRomana(int clasa)
{
    static const QStringList numerals{QString(), QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"),
                                      QStringLiteral("IV"), QStringLiteral("V"), QStringLiteral("VI"),
                                      QStringLiteral("VII"), QStringLiteral("VIII"), QStringLiteral("IX"),
                                      QStringLiteral("X"), QStringLiteral("XI"), QStringLiteral("XII"),
                                      QStringLiteral("XIII")};
    return clasa >= 0 && clasa < numerals.size() ? numerals.at(clasa) : QString::number(clasa);
}

// The merged subjects of the combined document, by subject key.
struct Discipline {
    QStringList chei; // first-seen order
    QHash<QString, QHash<QString, QString>> valori;
    QHash<QString, int> ordine;
    QHash<QString, QString> nume;

    void adauga(const QList<QJsonObject> &list, NivelFM nivel)
    {
        const QStringList coloane = coloaneMediiBD(nivel);
        for (const QJsonObject &element : list) {
            const QString name = json::textOf(element.value(QStringLiteral("disciplina"))).trimmed();
            if (name.isEmpty() || estePlaceholderGol(element, name, coloane))
                continue;
            const QString key = FmBruteProcessor::cheieDisciplina(name);
            const std::optional<int> ord = json::toOptionalInt(element.value(QStringLiteral("ordine")));
            if (!valori.contains(key)) {
                valori.insert(key, {});
                chei << key;
            }
            for (const QString &coloana : coloane) {
                const QString value = json::textOf(element.value(coloana)).trimmed();
                if (!value.isEmpty())
                    valori[key].insert(coloana, value);
            }
            if (ord) {
                if (nivel == NivelFM::primar)
                    ordine.insert(key, *ord);
                else if (!ordine.contains(key))
                    ordine.insert(key, *ord + 100);
            }
            const QString upper = name.toUpper();
            const auto stored = nume.constFind(key);
            if (stored == nume.constEnd()
                || FmBruteProcessor::numarDiacritice(upper) > FmBruteProcessor::numarDiacritice(*stored))
                nume.insert(key, upper);
        }
    }

    static bool estePlaceholderGol(const QJsonObject &element, const QString &name, const QStringList &coloane)
    {
        if (!name.startsWith(QChar(0x2014)))
            return false;
        return std::none_of(coloane.begin(), coloane.end(), [&element](const QString &coloana) {
            return !json::textOf(element.value(coloana)).trimmed().isEmpty();
        });
    }

    QList<RandDisciplina> randuri(qint64 cnp) const
    {
        QStringList sorted = chei;
        std::stable_sort(sorted.begin(), sorted.end(), [this](const QString &a, const QString &b) {
            return ordine.value(a, 999) < ordine.value(b, 999);
        });
        QList<RandDisciplina> rows;
        for (const QString &key : sorted) {
            RandDisciplina rand;
            rand.cnp = cnp;
            rand.ordine = ordine.value(key, 0);
            rand.disciplina = nume.value(key, key);
            const QHash<QString, QString> &values = valori[key];
            for (const QString &coloana : coloaneMediiBD(NivelFM::combinat)) {
                const auto found = values.constFind(coloana);
                rand.medii.append({coloana, found == values.constEnd() ? std::nullopt
                                                                       : std::optional<QString>(*found)});
            }
            rows << rand;
        }
        return rows;
    }
};

QList<RandPag1> randuriPag1(const QJsonObject &data, const QString &key, NivelFM nivel)
{
    QList<RandPag1> rows;
    for (const QJsonObject &element : reading::objectList(data, key))
        rows << RandPag1::fromJson(element, nivel);
    return sortedByOrder(rows);
}

} // namespace

QByteArray FoaieMatricolaPdfService::genereaza(const DocumentComplet &doc)
{
    if (!pdf::Fonts::available())
        throw ServiceError(QStringLiteral("Fonturile documentului nu au putut fi încărcate."));
    pdf::Section section;
    section.pageSize = QPageSize(QPageSize::A4);
    section.orientation = QPageLayout::Portrait;
    section.margins = QMarginsF(32, 28, 32, 28);
    section.body = {pagina1(doc), pdf::pageBreak(), pagina2(doc)};
    pdf::Document document;
    document.setTitle(doc.master.adeveMatrico.value_or(QStringLiteral("Document")) + QStringLiteral(" - ")
                      + orEmpty(doc.master.numelePrenumele));
    document.addSection(std::move(section));
    return documents::render(document);
}

QString FoaieMatricolaPdfService::folderIesire(Platform &platform)
{
    QString problem;
    const QString folder = outputFolder(platform, kFolderName, &problem);
    if (folder.isEmpty())
        throw ServiceError(problem);
    return folder;
}

QString FoaieMatricolaPdfService::numeFisier(const DocumentComplet &doc, const QDateTime &now)
{
    const QString kind = safeFilePart(doc.master.adeveMatrico.value_or(QStringLiteral("Document")));
    // Without a name the file is named by the pupil's CNP (0 when unknown).
    const QString name = safeFilePart(doc.master.numelePrenumele.value_or(QString::number(doc.master.cnp)));
    return kind + QLatin1Char('_') + name + QLatin1Char('_') + now.toString(QStringLiteral("yyyyMMdd_HHmmss"))
        + QStringLiteral(".pdf");
}

QString FoaieMatricolaPdfService::scrie(Platform &platform, const DocumentComplet &doc, const QDateTime &now)
{
    const QByteArray bytes = genereaza(doc);
    const QString folder = folderIesire(platform);
    QString error;
    const QString path =
        writeDocument(folder, safeBaseName(numeFisier(doc, now), QStringLiteral("document.pdf")), bytes, &error);
    if (path.isEmpty())
        throw ServiceError(error);
    return path;
}

QCoro::Task<FoaieMatricolaScrisa> FoaieMatricolaPdfService::scrieSiDeschide(Platform &platform, DocumentComplet doc,
                                                                            QDateTime now)
{
    FoaieMatricolaScrisa scrisa;
    scrisa.path = scrie(platform, doc, now);
    scrisa.deschis = co_await platform.openFile(scrisa.path);
    co_return scrisa;
}

DocumentComplet FoaieMatricolaPdfService::construiesteCombinat(const QJsonObject &data)
{
    DocumentComplet doc;
    doc.nivel = NivelFM::combinat;
    doc.master = DocumentMaster::fromJson(json::objectOf(data.value(QStringLiteral("master"))), NivelFM::gim);

    doc.pag1 = randuriPag1(data, QStringLiteral("pag1_prim"), NivelFM::primar)
        + randuriPag1(data, QStringLiteral("pag1_gim"), NivelFM::gim);
    for (qsizetype i = 0; i < doc.pag1.size(); ++i)
        doc.pag1[i].ordine = int(i + 1);

    Discipline discipline;
    discipline.adauga(reading::objectList(data, QStringLiteral("disc_prim")), NivelFM::primar);
    discipline.adauga(reading::objectList(data, QStringLiteral("disc_gim")), NivelFM::gim);
    doc.discipline = discipline.randuri(doc.master.cnp);

    const QJsonValue ref = data.value(QStringLiteral("medii_ref"));
    if (ref.isObject()) {
        const QJsonObject object = ref.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool ok = false;
            const int clasa = it.key().trimmed().toInt(&ok);
            if (ok && it.value().isObject())
                doc.mediiRef.insert(clasa, MediaReferinta::fromJson(it.value().toObject()));
        }
    }
    return doc;
}

QList<DiferentaMedie> FoaieMatricolaPdfService::verificaDiferenteMedii(const DocumentComplet &doc)
{
    QList<DiferentaMedie> diferente;
    const QStringList keys = coloaneMediiBD(doc.nivel);
    for (auto it = doc.mediiRef.constBegin(); it != doc.mediiRef.constEnd(); ++it) {
        const int clasa = it.key();
        if (clasa < 5 || clasa > 13)
            continue;
        const QString key = QString::number(clasa) + QStringLiteral("_media_numeric");
        if (!keys.contains(key))
            continue;
        const std::optional<double> media = doc.mediaGeneralaPeClasa(key);
        if (!media)
            continue;
        const double calculata = formatRO(*media).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        if (std::fabs(calculata - it.value().media) > kPragDiferenta + kEpsilon)
            diferente << DiferentaMedie{clasaRomana(clasa), calculata, it.value().media, it.value().status};
    }
    return diferente;
}

QString FoaieMatricolaPdfService::formatRO(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("-");
    // The exact decimal expansion of the stored number, so that a value
    // stored a hair below a half rounds down and a true half rounds away
    // from zero.
    const QString exact = QString::number(std::fabs(value), 'f', 60);
    const qsizetype point = exact.indexOf(QLatin1Char('.'));
    QString kept = exact.left(point) + exact.mid(point + 1, 2);
    const bool up = exact.at(point + 3) >= QLatin1Char('5');
    if (up) {
        qsizetype i = kept.size() - 1;
        while (i >= 0 && kept.at(i) == QLatin1Char('9')) {
            kept[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0)
            kept.prepend(QLatin1Char('1'));
        else
            kept[i] = QChar(kept.at(i).unicode() + 1);
    }
    const bool negative = value < 0 && kept.count(QLatin1Char('0')) != kept.size();
    return (negative ? QStringLiteral("-") : QString()) + kept.left(kept.size() - 2) + QLatin1Char(',')
        + kept.right(2);
}

QString FoaieMatricolaPdfService::formatDate(const std::optional<QString> &value)
{
    const QString text = orEmpty(value).trimmed();
    if (text.isEmpty() || text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0
        || text.startsWith(QLatin1String("0000-00-00")))
        return QStringLiteral("-");
    QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        const QDateTime dateTime = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        date = dateTime.isValid() ? dateTime.date() : QDate();
    }
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-");
}

QString FoaieMatricolaPdfService::valoareCelula(const std::optional<QString> &value)
{
    const QString trimmed = orEmpty(value).trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("-"))
        return QStringLiteral("-");
    bool ok = false;
    const double number = QString(trimmed).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && std::isfinite(number) ? formatRO(number) : trimmed;
}

QString FoaieMatricolaPdfService::cifText(const std::optional<QString> &cif)
{
    return documents::cifText(orEmpty(cif));
}

} // namespace zentrix::fm
