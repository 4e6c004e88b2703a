#include "demo_scenario.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zentrix::testing {

namespace {

FakeReply loginReply(const QJsonObject &user, const QString &token)
{
    return FakeReply::envelope(QJsonObject{{QStringLiteral("user"), user}, {QStringLiteral("token"), token}});
}

FakeReply refused()
{
    return FakeReply::failure(QStringLiteral("Date de autentificare greșite"), 401);
}

} // namespace

void installShellScenario(FakeBackend &backend, const DemoOptions &options)
{
    backend.on(paths::kMain, QStringLiteral("check_versiune"), [options](const RecordedRequest &r) {
        const int asked = r.queryValue(QStringLiteral("versiune")).toInt();
        const bool update = options.announceUpdate && options.serverBuild > asked;
        return FakeReply::envelope(QJsonObject{
            {QStringLiteral("needs_update"), update},
            {QStringLiteral("versiune_server"), update ? options.serverBuild : asked},
            {QStringLiteral("mesaj"),
             update ? QStringLiteral("Este disponibilă o versiune nouă cu îmbunătățiri pentru catalog.")
                    : QString()}});
    });
    backend.on(paths::kMain, QStringLiteral("download_update"), [](const RecordedRequest &) {
        return FakeReply::bytes(demo::diskImage());
    });

    backend.on(paths::kMain, QStringLiteral("login"), [](const RecordedRequest &r) {
        const QJsonObject body = r.json();
        if (body.value(QStringLiteral("utilizator")).toString() != demo::kSchoolUser
            || body.value(QStringLiteral("parola")).toString() != demo::kPassword)
            return refused();
        return loginReply(
            QJsonObject{{QStringLiteral("utilizator"), demo::kSchoolUser},
                        {QStringLiteral("id_unitate"), 105},
                        {QStringLiteral("judet_id"), 4},
                        {QStringLiteral("judet_denumire"), QStringLiteral("Bacău")},
                        {QStringLiteral("nume_prenume"), QStringLiteral("Maria Ionescu")},
                        {QStringLiteral("nume"), QStringLiteral("Ionescu")},
                        {QStringLiteral("prenume"), QStringLiteral("Maria")},
                        {QStringLiteral("unitate_nume"), QStringLiteral("Școala Gimnazială „Mihai Eminescu” Bacău")}},
            QStringLiteral("demo-token-scoala"));
    });
    backend.on(paths::kCadre, QStringLiteral("login"), [](const RecordedRequest &r) {
        const QJsonObject body = r.json();
        if (body.value(QStringLiteral("cnp")).toString() != demo::kTeacherCnp
            || body.value(QStringLiteral("password")).toString() != demo::kPassword)
            return refused();
        return loginReply(QJsonObject{{QStringLiteral("cnp"), demo::kTeacherCnp},
                                      {QStringLiteral("id_unitate"), 105},
                                      {QStringLiteral("judet_id"), 4},
                                      {QStringLiteral("nume"), QStringLiteral("Popescu")},
                                      {QStringLiteral("prenume"), QStringLiteral("Andrei")}},
                          QStringLiteral("demo-token-cadru"));
    });
    backend.on(paths::kElev, QStringLiteral("login"), [](const RecordedRequest &r) {
        const QJsonObject body = r.json();
        if (body.value(QStringLiteral("cnp")).toString() != demo::kPupilCnp
            || body.value(QStringLiteral("password")).toString() != demo::kPassword)
            return refused();
        return loginReply(QJsonObject{{QStringLiteral("cnp"), demo::kPupilCnp},
                                      {QStringLiteral("id_unit_sc"), 105},
                                      {QStringLiteral("judet_id"), 4},
                                      {QStringLiteral("nume_prenume"), QStringLiteral("Elena Dumitrescu")}},
                          QStringLiteral("demo-token-elev"));
    });

    backend.on(paths::kMain, QStringLiteral("an_scolar"), [](const RecordedRequest &) {
        QJsonArray ani;
        ani << QJsonObject{{QStringLiteral("id_an_scolar"), 7}, {QStringLiteral("an"), 2025},
                           {QStringLiteral("an_curent"), 1}, {QStringLiteral("catalog_deschis"), 1}}
            << QJsonObject{{QStringLiteral("id_an_scolar"), 6}, {QStringLiteral("an"), 2024},
                           {QStringLiteral("an_curent"), 0}, {QStringLiteral("catalog_deschis"), 0}}
            << QJsonObject{{QStringLiteral("id_an_scolar"), 5}, {QStringLiteral("an"), 2023},
                           {QStringLiteral("an_curent"), 0}, {QStringLiteral("catalog_deschis"), 0}};
        return FakeReply::envelope(QJsonObject{{QStringLiteral("ani"), ani}});
    });

    backend.on(paths::kMain, QStringLiteral("mesaj_contact"), [](const RecordedRequest &) {
        return FakeReply::envelope(QJsonValue::Undefined, true, QStringLiteral("Mesajul a fost trimis."));
    });
}

} // namespace zentrix::testing
