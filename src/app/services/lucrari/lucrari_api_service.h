#pragma once

#include "core/http_client.h"
#include "core/request_owner.h"
#include "models/lucrari/lucrare.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace zentrix {
class ApiService;
class AppContext;
} // namespace zentrix

namespace zentrix::lucrari {

// The data-collection works of the main back end (actions `lucrari`,
// `lucrare_structura`, `listele`, `lucrare_date`), always on the shared main
// client, whatever the account type (county and token added by it).
// A reply whose `success` is false fails the call with the server's message.
class LucrariApiService : public RequestOwner, public std::enable_shared_from_this<LucrariApiService> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Largest reply of the rows of one work (150 columns by thousands of rows).
    static constexpr qint64 kMaxRowsReplyBytes = qint64(64) * 1024 * 1024;

    // idUnitate: the signed-in account's unit; none when nobody is signed in.
    static std::shared_ptr<LucrariApiService> make(ApiService &api, std::optional<int> idUnitate);
    static std::shared_ptr<LucrariApiService> create(AppContext &context);

    LucrariApiService(Passkey, ApiService &api, std::optional<int> idUnitate);

    // The unit sent with the rows: the signed-in account's, 0 when nobody is.
    int idUnitate() const { return m_idUnitate.value_or(0); }
    bool signedIn() const { return m_idUnitate.has_value(); }

    // data.lucrari: the works of a school year.
    QCoro::Task<QList<LucrareRezumat>> getLucrari(int idAnScolar);
    // data.items[].lista, trimmed, in order.
    QCoro::Task<QStringList> getListele(int idBaza0);

    // The whole page: the structure, each distinct value list once (one
    // request after another, in column order) and the rows of the
    // signed-in unit.
    QCoro::Task<LucrareDate> incarcaLucrare(int idLucrare);

    // Posts every row of the work. The body is built on a worker thread
    // from the shared snapshot, so a large work never holds the window.
    // Refuses (ServiceError) when nobody is signed in, before any request.
    QCoro::Task<> saveLucrareDate(int idLucrare, RanduriLucrare randuri);

    // The body of a save, built away from the window's thread.
    static QCoro::Task<QByteArray> corpInFundal(int idLucrare, int idUnitate, RanduriLucrare randuri);

private:
    using Self = std::shared_ptr<LucrariApiService>;
    // The page's two reads (incarcaLucrare puts them together).
    // The work's columns, read from its structure ("D"/"G"/"T" + i,
    // coloaneDinStructura); none when the reply has no structure.
    QCoro::Task<QList<Coloana>> getLucrareStructura(int idLucrare);
    // The rows as sent, kept whole for the grid and the save:
    // data.rows, each row normalised (normalizeazaRand).
    QCoro::Task<QList<QJsonObject>> getLucrareDate(int idLucrare, int idUnitate);
    HttpClient mainClient() const;
    HttpClient rowsClient() const;

    ApiService &m_api;
    std::optional<int> m_idUnitate;
};

} // namespace zentrix::lucrari
