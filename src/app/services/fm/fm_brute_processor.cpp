#include "services/fm/fm_brute_processor.h"

#include "core/errors.h"
#include "core/json.h"
#include "models/fm/fm_reading.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace zentrix::fm {

namespace {

[[noreturn]] void wrongType(const QString &key)
{
    throw ServiceError(QStringLiteral("Datele din catalog au un format neașteptat (%1).").arg(key));
}

bool present(const QJsonValue &v)
{
    return !v.isUndefined() && !v.isNull();
}

std::optional<QString> optionalText(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (!present(v))
        return std::nullopt;
    return zentrix::json::textOf(v);
}

QString textOr(const QJsonObject &o, const QString &key, const QString &fallback = QString())
{
    return optionalText(o, key).value_or(fallback);
}

// A class number, school-year id or column number: the integer itself, or
// its text parsed as a decimal whole number.
std::optional<int> wholeOf(const QJsonValue &v)
{
    if (!present(v))
        return std::nullopt;
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::floor(d) == d && std::abs(d) < 2e9)
            return static_cast<int>(d);
        return std::nullopt;
    }
    bool ok = false;
    const int n = zentrix::json::textOf(v).trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Values joined with "|", a missing one written "null".
QString joinedKey(const QJsonObject &o, const QStringList &keys)
{
    QStringList parts;
    for (const QString &k : keys) {
        const QJsonValue v = o.value(k);
        parts << (present(v) ? zentrix::json::textOf(v) : QStringLiteral("null"));
    }
    return parts.join(QLatin1Char('|'));
}

} // namespace

FmBruteProcessor::FmBruteProcessor(QJsonObject reply, NivelFM nivel, std::optional<int> nrRegistru,
                                   std::optional<QString> dataRegistru, QString adeveMatrico)
    : m_reply(std::move(reply)),
      m_nivel(nivel),
      m_nrRegistru(nrRegistru),
      m_dataRegistru(std::move(dataRegistru)),
      m_adeveMatrico(std::move(adeveMatrico))
{
}

QJsonObject FmBruteProcessor::objectAt(const char *key) const
{
    const QJsonValue v = m_reply.value(QLatin1String(key));
    if (!present(v))
        return {};
    if (!v.isObject())
        wrongType(QLatin1String(key));
    return v.toObject();
}

QList<QJsonObject> FmBruteProcessor::objectsAt(const char *key) const
{
    const QJsonValue v = m_reply.value(QLatin1String(key));
    QList<QJsonObject> out;
    if (!present(v))
        return out;
    if (!v.isArray())
        wrongType(QLatin1String(key));
    for (const QJsonValue &e : v.toArray()) {
        if (!e.isObject())
            wrongType(QLatin1String(key));
        out << e.toObject();
    }
    return out;
}

qint64 FmBruteProcessor::cnp() const
{
    const QJsonValue v = m_reply.value(QStringLiteral("cnp"));
    if (!present(v))
        return 0;
    const std::optional<qint64> n = v.isDouble() ? zentrix::json::toOptionalInt64(v) : std::nullopt;
    if (!n)
        wrongType(QStringLiteral("cnp"));
    return *n;
}

QList<int> FmBruteProcessor::claseFm(NivelFM nivel)
{
    switch (nivel) {
    case NivelFM::primar:
        return {0, 1, 2, 3, 4};
    case NivelFM::gim:
        return {5, 6, 7, 8};
    case NivelFM::lic:
        return {9, 10, 11, 12, 13};
    case NivelFM::combinat:
        return {0, 1, 2, 3, 4, 5, 6, 7, 8};
    }
    return {};
}

std::optional<int> FmBruteProcessor::clasaFmDinNumeClasa(const std::optional<QString> &nume)
{
    if (!nume)
        return std::nullopt;
    const QString name = nume->toUpper().trimmed();
    static const QList<QPair<QString, int>> prefixes = {
        {QStringLiteral("XIII"), 13}, {QStringLiteral("XII"), 12}, {QStringLiteral("XI"), 11},
        {QStringLiteral("IX"), 9},    {QStringLiteral("X"), 10},   {QStringLiteral("VIII"), 8},
        {QStringLiteral("VII"), 7},   {QStringLiteral("VI"), 6},   {QStringLiteral("V"), 5},
        {QStringLiteral("IV"), 4},    {QStringLiteral("III"), 3},  {QStringLiteral("II"), 2},
        {QStringLiteral("I"), 1},     {QStringLiteral("P"), 0},    {QStringLiteral("0"), 0}};
    for (const auto &[prefix, clasa] : prefixes) {
        if (!name.startsWith(prefix))
            continue;
        if (name.size() == prefix.size())
            return clasa;
        const QChar next = name.at(prefix.size());
        if (next != QLatin1Char('I') && next != QLatin1Char('V') && next != QLatin1Char('X')
            && next != QLatin1Char('P') && !next.isDigit())
            return clasa;
    }
    return std::nullopt;
}

