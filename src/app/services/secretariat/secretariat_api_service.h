#pragma once

#include "core/api_service.h"
#include "core/archive_reply.h"
#include "core/http_client.h"
#include "core/request_owner.h"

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

    // The pupil's and the school's data for the secretariat documents; an
    // empty object when `data` is missing or null. A reply whose `success`
    // is false raises ServiceError with the server's message. The CNP
    // travels as its digit string.
    QCoro::Task<QJsonObject> getSecretariatDateElev(QString cnp, int idAnScolar, int idClasaSiiir);

    // The pupil's digital file: a copy of `data` (empty when missing or
    // null; a `data` of another kind fails the search and the archive).
    QCoro::Task<QJsonObject> searchEleviPortofoliuSec(QString q);
    QCoro::Task<QJsonObject> getDocsPortofoliuElev(QString cnpElev);
    QCoro::Task<QJsonObject> getZipPortofoliuElev(QString cnpElev);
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
