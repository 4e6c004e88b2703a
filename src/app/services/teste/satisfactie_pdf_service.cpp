#include "services/teste/satisfactie_pdf_service.h"

#include "core/constants.h"
#include "core/json.h"
#include "services/documents/output_folder.h"
#include "services/documents/pdf/pdf_document.h"
#include "services/documents/pdf/pdf_layout.h"
#include "services/documents/pdf/pdf_text.h"
#include "services/teste/teste_error.h"
#include "services/contrast.h"
#include "services/documents/pdf/pdf_palette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zentrix::teste {

namespace {

using namespace pdf;

const QColor kReportTeal = pdf::palette::kTeal700;
const QColor kDark = pdf::palette::kBlueGrey900;
const QColor kReportGrey = pdf::palette::kBlueGrey600;
const QColor kLight = pdf::palette::kBlueGrey300;
const QColor kLine = pdf::palette::kGrey300;
const QColor kCardFill = pdf::palette::kGrey50;
const QColor kBoxFill = pdf::palette::kGrey100;

// The least contrast of words on what they are printed on (large words and
// marks: 3:1), aimed a little above, as printed letters' edges are softer.
constexpr double kWordsRead = 4.6;
constexpr double kLargeWordsRead = 3.1;

// A fill under white words: the colour, deepened in its own hue where the
// words would not read on it.
QColor underWhite(const QColor &fill)
{
    return deepenedToRead(pdf::palette::kWhite, fill, kWordsRead);
}

// Coloured words (or a mark) on a light ground, deepened where they would
// not read.
QColor readableOn(const QColor &ink, const QColor &ground, double least = kWordsRead)
{
    return deepenedToRead(ground, ink, least);
}

constexpr qreal kA4Width = 595.28;
constexpr qreal kA4Height = 841.89;
constexpr qreal kCoverMargin = 56.69; // 2 cm

// Every weight in the one face of the report's font.
TextStyle st(qreal size, const QColor &color = kDark, bool bold = false)
{
    TextStyle s;
    s.typeface = Typeface::RobotoOneFace;
    s.size = size;
    s.color = color;
    s.bold = bold;
    return s;
}

BoxStyle padded(const QMarginsF &padding, const QColor &fill, qreal radius)
{
    BoxStyle s;
    s.padding = padding;
    s.fill = fill;
    s.radius = radius;
    return s;
}

QStringList textList(const QJsonValue &v)
{
    QStringList out;
    for (const QJsonValue &x : json::arrayOf(v))
        out.append(json::textOf(x));
    return out;
}

QString reportTextOr(const QJsonValue &v, const QString &fallback)
{
    return v.isUndefined() || v.isNull() ? fallback : json::textOf(v);
}

// A row child at its own width.
RowItem natural(Node node)
{
    return {std::move(node), 0, -1};
}

// A track with a bar over it whose length is a share of the track.
class ProportionBar : public Element {
public:
    ProportionBar(double share, QColor color) : m_share(std::clamp(share, 0.0, 1.0)), m_color(std::move(color)) {}

