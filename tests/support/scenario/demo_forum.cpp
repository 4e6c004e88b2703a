#include "demo_forum.h"

#include "demo_files.h"
#include "demo_school.h"

namespace zentrix::testing {

QJsonObject *DemoForum::tema(int idTema)
{
    for (QJsonObject &t : teme)
        if (t.value(QStringLiteral("id_tema")).toInt() == idTema)
            return &t;
    return nullptr;
}

int DemoForum::idTitled(const QString &titlu) const
{
    for (const QJsonObject &t : teme)
        if (t.value(QStringLiteral("titlu")).toString() == titlu)
            return t.value(QStringLiteral("id_tema")).toInt();
    return 0;
}

QJsonObject *DemoForum::raspuns(int idRaspuns)
{
    for (QJsonObject &r : raspunsuri)
        if (r.value(QStringLiteral("id_raspuns")).toInt() == idRaspuns)
            return &r;
    return nullptr;
}

QJsonObject *DemoForum::participant(int idTema, const QString &cnp)
{
    for (QJsonObject &p : participanti)
        if (p.value(QStringLiteral("id_tema")).toInt() == idTema && p.value(QStringLiteral("elev_cnp")).toString() == cnp)
            return &p;
    return nullptr;
}

int DemoForum::addTema(const DemoSchool &school, int idClasa, int idCategorie, const QString &autorCnp,
                       const QString &titlu, const QString &text, const QString &creatLa)
{
    const int id = newId();
    const DemoTeacher *autor = school.teacherByCnp(autorCnp);
    teme << QJsonObject{{QStringLiteral("id_tema"), id},
                        {QStringLiteral("id_unit_sc"), school.unitId},
                        {QStringLiteral("anull"), school.anull()},
                        {QStringLiteral("id_clasa"), idClasa},
                        {QStringLiteral("id_categorie"), idCategorie},
                        {QStringLiteral("titlu"), titlu},
                        {QStringLiteral("continut"), text},
                        {QStringLiteral("autor_cnp"), autorCnp},
                        {QStringLiteral("autor_nume"), autor ? autor->fullName() : QString()},
                        {QStringLiteral("autor_tip"), QStringLiteral("cadru")},
                        {QStringLiteral("creat_la"), creatLa},
                        {QStringLiteral("fixat"), 0},
                        {QStringLiteral("blocat"), 0}};
    for (const DemoPupil &p : school.pupilsOf(idClasa))
        participanti << QJsonObject{{QStringLiteral("id_tema"), id},
                                    {QStringLiteral("elev_cnp"), p.cnp},
                                    {QStringLiteral("elev_nume"), p.fullName()},
                                    {QStringLiteral("activ"), 1}};
    return id;
}

int DemoForum::addRaspuns(int idTema, const QString &autorCnp, const QString &autorNume, const QString &autorTip,
                          const QString &text, const QString &creatLa)
{
    const int id = newId();
    raspunsuri << QJsonObject{{QStringLiteral("id_raspuns"), id},
                              {QStringLiteral("id_tema"), idTema},
                              {QStringLiteral("autor_cnp"), autorCnp},
                              {QStringLiteral("autor_nume"), autorNume},
                              {QStringLiteral("autor_tip"), autorTip},
                              {QStringLiteral("continut"), text},
                              {QStringLiteral("creat_la"), creatLa}};
    return id;
}

int DemoForum::addFisier(int idTema, int idRaspuns, const QString &autorCnp, const QString &autorTip,
                         const QString &nume, const QString &mime, const QByteArray &bytes, const QString &creatLa)
{
    const int id = newId();
    fisiere << QJsonObject{{QStringLiteral("id_fisier"), id},
                           {QStringLiteral("id_tema"), idTema},
                           {QStringLiteral("id_raspuns"), idRaspuns},
                           {QStringLiteral("autor_cnp"), autorCnp},
                           {QStringLiteral("autor_tip"), autorTip},
                           {QStringLiteral("nume_original"), nume},
                           {QStringLiteral("mime_type"), mime},
                           {QStringLiteral("dimensiune"), int(bytes.size())},
                           {QStringLiteral("creat_la"), creatLa}};
    continut.insert(id, bytes);
    return id;
}

void buildDemoForum(DemoSchool &s)
{
    DemoForum &f = s.forum;
    f.categorii = {
        QJsonObject{{QStringLiteral("id_categorie"), 1}, {QStringLiteral("denumire"), QStringLiteral("Anunțuri")},
                    {QStringLiteral("descriere"), QStringLiteral("Informații de la profesori")},
                    {QStringLiteral("ordine"), 1}},
        QJsonObject{{QStringLiteral("id_categorie"), 2},
                    {QStringLiteral("denumire"), QStringLiteral("Teme și proiecte")},
                    {QStringLiteral("descriere"), QStringLiteral("Lucrări de făcut acasă")},
                    {QStringLiteral("ordine"), 2}},
        QJsonObject{{QStringLiteral("id_categorie"), 3}, {QStringLiteral("denumire"), QStringLiteral("Întrebări")},
                    {QStringLiteral("descriere"), QStringLiteral("Lămuriri despre lecții")},
                    {QStringLiteral("ordine"), 3}},
    };

    const DemoClass *master = s.masterClassOf(demo::kTeacherCnp);
    const QList<DemoPupil> pupils = s.pupilsOf(master->id);
    const DemoPupil *elena = s.pupilByCnp(demo::kPupilCnp);
    const DemoTeacher *profesor = s.teacherByCnp(demo::kTeacherCnp);
    const DemoPupil &coleg = pupils.at(0).cnp == demo::kPupilCnp ? pupils.at(1) : pupils.at(0);

    // A pinned project with the teacher's brief, the pupils' work and a picture.
    const int proiect = f.addTema(
        s, master->id, 2, demo::kTeacherCnp, QStringLiteral("Proiect: Sistemul solar"),
        QStringLiteral("Realizați o machetă sau un desen al Sistemului solar. Cerințele sunt în fișierul atașat."),
        QStringLiteral("2025-10-06 09:30:00"));
    f.tema(proiect)->insert(QStringLiteral("fixat"), 1);
    f.addFisier(proiect, 0, demo::kTeacherCnp, QStringLiteral("cadru"), QStringLiteral("Cerințe proiect.pdf"),
                QStringLiteral("application/pdf"),
                demo::simplePdf({QStringLiteral("Proiect: Sistemul solar"), QStringLiteral("Termen: 20 octombrie")}),
                QStringLiteral("2025-10-06 09:31:00"));
    const int r1 = f.addRaspuns(proiect, elena->cnp, elena->fullName(), QStringLiteral("elev"),
                                QStringLiteral("Am terminat schița, o atașez aici."), QStringLiteral("2025-10-08 18:12:00"));
    f.addFisier(proiect, r1, elena->cnp, QStringLiteral("elev"), QStringLiteral("schita_sistem_solar.png"),
                QStringLiteral("image/png"), demoPng(210), QStringLiteral("2025-10-08 18:12:30"));
    f.addRaspuns(proiect, coleg.cnp, coleg.fullName(), QStringLiteral("elev"),
                 QStringLiteral("Putem lucra în echipe de câte doi?"), QStringLiteral("2025-10-09 16:40:00"));
    f.addRaspuns(proiect, demo::kTeacherCnp, profesor->fullName(), QStringLiteral("cadru"),
                 QStringLiteral("Da, echipe de cel mult doi elevi."), QStringLiteral("2025-10-09 19:05:00"));
    if (QJsonObject *p = f.participant(proiect, pupils.last().cnp); p && pupils.last().cnp != demo::kPupilCnp)
        p->insert(QStringLiteral("activ"), 0);

    // A locked announcement.
    const int olimpiada = f.addTema(
        s, master->id, 1, demo::kTeacherCnp, QStringLiteral("Olimpiada de matematică — înscrieri"),
        QStringLiteral("Înscrierile s-au încheiat. Mult succes celor înscriși!"), QStringLiteral("2025-11-03 08:00:00"));
    f.tema(olimpiada)->insert(QStringLiteral("blocat"), 1);
    f.addRaspuns(olimpiada, elena->cnp, elena->fullName(), QStringLiteral("elev"),
                 QStringLiteral("Mă înscriu și eu, vă rog."), QStringLiteral("2025-11-03 12:20:00"));

    // A question without replies yet.
    f.addTema(s, master->id, 3, demo::kTeacherCnp, QStringLiteral("Întrebări despre lucrarea de control"),
              QStringLiteral("Scrieți aici ce nu este clar din capitolul Fracții."), QStringLiteral("2025-11-10 14:00:00"));

    // Another teacher's topic in the same class, and one of the demo
    // teacher's in a class without the demo pupil.
    f.addTema(s, master->id, 2, demo::kOtherTeacherCnp, QStringLiteral("Lecturi pentru vacanța de iarnă"),
              QStringLiteral("Alegeți două cărți din lista discutată la clasă."), QStringLiteral("2025-12-01 10:00:00"));
    for (const DemoClass &c : s.classes)
        if (c.id != master->id && c.masterCnp.isEmpty()) {
            f.addTema(s, c.id, 0, demo::kTeacherCnp, QStringLiteral("Bine ați venit pe forumul clasei"),
                      QStringLiteral("Aici vom discuta temele și proiectele."), QStringLiteral("2025-09-15 08:00:00"));
            break;
        }
}

} // namespace zentrix::testing
