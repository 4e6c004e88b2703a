#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>

#include <stdexcept>

namespace zentrix {

// One navigation as the router matched it: the location asked for, the
// route's pattern, the path parameters (":id"), the query and the extra map.
struct RouteMatch {
    QString location;
    QString pattern;
    QString title; // the route's title
    QMap<QString, QString> pathParams;
    QMap<QString, QString> query;
    QVariantMap extra;

    QString pathParam(const QString &name) const { return pathParams.value(name); }
    // The query value, "" when absent.
    QString queryValue(const QString &name) const { return query.value(name); }
    // The extra value as text; fallback when absent; a value of another type
    // fails the navigation (RouteError).
    QString extraText(const QString &name, const QString &fallback = {}) const;
    bool extraBool(const QString &name, bool fallback = false) const;
};

// A navigation that cannot be carried out (for example an extra value of
// the wrong type).
class RouteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A path parameter read as a whole number; 0 when it does not parse.
int routeInt(const QString &text);

// Arguments of the routes that take parameters.
struct IncadrareArgs {
    QString tip = QStringLiteral("incadrare");
    static IncadrareArgs from(const RouteMatch &match);
    QVariantMap toMap() const;
};

struct LucrareDetailArgs {
    int id = 0;
    QString titlu;
    bool readonly = false;
    static LucrareDetailArgs from(const RouteMatch &match);
    QVariantMap toMap() const;
};

struct PortofoliuElevDetaliiArgs {
    QString cnp;
    QString nume;
    static PortofoliuElevDetaliiArgs from(const RouteMatch &match);
    QVariantMap toMap() const;
};

struct FoaieMatricolaArgs {
    int id = 0;
    // The level's name as the route gives it (the record-sheet models read it).
    QString nivel;
    bool pdf = false;
    static FoaieMatricolaArgs from(const RouteMatch &match);
    QVariantMap toMap() const;
};

} // namespace zentrix

namespace zentrix {

// A location with its query values fully percent-encoded, e.g.
// routeLocation("/secretariat-portofoliu-elev/detalii", {{"cnp", c}, {"nume", n}}).
QString routeLocation(const QString &path, const QList<QPair<QString, QString>> &query);

} // namespace zentrix
