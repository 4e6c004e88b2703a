#include "models/cadre/registru_elev.h"

#include "core/json.h"
#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

RegistruMatricol RegistruMatricol::fromJson(const QJsonObject &json)
{
    RegistruMatricol r;
    r.numar = textOrNone(json, "numar");
    r.volumul = textOrNone(json, "volumul");
    r.pagina = textOrNone(json, "pagina");
    r.hasEntries = !json.isEmpty();
    return r;
}

RegistruElev RegistruElev::fromJson(const QJsonObject &json)
{
    RegistruElev r;
    r.nume = NumeRand::fromJson(json);
    r.cnp = json.value(QStringLiteral("cnp"));
    r.areRegistru = json::isTrue(json.value(QStringLiteral("are_registru")));
    r.registru = RegistruMatricol::fromJson(json::objectOf(json.value(QStringLiteral("registru"))));
    return r;
}

namespace {

int wholeOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

QJsonObject RegistruElev::corpSalvare(const QString &numar, const QString &volumul, const QString &pagina) const
{
    QJsonObject body;
    body.insert(QStringLiteral("cnp"), cnp);
    body.insert(QStringLiteral("numar"), wholeOrZero(numar));
    body.insert(QStringLiteral("volumul"), volumul.trimmed());
    body.insert(QStringLiteral("pagina"), wholeOrZero(pagina));
    return body;
}

} // namespace zentrix::cadre
