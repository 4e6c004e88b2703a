#include "models/lucrari/lucrare.h"

#include "core/json.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>

namespace zentrix::lucrari {

namespace {

const QString kLucrareNumericMessage = QStringLiteral("Numeric invalid (max 4 zecimale, ex: -1234.5678)");

bool lucrareDigitsOnly(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

bool esteBlocat(const QJsonValue &blocat)
{
    switch (blocat.type()) {
    case QJsonValue::Bool:
        return blocat.toBool();
    case QJsonValue::Double:
        return blocat.toDouble() == 1.0;
    case QJsonValue::String: {
        const QString text = blocat.toString();
        return text == QLatin1String("1") || text.toLower() == QLatin1String("true");
    }
    default:
        return false;
    }
}

LucrareRezumat LucrareRezumat::fromJson(const QJsonObject &json)
{
    LucrareRezumat l;
    l.id = json::toOptionalInt(json.value(QStringLiteral("id_lucrari0")));
    l.titlu = json::textOf(json.value(QStringLiteral("lucrare")));
    l.data = json::textOf(json.value(QStringLiteral("data")));
    l.mesaj = json::textOf(json.value(QStringLiteral("mesaj")));
    l.autor = json::textOf(json.value(QStringLiteral("autor")));
    l.blocat = esteBlocat(json.value(QStringLiteral("blocat")));
    return l;
}

TipColoana tipColoanaFromString(const QString &text)
{
    const QString t = text.toLower();
    if (t == QLatin1String("numeric"))
        return TipColoana::numeric;
    if (t == QLatin1String("cnp"))
        return TipColoana::cnp;
    if (t == QLatin1String("data_calendaristica"))
        return TipColoana::data;
    if (t == QLatin1String("lista"))
        return TipColoana::lista;
    if (t == QLatin1String("cont_bancar"))
        return TipColoana::contBancar;
    return TipColoana::text;
}

EditorColoana Coloana::editor() const
{
    if (esteLista())
        return EditorColoana::lista;
    if (tipText == QLatin1String("Data_calendaristica"))
        return EditorColoana::data;
    return EditorColoana::text;
}

QList<Coloana> coloaneDinStructura(const QJsonObject &structura)
{
    QList<Coloana> coloane;
    for (int i = 1; i <= kMaxColoane; ++i) {
        const QString n = QString::number(i);
        const QString header = json::textOf(structura.value(QStringLiteral("D") + n));
        if (header.isEmpty() || header == QLatin1String("."))
            continue;
        Coloana c;
        c.numar = i;
        c.header = header;
        const QJsonValue g = structura.value(QStringLiteral("G") + n);
        const QString gText = g.isUndefined() || g.isNull() ? QStringLiteral("0") : json::textOf(g);
        bool ok = false;
        const int lista = gText.toInt(&ok);
        c.listaId = ok ? lista : 0;
        const QJsonValue t = structura.value(QStringLiteral("T") + n);
        c.tipText = t.isUndefined() || t.isNull() ? QStringLiteral("Text") : json::textOf(t);
        coloane.append(c);
    }
    return coloane;
}

QJsonObject normalizeazaRand(const QJsonObject &rand)
{
    QJsonObject out;
    for (auto it = rand.begin(); it != rand.end(); ++it) {
        const QString key = it.key();
        if (key.size() > 1 && key.at(0) == QLatin1Char('d') && lucrareDigitsOnly(key.mid(1)))
            out.insert(QLatin1Char('D') + key.mid(1), it.value());
        else
            out.insert(key, it.value());
    }
    return out;
}

namespace validator {

std::optional<QString> numeric(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    static const QRegularExpression pattern(QStringLiteral("^-?[0-9]+([.,][0-9]{1,4})?$"));
    if (pattern.match(text).hasMatch())
        return std::nullopt;
    return kLucrareNumericMessage;
}

std::optional<QString> cnp(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    if (text.size() != 13 || !lucrareDigitsOnly(text))
        return QStringLiteral("CNP: exact 13 cifre");
    static const int weights[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (text.at(i).unicode() - '0') * weights[i];
    int control = sum % 11;
    if (control == 10)
        control = 1;
    if (control != text.at(12).unicode() - '0')
        return QStringLiteral("CNP invalid (cifra control)");
    return std::nullopt;
}

std::optional<QString> iban(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    compact = compact.toUpper();
    static const QRegularExpression pattern(QStringLiteral("^RO[0-9]{2}[A-Z]{4}[A-Z0-9]{16}$"));
    if (!pattern.match(compact).hasMatch())
        return QStringLiteral("IBAN RO invalid (ex: RO78ZZXY0001234567890123)");
    const QString moved = compact.mid(4) + compact.left(4);
    int remainder = 0;
    for (const QChar c : moved) {
        const int value = c.isDigit() ? c.unicode() - '0' : c.unicode() - 'A' + 10;
        const QString digits = QString::number(value);
        for (const QChar d : digits)
            remainder = (remainder * 10 + (d.unicode() - '0')) % 97;
    }
    if (remainder != 1)
        return QStringLiteral("IBAN invalid (cifre control)");
    return std::nullopt;
}

} // namespace validator

std::optional<QString> valideazaTip(TipColoana tip, const QString &text)
{
    switch (tip) {
    case TipColoana::numeric:
        return validator::numeric(text);
    case TipColoana::cnp:
        return validator::cnp(text);
    case TipColoana::contBancar:
        return validator::iban(text);
    default:
        return std::nullopt;
    }
}

std::optional<QString> valideazaColoana(const Coloana &coloana, const QString &text)
{
    if (coloana.esteLista())
        return std::nullopt;
    const QString tip = coloana.tipText.toLower();
    if (tip == QLatin1String("cnp"))
        return validator::cnp(text);
    if (tip == QLatin1String("cont_bancar"))
        return validator::iban(text);
    if (tip == QLatin1String("numeric"))
        return validator::numeric(text);
    return std::nullopt;
}

void RanduriLucrare::adaugaRandGol()
{
    QJsonObject record;
    for (const Coloana &c : std::as_const(coloane))
        record.insert(c.cheie(), QString());
    inregistrari.append(record);
    texte.append(QStringList(coloane.size(), QString()));
}

RanduriLucrare RanduriLucrare::dinLucrare(LucrareDate date)
{
    RanduriLucrare rows;
    rows.coloane = std::move(date.coloane);
    rows.inregistrari = std::move(date.randuri);
    rows.texte = TexteRanduri(rows.coloane, rows.inregistrari);
    return rows;
}

void RanduriLucrare::stergeRand(int row)
{
    if (row < 0 || row >= inregistrari.size())
        return;
    inregistrari.removeAt(row);
    texte.removeAt(row);
}

void RanduriLucrare::seteazaValoare(int row, const Coloana &coloana, const QString &text)
{
    inregistrari[row].insert(coloana.cheie(), text);
}

QJsonObject RanduriLucrare::randDeTrimis(int row) const
{
    QJsonObject out = inregistrari.at(row);
    const QStringList &t = texte.at(row);
    for (int c = 0; c < coloane.size() && c < t.size(); ++c) {
        const Coloana &col = coloane.at(c);
        if (!col.esteLista())
            out.insert(col.cheie(), t.at(c));
    }
    return out;
}

QJsonArray RanduriLucrare::randuriDeTrimis() const
{
    QJsonArray rows;
    for (int r = 0; r < count(); ++r)
        rows.append(randDeTrimis(r));
    return rows;
}

namespace {

QStringList lucrareTexts(const QStringList &chei, const QJsonObject &inregistrare)
{
    QStringList texts;
    texts.reserve(chei.size());
    for (const QString &cheie : chei)
        texts.append(json::textOf(inregistrare.value(cheie)));
    return texts;
}

// The same texts read in one walk over the record's entries, each entry's
// key found among the columns' keys (locuri: key to column, every key
// once): a look-up by key searches the record's keys, which costs several
// times a walk once a work has tens of columns.
QStringList lucrareTexts(const QHash<QString, qsizetype> &locuri, qsizetype columns, const QJsonObject &inregistrare)
{
    QStringList texts(columns);
    for (auto it = inregistrare.constBegin(), end = inregistrare.constEnd(); it != end; ++it) {
        const auto loc = locuri.constFind(it.key());
        if (loc != locuri.constEnd())
            texts[*loc] = json::textOf(it.value());
    }
    return texts;
}

QStringList lucrareKeys(const QList<Coloana> &coloane)
{
    QStringList chei;
    chei.reserve(coloane.size());
    for (const Coloana &c : coloane)
        chei.append(c.cheie());
    return chei;
}

} // namespace

QStringList texteDinInregistrare(const QList<Coloana> &coloane, const QJsonObject &inregistrare)
{
    return lucrareTexts(lucrareKeys(coloane), inregistrare);
}

TexteRanduri::TexteRanduri(std::initializer_list<QStringList> rows)
{
    m_rows.reserve(qsizetype(rows.size()));
    for (const QStringList &row : rows)
        m_rows.append(Rand{row, {}, true});
}

TexteRanduri::TexteRanduri(const QList<QStringList> &rows)
{
    m_rows.reserve(rows.size());
    for (const QStringList &row : rows)
        m_rows.append(Rand{row, {}, true});
}

TexteRanduri::TexteRanduri(const QList<Coloana> &coloane, const QList<QJsonObject> &inregistrari)
    : m_chei(lucrareKeys(coloane))
{
    for (qsizetype c = 0; c < m_chei.size(); ++c)
        m_locuri.insert(m_chei.at(c), c);
    if (m_locuri.size() != m_chei.size())
        m_locuri.clear(); // two columns of one key: each looks its value up
    m_rows.reserve(inregistrari.size());
    for (const QJsonObject &inregistrare : inregistrari)
        m_rows.append(Rand{{}, inregistrare, false});
}

const QStringList &TexteRanduri::at(qsizetype row) const
{
    const Rand &shared = std::as_const(m_rows).at(row);
    if (shared.citit)
        return shared.texte;
    // Writing detaches this copy first: another copy (a save's snapshot on
    // its thread) never sees the change.
    Rand &own = m_rows[row];
    // A record of many more keys than the columns is looked up by key.
    const bool walk = !m_locuri.isEmpty() && own.inregistrare.size() <= 2 * m_chei.size() + 8;
    own.texte = walk ? lucrareTexts(m_locuri, m_chei.size(), own.inregistrare) : lucrareTexts(m_chei, own.inregistrare);
    own.inregistrare = QJsonObject();
    own.citit = true;
    return own.texte;
}

QStringList &TexteRanduri::operator[](qsizetype row)
{
    at(row);
    return m_rows[row].texte;
}

void TexteRanduri::append(QStringList row)
{
    m_rows.append(Rand{std::move(row), {}, true});
}

qsizetype TexteRanduri::rowsRead() const
{
    qsizetype n = 0;
    for (const Rand &row : std::as_const(m_rows))
        n += row.citit ? 1 : 0;
    return n;
}

QList<QStringList> TexteRanduri::toList() const
{
    QList<QStringList> rows;
    rows.reserve(size());
    for (qsizetype r = 0; r < size(); ++r)
        rows.append(at(r));
    return rows;
}

QStringList eroriRanduri(const RanduriLucrare &randuri)
{
    QStringList lines;
    for (qsizetype r = 0; r < randuri.texte.size(); ++r) {
        const QStringList &row = randuri.texte.at(r);
        for (qsizetype c = 0; c < randuri.coloane.size(); ++c) {
            const Coloana &col = randuri.coloane.at(c);
            const std::optional<QString> error = valideazaColoana(col, row.value(c));
            if (error)
                lines << QStringLiteral("Rândul %1, \"%2\": %3").arg(r + 1).arg(col.header, *error);
        }
    }
    return lines;
}

QByteArray corpSalvare(int idLucrare, int idUnitate, const RanduriLucrare &randuri)
{
    const QJsonObject body{{QStringLiteral("id_lucrare"), idLucrare},
                           {QStringLiteral("id_unitate"), idUnitate},
                           {QStringLiteral("rows"), randuri.randuriDeTrimis()}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

std::optional<QDate> readCellDate(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return std::nullopt;
    bool okDay = false;
    bool okMonth = false;
    bool okYear = false;
    const int day = parts.at(0).toInt(&okDay);
    const int month = parts.at(1).toInt(&okMonth);
    const int year = parts.at(2).toInt(&okYear);
    if (!okDay || !okMonth || !okYear || year <= -100000 || year >= 100000)
        return std::nullopt;
    const QDate rolled = QDate(year, 1, 1).addMonths(month - 1).addDays(qint64(day) - 1);
    if (!rolled.isValid())
        return std::nullopt;
    return rolled;
}

QString numeFisierExport(const QString &titlu, const QDateTime &moment)
{
    QString base = titlu.left(50);
    for (QChar &c : base) {
        const ushort u = c.unicode();
        const bool word = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
        if (!word)
            c = QLatin1Char('_');
    }
    return base + QLatin1Char('_') + moment.toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".xlsx");
}

} // namespace zentrix::lucrari
