#include "core/route_args.h"

#include <QMetaType>

namespace zentrix {

namespace {

QString wrongType(const QString &name)
{
    return QStringLiteral("Valoare de tip greșit pentru „%1”.").arg(name);
}

} // namespace

QString RouteMatch::extraText(const QString &name, const QString &fallback) const
{
    const auto it = extra.constFind(name);
    if (it == extra.constEnd() || !it->isValid())
        return fallback;
    if (it->metaType().id() != QMetaType::QString)
        throw RouteError(wrongType(name).toStdString());
    return it->toString();
}

bool RouteMatch::extraBool(const QString &name, bool fallback) const
{
    const auto it = extra.constFind(name);
    if (it == extra.constEnd() || !it->isValid())
        return fallback;
    if (it->metaType().id() != QMetaType::Bool)
        throw RouteError(wrongType(name).toStdString());
    return it->toBool();
}

int routeInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

IncadrareArgs IncadrareArgs::from(const RouteMatch &match)
{
    IncadrareArgs args;
    args.tip = match.extraText(QStringLiteral("tip"), QStringLiteral("incadrare"));
    return args;
}

QVariantMap IncadrareArgs::toMap() const
{
    return {{QStringLiteral("tip"), tip}};
}

LucrareDetailArgs LucrareDetailArgs::from(const RouteMatch &match)
{
    LucrareDetailArgs args;
    args.id = routeInt(match.pathParam(QStringLiteral("id")));
    args.titlu = match.extraText(QStringLiteral("titlu"));
    args.readonly = match.extraBool(QStringLiteral("readonly"));
    return args;
}

QVariantMap LucrareDetailArgs::toMap() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("titlu"), titlu}, {QStringLiteral("readonly"), readonly}};
}

PortofoliuElevDetaliiArgs PortofoliuElevDetaliiArgs::from(const RouteMatch &match)
{
    return PortofoliuElevDetaliiArgs{match.queryValue(QStringLiteral("cnp")),
                                     match.queryValue(QStringLiteral("nume"))};
}

QVariantMap PortofoliuElevDetaliiArgs::toMap() const
{
    return {{QStringLiteral("cnp"), cnp}, {QStringLiteral("nume"), nume}};
}

FoaieMatricolaArgs FoaieMatricolaArgs::from(const RouteMatch &match)
{
    FoaieMatricolaArgs args;
    args.id = routeInt(match.pathParam(QStringLiteral("id")));
    args.nivel = match.queryValue(QStringLiteral("nivel"));
    args.pdf = match.queryValue(QStringLiteral("pdf")) == QLatin1String("1");
    return args;
}

QVariantMap FoaieMatricolaArgs::toMap() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("nivel"), nivel},
            {QStringLiteral("pdf"), pdf}};
}

} // namespace zentrix

#include <QUrl>

namespace zentrix {

QString routeLocation(const QString &path, const QList<QPair<QString, QString>> &query)
{
    QString location = path;
    QChar separator = QLatin1Char('?');
    for (const auto &[key, value] : query) {
        location += separator + QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=')
            + QString::fromLatin1(QUrl::toPercentEncoding(value));
        separator = QLatin1Char('&');
    }
    return location;
}

} // namespace zentrix
