#include "models/forum/forum_models.h"

#include "core/envelope.h"
#include "core/json.h"

#include <QDate>
#include <QTime>
#include <QJsonValue>

namespace zentrix::forum {

ElevClasaForum ElevClasaForum::fromJson(const QJsonObject &json)
{
    return {zentrix::json::textOf(json.value(QStringLiteral("cnp"))),
            zentrix::json::textOf(json.value(QStringLiteral("nume")))};
}

namespace {

int forumInt(const QJsonValue &value)
{
    return json::toInt(value, 0);
}

bool forumFlag(const QJsonValue &value)
{
    return json::isTrue(value) || json::isNumberOne(value);
}

// A text field: absent or null is none; anything but a string fails the
// record.
std::optional<QString> forumOptionalText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        envelope::badShape(QStringLiteral("forum: ") + key + QStringLiteral(" is not a text"));
    return value.toString();
}

QString forumText(const QJsonObject &json, const QString &key)
{
    return forumOptionalText(json, key).value_or(QString());
}

// The first of two keys that holds a text.
std::optional<QString> forumEither(const QJsonObject &json, const QString &first, const QString &second)
{
    if (std::optional<QString> value = forumOptionalText(json, first))
        return value;
    return forumOptionalText(json, second);
}

QString forumCnp(const QJsonObject &json, const QString &key)
{
    return json::textOf(json.value(key));
}

} // namespace

ForumCategorie ForumCategorie::fromJson(const QJsonObject &json)
{
    ForumCategorie c;
    c.idCategorie = forumInt(json.value(QStringLiteral("id_categorie")));
    c.denumire = forumText(json, QStringLiteral("denumire"));
    return c;
}

ForumTema ForumTema::fromJson(const QJsonObject &json)
{
    ForumTema t;
    t.idTema = forumInt(json.value(QStringLiteral("id_tema")));
    t.anull = forumInt(json.value(QStringLiteral("anull")));
    t.idClasa = forumInt(json.value(QStringLiteral("id_clasa")));
    t.categorie = forumEither(json, QStringLiteral("categorie_denumire"), QStringLiteral("categorie"));
    t.titlu = forumText(json, QStringLiteral("titlu"));
    t.continut = forumOptionalText(json, QStringLiteral("continut"));
    t.autorCnp = forumCnp(json, QStringLiteral("autor_cnp"));
    t.autorNume = forumEither(json, QStringLiteral("autor_nume"), QStringLiteral("profesor")).value_or(QString());
    t.creatLa = forumText(json, QStringLiteral("creat_la"));
    t.fixat = forumFlag(json.value(QStringLiteral("fixat")));
    t.blocat = forumFlag(json.value(QStringLiteral("blocat")));
    t.nrRaspunsuri = forumInt(json.value(QStringLiteral("nr_raspunsuri")));
    t.numeClasa = forumOptionalText(json, QStringLiteral("nume_clasa"));
    return t;
}

ForumRaspuns ForumRaspuns::fromJson(const QJsonObject &json)
{
    ForumRaspuns r;
    r.idRaspuns = forumInt(json.value(QStringLiteral("id_raspuns")));
    r.autorCnp = forumCnp(json, QStringLiteral("autor_cnp"));
    r.autorNume = forumText(json, QStringLiteral("autor_nume"));
    r.autorTip = forumOptionalText(json, QStringLiteral("autor_tip")).value_or(QStringLiteral("elev"));
    r.continut = forumText(json, QStringLiteral("continut"));
    r.creatLa = forumText(json, QStringLiteral("creat_la"));
    return r;
}

ForumFisier ForumFisier::fromJson(const QJsonObject &json)
{
    ForumFisier f;
    f.idFisier = forumInt(json.value(QStringLiteral("id_fisier")));
    f.autorCnp = forumCnp(json, QStringLiteral("autor_cnp"));
    f.autorTip = forumText(json, QStringLiteral("autor_tip"));
    f.numeOriginal =
        forumEither(json, QStringLiteral("nume_original"), QStringLiteral("nume_fisier")).value_or(QString());
    f.urlDownload = forumText(json, QStringLiteral("url_download"));
    f.mimeType = forumText(json, QStringLiteral("mime_type"));
    f.dimensiune = forumInt(json.value(QStringLiteral("dimensiune")));
    return f;
}

QString ForumFisier::dimensiuneText() const
{
    if (dimensiune < 1024)
        return QString::number(dimensiune) + QStringLiteral(" B");
    if (dimensiune < 1024 * 1024)
        return QString::number(dimensiune / 1024.0, 'f', 1) + QStringLiteral(" KB");
    return QString::number(dimensiune / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

bool ForumFisier::estePdf() const
{
    return mimeType == QLatin1String("application/pdf");
}

bool ForumFisier::esteImagine() const
{
    return mimeType.startsWith(QLatin1String("image/"));
}

ForumParticipant ForumParticipant::fromJson(const QJsonObject &json)
{
    ForumParticipant p;
    p.elevCnp = forumCnp(json, QStringLiteral("elev_cnp"));
    p.elevNume = forumText(json, QStringLiteral("elev_nume"));
    p.activ = forumFlag(json.value(QStringLiteral("activ")));
    return p;
}

namespace {

// The number written by count digits at text[at], or -1.
int forumDigits(const QString &text, qsizetype at, int count)
{
    if (at + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text.at(at + i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

QString forumDateText(const QString &serverText)
{
    // "yyyy-MM-dd", then " " or "T" and "HH:mm" with optional ":ss"; read
    // by hand (a long list shows thousands) and with no time zone, so a
    // local time inside a daylight-saving gap is still shown as written.
    const QString text = serverText.trimmed();
    const int year = forumDigits(text, 0, 4);
    const int month = forumDigits(text, 5, 2);
    const int day = forumDigits(text, 8, 2);
    if (year < 0 || month < 0 || day < 0 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-')
        || !QDate::isValid(year, month, day))
        return serverText;
    int hour = 0;
    int minute = 0;
    if (text.size() > 10) {
        const QChar split = text.at(10);
        hour = forumDigits(text, 11, 2);
        minute = forumDigits(text, 14, 2);
        const bool seconds = text.size() == 19 && text.at(16) == QLatin1Char(':') && forumDigits(text, 17, 2) >= 0
                             && forumDigits(text, 17, 2) < 60;
        if ((split != QLatin1Char(' ') && split != QLatin1Char('T')) || hour < 0 || minute < 0
            || text.at(13) != QLatin1Char(':') || (text.size() != 16 && !seconds) || !QTime::isValid(hour, minute, 0))
            return serverText;
    }
    const auto two = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    return two(day) + QLatin1Char('.') + two(month) + QLatin1Char('.') + QString::number(year) + QLatin1Char(' ')
           + two(hour) + QLatin1Char(':') + two(minute);
}

} // namespace zentrix::forum
