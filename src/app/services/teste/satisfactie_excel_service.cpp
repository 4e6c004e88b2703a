#include "services/teste/satisfactie_excel_service.h"

#include "core/json.h"
#include "core/write_failure.h"
#include "services/documents/output_folder.h"
#include "services/documents/report_file_name.h"
#include "services/teste/satisfactie_api_service.h"
#include "services/teste/teste_error.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QMap>
#include <QSet>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

namespace zentrix::teste {

namespace {

const QString kDash = QStringLiteral("—");
const QString kTrimisa = QStringLiteral("trimisa");

constexpr quint32 kHeaderFill = 0xE0F2F1;
constexpr quint32 kTeal = 0x00695C;
constexpr quint32 kTealDark = 0x00796B;
constexpr quint32 kGreyText = 0x546E7A;
constexpr quint32 kLightText = 0x90A4AE;
constexpr quint32 kDarkText = 0x263238;

quint32 rgbOf(const QColor &c)
{
    return (quint32(c.red()) << 16) | (quint32(c.green()) << 8) | quint32(c.blue());
}

// A cell's look; formats are made once per distinct look.
struct Look {
    bool bold = false;
    bool italic = false;
    double size = 0; // 0: the default
    quint32 color = 0xFFFFFFFF; // none
    quint32 fill = 0xFFFFFFFF;  // none
    bool centre = false;
    bool vcentre = false;
    bool wrap = false;

    auto key() const { return std::tuple(bold, italic, size, color, fill, centre, vcentre, wrap); }
    bool operator<(const Look &o) const { return key() < o.key(); }
};

class Styles {
public:
    explicit Styles(lxw_workbook *wb) : m_wb(wb) {}

    lxw_format *get(const Look &look)
    {
        const auto it = m_formats.find(look);
        if (it != m_formats.end())
            return it->second;
        lxw_format *f = workbook_add_format(m_wb);
        if (look.bold)
            format_set_bold(f);
        if (look.italic)
            format_set_italic(f);
        if (look.size > 0)
            format_set_font_size(f, look.size);
        if (look.color != 0xFFFFFFFF)
            format_set_font_color(f, look.color);
        if (look.fill != 0xFFFFFFFF) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, look.fill);
        }
        if (look.centre)
            format_set_align(f, LXW_ALIGN_CENTER);
        if (look.vcentre)
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (look.wrap)
            format_set_text_wrap(f);
        m_formats.emplace(look, f);
        return f;
    }

private:
    lxw_workbook *m_wb;
    std::map<Look, lxw_format *> m_formats;
};

// A sheet written cell by cell (column letters as indexes from 0, rows from 1).
class Sheet {
public:
    Sheet(lxw_worksheet *ws, Styles &styles) : m_ws(ws), m_styles(styles) {}

    void text(int row, int col, const QString &value, const Look &look = {})
    {
        const QByteArray utf8 = value.left(32000).toUtf8();
        worksheet_write_string(m_ws, lxw_row_t(row - 1), lxw_col_t(col), utf8.constData(), format(look));
    }
    void number(int row, int col, double value, const Look &look = {})
    {
        worksheet_write_number(m_ws, lxw_row_t(row - 1), lxw_col_t(col), value, format(look));
    }
    void merge(int row, int firstCol, int lastCol, const QString &value, const Look &look = {}, int lastRow = 0)
    {
        const QByteArray utf8 = value.toUtf8();
        worksheet_merge_range(m_ws, lxw_row_t(row - 1), lxw_col_t(firstCol), lxw_row_t((lastRow ? lastRow : row) - 1),
                              lxw_col_t(lastCol), utf8.constData(), format(look));
    }
    void width(int firstCol, int lastCol, double w)
    {
        worksheet_set_column(m_ws, lxw_col_t(firstCol), lxw_col_t(lastCol), w, nullptr);
    }
    lxw_worksheet *raw() const { return m_ws; }

private:
    lxw_format *format(const Look &look)
    {
        const Look none;
        return look.key() == none.key() ? nullptr : m_styles.get(look);
    }

    lxw_worksheet *m_ws;
    Styles &m_styles;
};

Look headerLook(bool both = false)
{
    Look l;
    l.fill = kHeaderFill;
    l.bold = true;
    l.centre = true;
    l.vcentre = both;
    l.wrap = both;
    return l;
}

Look bandLook(double score, bool bold = false)
{
    Look l;
    l.fill = rgbOf(satisfactieBand(score));
    l.bold = bold;
    return l;
}

