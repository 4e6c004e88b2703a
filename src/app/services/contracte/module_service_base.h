#pragma once

#include "core/envelope.h"
#include "core/errors.h"
#include "core/json.h"
#include "core/record_fields.h"
#include "core/request_owner.h"
#include "models/contracte/contracte_json.h"
#include "models/contracte/contracte_records.h"
#include "models/contracte/document_content.h"
#include "services/contracte/api_service.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>

namespace zentrix::contracte {

// A write the server confirmed: its message (empty when it sent none) and
// the id of the record it created, when it sent one.
struct Saved {
    QString message;
    std::optional<int> newId;
};

// A write the server refused. Its text is the server's message or the text
// the caller named.
class WriteRefused : public RefusalError {
public:
    using RefusalError::RefusalError;
};

// How far a duplicate got once the server accepted the copy.
struct DuplicateOutcome {
    std::optional<int> newId;
    // False when the source's modules could not be read or attached to the
    // copy (the copy then exists without them).
    bool moduleCopied = true;
    // The modules attached to the copy.
    int moduleCount = 0;
};

// What the contracts services share: the module's client (tied to the page
// that built the service, when one did) and the rules that turn a reply
// into records. The client never raises (every outcome is a reply); the
// services do, as every other area's: a request that failed on the way
// raises HttpError (RequestFailed, see raiseFailedRequest; a network
// failure's text begins "Eroare rețea: "); otherwise a read answers its
// records or raises ServiceError with the server's message or a fixed
// text, and HttpError (bad response) for a reply of the wrong shape; a
// write answers Saved once the server confirmed it and raises WriteRefused
// when it refused, with the server's message or, when it sent none, the
// text the caller names (refusal).
class ModuleServiceBase : public RequestOwner {
public:
    // Shown when a failed read brought no message of its own.
    static inline const QString kListaEsuata = QStringLiteral("Lista nu a putut fi încărcată.");
    static inline const QString kCitireEsuata = QStringLiteral("Datele nu au putut fi încărcate.");
    // Shown when a refused write brought no message of its own and the caller
    // named no other text.
    static inline const QString kScriereEsuata = QStringLiteral("Operația nu a reușit.");

    // The id of a record, as decimal text for a query.
    static QString idText(int id) { return QString::number(id); }
    // Standard Base64 of a file, as the JSON bodies carry files.
    static QString base64(const QByteArray &bytes) { return QString::fromLatin1(bytes.toBase64()); }
    // The query of a plain list read.
    static QueryItems listQuery() { return {{QStringLiteral("action"), QStringLiteral("list")}}; }

protected:
    // The body of a deletion.
    static QJsonObject idBody(int id) { return QJsonObject{{QStringLiteral("id"), id}}; }

    explicit ModuleServiceBase(ApiService api) : m_api(std::move(api)) {}

    // The client, tied to the request owner when there is one.
    ApiService api() const { return requestOwner() ? m_api.withOwner(requestOwner()) : m_api; }

    enum class ListRule {
        // A successful reply must carry a list under `data`.
        Strict,
        // The libraries: a successful reply without a list is an empty list.
        Library,
    };

    // Raises RequestFailed (an HttpError) when reply is the client's
    // envelope of a request that failed on the way; a reply of the server's
    // own passes. Every reply is read through it first.
    static void raiseFailedRequest(const QJsonObject &reply);

    // A list read: the records of a successful reply (a malformed one
    // raises HttpError, bad response); a refusal raises ServiceError, a
    // failed request HttpError.
    template <typename T>
    static QCoro::Task<QList<T>> readList(ApiService client, QString script, QueryItems query,
                                          ListRule rule = ListRule::Strict)
    {
        if constexpr (requires { T::recordKeys(); }) {
            // A long list: its records are read straight from the reply's
            // bytes, without a QJsonDocument of the whole reply first.
            // (The reader and the request are named before the co_await: GCC
            // destroys a temporary of an awaited expression twice.)
            auto listed = std::make_shared<ListedRecords<T>>();
            std::function<bool(const QByteArray &)> read = [listed](const QByteArray &body) {
                return listed->read(body);
            };
            QCoro::Task<QJsonObject> request = client.get(script, query, std::move(read));
            const QJsonObject reply = co_await std::move(request);
            if (listed->reply)
                co_return listed->take();
            co_return listOf<T>(reply, rule);
        } else {
            const QJsonObject reply = co_await client.get(script, query);
            co_return listOf<T>(reply, rule);
        }
    }

    // A list's records read from the reply's bytes (json::readListedReply),
    // raised or answered as listOf does.
    template <typename T>
    struct ListedRecords {
        // The reply without its list, once read.
        std::optional<QJsonObject> reply;
        QList<T> records;
        // The first record refused, raised once the envelope says the read
        // succeeded, as listOf raises it.
        std::exception_ptr refused;

        bool read(const QByteArray &body)
        {
            records.clear();
            refused = nullptr;
            reply = zentrix::json::readListedReply(body, QLatin1StringView("data"), T::recordKeys(),
                                                      [this](zentrix::json::RecordFields &fields) {
                                                          if (refused)
                                                              return;
                                                          try {
                                                              records.append(T::fromFields(fields));
                                                          } catch (...) {
                                                              refused = std::current_exception();
                                                          }
                                                      });
            return reply.has_value();
        }

        QList<T> take()
        {
            envelope::raiseUnlessOk(*reply, kListaEsuata);
            if (refused)
                std::rethrow_exception(refused);
            // The list grew as the records came: it keeps only their room.
            records.squeeze();
            return std::move(records);
        }
    };

    template <typename T>
    static QList<T> listOf(const QJsonObject &reply, ListRule rule)
    {
        raiseFailedRequest(reply);
        envelope::raiseUnlessOk(reply, kListaEsuata);
        const QJsonValue data = reply.value(QStringLiteral("data"));
        if (!data.isArray()) {
            if (rule == ListRule::Library)
                return {};
            json::refuse(QStringLiteral("data nu este o listă"));
        }
        return json::records<T>(data.toArray());
    }

    // The saved text blocks of a record: none when nothing was saved yet.
    static QCoro::Task<std::optional<DocumentContent>> readContent(ApiService client, QString script, QString idKey,
                                                                   int id);
    // The unit's stamp or signature: the decoded Base64 under data.imagine;
    // none when the unit has none.
    static QCoro::Task<std::optional<QByteArray>> readImage(ApiService client, QString action);
    // The modules attached to a record (`get_module`).
    static QCoro::Task<QList<ModulAtasat>> readModuleRows(ApiService client, QString script, QString idKey, int id);
    // A write: POST body to script?action=action; Saved when the server
    // confirmed it, WriteRefused with its message or refusal when it
    // refused, HttpError when the request failed on the way.
    static QCoro::Task<Saved> write(ApiService client, QString script, QString action, QJsonObject body,
                                    QString refusal);

    // Adds copy with script's `add` (a refusal raises ServiceError with the
    // server's message or "Eroare la duplicare"), then attaches the source's
    // modules to it in their order (`get_module`, `set_module`, the record's
    // id under idKey). Nothing after the add raises.
    static QCoro::Task<DuplicateOutcome> duplicateRecord(ApiService client, QString script, QString idKey,
                                                         QJsonObject copy, std::optional<int> sourceId);

    static QJsonArray arrayOf(const QList<ModulOrdine> &module);

private:
    ApiService m_api;
};

} // namespace zentrix::contracte
