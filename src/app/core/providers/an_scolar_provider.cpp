#include "core/providers/an_scolar_provider.h"

#include "core/api_service.h"
#include "core/while_alive.h"
#include "core/errors.h"
#include "core/json.h"

#include <QJsonArray>

#include <algorithm>

namespace zentrix {

namespace {

int wholeNumber(const QJsonValue &value)
{
    return json::toInt(value, 0);
}

QList<AnScolarInfo> sortedYears(const QJsonArray &list)
{
    QList<AnScolarInfo> ani;
    ani.reserve(list.size());
    for (const QJsonValue &value : list) {
        if (!value.isObject())
            throw ServiceError(QStringLiteral("An școlar invalid în răspunsul serverului."));
        ani.append(AnScolarInfo::fromJson(value.toObject()));
    }
    std::stable_sort(ani.begin(), ani.end(),
                     [](const AnScolarInfo &a, const AnScolarInfo &b) { return a.idAnScolar > b.idAnScolar; });
    return ani;
}

} // namespace

AnScolarInfo AnScolarInfo::fromJson(const QJsonObject &json)
{
    AnScolarInfo a;
    a.idAnScolar = wholeNumber(json.value(QStringLiteral("id_an_scolar")));
    a.an = wholeNumber(json.value(QStringLiteral("an")));
    a.curent = wholeNumber(json.value(QStringLiteral("an_curent"))) == 1;
    a.catalogDeschis = json::isNumberOne(json.value(QStringLiteral("catalog_deschis")));
    const QJsonValue label = json.value(QStringLiteral("an_scolar"));
    a.eticheta = label.isUndefined() || label.isNull() ? QString::number(a.idAnScolar) : json::textOf(label);
    return a;
}

QString AnScolarState::labelSelectat() const
{
    if (idSelectat > 0)
        return QString::number(anSelectat) + QLatin1Char('/') + QString::number(anSelectat + 1);
    return QStringLiteral("—");
}

AnScolarNotifier::AnScolarNotifier(ApiService &api, QObject *parent)
    : QObject(parent), m_api(api)
{
}

void AnScolarNotifier::setState(AnScolarState state)
{
    m_state = std::move(state);
    Q_EMIT changed();
}

QCoro::Task<> AnScolarNotifier::load()
{
    AnScolarState loading = m_state;
    loading.isLoading = true;
    setState(loading);
    try {
        QCoro::Task<QJsonArray> request = m_api.getAniScolari();
        // The context that owns this notifier may be gone by the answer.
        const std::optional<QJsonArray> list = co_await whileAlive(this, std::move(request));
        if (!list)
            co_return;
        const QList<AnScolarInfo> ani = sortedYears(*list);
        AnScolarState loaded = m_state;
        loaded.ani = ani;
        loaded.isLoading = false;
        setState(loaded);
        if (!ani.isEmpty()) {
            const auto current
                = std::find_if(ani.cbegin(), ani.cend(), [](const AnScolarInfo &an) { return an.curent; });
            selectAn(current != ani.cend() ? *current : ani.front());
        }
    } catch (...) {
        AnScolarState failed = m_state;
        failed.isLoading = false;
        setState(failed);
    }
}

void AnScolarNotifier::selectAn(const AnScolarInfo &an)
{
    AnScolarState selected = m_state;
    selected.idSelectat = an.idAnScolar;
    selected.anSelectat = an.an;
    selected.catalogDeschis = an.catalogDeschis;
    setState(selected);
}

} // namespace zentrix
