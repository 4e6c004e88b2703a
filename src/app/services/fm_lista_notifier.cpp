#include "services/fm_lista_notifier.h"

#include "core/api_service.h"
#include "core/async.h"
#include "core/errors.h"
#include "core/json.h"
#include "models/fm_reading.h"

#include <QPointer>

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

QCoro::Task<FmListaPage> loadFmListaPage(ApiService &api, NivelFM nivel, int page, QString query,
                                         std::optional<QString> tip)
{
    const QString tipText = tip.value_or(QString());
    const QString nivelText = nivelName(nivel);
    QJsonObject data;
    if (nivel == NivelFM::combinat)
        data = co_await api.fmListaCombinata(page, query, tipText);
    else
        data = co_await api.fmLista(nivelText, page, query, tipText);
    co_return readFmListaPage(data, nivel);
}

FmListaNotifier::FmListaNotifier(ApiService &api, QObject *parent) : QObject(parent), m_api(api)
{
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(kDebounceMs);
    connect(&m_searchTimer, &QTimer::timeout, this, [this] {
        m_state.query = m_pendingQuery.trimmed();
        m_state.page = 1;
        incarca();
    });
    incarca();
}

FmListaNotifier::~FmListaNotifier()
{
    m_searchTimer.stop();
}

void FmListaNotifier::incarca()
{
    const int generation = ++m_generation;
    m_state.loading = true;
    m_state.error.reset();
    Q_EMIT changed();
    startTask(runLoad(QPointer<FmListaNotifier>(this), m_api, generation, m_state.nivel, m_state.page,
                      m_state.query, m_state.tipFiltru),
              this);
}

QCoro::Task<> FmListaNotifier::runLoad(QPointer<FmListaNotifier> self, ApiService &api, int generation,
                                       NivelFM nivel, int page, QString query, std::optional<QString> tip)
{
    std::optional<FmListaPage> result;
    QString failure;
    try {
        result.emplace(co_await loadFmListaPage(api, nivel, page, query, tip));
    } catch (...) {
        failure = currentExceptionText();
    }
    if (self)
        self->apply(generation, result ? &*result : nullptr, failure);
}

void FmListaNotifier::apply(int generation, const FmListaPage *page, const QString &error)
{
    if (generation != m_generation)
        return;
    m_state.loading = false;
    if (page) {
        m_state.rows = page->rows;
        m_state.total = page->total;
    } else {
        m_state.error = error;
    }
    Q_EMIT changed();
    Q_EMIT loaded();
}

void FmListaNotifier::setNivel(NivelFM nivel)
{
    if (nivel == m_state.nivel)
        return;
    m_searchTimer.stop();
    m_state.nivel = nivel;
    m_state.page = 1;
    m_state.query.clear();
    m_state.rows.clear();
    incarca();
}

void FmListaNotifier::setTipFiltru(const std::optional<QString> &tip)
{
    if (tip == m_state.tipFiltru)
        return;
    m_state.tipFiltru = tip;
    m_state.page = 1;
    incarca();
}

void FmListaNotifier::setQuery(const QString &text)
{
    m_pendingQuery = text;
    m_searchTimer.start();
}

void FmListaNotifier::setPage(int page)
{
    if (page < 1 || page > m_state.lastPage())
        return;
    m_state.page = page;
    incarca();
}

} // namespace zentrix::fm
