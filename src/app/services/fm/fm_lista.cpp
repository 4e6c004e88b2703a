#include "services/fm/fm_lista.h"

#include "services/fm/fm_api_service.h"
#include "core/json.h"
#include "models/fm/fm_reading.h"

namespace zentrix::fm {

int FmListaState::lastPage() const
{
    if (total <= 0)
        return 1;
    return (total + kPageSize - 1) / kPageSize;
}

FmListaPage readFmListaPage(const QJsonObject &data, NivelFM nivel)
{
    FmListaPage page;
    for (const QJsonObject &row : reading::objectList(data, QStringLiteral("rows")))
        page.rows.append(DocumentMaster::fromJson(row, nivel));
    page.total = zentrix::json::toInt(data.value(QStringLiteral("total")), 0);
    return page;
}

QCoro::Task<FmListaPage> loadFmListaPage(std::shared_ptr<FmApiService> api, NivelFM nivel, int page, QString query,
                                         std::optional<QString> tip)
{
    const QString tipText = tip.value_or(QString());
    if (nivel == NivelFM::combinat)
        co_return co_await api->fmListaCombinata(page, query, tipText);
    co_return co_await api->fmLista(nivelName(nivel), page, query, tipText);
}

bool FmListaState::selectNivel(NivelFM next)
{
    if (next == nivel)
        return false;
    nivel = next;
    page = 1;
    query.clear();
    rows.clear();
    return true;
}

bool FmListaState::selectTip(const std::optional<QString> &tip)
{
    if (tip == tipFiltru)
        return false;
    tipFiltru = tip;
    page = 1;
    return true;
}

bool FmListaState::search(const QString &text)
{
    query = text.trimmed();
    page = 1;
    return true;
}

bool FmListaState::selectPage(int next)
{
    if (next < 1 || next > lastPage())
        return false;
    page = next;
    return true;
}

} // namespace zentrix::fm
