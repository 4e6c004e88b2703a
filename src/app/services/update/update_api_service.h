#pragma once

#include "core/api_service.h"
#include "core/request_owner.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <memory>

namespace zentrix {

class AppContext;

} // namespace zentrix

namespace zentrix::update {

// The update's disk image from the main back end (action
// "download_update", county "bc", the update's own time-outs and size cap).
class UpdateApiService : public RequestOwner, public std::enable_shared_from_this<UpdateApiService> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<UpdateApiService> make(ApiService &api);
    static std::shared_ptr<UpdateApiService> create(AppContext &context);

    UpdateApiService(Passkey, ApiService &api);

    // A macOS disk image (UDIF) ends with a 512-byte "koly" trailer.
    static bool looksLikeDiskImage(const QByteArray &head, const QByteArray &tail);

    // Streams the disk image into targetPath (replaced only by a complete
    // image); answers whether it was saved. Never raises. The download
    // stops when the request owner is destroyed (or, for a RequestControl,
    // stopped).
    QCoro::Task<bool> downloadUpdate(QString targetPath);

private:
    ApiService &m_api;
};

} // namespace zentrix::update
