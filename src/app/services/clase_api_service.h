#pragma once

#include "core/api_service.h"
#include "core/http_client.h"
#include "core/request_owner.h"
#include "models/secretariat.h"

#include <QJsonArray>

#include <QCoroTask>

#include <memory>

namespace zentrix {

class AppContext;

// The classes of a school year and the pupils of a class, read from the
// main back end with the main client (county and token added); used by the
// grade-book PDF and the secretariat documents. A reply without a `data`
// object, or a list that is not a list, raises; a missing or null list is
// empty.
class ClaseApiService : public RequestOwner, public std::enable_shared_from_this<ClaseApiService> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<ClaseApiService> make(ApiService &api);
    static std::shared_ptr<ClaseApiService> create(AppContext &context);

    ClaseApiService(Passkey, ApiService &api);

    // The classes of the year (data.clase).
    QCoro::Task<QList<ClasaSecretariat>> getClase(int idAnScolar);
    // The pupils of the class (data.elevi).
    QCoro::Task<QList<ElevSecretariat>> getCatalogElevi(int idClasaSiiir, int idAnScolar);

private:
    using Self = std::shared_ptr<ClaseApiService>;

    HttpClient mainScript(const QString &fileName) const;

    ApiService &m_api;
};

} // namespace zentrix