    QSizeF measure(qreal width) const override { return {width > 0 ? width : 200, 14}; }
    void paint(QPainter &painter, const QRectF &rect) const override
    {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(pdf::palette::kBlueGrey50);
        painter.drawRoundedRect(QRectF(rect.left(), rect.top(), rect.width(), 14), 3, 3);
        if (m_share > 0) {
            painter.setBrush(m_color);
            painter.drawRoundedRect(QRectF(rect.left(), rect.top(), rect.width() * m_share, 14), 3, 3);
        }
        painter.restore();
    }

private:
    double m_share;
    QColor m_color;
};

Node sectionTitle(const QString &title)
{
    return row({fixed(bar(4, 22, kReportTeal), 4), fixed(gap(0), 8), flex(text(title, st(18, kReportTeal, true)))},
               MainAxis::Start, CrossAxis::Center);
}

// The values the report reads, with their defaults.
struct Raport {
    double scor = 0;
    QString interpretare;
    QStringList tari, slabe, tendinte;
    QList<QJsonObject> citate;
    QStringList imediate, mediu, strategic;
    QString concluzie;
    QList<QJsonObject> statistici;
    QList<QJsonObject> raspunsuriText;
    QString titlu, disciplina, capitol, nrLucrari;
};

QList<QJsonObject> reportObjects(const QJsonValue &v)
{
    QList<QJsonObject> out;
    for (const QJsonValue &x : json::arrayOf(v))
        out.append(x.toObject());
    return out;
}

Raport read(const QJsonObject &analiza)
{
    const QJsonValue rv = analiza.value(QStringLiteral("raport"));
    if (!rv.isObject())
        throw TesteError(QStringLiteral("Analiza nu conține raportul"));
    const QJsonObject r = rv.toObject();
    Raport out;
    out.scor = json::toDouble(r.value(QStringLiteral("scor_global_procent")), 0);
    out.interpretare = json::textOf(r.value(QStringLiteral("interpretare_scor")));
    out.tari = textList(r.value(QStringLiteral("puncte_tari")));
    out.slabe = textList(r.value(QStringLiteral("puncte_slabe")));
    out.tendinte = textList(r.value(QStringLiteral("tendinte")));
    out.citate = reportObjects(r.value(QStringLiteral("citate_elevi")));
    out.imediate = textList(r.value(QStringLiteral("recomandari_imediate")));
    out.mediu = textList(r.value(QStringLiteral("recomandari_termen_mediu")));
    out.strategic = textList(r.value(QStringLiteral("recomandari_strategic")));
    out.concluzie = json::textOf(r.value(QStringLiteral("concluzie")));
    out.statistici = reportObjects(analiza.value(QStringLiteral("statistici")));
    out.raspunsuriText = reportObjects(analiza.value(QStringLiteral("raspunsuri_text")));
    const QJsonObject meta = json::objectOf(analiza.value(QStringLiteral("meta")));
    out.titlu = reportTextOr(meta.value(QStringLiteral("chestionar_titlu")), QStringLiteral("Chestionar satisfacție"));
    out.disciplina = json::textOf(meta.value(QStringLiteral("disciplina")));
    out.capitol = json::textOf(meta.value(QStringLiteral("capitol")));
    out.nrLucrari = reportTextOr(meta.value(QStringLiteral("nr_lucrari")), QStringLiteral("0"));
    return out;
}

// --- cover ---------------------------------------------------------------------------

Node coverRow(const QString &label, const QString &value, bool bold = false)
{
    BoxStyle s;
    s.padding = {0, 3, 0, 3};
    return box(row({fixed(text(label, st(9, kReportGrey).withLetterSpacing(0.8)), 110), flex(text(value, st(12, kDark, bold)))},
                   MainAxis::Start, CrossAxis::Center),
               s);
}

Node cover(const Raport &r, const QString &clase, const QString &profesor, const QString &generat)
{
    const qreal width = kA4Width - 2 * kCoverMargin;
    const qreal height = kA4Height - 2 * kCoverMargin;
    std::vector<Placed> items;

    BoxStyle band;
    band.gradient = {pdf::palette::kTeal700, pdf::palette::kTeal900, {0, 0}, {1, 1}};
    items.push_back({box(nullptr, band), 0, 0, 0, std::nullopt, std::nullopt, 280});
    BoxStyle big;
    big.width = big.height = 140;
    big.radius = 70;
    big.fill = pdf::palette::kWhite;
    big.opacity = 0.13;
    items.push_back({box(nullptr, big), std::nullopt, 200, -40, std::nullopt, 140, 140});
    BoxStyle small = big;
    small.width = small.height = 40;
    small.radius = 20;
    small.opacity = 0.20;
    items.push_back({box(nullptr, small), std::nullopt, 140, 20, std::nullopt, 40, 40});

    const TextStyle heading = st(34, pdf::palette::kWhite, true).withLetterSpacing(2);
    items.push_back({column({text(QStringLiteral("RAPORT"), heading), text(QStringLiteral("PSIHOPEDAGOGIC"), heading),
                             gap(8), text(QStringLiteral("Analiză chestionar de satisfacție"), st(14, pdf::palette::kTeal100)),
                             gap(20), row({fixed(bar(60, 3, pdf::palette::kAmber500), 60)})}),
                     40, 70, 40, std::nullopt, std::nullopt, std::nullopt});

    Nodes rows{coverRow(QStringLiteral("CHESTIONAR"), r.titlu, true)};
    if (!r.disciplina.isEmpty())
        rows.push_back(coverRow(QStringLiteral("DISCIPLINA"), r.disciplina));
    if (!r.capitol.isEmpty())
        rows.push_back(coverRow(QStringLiteral("CAPITOL"), r.capitol));
    rows.push_back(coverRow(QStringLiteral("CLASĂ"), clase));
    rows.push_back(coverRow(QStringLiteral("PROFESOR"), profesor));
    rows.push_back(coverRow(QStringLiteral("LUCRĂRI ANALIZATE"), r.nrLucrari));
    rows.push_back(coverRow(QStringLiteral("GENERAT LA"), generat));
    BoxStyle card = padded(insets(18), pdf::palette::kWhite, 12);
    card.shadow = {pdf::palette::kShadow, {0, 2}, 6};
    const Node cardNode = box(column(std::move(rows)), card);

    const VerdictScor verdict = verdictScor(r.scor);
    BoxStyle disc;
    disc.width = disc.height = 120;
    disc.radius = 60;
    // The band's colour, deep enough for the white score and its word, a
    // shade deeper at the bottom.
    const QColor discTop = underWhite(verdict.color);
    disc.gradient = {discTop, discTop.darker(125), {0.5, 0}, {0.5, 1}};
    disc.alignment = Qt::AlignCenter;
    const Node discNode = box(centredColumn({text(QString::number(std::lround(r.scor)) + QLatin1Char('%'), st(26, pdf::palette::kWhite, true)),
                                             text(QStringLiteral("satisfacție"), st(10, pdf::palette::kWhite))}),
                              disc);
    Nodes verdictColumn{text(QStringLiteral("SCOR GLOBAL"), st(10, kReportGrey).withLetterSpacing(1)), gap(4),
                        text(verdict.text, st(16, readableOn(verdict.color, kBoxFill, kLargeWordsRead), true))};
    if (!r.interpretare.isEmpty()) {
        verdictColumn.push_back(gap(8));
        verdictColumn.push_back(text(r.interpretare, st(11).withLineSpacing(2)));
    }
    const Node scoreNode = box(row({fixed(discNode, 120), fixed(gap(0), 18), flex(column(std::move(verdictColumn)))},
                                   MainAxis::Start, CrossAxis::Center),
                               padded(insets(18), kBoxFill, 12));
    // The score box stands 180 pt above the bottom, unless the card above
    // reaches that far: then it follows the card, so it never hides the
    // card's last rows.
    const qreal inner = width - 80;
    const qreal cardBottom = 310 + cardNode->measure(inner).height();
    const qreal scoreTop = height - 180 - scoreNode->measure(inner).height();
    if (scoreTop >= cardBottom + 16) {
        items.push_back({cardNode, 40, 310, 40, std::nullopt, std::nullopt, std::nullopt});
        items.push_back({scoreNode, 40, std::nullopt, 40, 180, std::nullopt, std::nullopt});
    } else {
        items.push_back({column({cardNode, gap(16), scoreNode}), 40, 310, 40, std::nullopt, std::nullopt, std::nullopt});
    }
    items.push_back({spreadRow(text(QStringLiteral("ZENTRIX SOFTWARE"), st(9, kReportGrey, true)),
                               text(constants::versionShort(), st(9, kReportGrey))),
                     40, std::nullopt, 40, 30, std::nullopt, std::nullopt});
    return std::make_shared<Stack>(std::move(items), height);
}

// --- running parts -------------------------------------------------------------------

Node runningHeader(const QString &titlu)
{
    BoxStyle s;
    s.margin.setBottom(12);
    return box(column({spreadRow(text(QStringLiteral("Raport psihopedagogic"), st(10, kDark, true)),
                                 text(titlu, st(9, kReportGrey), Qt::AlignRight)),
                       gap(8), divider(0.8, kLine)}),
               s);
}

Node runningFooter(const PageInfo &info)
{
    BoxStyle s;
    s.padding.setTop(10);
    return box(column({divider(0.5, kLine), gap(6),
                       spreadRow(text(QStringLiteral("ZENTRIX SOFTWARE • ") + constants::versionShort(), st(8, kReportGrey)),
                                 text(pageLabel(info, QStringLiteral(" / ")), st(8, kReportGrey)))}),
               s);
}

// --- sections ------------------------------------------------------------------------

Node itemRow(const QString &item, const QColor &accent)
{
    BoxStyle dot;
    dot.width = dot.height = 5;
    dot.radius = 2.5;
    dot.fill = readableOn(accent, kCardFill, kLargeWordsRead);
    dot.margin.setTop(5);
    return row({fixed(box(nullptr, dot), 5), fixed(gap(0), 8), flex(text(item, st(11).withLineSpacing(2)))});
}

Node analysisCard(const QString &title, const QColor &accent, const QString &symbol, const QStringList &items,
                  const QString &empty)
{
    BoxStyle badge;
    badge.width = badge.height = 24;
    badge.radius = 12;
    badge.fill = underWhite(accent);
    badge.alignment = Qt::AlignCenter;
    Nodes content{row({fixed(box(text(symbol, st(13, pdf::palette::kWhite, true)), badge), 24), fixed(gap(0), 10),
                       flex(text(title, st(13, readableOn(accent, kCardFill), true)))},
                      MainAxis::Start, CrossAxis::Center),
                  gap(8)};
    if (items.isEmpty()) {
        content.push_back(text(empty, st(10, kLight)));
    } else {
        for (int i = 0; i < items.size(); ++i) {
            if (i > 0)
                content.push_back(gap(4));
            content.push_back(itemRow(items.at(i), accent));
        }
    }
    BoxStyle s = padded(insets(14), kCardFill, 10);
    s.border = {0.8, accent, 0, 0};
    return box(column(std::move(content)), s);
}

Nodes analizaSection(const Raport &r)
{
    return {sectionTitle(QStringLiteral("Analiză detaliată")), gap(12),
            analysisCard(QStringLiteral("Puncte tari"), pdf::palette::kGreen500, QStringLiteral("+"), r.tari,
                         QStringLiteral("Nu au fost identificate puncte tari specifice în răspunsuri.")),
            gap(14),
            analysisCard(QStringLiteral("Oportunități de îmbunătățire"), pdf::palette::kRed300, QStringLiteral("!"),
                         r.slabe, QStringLiteral("Nu au fost identificate puncte slabe semnificative.")),
            gap(14),
            analysisCard(QStringLiteral("Tendințe observate"), pdf::palette::kBlue700, QStringLiteral("~"), r.tendinte,
                         QStringLiteral("Nu există tendințe semnificative de raportat."))};
}

int countOf(const QJsonObject &dist, int v)
{
    QJsonValue c = dist.value(QString::number(v));
    return std::max(0, int(std::lround(json::toDouble(c, 0))));
}

Node statisticCard(const QJsonObject &q)
{
    const double medie = json::toDouble(q.value(QStringLiteral("medie")), 0);
    const QJsonObject dist = json::objectOf(q.value(QStringLiteral("distributie")));
    int counts[5];
    int largest = 1;
    for (int v = 1; v <= 5; ++v) {
        counts[v - 1] = countOf(dist, v);
        largest = std::max(largest, counts[v - 1]);
    }
    BoxStyle badge = padded(insets(8, 3), underWhite(culoareLikert(medie)), 4);
    Nodes content{row({flex(text(json::textOf(q.value(QStringLiteral("enunt"))), st(12, kDark, true))), fixed(gap(0), 8),
                       natural(box(text(QString::number(medie, 'f', 2) + QStringLiteral("/5"), st(10, pdf::palette::kWhite, true)), badge))},
                      MainAxis::Start, CrossAxis::Center),
                  gap(4),
                  text(reportTextOr(q.value(QStringLiteral("n")), QStringLiteral("0")) + QStringLiteral(" răspunsuri"), st(9, kReportGrey)),
                  gap(8)};
    const QStringList names{QStringLiteral("Deloc"), QStringLiteral("Puțin"), QStringLiteral("Neutru"), QStringLiteral("Mult"),
                            QStringLiteral("Fof. mult")};
    for (int v = 1; v <= 5; ++v) {
        if (v > 1)
            content.push_back(gap(3));
        content.push_back(row({fixed(text(QString::number(v) + QStringLiteral(". ") + names.at(v - 1), st(9, kReportGrey)), 56),
                               flex(std::make_shared<ProportionBar>(double(counts[v - 1]) / largest, culoareLikert(v))),
                               fixed(gap(0), 6),
                               fixed(text(QString::number(counts[v - 1]), st(10, kDark, true), Qt::AlignRight), 24)},
                              MainAxis::Start, CrossAxis::Center));
    }
    BoxStyle s = padded(insets(12), kCardFill, 10);
    s.margin.setBottom(14);
    return box(column(std::move(content)), s);
}

Nodes distributieSection(const Raport &r)
{
    Nodes out{sectionTitle(QStringLiteral("Distribuție răspunsuri (Likert 1-5)")), gap(12),
              text(QStringLiteral("Fiecare bar reprezintă numărul de elevi care au ales o variantă; scorul mediu "
                                  "(albastru) este pe scală 1-5."),
                   st(10, kReportGrey)),
              gap(12)};
    for (const QJsonObject &q : r.statistici)
        out.push_back(statisticCard(q));
    return out;
}

Nodes voceSection(const Raport &r)
{
    Nodes out{sectionTitle(QStringLiteral("Vocile elevilor")), gap(6),
              text(QStringLiteral("Citate reprezentative selectate din răspunsurile libere, anonimizate."), st(10, kReportGrey)),
              gap(14)};
    if (r.citate.isEmpty())
        out.push_back(box(text(QStringLiteral("Nu au fost extrase citate."), st(10, kReportGrey)), padded(insets(14), kBoxFill, 10)));
    for (const QJsonObject &c : r.citate) {
        const QString tip = reportTextOr(c.value(QStringLiteral("tip")), QStringLiteral("neutru"));
        QColor color(0x90, 0xA4, 0xAE);
        QString label = QStringLiteral("NEUTRU");
        if (tip == QLatin1String("pozitiv")) {
            color = pdf::palette::kGreen500;
            label = QStringLiteral("POZITIV");
        } else if (tip == QLatin1String("constructiv")) {
            color = pdf::palette::kRed300;
            label = QStringLiteral("CONSTRUCTIV");
        }
        BoxStyle s = padded(insets(14), kCardFill, 10);
        s.border = {0.8, color, 0, 0};
        s.margin.setBottom(10);
        out.push_back(box(column({row({natural(box(text(label, st(8, pdf::palette::kWhite).withLetterSpacing(0.5)), padded(insets(6, 2), underWhite(color), 3)))}),
                                  gap(6),
                                  text(QLatin1Char('"') + json::textOf(c.value(QStringLiteral("text"))) + QLatin1Char('"'),
                                       st(13).withLineSpacing(3))}),
                          s));
    }
    // Free answers grouped by question, in order of first appearance.
    QStringList questions;
    QList<QStringList> answers;
    for (const QJsonObject &a : r.raspunsuriText) {
        const QString q = json::textOf(a.value(QStringLiteral("intrebare")));
        const QString t = json::textOf(a.value(QStringLiteral("text")));
        if (q.isEmpty() || t.isEmpty())
            continue;
        int i = int(questions.indexOf(q));
        if (i < 0) {
            questions.append(q);
            answers.append(QStringList());
            i = int(questions.size()) - 1;
        }
        answers[i].append(t);
    }
    if (!r.raspunsuriText.isEmpty()) {
        out.push_back(gap(18));
        out.push_back(sectionTitle(QStringLiteral("Toate răspunsurile libere")));
        out.push_back(gap(10));
        for (int i = 0; i < questions.size(); ++i) {
            out.push_back(text(questions.at(i), st(12, kReportTeal, true)));
            for (const QString &t : answers.at(i)) {
                out.push_back(gap(4));
                BoxStyle s = padded(insets(8), kBoxFill, 6);
                s.border = {0.5, kReportTeal, 0, 0};
                out.push_back(box(text(QLatin1Char('"') + t + QLatin1Char('"'), st(10).withLineSpacing(2)), s));
            }
            out.push_back(gap(12));
        }
    }
    return out;
}

Node recommendationBlock(const QString &title, const QString &horizon, const QColor &accent, const QStringList &items)
{
    // The block lies on a pale tint of its colour; its chip and marks are
    // the colour, deepened under their white words.
    const QColor mark = underWhite(accent);
    Nodes content{row({natural(box(text(title.toUpper(), st(10, pdf::palette::kWhite).withLetterSpacing(0.8)), padded(insets(8, 4), mark, 4))),
                       fixed(gap(0), 8), flex(text(horizon, st(9, pdf::palette::kBlueGrey700)))},
                      MainAxis::Start, CrossAxis::Center),
                  gap(8)};
    if (items.isEmpty()) {
        content.push_back(text(QStringLiteral("—"), st(10, kLight)));
    } else {
        for (int i = 0; i < items.size(); ++i) {
            if (i > 0)
                content.push_back(gap(4));
            BoxStyle circle;
            circle.width = circle.height = 14;
            circle.radius = 7;
            circle.fill = mark;
            circle.margin.setTop(1);
            circle.alignment = Qt::AlignCenter;
            content.push_back(row({fixed(box(text(QStringLiteral("•"), st(12, pdf::palette::kWhite)), circle), 14), fixed(gap(0), 6),
                                   flex(text(items.at(i), st(11).withLineSpacing(2)))}));
        }
    }
    return box(column(std::move(content)), padded(insets(14), nuantaPala(accent, 0.88), 10));
}

Nodes recomandariSection(const Raport &r)
{
    Nodes out{sectionTitle(QStringLiteral("Recomandări psihopedagogice")), gap(12),
              recommendationBlock(QStringLiteral("Acțiuni imediate"), QStringLiteral("În următoarele lecții"),
                                  pdf::palette::kRed300, r.imediate),
              gap(10),
              recommendationBlock(QStringLiteral("Pe termen mediu"), QStringLiteral("În 2-4 săptămâni"),
                                  pdf::palette::kOrange300, r.mediu),
              gap(10),
              recommendationBlock(QStringLiteral("Strategic"), QStringLiteral("Pe termen lung"), pdf::palette::kBlue300,
                                  r.strategic),
              gap(20)};
    if (!r.concluzie.isEmpty()) {
        BoxStyle s;
        s.padding = insets(16);
        s.radius = 10;
        s.gradient = {pdf::palette::kTeal50, pdf::palette::kTeal100, {0, 0}, {1, 1}};
        out.push_back(sectionTitle(QStringLiteral("Concluzie")));
        out.push_back(gap(10));
        out.push_back(box(column({row({fixed(bar(60, 3, kReportTeal), 60)}), gap(12), text(r.concluzie, st(12).withLineSpacing(3))}), s));
    }
    return out;
}

} // namespace

