#pragma once

#include "core/api_service.h"
#include "core/archive_reply.h"
#include "core/http_client.h"
#include "core/request_owner.h"
#include "models/secretariat.h"
#include "models/secretariat/portofoliu_elev.h"

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

#include <memory>

namespace zentrix {
class AppContext;
} // namespace zentrix

namespace zentrix::secretariat {

// The secretariat actions of the main back end: GETs on the main client
// (county and token added).
class SecretariatApiService : public RequestOwner, public std::enable_shared_from_this<SecretariatApiService> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Largest digital-file archive reply (Base64 inside JSON).
    static constexpr qint64 kMaxPortfolioZipReplyBytes = qint64(256) * 1024 * 1024;
    static constexpr int kPortfolioZipReceiveTimeoutMs = 180 * 1000;
    static constexpr int kPortfolioZipTotalTimeoutMs = 15 * 60 * 1000;

    static std::shared_ptr<SecretariatApiService> make(ApiService &api);
    static std::shared_ptr<SecretariatApiService> create(AppContext &context);

    SecretariatApiService(Passkey, ApiService &api);

    // The pupil's and the school's data for the secretariat documents (read
    // from an empty record when `data` is missing or null). A reply whose
    // `success` is false raises ServiceError with the server's message. The
    // CNP travels as its digit string.
    QCoro::Task<DateElevSecretariat> getSecretariatDateElev(QString cnp, int idAnScolar, int idClasaSiiir);

    // The pupil's digital file, read from `data` (an empty record when
    // missing or null; a `data` of another kind fails the search and the
    // archive).
    QCoro::Task<QList<ElevPortofoliuGasit>> searchEleviPortofoliuSec(QString q);
    QCoro::Task<PortofoliuElev> getDocsPortofoliuElev(QString cnpElev);
    QCoro::Task<ZipPortofoliu> getZipPortofoliuElev(QString cnpElev);
    // The archive's record (its file name) in a streamed reply.
    static ZipPortofoliu zipOf(const ArchiveReply &reply);
    // The same archive streamed into the file at replyPath (at most
    // kMaxPortfolioZipReplyBytes) and read there without holding its text:
    // for archives too large to hold in memory twice.
    QCoro::Task<ArchiveReply> downloadZipPortofoliuElev(QString cnpElev, QString replyPath);

private:
    using Self = std::shared_ptr<SecretariatApiService>;

    HttpClient mainScript(const QString &fileName) const;

    ApiService &m_api;
};

} // namespace zentrix::secretariat