Look titleLook(double size, quint32 color = 0xFFFFFFFF, bool bold = true)
{
    Look l;
    l.bold = bold;
    l.size = size;
    l.color = color;
    return l;
}

double round2(double x) { return std::round(x * 100.0) / 100.0; }
double round1(double x) { return std::round(x * 10.0) / 10.0; }

QString textOr(const QJsonValue &v, const QString &fallback)
{
    return v.isUndefined() || v.isNull() ? fallback : json::textOf(v);
}

// Integer reading: a whole number, or a text parsed as one; 0 otherwise.
int intOf(const QJsonValue &v) { return json::toInt(v, 0); }

QList<QJsonObject> objects(const QJsonValue &v)
{
    QList<QJsonObject> out;
    for (const QJsonValue &x : json::arrayOf(v))
        out.append(x.toObject());
    return out;
}

QString statusWord(const QString &status)
{
    if (status == kTrimisa)
        return QStringLiteral("Trimisă");
    if (status == QLatin1String("in_desfasurare"))
        return QStringLiteral("În desfășurare");
    if (status == QLatin1String("noua"))
        return QStringLiteral("Neîncepută");
    if (status == QLatin1String("anulata"))
        return QStringLiteral("Anulată");
    if (status.isEmpty())
        return QStringLiteral("Neparticipat");
    return status;
}

QString heading(const QString &enunt)
{
    const QString t = enunt.trimmed();
    return t.size() > 80 ? t.left(77) + QStringLiteral("...") : t;
}

// What the sheets share: the data read once.
struct Data {
    QJsonObject info;
    QList<QJsonObject> intrebari;
    QList<QJsonObject> elevi;
    QList<QJsonObject> raspunsuri;
    QHash<int, QJsonObject> optiuni;
    QHash<QString, QJsonObject> answerBy;
    QString generat;

    static QString key(int lucrare, int intrebare)
    {
        return QString::number(lucrare) + QLatin1Char('|') + QString::number(intrebare);
    }
    const QJsonObject *answer(int lucrare, int intrebare) const
    {
        const auto it = answerBy.constFind(key(lucrare, intrebare));
        return it == answerBy.constEnd() ? nullptr : &it.value();
    }
    std::optional<double> score(const QJsonObject &answer) const
    {
        const int opt = intOf(answer.value(QStringLiteral("optiune_id")));
        if (opt <= 0 || !optiuni.contains(opt))
            return std::nullopt;
        const QJsonValue v = optiuni.value(opt).value(QStringLiteral("punctaj_satisfactie"));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        if (v.isDouble())
            return v.toDouble();
        return json::parseDecimal(json::textOf(v).trimmed());
    }
    QString tip(const QJsonObject &q) const { return textOr(q.value(QStringLiteral("tip_intrebare")), QStringLiteral("radio")); }
};

Data readData(const QJsonObject &date, const QDateTime &now)
{
    Data d;
    d.info = json::objectOf(date.value(QStringLiteral("info")));
    d.intrebari = objects(date.value(QStringLiteral("intrebari")));
    d.elevi = objects(date.value(QStringLiteral("elevi")));
    d.raspunsuri = objects(date.value(QStringLiteral("raspunsuri")));
    d.optiuni = optiuniCentralizator(date);
    for (const QJsonObject &r : d.raspunsuri) {
        const int l = intOf(r.value(QStringLiteral("lucrare_id")));
        const int q = intOf(r.value(QStringLiteral("intrebare_id")));
        if (l > 0 && q > 0)
            d.answerBy.insert(Data::key(l, q), r);
    }
    d.generat = now.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    return d;
}

