#include "services/fm/fm_cautare_elevi.h"

#include "services/fm/fm_api_service.h"

namespace zentrix::fm {

QCoro::Task<QList<ElevSearchResult>> cautaEleviInCatalog(std::shared_ptr<FmApiService> api, QString text)
{
    co_return co_await api->fmCautaElev(text);
}

} // namespace zentrix::fm
