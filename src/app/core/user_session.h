#pragma once

#include "core/constants.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace zentrix {

// The signed-in user as kept from a successful sign-in reply.
class UserSession {
public:
    int idUnitate = 0;
    QString judetCod;
    QString judetDenumire;
    int judetId = 0;
    // CNP of a teacher or pupil; the user name of a school account.
    QString cnp;
    QString numePrenume;
    QString nume;
    QString prenume;
    QString unitateNume;
    QString token;
    UserType userType = UserType::zentrix3;

    static UserSession fromZentrix3(const QJsonObject &data, const QString &judetCod);
    static UserSession fromCadre(const QJsonObject &data, const QString &judetCod);
    static UserSession fromElev(const QJsonObject &data, const QString &judetCod);
    // The constructor of the account type; empty when `data` (or its `user`)
    // is not an object.
    static std::optional<UserSession> fromReplyData(UserType type, const QJsonValue &data,
                                                    const QString &judetCod);

    bool operator==(const UserSession &) const = default;
};

} // namespace zentrix