void raspunsuriSheet(Sheet s, const Data &d)
{
    const QStringList labels{QStringLiteral("CHESTIONAR:"), QStringLiteral("DISCIPLINA:"), QStringLiteral("CAPITOL:"),
                             QStringLiteral("GENERAT LA:")};
    const QStringList values{textOr(d.info.value(QStringLiteral("chestionar_titlu")), {}),
                             textOr(d.info.value(QStringLiteral("disciplina")), {}),
                             textOr(d.info.value(QStringLiteral("capitol")), {}), d.generat};
    for (int i = 0; i < 4; ++i) {
        s.text(i + 1, 0, labels.at(i));
        s.text(i + 1, 1, values.at(i));
    }
    const QStringList head{QStringLiteral("Nr."), QStringLiteral("Nume și prenume"), QStringLiteral("Clasa"),
                           QStringLiteral("Status")};
    for (int c = 0; c < head.size(); ++c)
        s.text(6, c, head.at(c), headerLook(true));
    for (int q = 0; q < d.intrebari.size(); ++q)
        s.text(6, 4 + q, heading(json::textOf(d.intrebari.at(q).value(QStringLiteral("enunt")))), headerLook(true));
    s.width(0, 0, 6);
    s.width(1, 1, 28);
    s.width(2, 2, 10);
    s.width(3, 3, 14);
    if (!d.intrebari.isEmpty())
        s.width(4, 3 + int(d.intrebari.size()), 20);

    int row = 7;
    for (const QJsonObject &e : d.elevi) {
        s.number(row, 0, row - 6);
        s.text(row, 1, textOr(e.value(QStringLiteral("elev_nume_prenume")), kDash));
        s.text(row, 2, textOr(e.value(QStringLiteral("clasa")), kDash));
        s.text(row, 3, statusWord(json::textOf(e.value(QStringLiteral("status")))));
        const int lucrare = intOf(e.value(QStringLiteral("lucrare_id")));
        for (int q = 0; q < d.intrebari.size(); ++q) {
            const int qid = intOf(d.intrebari.at(q).value(QStringLiteral("id")));
            const QJsonObject *a = d.answer(lucrare, qid);
            if (!a) {
                s.text(row, 4 + q, kDash);
                continue;
            }
            const int opt = intOf(a->value(QStringLiteral("optiune_id")));
            if (opt > 0) {
                QString label = json::textOf(d.optiuni.value(opt).value(QStringLiteral("eticheta")));
                const std::optional<double> sc = d.score(*a);
                if (sc) {
                    label += QStringLiteral(" (") + QString::number(std::round(*sc), 'f', 0) + QLatin1Char(')');
                    s.text(row, 4 + q, label, bandLook(*sc));
                } else {
                    s.text(row, 4 + q, label);
                }
            } else {
                const QString t = json::textOf(a->value(QStringLiteral("valoare_text")));
                s.text(row, 4 + q, t.isEmpty() ? kDash : t);
            }
        }
        ++row;
    }
}

void statisticiSheet(Sheet s, const Data &d)
{
    s.text(1, 0, QStringLiteral("STATISTICI CHESTIONAR SATISFACȚIE"), titleLook(14));
    const QStringList head{QStringLiteral("Nr."),  QStringLiteral("Întrebare"), QStringLiteral("Tip"),
                           QStringLiteral("Medie (1-5)"), QStringLiteral("N"), QStringLiteral("Deloc"),
                           QStringLiteral("Puțin"), QStringLiteral("Neutru"), QStringLiteral("Mult"),
                           QStringLiteral("Foarte mult")};
    for (int c = 0; c < head.size(); ++c)
        s.text(3, c, head.at(c), headerLook());
    s.width(0, 0, 5);
    s.width(1, 1, 40);
    s.width(2, 2, 10);
    s.width(3, 3, 12);
    s.width(4, 4, 6);
    s.width(5, 9, 11);
    int row = 4;
    for (const QJsonObject &q : d.intrebari) {
        s.number(row, 0, row - 3);
        s.text(row, 1, textOr(q.value(QStringLiteral("enunt")), {}));
        const QString tip = d.tip(q);
        if (tip != QLatin1String("radio")) {
            s.text(row, 2, tip);
            s.text(row, 3, kDash);
            s.number(row, 4, 0);
            for (int c = 5; c <= 9; ++c)
                s.text(row, c, kDash);
            ++row;
            continue;
        }
        const int qid = intOf(q.value(QStringLiteral("id")));
        int n = 0;
        double sum = 0;
        int dist[5] = {0, 0, 0, 0, 0};
        for (const QJsonObject &a : d.raspunsuri) {
            if (intOf(a.value(QStringLiteral("intrebare_id"))) != qid)
                continue;
            const std::optional<double> sc = d.score(a);
            if (!sc)
                continue;
            ++n;
            sum += *sc;
            const int v = std::clamp(int(std::round(*sc)), 1, 5);
            ++dist[v - 1];
        }
        const double mean = n > 0 ? round2(sum / n) : 0.0;
        s.text(row, 2, QStringLiteral("Likert"));
        if (n > 0)
            s.number(row, 3, mean, bandLook(mean, true));
        else
            s.number(row, 3, mean);
        s.number(row, 4, n);
        for (int v = 0; v < 5; ++v)
            s.number(row, 5 + v, dist[v]);
        ++row;
    }
}

