#include "services/contracte/contracte_session.h"

#include "core/app_context.h"
#include "core/constants.h"
#include "core/providers/auth_provider.h"
#include "services/contracte/record_write_backs.h"

namespace zentrix::contracte {

std::shared_ptr<ContracteSession> ContracteSession::create(AppContext &context)
{
    const std::optional<UserSession> &user = context.auth().session();
    if (!user)
        return std::make_shared<ContracteSession>(std::nullopt, QString::fromLatin1(constants::kDefaultJudet));
    QString judet = user->judetCod;
    if (judet.isEmpty())
        judet = QString::fromLatin1(constants::kDefaultJudet);
    return std::make_shared<ContracteSession>(user->token, judet);
}

ContracteSession::ContracteSession(std::optional<QString> mainToken, QString judet)
    : m_mainToken(std::move(mainToken)), m_judet(std::move(judet)),
      m_writeBacks(std::make_unique<RecordWriteBacks>())
{
}

ContracteSession::~ContracteSession() = default;

std::optional<Abonat> ContracteSession::abonat() const
{
    if (!m_unit)
        return std::nullopt;
    return Abonat::fromJson(*m_unit);
}

HeaderList ContracteSession::authHeaders() const
{
    HeaderList headers{{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
    if (m_token)
        headers.append({QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + m_token->toUtf8()});
    return headers;
}

void ContracteSession::hold(QString token, std::optional<QJsonObject> unit)
{
    m_token = std::move(token);
    m_unit = std::move(unit);
}

void ContracteSession::clear()
{
    m_token.reset();
    m_unit.reset();
}

} // namespace zentrix::contracte
