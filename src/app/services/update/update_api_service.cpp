#include "services/update/update_api_service.h"

#include "core/app_context.h"
#include "core/constants.h"

namespace zentrix::update {

UpdateApiService::UpdateApiService(Passkey, ApiService &api) : m_api(api) {}

std::shared_ptr<UpdateApiService> UpdateApiService::make(ApiService &api)
{
    return std::make_shared<UpdateApiService>(Passkey(), api);
}

std::shared_ptr<UpdateApiService> UpdateApiService::create(AppContext &context)
{
    return make(context.api());
}

bool UpdateApiService::looksLikeDiskImage(const QByteArray &, const QByteArray &tail)
{
    return tail.size() == kContentProbeBytes && tail.startsWith("koly");
}

QCoro::Task<bool> UpdateApiService::downloadUpdate(QString targetPath)
{
    const auto self = shared_from_this();
    const ApiConfig &config = m_api.config();
    HttpClientConfig c;
    c.baseUrl = m_api.mainScriptUrl();
    c.connectTimeoutMs = config.updateConnectTimeoutMs;
    c.receiveTimeoutMs = config.updateReceiveTimeoutMs;
    c.totalTimeoutMs = config.updateTotalTimeoutMs;
    const HttpClient client = bound(HttpClient(m_api.network(), c));
    const qint64 maxBytes = config.updateMaxBytes;
    // The version check and the update download always speak for county "bc".
    const QueryItems query{{QStringLiteral("action"), QStringLiteral("download_update")},
                           {QStringLiteral("judet"), QString::fromLatin1(constants::kDefaultJudet)},
                           {QStringLiteral("platforma"), QString::fromLatin1(constants::kUpdatePlatform)}};
    const QString path;
    const HeaderList headers;
    try {
        co_await client.download(path, query, targetPath, maxBytes, headers, &looksLikeDiskImage);
        co_return true;
    } catch (...) {
    }
    co_return false;
}

} // namespace zentrix::update