void card(Sheet &s, int row, int col, const QString &title, const QString &value, quint32 fill)
{
    Look t = titleLook(9, kGreyText);
    t.fill = fill;
    Look v = titleLook(18, kDarkText);
    v.fill = fill;
    v.centre = true;
    s.merge(row, col, col + 1, title, t);
    s.merge(row + 1, col, col + 1, value, v);
}

void dashboardSheet(Sheet s, const Data &d)
{
    const int pupils = int(d.elevi.size());
    int sent = 0;
    QSet<QString> classes;
    for (const QJsonObject &e : d.elevi) {
        if (json::textOf(e.value(QStringLiteral("status"))) == kTrimisa)
            ++sent;
        const QString c = json::textOf(e.value(QStringLiteral("clasa")));
        if (!c.isEmpty())
            classes.insert(c);
    }
    const double participation = pupils > 0 ? sent * 100.0 / pupils : 0.0;
    int scored = 0;
    double sum = 0;
    int textAnswers = 0;
    for (const QJsonObject &a : d.raspunsuri) {
        if (const std::optional<double> sc = d.score(a)) {
            ++scored;
            sum += *sc;
        }
        if (!json::textOf(a.value(QStringLiteral("valoare_text"))).trimmed().isEmpty())
            ++textAnswers;
    }
    const double mean = scored > 0 ? sum / scored : 0.0;
    const double global = mean > 0 ? (mean - 1) / 4 * 100 : 0.0;
    int likert = 0;
    int textQ = 0;
    for (const QJsonObject &q : d.intrebari) {
        const QString tip = d.tip(q);
        likert += tip == QLatin1String("radio");
        textQ += tip == QLatin1String("text");
    }

    s.merge(1, 0, 3, QStringLiteral("CENTRALIZATOR CHESTIONAR DE SATISFACȚIE"), titleLook(18, kTeal));
    Look sub = titleLook(11, kGreyText, false);
    sub.italic = true;
    s.merge(2, 0, 3, textOr(d.info.value(QStringLiteral("chestionar_titlu")), {}), sub);
    s.text(4, 0, QStringLiteral("KPI-URI PRINCIPALE"), titleLook(12, kTealDark));

    const quint32 meanFill = rgbOf(satisfactieBand(mean));
    const quint32 partFill = participation >= 70 ? 0xDCEDC8 : participation >= 40 ? 0xFFF9C4 : 0xFFCDD2;
    card(s, 6, 0, QStringLiteral("SCOR GLOBAL SATISFACȚIE"), QString::number(global, 'f', 1) + QLatin1Char('%'), meanFill);
    card(s, 6, 2, QStringLiteral("MEDIE LIKERT"), QString::number(mean, 'f', 2) + QStringLiteral(" / 5"), meanFill);
    card(s, 10, 0, QStringLiteral("RATĂ PARTICIPARE"), QString::number(participation, 'f', 0) + QLatin1Char('%'),
         partFill);
    card(s, 10, 2, QStringLiteral("LUCRĂRI TRIMISE"), QString::number(sent) + QStringLiteral(" / ") + QString::number(pupils),
         0xE1F5FE);
    card(s, 14, 0, QStringLiteral("ÎNTREBĂRI LIKERT"), QString::number(likert), 0xE0F2F1);
    card(s, 14, 2, QStringLiteral("ÎNTREBĂRI TEXT"), QString::number(textQ), 0xF3E5F5);
    card(s, 18, 0, QStringLiteral("RĂSPUNSURI TEXT"), QString::number(textAnswers), 0xF3E5F5);
    card(s, 18, 2, QStringLiteral("CLASE ANALIZATE"), QString::number(classes.size()), 0xFFF3E0);

    s.text(22, 0, QStringLiteral("LEGENDA LIKERT (scală 1-5)"), titleLook(11, kTealDark));
    const QStringList legend{QStringLiteral("1 — Deloc"), QStringLiteral("2 — Puțin"), QStringLiteral("3 — Neutru / Nu știu"),
                             QStringLiteral("4 — Mult"), QStringLiteral("5 — Foarte mult")};
    for (int i = 0; i < 5; ++i) {
        Look l;
        l.size = 11;
        l.fill = rgbOf(satisfactieBand(i + 1));
        s.merge(23 + i, 0, 1, legend.at(i), l);
    }
    Look foot = titleLook(9, kLightText, false);
    foot.italic = true;
    s.text(29, 0, QStringLiteral("Generat ") + d.generat + QStringLiteral(" • ZENTRIX SOFTWARE"), foot);
    s.width(0, 0, 24);
    s.width(1, 1, 20);
    s.width(2, 2, 24);
    s.width(3, 3, 20);
}

