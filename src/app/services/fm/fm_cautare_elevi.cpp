#include "services/fm/fm_cautare_elevi.h"

#include "services/fm/fm_api_service.h"

#include <QJsonArray>

namespace zentrix::fm {

QCoro::Task<QList<ElevSearchResult>> cautaEleviInCatalog(std::shared_ptr<FmApiService> api, QString text)
{
    const QJsonArray found = co_await api->fmCautaElev(text);
    QList<ElevSearchResult> elevi;
    for (const QJsonValue &v : found)
        if (v.isObject())
            elevi.append(ElevSearchResult::fromJson(v.toObject()));
    co_return elevi;
}

} // namespace zentrix::fm
