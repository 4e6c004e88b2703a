#pragma once

#include "core/http_client.h"
#include "models/contracte/contracte_records.h"

#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

namespace zentrix {
class AppContext;
} // namespace zentrix

namespace zentrix::contracte {

class RecordWriteBacks;

// The contracts module's sign-in: the module token and the unit record the
// bridge sign-in obtained, held in memory for the main sign-in they were
// obtained with. One is shared per sign-in (context.service<ContracteSession>()):
// the context drops it at every change of the main sign-in, so a sign-out
// or another account's sign-in leaves the next user without the previous
// unit's token. The module's own exit forgets both through clear().
class ContracteSession {
public:
    static std::shared_ptr<ContracteSession> create(AppContext &context);

    // mainToken / judet: the main sign-in this session belongs to; none when
    // nobody is signed in.
    ContracteSession(std::optional<QString> mainToken, QString judet);
    ~ContracteSession();

    // The main sign-in's token (sent only to the main back end and to the
    // bridge) and county code ("bc" when the account has none).
    const std::optional<QString> &mainToken() const { return m_mainToken; }
    const QString &judet() const { return m_judet; }

    // The module token; none before the bridge sign-in and after clear().
    const std::optional<QString> &token() const { return m_token; }
    bool isSignedIn() const { return m_token.has_value(); }
    // The unit record as received (`abonat` of the bridge reply).
    const std::optional<QJsonObject> &unitRecord() const { return m_unit; }
    // The unit, read from the record; none while no record is held. The
    // bridge sign-in refuses a record that cannot be read, so a held record
    // always reads.
    std::optional<Abonat> abonat() const;

    // The headers of every module request: Content-Type JSON and, while a
    // module token is held, "Authorization: Bearer <token>".
    HeaderList authHeaders() const;

    // Token and unit record are set and cleared together.
    void hold(QString token, std::optional<QJsonObject> unit);
    void clear();

    // The write-backs of the module's records on their way, kept for the
    // pages opened while they are (record_write_backs.h); the module's own
    // exit leaves them, a sign-in change drops them with the session.
    RecordWriteBacks *writeBacks() const { return m_writeBacks.get(); }

private:
    std::optional<QString> m_mainToken;
    QString m_judet;
    std::optional<QString> m_token;
    std::optional<QJsonObject> m_unit;
    std::unique_ptr<RecordWriteBacks> m_writeBacks;
};

} // namespace zentrix::contracte
