// The contact message sent through the staff portfolio script (the
// teachers' route; the school account's goes to the main back end).
#include "demo_scenario.h"

#include <QJsonObject>

namespace zentrix::testing {

void installContactScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school)
{
    AreaRoutes staff(backend, school->signIns, BackEnd::Staff);
    // A client of its own per call: X-Judet, X-Cnp and the bearer token.
    const Guard headers{InHeader, InHeader, true};
    staff.on("POST", paths::cadreScript(QStringLiteral("portofoliu_api.php")), QStringLiteral("trimite_contact"),
             headers, [](const RecordedRequest &r, const Caller &) {
                 const QJsonObject body = r.json();
                 for (const char *key : {"nume", "prenume", "scoala", "email", "mesaj"})
                     if (body.value(QLatin1String(key)).toString().trimmed().isEmpty())
                         return kit::refuse(QStringLiteral("Completați toate câmpurile obligatorii"));
                 return kit::ok(QJsonValue::Undefined, QStringLiteral("Mesajul a fost trimis echipei ZENTRIX."));
             });
}

} // namespace zentrix::testing