VerdictScor verdictScor(double p)
{
    if (p < 40)
        return {pdf::palette::kRed300, QStringLiteral("Nivel scăzut — necesită intervenție")};
    if (p < 60)
        return {pdf::palette::kOrange300, QStringLiteral("Sub mediu — oportunități clare")};
    if (p < 75)
        return {pdf::palette::kAmber300, QStringLiteral("Satisfăcător — ajustări punctuale")};
    if (p < 85)
        return {pdf::palette::kGreen300, QStringLiteral("Bun — menținerea direcției")};
    return {pdf::palette::kGreen500, QStringLiteral("Excelent — de replicat")};
}

QColor culoareLikert(double v)
{
    if (v < 1.5)
        return pdf::palette::kRed300;
    if (v < 2.5)
        return pdf::palette::kOrange300;
    if (v < 3.5)
        return pdf::palette::kAmber300;
    if (v < 4.5)
        return pdf::palette::kGreen300;
    return pdf::palette::kGreen500;
}

QColor nuantaPala(const QColor &color, double strength)
{
    const QColor hsl = color.toHsl();
    const double l = hsl.lightnessF();
    const double pale = std::clamp(l + (1.0 - l) * strength, 0.0, 1.0);
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(pale));
}

QByteArray SatisfactiePdfService::document(const QString &clase, const QJsonObject &analiza, const QString &profesor,
                                           const QDateTime &now)
{
    const Raport r = read(analiza);
    const QString generat = now.toString(QStringLiteral("dd.MM.yyyy • HH:mm"));
    Document doc;
    doc.setTitle(QStringLiteral("Raport psihopedagogic"));
    doc.setAuthor(profesor);

    Section coverSection;
    coverSection.margins = {kCoverMargin, kCoverMargin, kCoverMargin, kCoverMargin};
    coverSection.body = {cover(r, clase, profesor, generat)};
    doc.addSection(std::move(coverSection));

    const Node head = runningHeader(r.titlu);
    auto section = [&](Nodes body) {
        Section s;
        s.margins = {40, 40, 40, 40};
        s.header = [head](const PageInfo &) { return head; };
        s.footer = runningFooter;
        s.body = std::move(body);
        doc.addSection(std::move(s));
    };
    section(analizaSection(r));
    if (!r.statistici.isEmpty())
        section(distributieSection(r));
    if (!r.citate.isEmpty() || !r.raspunsuriText.isEmpty())
        section(voceSection(r));
    section(recomandariSection(r));
    const QByteArray bytes = doc.toPdf();
    if (bytes.isEmpty())
        throw TesteError(doc.error().isEmpty() ? QStringLiteral("Eroare la generare PDF") : doc.error());
    return bytes;
}

QString SatisfactiePdfService::genereaza(Platform &platform, const QString &clase, const QJsonObject &analiza,
                                         const QString &profesor, const QDateTime &now)
{
    const QByteArray bytes = document(clase, analiza, profesor, now);
    const QString folder = reportsFolder(platform);
    if (folder.isEmpty())
        throw TesteError(QStringLiteral("Nu s-a putut crea folderul Rapoarte"));
    QString error;
    const QString path = writeDocument(folder,
                                       QStringLiteral("raport_psihopedagogic_") + now.toString(QStringLiteral("yyyyMMdd_HHmmss"))
                                           + QStringLiteral(".pdf"),
                                       bytes, &error);
    if (path.isEmpty())
        throw TesteError(error);
    return path;
}

} // namespace zentrix::teste