QString FmBruteProcessor::normalizeazaDiacritice(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        switch (c.unicode()) {
        case 0x0102: case 0x00C2: case 0x0103: case 0x00E2:
            c = QLatin1Char('A');
            break;
        case 0x00CE: case 0x00EE:
            c = QLatin1Char('I');
            break;
        case 0x0218: case 0x015E: case 0x0219: case 0x015F:
            c = QLatin1Char('S');
            break;
        case 0x021A: case 0x0162: case 0x021B: case 0x0163:
            c = QLatin1Char('T');
            break;
        default:
            break;
        }
    }
    return out;
}

int FmBruteProcessor::numarDiacritice(const QString &text)
{
    static const QString letters = QStringLiteral("ĂÂÎȘȚăâîșțŞŢşţ");
    int n = 0;
    for (const QChar c : text)
        n += letters.contains(c) ? 1 : 0;
    return n;
}

QString FmBruteProcessor::cheieDisciplina(const QString &nume)
{
    return normalizeazaDiacritice(nume.toUpper());
}

QString FmBruteProcessor::calcDataLocNasterii() const
{
    const QString digits = QString::number(cnp()).rightJustified(13, QLatin1Char('0'));
    QString century;
    switch (digits.at(0).toLatin1()) {
    case '1': case '2': case '7': case '8': case '9':
        century = QStringLiteral("19");
        break;
    case '3': case '4':
        century = QStringLiteral("18");
        break;
    case '5': case '6':
        century = QStringLiteral("20");
        break;
    default:
        break;
    }
    const QString date = century.isEmpty() ? QString()
                                           : digits.mid(5, 2) + QLatin1Char('.') + digits.mid(3, 2)
                                                 + QLatin1Char('.') + century + digits.mid(1, 2);
    const QString place = textOr(objectAt("date_personale"), QStringLiteral("locul_nasterii"));
    if (place.isEmpty())
        return date;
    return date + QStringLiteral(", ") + place;
}

QList<QJsonObject> FmBruteProcessor::istoricImbogatit() const
{
    const QStringList keyParts = {QStringLiteral("anull"), QStringLiteral("id_clasa"), QStringLiteral("id_unit_sc")};
    QHash<QString, QJsonObject> info;
    for (const QJsonObject &row : objectsAt("clasa_info_lookup"))
        info.insert(joinedKey(row, keyParts), row);
    QList<QJsonObject> out;
    const QStringList details = {QStringLiteral("filiera"), QStringLiteral("profil"), QStringLiteral("specializare"),
                                 QStringLiteral("domeniu")};
    for (const QJsonObject &row : objectsAt("istoric_clase")) {
        QJsonObject copy = row;
        const auto found = info.constFind(joinedKey(row, keyParts));
        std::optional<int> clasa;
        if (found != info.constEnd())
            clasa = wholeOf(found->value(QStringLiteral("clasa_fm")));
        if (!clasa)
            clasa = clasaFmDinNumeClasa(optionalText(row, QStringLiteral("NUME_CLASA")));
        copy.insert(QStringLiteral("clasa_fm"), reading::valueOrNull(clasa));
        for (const QString &d : details)
            copy.insert(d, found != info.constEnd() ? reading::valueOrNull(optionalText(*found, d))
                                                    : QJsonValue(QJsonValue::Null));
        out << copy;
    }
    return out;
}

