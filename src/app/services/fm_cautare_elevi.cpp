#include "services/cautare_elevi_notifier.h"

#include "core/api_service.h"
#include "core/async.h"
#include "core/errors.h"

#include <QJsonArray>

namespace zentrix::fm {

QCoro::Task<QList<ElevSearchResult>> cautaEleviInCatalog(ApiService &api, QString text)
{
    const QJsonArray found = co_await api.fmCautaElev(text);
    QList<ElevSearchResult> elevi;
    for (const QJsonValue &v : found)
        if (v.isObject())
            elevi.append(ElevSearchResult::fromJson(v.toObject()));
    co_return elevi;
}

CautareEleviNotifier::CautareEleviNotifier(ApiService &api, QObject *parent) : QObject(parent), m_api(api)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDebounceMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        const int generation = ++m_generation;
        CautareEleviState loading;
        loading.status = CautareEleviState::Status::Loading;
        loading.elevi = m_state.elevi;
        setState(loading);
        startTask(runSearch(QPointer<CautareEleviNotifier>(this), m_api, generation, m_pendingText), this);
    });
}

CautareEleviNotifier::~CautareEleviNotifier()
{
    m_timer.stop();
}

void CautareEleviNotifier::cauta(const QString &text)
{
    m_timer.stop();
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 2) {
        clear();
        return;
    }
    m_pendingText = trimmed;
    m_timer.start();
}

void CautareEleviNotifier::clear()
{
    m_timer.stop();
    ++m_generation;
    setState(CautareEleviState());
}

QCoro::Task<> CautareEleviNotifier::runSearch(QPointer<CautareEleviNotifier> self, ApiService &api,
                                              int generation, QString text)
{
    CautareEleviState next;
    try {
        next.elevi = co_await cautaEleviInCatalog(api, text);
    } catch (...) {
        next.status = CautareEleviState::Status::Error;
        next.error = currentExceptionText();
    }
    if (self && generation == self->m_generation)
        self->setState(next);
}

void CautareEleviNotifier::setState(CautareEleviState state)
{
    m_state = std::move(state);
    Q_EMIT changed();
}

} // namespace zentrix::fm
