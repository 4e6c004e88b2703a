#include "core/providers/an_scolar_provider.h"

#include "core/api_service.h"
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

QList<QJsonObject> sortedYears(const QJsonArray &list)
{
    QList<QJsonObject> ani;
    ani.reserve(list.size());
    for (const QJsonValue &value : list) {
        if (!value.isObject())
            throw ServiceError(QStringLiteral("An școlar invalid în răspunsul serverului."));
        ani.append(value.toObject());
    }
    std::stable_sort(ani.begin(), ani.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return wholeNumber(a.value(QStringLiteral("id_an_scolar")))
            > wholeNumber(b.value(QStringLiteral("id_an_scolar")));
    });
    return ani;
}

} // namespace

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
        const QJsonArray list = co_await m_api.getAniScolari();
        const QList<QJsonObject> ani = sortedYears(list);
        AnScolarState loaded = m_state;
        loaded.ani = ani;
        loaded.isLoading = false;
        setState(loaded);
        if (!ani.isEmpty()) {
            const auto current = std::find_if(ani.cbegin(), ani.cend(), [](const QJsonObject &an) {
                return wholeNumber(an.value(QStringLiteral("an_curent"))) == 1;
            });
            selectAn(current != ani.cend() ? *current : ani.front());
        }
    } catch (...) {
        AnScolarState failed = m_state;
        failed.isLoading = false;
        setState(failed);
    }
}

void AnScolarNotifier::selectAn(const QJsonObject &an)
{
    AnScolarState selected = m_state;
    selected.idSelectat = wholeNumber(an.value(QStringLiteral("id_an_scolar")));
    selected.anSelectat = wholeNumber(an.value(QStringLiteral("an")));
    selected.catalogDeschis = json::isNumberOne(an.value(QStringLiteral("catalog_deschis")));
    setState(selected);
}

} // namespace zentrix