QString FmBruteProcessor::calcMentiuni() const
{
    struct MentiuneEntry {
        int anull;
        QString label;
        QString remark;
    };
    const QList<int> classes = claseFm(m_nivel);
    QSet<int> used;
    QList<MentiuneEntry> entries;
    for (const QJsonObject &row : istoricImbogatit()) {
        const std::optional<int> clasa = wholeOf(row.value(QStringLiteral("clasa_fm")));
        if (!clasa || !classes.contains(*clasa))
            continue;
        const std::optional<int> anull = wholeOf(row.value(QStringLiteral("anull")));
        if (!anull || used.contains(*anull))
            continue;
        used.insert(*anull);
        const QString remark = textOr(row, QStringLiteral("mentiuni")).trimmed();
        if (remark.isEmpty() || remark == QLatin1String("-"))
            continue;
        const QString label =
            optionalText(row, QStringLiteral("an_scolar")).value_or(zentrix::json::textOf(row.value(QStringLiteral("anull"))));
        entries.append({*anull, label, remark});
    }
    if (entries.isEmpty())
        return QStringLiteral("-");
    std::stable_sort(entries.begin(), entries.end(),
                     [](const MentiuneEntry &a, const MentiuneEntry &b) { return a.anull < b.anull; });
    QStringList parts;
    for (const MentiuneEntry &e : entries)
        parts << e.label + QStringLiteral(" - ") + e.remark;
    return parts.join(QStringLiteral(" : "));
}

QJsonArray FmBruteProcessor::calcPag1() const
{
    QHash<int, QJsonObject> firstOfClass;
    for (const QJsonObject &row : istoricImbogatit()) {
        const std::optional<int> clasa = wholeOf(row.value(QStringLiteral("clasa_fm")));
        if (clasa && !firstOfClass.contains(*clasa))
            firstOfClass.insert(*clasa, row);
    }
    QString registerText = QStringLiteral("-");
    if (present(m_reply.value(QStringLiteral("registru_matricol")))) {
        const QJsonObject r = objectAt("registru_matricol");
        registerText = textOr(r, QStringLiteral("numar")) + QStringLiteral(" /vol. ") + textOr(r, QStringLiteral("volumul"))
                       + QStringLiteral(" /pag. ") + textOr(r, QStringLiteral("pagina"));
    }
    const QString dash = QStringLiteral("-");
    QJsonArray rows;
    const QList<int> classes = claseFm(m_nivel);
    for (int i = 0; i < classes.size(); ++i) {
        const auto found = firstOfClass.constFind(classes.at(i));
        const bool has = found != firstOfClass.constEnd();
        const QJsonObject h = has ? *found : QJsonObject();
        const std::optional<QString> an = has ? optionalText(h, QStringLiteral("an_scolar")) : std::nullopt;
        const std::optional<QString> forma = has ? optionalText(h, QStringLiteral("TIP_FORMATIUNE")) : std::nullopt;
        const std::optional<QString> unitate =
            has ? optionalText(h, QStringLiteral("DENUMIRE_UNITATE_PJ")) : std::nullopt;
        QStringList observatii;
        const QList<QPair<QString, QString>> parts = {{QStringLiteral("Filiera "), QStringLiteral("filiera")},
                                                      {QStringLiteral("Profil "), QStringLiteral("profil")},
                                                      {QStringLiteral("Specializare/Calificare "),
                                                       QStringLiteral("specializare")},
                                                      {QStringLiteral("Domeniul "), QStringLiteral("domeniu")}};
        for (const auto &[prefix, key] : parts) {
            const QString v = has ? textOr(h, key) : QString();
            if (!v.isEmpty())
                observatii << prefix + v;
        }
        rows << QJsonObject{{QStringLiteral("ordine"), i + 1},
                            {QStringLiteral("anul_scolar"), an.value_or(dash)},
                            {QStringLiteral("anul_forma"),
                             forma && !forma->isEmpty() ? *forma + QStringLiteral(", ZI") : dash},
                            {QStringLiteral("matricol"), unitate && !unitate->isEmpty() ? registerText : dash},
                            {QStringLiteral("unitatea"), unitate.value_or(dash)},
                            {QStringLiteral("observatii"), observatii.join(QStringLiteral(", "))}};
    }
    return rows;
}

