#include "core/user_session.h"

#include "core/json.h"

namespace zentrix {

namespace {

QJsonObject userOf(const QJsonObject &data)
{
    const QJsonValue user = data.value(QStringLiteral("user"));
    return user.isObject() ? user.toObject() : data;
}

QString text(const QJsonObject &o, const char *key)
{
    return json::textOf(o.value(QLatin1String(key)));
}

int whole(const QJsonObject &o, const char *key)
{
    return json::toInt(o.value(QLatin1String(key)));
}

// Staff and pupil replies share their shape.
UserSession fromPerson(const QJsonObject &data, const QString &judetCod, UserType type)
{
    const QJsonObject u = userOf(data);
    UserSession s;
    const QJsonValue unit = u.value(QStringLiteral("id_unitate"));
    s.idUnitate = json::toInt(unit.isUndefined() || unit.isNull() ? u.value(QStringLiteral("id_unit_sc"))
                                                                  : unit);
    s.judetCod = judetCod;
    s.judetDenumire = judetDenumire(judetCod);
    s.judetId = whole(u, "judet_id");
    s.cnp = text(u, "cnp");
    const QJsonValue full = u.value(QStringLiteral("nume_prenume"));
    if (!full.isUndefined() && !full.isNull())
        s.numePrenume = json::textOf(full);
    else
        s.numePrenume = (text(u, "nume") + QLatin1Char(' ') + text(u, "prenume")).trimmed();
    s.token = text(data, "token");
    s.userType = type;
    return s;
}

} // namespace

UserSession UserSession::fromZentrix3(const QJsonObject &data, const QString &judetCod)
{
    const QJsonObject u = userOf(data);
    UserSession s;
    s.idUnitate = whole(u, "id_unitate");
    s.judetCod = judetCod;
    s.judetDenumire = text(u, "judet_denumire");
    s.judetId = whole(u, "judet_id");
    s.cnp = text(u, "utilizator");
    s.numePrenume = text(u, "nume_prenume");
    s.nume = text(u, "nume");
    s.prenume = text(u, "prenume");
    s.unitateNume = text(u, "unitate_nume");
    s.token = text(data, "token");
    s.userType = UserType::zentrix3;
    return s;
}

UserSession UserSession::fromCadre(const QJsonObject &data, const QString &judetCod)
{
    return fromPerson(data, judetCod, UserType::cadre);
}

UserSession UserSession::fromElev(const QJsonObject &data, const QString &judetCod)
{
    return fromPerson(data, judetCod, UserType::elev);
}

std::optional<UserSession> UserSession::fromReplyData(UserType type, const QJsonValue &data,
                                                      const QString &judetCod)
{
    if (!data.isObject())
        return std::nullopt;
    const QJsonObject object = data.toObject();
    const QJsonValue user = object.value(QStringLiteral("user"));
    if (!user.isUndefined() && !user.isNull() && !user.isObject())
        return std::nullopt;
    switch (type) {
    case UserType::zentrix3:
        return fromZentrix3(object, judetCod);
    case UserType::cadre:
        return fromCadre(object, judetCod);
    case UserType::elev:
        return fromElev(object, judetCod);
    }
    return std::nullopt;
}

} // namespace zentrix