void perClasaSheet(Sheet s, const Data &d)
{
    QList<QJsonObject> radio;
    for (const QJsonObject &q : d.intrebari)
        if (d.tip(q) == QLatin1String("radio"))
            radio.append(q);
    QMap<QString, QList<QJsonObject>> byClass;
    for (const QJsonObject &e : d.elevi)
        byClass[textOr(e.value(QStringLiteral("clasa")), kDash).trimmed()].append(e);

    s.text(1, 0, QStringLiteral("STATISTICI PER CLASĂ"), titleLook(14, kTeal));
    const QStringList head{QStringLiteral("Clasa"), QStringLiteral("Nr. elevi"), QStringLiteral("Trimise"),
                           QStringLiteral("Rată %"), QStringLiteral("Medie globală")};
    for (int c = 0; c < head.size(); ++c)
        s.text(3, c, head.at(c), headerLook());
    for (int q = 0; q < radio.size(); ++q)
        s.text(3, 5 + q, QStringLiteral("Î") + QString::number(q + 1), headerLook());
    s.width(0, 0, 14);
    s.width(1, 3, 10);
    s.width(4, 4, 14);
    if (!radio.isEmpty())
        s.width(5, 4 + int(radio.size()), 8);

    int row = 4;
    for (auto it = byClass.constBegin(); it != byClass.constEnd(); ++it, ++row) {
        const QList<QJsonObject> &pupils = it.value();
        int sent = 0;
        for (const QJsonObject &e : pupils)
            sent += json::textOf(e.value(QStringLiteral("status"))) == kTrimisa;
        int n = 0;
        double sum = 0;
        QList<int> qn(radio.size(), 0);
        QList<double> qsum(radio.size(), 0.0);
        for (const QJsonObject &e : pupils) {
            const int lucrare = intOf(e.value(QStringLiteral("lucrare_id")));
            if (lucrare <= 0)
                continue;
            for (int q = 0; q < radio.size(); ++q) {
                const QJsonObject *a = d.answer(lucrare, intOf(radio.at(q).value(QStringLiteral("id"))));
                if (!a)
                    continue;
                if (const std::optional<double> sc = d.score(*a)) {
                    ++n;
                    sum += *sc;
                    ++qn[q];
                    qsum[q] += *sc;
                }
            }
        }
        s.text(row, 0, it.key());
        s.number(row, 1, pupils.size());
        s.number(row, 2, sent);
        s.number(row, 3, pupils.isEmpty() ? 0.0 : round1(sent * 100.0 / pupils.size()));
        const double mean = n > 0 ? round2(sum / n) : 0.0;
        if (n > 0)
            s.number(row, 4, mean, bandLook(mean, true));
        else
            s.number(row, 4, mean);
        for (int q = 0; q < radio.size(); ++q) {
            if (qn.at(q) == 0) {
                s.text(row, 5 + q, kDash);
                continue;
            }
            const double m = round2(qsum.at(q) / qn.at(q));
            if (m > 0)
                s.number(row, 5 + q, m, bandLook(m));
            else
                s.number(row, 5 + q, m);
        }
    }
    ++row;
    Look legend = titleLook(0, kTealDark);
    s.text(row++, 0, QStringLiteral("Legendă întrebări Likert:"), legend);
    for (int q = 0; q < radio.size(); ++q, ++row) {
        s.text(row, 0, QStringLiteral("Î") + QString::number(q + 1));
        s.text(row, 1, textOr(radio.at(q).value(QStringLiteral("enunt")), {}));
    }
}

