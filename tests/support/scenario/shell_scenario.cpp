// The shell's actions: sign-in on the three back ends, the version check,
// the update download, the school years and the contact message.
#include "demo_scenario.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zentrix::testing {

namespace {

FakeReply loginReply(const QJsonObject &user, const QString &token)
{
    return kit::ok(QJsonObject{{QStringLiteral("user"), user}, {QStringLiteral("token"), token}});
}

FakeReply wrongCredentials()
{
    return kit::refuse(QStringLiteral("Date de autentificare greșite"), 401);
}

QJsonObject schoolUser(const DemoSchool &s)
{
    return QJsonObject{{QStringLiteral("utilizator"), demo::kSchoolUser},
                       {QStringLiteral("id_unitate"), s.unitId},
                       {QStringLiteral("judet_id"), s.countyId},
                       {QStringLiteral("judet_denumire"), s.countyName},
                       {QStringLiteral("nume_prenume"), s.secretariatPrenume + QLatin1Char(' ') + s.secretariatNume},
                       {QStringLiteral("nume"), s.secretariatNume},
                       {QStringLiteral("prenume"), s.secretariatPrenume},
                       {QStringLiteral("unitate_nume"), s.unitName}};
}

QJsonObject teacherUser(const DemoSchool &s, const DemoTeacher &t)
{
    return QJsonObject{{QStringLiteral("cnp"), t.cnp},
                       {QStringLiteral("id_unitate"), s.unitId},
                       {QStringLiteral("judet_id"), s.countyId},
                       {QStringLiteral("nume"), t.nume},
                       {QStringLiteral("prenume"), t.prenume}};
}

QJsonObject pupilUser(const DemoSchool &s, const DemoPupil &p)
{
    return QJsonObject{{QStringLiteral("cnp"), p.cnp},
                       {QStringLiteral("id_unit_sc"), s.unitId},
                       {QStringLiteral("judet_id"), s.countyId},
                       {QStringLiteral("nume_prenume"), p.prenume + QLatin1Char(' ') + p.nume}};
}

// A sign-in: the account's login and password in the body, with the county
// it signs in to; user() builds the reply's user map.
template <typename UserOf>
FakeHandler signIn(const std::shared_ptr<DemoSchool> &school, BackEnd backEnd, const QString &loginKey,
                   const QString &passwordKey, UserOf user)
{
    return [school, backEnd, loginKey, passwordKey, user](const RecordedRequest &r) {
        const QJsonObject body = r.json();
        const QString county = body.value(QStringLiteral("judet")).toString();
        const DemoAccount *account = school->signIn(backEnd, body.value(loginKey).toString(),
                                                    body.value(passwordKey).toString(), county);
        if (!account)
            return wrongCredentials();
        const QJsonObject u = user(*school, account->login);
        const QString token = school->signIns->issue(backEnd, account->login, county);
        return loginReply(u, token);
    };
}

} // namespace

void installShellScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school, const DemoOptions &options)
{
    AreaRoutes main(backend, school->signIns, BackEnd::Main);
    AreaRoutes staff(backend, school->signIns, BackEnd::Staff);
    AreaRoutes pupil(backend, school->signIns, BackEnd::Pupil);

    main.open("GET", paths::kMain, QStringLiteral("check_versiune"), [options](const RecordedRequest &r) {
        const int asked = r.number(QStringLiteral("versiune"));
        const bool update = options.announceUpdate && options.serverBuild > asked;
        return kit::ok(QJsonObject{
            {QStringLiteral("needs_update"), update},
            {QStringLiteral("versiune_server"), update ? options.serverBuild : asked},
            {QStringLiteral("mesaj"),
             update ? QStringLiteral("Este disponibilă o versiune nouă cu îmbunătățiri pentru catalog.")
                    : QString()}});
    });
    main.open("GET", paths::kMain, QStringLiteral("download_update"), [](const RecordedRequest &) {
        return FakeReply::bytes(demo::diskImage());
    });

    main.open("POST", paths::kMain, QStringLiteral("login"),
              signIn(school, BackEnd::Main, QStringLiteral("utilizator"), QStringLiteral("parola"),
                     [](const DemoSchool &s, const QString &) { return schoolUser(s); }));
    staff.open("POST", paths::kCadre, QStringLiteral("login"),
               signIn(school, BackEnd::Staff, QStringLiteral("cnp"), QStringLiteral("password"),
                      [](const DemoSchool &s, const QString &cnp) { return teacherUser(s, *s.teacherByCnp(cnp)); }));
    pupil.open("POST", paths::kElev, QStringLiteral("login"),
               signIn(school, BackEnd::Pupil, QStringLiteral("cnp"), QStringLiteral("password"),
                      [](const DemoSchool &s, const QString &cnp) { return pupilUser(s, *s.pupilByCnp(cnp)); }));

    // The shared main client sends the county and the token as headers.
    const Guard headers;
    main.on("GET", paths::kMain, QStringLiteral("an_scolar"), headers, [school](const RecordedRequest &, const Caller &) {
        QJsonArray ani;
        for (const DemoSchoolYear &y : school->years)
            ani << QJsonObject{{QStringLiteral("id_an_scolar"), y.id},
                               {QStringLiteral("an"), y.an},
                               {QStringLiteral("an_scolar"),
                                QString::number(y.an) + QLatin1Char('-') + QString::number(y.an + 1)},
                               {QStringLiteral("an_curent"), y.current ? 1 : 0},
                               {QStringLiteral("catalog_deschis"), y.open ? 1 : 0}};
        return kit::ok(QJsonObject{{QStringLiteral("ani"), ani}});
    });
    main.on("POST", paths::kMain, QStringLiteral("mesaj_contact"), headers, [](const RecordedRequest &, const Caller &) {
        return kit::ok(QJsonValue::Undefined, QStringLiteral("Mesajul a fost trimis."));
    });
}

} // namespace zentrix::testing
