#pragma once

#include "core/api_service.h"
#include "core/http_client.h"
#include "core/request_owner.h"
#include "models/secretariat.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace zentrix {
class AppContext;
} // namespace zentrix

namespace zentrix::registers {

// The attendance register asked of condica_pdf.php.
struct CondicaRequest {
    QString dataStart; // yyyy-MM-dd
    QString dataStop;  // yyyy-MM-dd
    QString director;  // as typed, possibly empty
    int idAnScolar = 0;
    // Empty: every structure (no id_structura sent).
    std::optional<int> idStructura;
    int idUnitate = 0;
    QString nivel;
    QString tip; // "cadre" or "auxiliar"
};

// The register actions of the main back end: GETs on the main client
// (county and token added) or on the register scripts beside it.
// models/secretariat.h reads the records.
class RegistreApiService : public RequestOwner, public std::enable_shared_from_this<RegistreApiService> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Largest register PDF read into memory.
    static constexpr qint64 kMaxRegisterPdfBytes = qint64(64) * 1024 * 1024;
    // The stored grade-book copy: receive time-out of its plain download.
    static constexpr int kStoredPdfReceiveTimeoutMs = 30 * 1000;

    static std::shared_ptr<RegistreApiService> make(ApiService &api);
    static std::shared_ptr<RegistreApiService> create(AppContext &context);

    // judet: the county code the register scripts receive (the one held
    // since sign-in, else "bc").
    RegistreApiService(Passkey, ApiService &api, QString judet);

    // The records of data.structuri / data.niveluri; a member that is not an
    // object fails the call.
    QCoro::Task<QList<StructuraScolara>> getStructuri();
    QCoro::Task<QList<NivelInvatamant>> getNiveluri();
    // The grade-book PDF's state, read from an empty object when the body is
    // not a JSON object.
    QCoro::Task<CatalogPdfState> checkCatalogPdf(int idAnScolar, QString idClasaSiiir, int idJudet, int idUnitate);
    // The scripts that render registers: the body exactly as received (an
    // error page included; the callers check it).
    QCoro::Task<QByteArray> getCatalogPdfBytes(int idAnScolar, QString idClasaSiiir, int idJudet, int idUnitate);
    QCoro::Task<QByteArray> getCondicaPdfBytes(CondicaRequest request);
    QCoro::Task<QByteArray> getIncadrarePdfBytes(int idAnScolar, int idUnitate, QString tip);
    // The stored grade-book copy at address: a plain GET (no county, no
    // token), only over https or to the configured server itself, with a
    // 30 s receive time-out. Raises ServiceError for any other address and
    // HttpError for a status other than 2xx.
    QCoro::Task<QByteArray> fetchStoredCatalogPdf(QUrl address);

private:
    using Self = std::shared_ptr<RegistreApiService>;

    HttpClient mainScript(const QString &fileName) const;
    // The same for a script that renders a register as PDF (larger bodies).
    HttpClient registerScript(const QString &fileName) const;

    ApiService &m_api;
    QString m_judet;
};

} // namespace zentrix::registers