void comentariiSheet(Sheet s, const Data &d)
{
    s.text(1, 0, QStringLiteral("COMENTARII — răspunsuri text liber"), titleLook(14, kTeal));
    QList<QJsonObject> textQ;
    for (const QJsonObject &q : d.intrebari)
        if (d.tip(q) == QLatin1String("text"))
            textQ.append(q);
    if (textQ.isEmpty()) {
        s.text(3, 0, QStringLiteral("Nu există întrebări de tip text în acest chestionar."));
        return;
    }
    int row = 3;
    for (const QJsonObject &q : textQ) {
        Look head = titleLook(12, kTealDark);
        head.fill = 0xE0F2F1;
        s.merge(row++, 0, 3, textOr(q.value(QStringLiteral("enunt")), {}), head);
        Look col = titleLook(10);
        col.fill = 0xF5F5F5;
        const QStringList cols{QStringLiteral("Nr."), QStringLiteral("Elev"), QStringLiteral("Clasa"),
                               QStringLiteral("Răspuns")};
        for (int c = 0; c < 4; ++c)
            s.text(row, c, cols.at(c), col);
        ++row;
        const int qid = intOf(q.value(QStringLiteral("id")));
        int nr = 0;
        for (const QJsonObject &e : d.elevi) {
            const int lucrare = intOf(e.value(QStringLiteral("lucrare_id")));
            if (lucrare <= 0)
                continue;
            const QJsonObject *a = d.answer(lucrare, qid);
            const QString t = a ? json::textOf(a->value(QStringLiteral("valoare_text"))).trimmed() : QString();
            if (t.isEmpty())
                continue;
            s.number(row, 0, ++nr);
            s.text(row, 1, textOr(e.value(QStringLiteral("elev_nume_prenume")), kDash));
            s.text(row, 2, textOr(e.value(QStringLiteral("clasa")), kDash));
            Look answer;
            answer.size = 11;
            answer.wrap = true;
            s.text(row, 3, t, answer);
            ++row;
        }
        if (nr == 0) {
            s.text(row, 0, kDash);
            Look none;
            none.italic = true;
            none.color = kLightText;
            s.text(row, 1, QStringLiteral("Niciun răspuns primit"), none);
            ++row;
        }
        row += 2;
    }
    s.width(0, 0, 5);
    s.width(1, 1, 30);
    s.width(2, 2, 14);
    s.width(3, 3, 70);
}

} // namespace

QColor satisfactieBand(double x)
{
    if (x < 1.5)
        return QColor(0xFF, 0xCD, 0xD2);
    if (x < 2.5)
        return QColor(0xFF, 0xE0, 0xB2);
    if (x < 3.5)
        return QColor(0xFF, 0xF9, 0xC4);
    if (x < 4.5)
        return QColor(0xDC, 0xED, 0xC8);
    return QColor(0xA5, 0xD6, 0xA7);
}

bool SatisfactieExcelService::scrie(const QJsonObject &date, const QString &path, const QDateTime &now)
{
    const Data d = readData(date, now);
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *wb = workbook_new(file.constData());
    if (!wb)
        return false;
    Styles styles(wb);
    lxw_worksheet *raspunsuri = workbook_add_worksheet(wb, "Raspunsuri");
    lxw_worksheet *statistici = workbook_add_worksheet(wb, "Statistici");
    lxw_worksheet *dashboard = workbook_add_worksheet(wb, "Dashboard");
    lxw_worksheet *perClasa = workbook_add_worksheet(wb, "Per clasa");
    lxw_worksheet *comentarii = workbook_add_worksheet(wb, "Comentarii");
    if (!raspunsuri || !statistici || !dashboard || !perClasa || !comentarii) {
        workbook_close(wb);
        return false;
    }
    raspunsuriSheet(Sheet(raspunsuri, styles), d);
    statisticiSheet(Sheet(statistici, styles), d);
    dashboardSheet(Sheet(dashboard, styles), d);
    perClasaSheet(Sheet(perClasa, styles), d);
    comentariiSheet(Sheet(comentarii, styles), d);
    worksheet_activate(dashboard);
    return workbook_close(wb) == LXW_NO_ERROR;
}

QString SatisfactieExcelService::genereaza(Platform &platform, const QJsonObject &date, const QString &baseName,
                                           const QDateTime &now)
{
    const QString folder = reportsFolder(platform);
    if (folder.isEmpty())
        throw TesteError(QStringLiteral("Nu s-a putut crea folderul Rapoarte"));
    const QString name = reportFileName(baseName, now, QStringLiteral(".xlsx"));
    const QString path = QDir(folder).filePath(name);
    const QString partial = QDir(folder).filePath(QLatin1Char('.') + name + QStringLiteral(".part"));
    QFile::remove(partial);
    if (!scrie(date, partial, now)) {
        // The library does not say why; a disk it filled is said as such
        // (asked before the part written goes).
        const bool full = noRoomLeft(folder);
        QFile::remove(partial);
        throw TesteError(full ? writeFailureText(true, name) : QStringLiteral("Eroare la generarea Excel"));
    }
    // Pupils' answers: readable by the user alone.
    QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // rename(2) replaces a file of the same name in one step.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(partial);
        throw TesteError(QStringLiteral("Eroare la generarea Excel"));
    }
    return path;
}

} // namespace zentrix::teste