QJsonArray FmBruteProcessor::calcDiscipline() const
{
    // discipline_per_arh: an object whose values are lists of objects.
    const QJsonObject perArh = objectAt("discipline_per_arh");
    for (auto it = perArh.begin(); it != perArh.end(); ++it) {
        if (!it.value().isArray())
            wrongType(QStringLiteral("discipline_per_arh"));
        for (const QJsonValue &e : it.value().toArray())
            if (!e.isObject())
                wrongType(QStringLiteral("discipline_per_arh"));
    }
    const QStringList columns = coloaneMediiBD(m_nivel);
    const QStringList archiveKeys = {QStringLiteral("id_unit_sc"), QStringLiteral("id_an_scol"),
                                     QStringLiteral("id_judetul"), QStringLiteral("id_clasa_s")};
    QList<QString> order; // subject keys in the order first met
    QHash<QString, QJsonObject> averages;
    QHash<QString, int> firstColumn;
    QHash<QString, QString> displayName;
    for (const QJsonObject &row : objectsAt("arhiva")) {
        const QJsonValue list = perArh.value(joinedKey(row, archiveKeys));
        if (!list.isArray())
            continue;
        for (const QJsonValue &e : list.toArray()) {
            const QJsonObject entry = e.toObject();
            const std::optional<int> n = wholeOf(entry.value(QStringLiteral("ordine")));
            if (!n || *n < 1 || *n > 25)
                continue;
            const QString classText = zentrix::json::textOf(entry.value(QStringLiteral("clasa_fm"))).trimmed();
            const QString name = zentrix::json::textOf(entry.value(QStringLiteral("disciplina"))).trimmed();
            if (name.isEmpty())
                continue;
            QString column;
            for (const QString &c : columns)
                if (QString::number(clasaColoanei(c)) == classText)
                    column = c;
            if (column.isEmpty())
                continue;
            const QString key = cheieDisciplina(name);
            const QString candidate = name.toUpper();
            const QString resitKey =
                (*n <= 9 ? QStringLiteral("corigenta") : QStringLiteral("corigent")) + QString::number(*n);
            const QString resit = zentrix::json::textOf(row.value(resitKey)).trimmed();
            const QString average = zentrix::json::textOf(row.value(QStringLiteral("media") + QString::number(*n))).trimmed();
            const QString value = resit.isEmpty() ? average : resit;
            if (value.isEmpty())
                continue;
            if (!averages.contains(key))
                order << key;
            averages[key].insert(column, value);
            if (!firstColumn.contains(key))
                firstColumn.insert(key, *n);
            const auto named = displayName.constFind(key);
            if (named == displayName.constEnd())
                displayName.insert(key, candidate);
            else if (numarDiacritice(candidate) > numarDiacritice(*named))
                displayName.insert(key, candidate);
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [&firstColumn](const QString &a, const QString &b) { return firstColumn.value(a) < firstColumn.value(b); });
    QJsonArray rows;
    for (const QString &key : order)
        rows << QJsonObject{{QStringLiteral("ordine"), firstColumn.value(key)},
                            {QStringLiteral("disciplina"), displayName.value(key)},
                            {QStringLiteral("medii"), averages.value(key)},
                            {QStringLiteral("diferente"), QJsonValue::Null}};
    return rows;
}

QJsonObject FmBruteProcessor::proceseaza() const
{
    const QJsonObject nume = objectAt("nume_actualizat");
    const QJsonObject personale = objectAt("date_personale");
    const QJsonObject unitate = objectAt("date_unitate");
    const QJsonValue pj = m_reply.value(QStringLiteral("unitate_pj"));
    if (present(pj) && !pj.isString())
        wrongType(QStringLiteral("unitate_pj"));
    QJsonObject master{{QStringLiteral("cnp"), QJsonValue(cnp())},
                       {QStringLiteral("nr_registru"), reading::valueOrNull(m_nrRegistru)},
                       {QStringLiteral("data_registru"), reading::valueOrNull(m_dataRegistru)},
                       {QStringLiteral("adeve_matrico"), m_adeveMatrico},
                       {QStringLiteral("numele_prenumele"), textOr(nume, QStringLiteral("nume_prenume"))},
                       {QStringLiteral("unitate"), pj.toString()},
                       {QStringLiteral("nationalitatea"), textOr(personale, QStringLiteral("nationalitatea"))},
                       {QStringLiteral("data_si_locul_nasterii"), calcDataLocNasterii()},
                       {QStringLiteral("tata"), textOr(personale, QStringLiteral("tata")).trimmed()},
                       {QStringLiteral("mama"), textOr(personale, QStringLiteral("mama")).trimmed()},
                       {QStringLiteral("mentiuni"), calcMentiuni()}};
    for (const char *key : {"director", "secretar", "antet", "minister", "cif"})
        master.insert(QLatin1String(key), textOr(unitate, QLatin1String(key)));
    // registru_matricol must be an object when present.
    if (present(m_reply.value(QStringLiteral("registru_matricol"))))
        objectAt("registru_matricol");
    return QJsonObject{{QStringLiteral("master"), master},
                       {QStringLiteral("pag1"), calcPag1()},
                       {QStringLiteral("discipline"), calcDiscipline()}};
}

} // namespace zentrix::fm
