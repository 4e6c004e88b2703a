// The class forum script /cataloage/api/forum.php: one script for teachers
// and pupils, answering flat JSON objects. Callers are told apart by the
// token their sign-in issued (staff or pupil back end), which must agree
// with X-Cnp, X-Judet and X-Tip.
#include "demo_scenario.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <QUrl>

#include <algorithm>

namespace zentrix::testing {

namespace {

const QString kForumPath = QStringLiteral("/cataloage/api/forum.php");
constexpr qint64 kForumMaxUpload = 1572864;

struct ForumCaller {
    Caller caller;
    bool profesor = false;
};

FakeReply forumError(const QString &text, int status)
{
    return FakeReply::json(QJsonObject{{QStringLiteral("error"), text}}, status);
}

// The caller, or the refusal of a request that does not identify one. The
// script knows its callers by X-Tip, X-Cnp and X-Judet, which must name an
// account signed in on the matching back end; it is never handed the main
// server's token, and a request that carries one is refused.
std::optional<ForumCaller> forumCaller(const DemoSchool &s, const RecordedRequest &r, FakeReply *refusal)
{
    if (!r.header("Authorization").isEmpty()) {
        *refusal = forumError(QStringLiteral("Antetul Authorization nu este acceptat."), 400);
        return std::nullopt;
    }
    const QString tip = QString::fromUtf8(r.header("X-Tip"));
    if (tip != QStringLiteral("cadru") && tip != QStringLiteral("elev")) {
        *refusal = forumError(QStringLiteral("Tipul contului lipsește."), 403);
        return std::nullopt;
    }
    const bool profesor = tip == QStringLiteral("cadru");
    const std::optional<Caller> caller =
        s.signIns->findAccount(profesor ? BackEnd::Staff : BackEnd::Pupil, QString::fromUtf8(r.header("X-Cnp")));
    if (!caller) {
        *refusal = forumError(QStringLiteral("Sesiune invalidă. Autentificați-vă din nou."), 401);
        return std::nullopt;
    }
    if (QString::fromUtf8(r.header("X-Judet")).compare(caller->county, Qt::CaseInsensitive) != 0) {
        *refusal = forumError(QStringLiteral("Județul nu corespunde contului."), 403);
        return std::nullopt;
    }
    return ForumCaller{*caller, profesor};
}

int forumId(const QJsonObject &row, const char *key)
{
    return kit::numberOf(row.value(QLatin1String(key)));
}

// Whether the caller sees the topic: a teacher of its class, or a pupil
// taking part in it.
bool forumSees(DemoSchool &s, const ForumCaller &c, const QJsonObject &tema)
{
    const int idTema = forumId(tema, "id_tema");
    if (c.profesor) {
        if (tema.value(QStringLiteral("autor_cnp")).toString() == c.caller.account)
            return true;
        const QList<DemoClass> classes = s.classesOf(c.caller.account);
        return std::any_of(classes.begin(), classes.end(),
                           [&](const DemoClass &k) { return k.id == forumId(tema, "id_clasa"); });
    }
    const QJsonObject *p = s.forum.participant(idTema, c.caller.account);
    return p && forumId(*p, "activ") == 1;
}

bool forumManages(const ForumCaller &c, const QJsonObject &tema)
{
    return c.profesor && tema.value(QStringLiteral("autor_cnp")).toString() == c.caller.account;
}

QString forumNow()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString forumCategorie(const DemoSchool &s, int id)
{
    for (const QJsonObject &c : s.forum.categorii)
        if (forumId(c, "id_categorie") == id)
            return c.value(QStringLiteral("denumire")).toString();
    return {};
}

// A topic as the lists and the detail send it.
QJsonObject forumTemaRow(const DemoSchool &s, const QJsonObject &tema)
{
    QJsonObject row = tema;
    const int idTema = forumId(tema, "id_tema");
    const int categorie = forumId(tema, "id_categorie");
    if (categorie > 0)
        row.insert(QStringLiteral("categorie_denumire"), forumCategorie(s, categorie));
    if (const DemoClass *klass = s.classById(forumId(tema, "id_clasa")))
        row.insert(QStringLiteral("nume_clasa"), klass->name);
    const int replies = int(std::count_if(s.forum.raspunsuri.begin(), s.forum.raspunsuri.end(), [&](const QJsonObject &r) {
        return forumId(r, "id_tema") == idTema;
    }));
    row.insert(QStringLiteral("nr_raspunsuri"), replies);
    row.insert(QStringLiteral("previzualizare"), tema.value(QStringLiteral("continut")).toString().left(80));
    return row;
}

QJsonObject forumFisierRow(const FakeBackend &server, const QJsonObject &fisier)
{
    QJsonObject row = fisier;
    QUrl url = server.publicUrl().resolved(QUrl(kForumPath));
    url.setQuery(QStringLiteral("action=fisier_descarca&id=%1").arg(forumId(fisier, "id_fisier")));
    row.insert(QStringLiteral("url_download"), url.toString());
    return row;
}

// One part of a multipart form: its name, file name, content type, body.
struct FormPart {
    QByteArray name;
    QByteArray fileName;
    QByteArray contentType;
    QByteArray body;
};

QList<FormPart> formParts(const RecordedRequest &r)
{
    QList<FormPart> parts;
    const QByteArray type = r.header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return parts;
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = r.body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (r.body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF
        const qsizetype headersEnd = r.body.indexOf("\r\n\r\n", pos);
        const qsizetype next = r.body.indexOf("\r\n" + delimiter, headersEnd);
        if (headersEnd < 0 || next < 0)
            break;
        FormPart part;
        for (const QByteArray &line : r.body.mid(pos, headersEnd - pos).split('\n')) {
            const QByteArray header = line.trimmed();
            if (header.toLower().startsWith("content-type:"))
                part.contentType = header.mid(13).trimmed();
            if (header.toLower().startsWith("content-disposition:")) {
                const qsizetype n = header.indexOf("name=\"");
                if (n >= 0)
                    part.name = header.mid(n + 6, header.indexOf('"', n + 6) - n - 6);
                const qsizetype fn = header.indexOf("filename=\"");
                if (fn >= 0)
                    part.fileName = header.mid(fn + 10, header.lastIndexOf('"') - fn - 10);
            }
        }
        part.body = r.body.mid(headersEnd + 4, next - headersEnd - 4);
        parts << part;
        pos = next + 2;
    }
    return parts;
}

} // namespace

void installForumScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school)
{
    FakeBackend *server = &backend;
    const std::shared_ptr<DemoSchool> s = school;
    // Every action checks its caller first.
    const auto route = [server, s](const QByteArray &method, const QString &action,
                                   std::function<FakeReply(const RecordedRequest &, const ForumCaller &)> handler) {
        server->on(method, kForumPath, action, [s, handler](const RecordedRequest &r) {
            FakeReply refusal = forumError(QStringLiteral("Neautorizat"), 401);
            const std::optional<ForumCaller> caller = forumCaller(*s, r, &refusal);
            if (!caller)
                return refusal;
            return handler(r, *caller);
        });
    };

    route("GET", QStringLiteral("categorii"), [s](const RecordedRequest &, const ForumCaller &) {
        return FakeReply::json(QJsonObject{{QStringLiteral("categorii"), kit::arrayOf(s->forum.categorii)}});
    });

    route("GET", QStringLiteral("teme_lista"), [s](const RecordedRequest &r, const ForumCaller &c) {
        const int categorie = r.number(QStringLiteral("id_categorie"));
        QList<QJsonObject> rows;
        for (const QJsonObject &tema : s->forum.teme)
            if (forumSees(*s, c, tema) && (categorie <= 0 || forumId(tema, "id_categorie") == categorie))
                rows << forumTemaRow(*s, tema);
        return FakeReply::json(QJsonObject{{QStringLiteral("teme"), kit::arrayOf(rows)}});
    });

    route("GET", QStringLiteral("tema_detaliu"), [s, server](const RecordedRequest &r, const ForumCaller &c) {
        const QJsonObject *tema = s->forum.tema(r.number(QStringLiteral("id")));
        if (!tema || !forumSees(*s, c, *tema))
            return forumError(QStringLiteral("Tema nu există sau nu aveți acces."), 404);
        const int idTema = forumId(*tema, "id_tema");
        QList<QJsonObject> raspunsuri, fisiereTema, fisiereRaspunsuri;
        for (const QJsonObject &rasp : s->forum.raspunsuri)
            if (forumId(rasp, "id_tema") == idTema)
                raspunsuri << rasp;
        for (const QJsonObject &f : s->forum.fisiere)
            if (forumId(f, "id_tema") == idTema)
                (forumId(f, "id_raspuns") > 0 ? fisiereRaspunsuri : fisiereTema) << forumFisierRow(*server, f);
        return FakeReply::json(QJsonObject{{QStringLiteral("tema"), forumTemaRow(*s, *tema)},
                                           {QStringLiteral("raspunsuri"), kit::arrayOf(raspunsuri)},
                                           {QStringLiteral("fisiere_tema"), kit::arrayOf(fisiereTema)},
                                           {QStringLiteral("fisiere_raspunsuri"), kit::arrayOf(fisiereRaspunsuri)},
                                           {QStringLiteral("poate_edita_tema"), forumManages(c, *tema)}});
    });

    route("GET", QStringLiteral("fisier_descarca"), [s](const RecordedRequest &r, const ForumCaller &c) {
        const int id = r.number(QStringLiteral("id"));
        for (const QJsonObject &f : s->forum.fisiere) {
            if (forumId(f, "id_fisier") != id)
                continue;
            const QJsonObject *tema = s->forum.tema(forumId(f, "id_tema"));
            if (!tema || !forumSees(*s, c, *tema))
                break;
            return FakeReply::bytes(s->forum.continut.value(id), f.value(QStringLiteral("mime_type")).toString().toUtf8());
        }
        return forumError(QStringLiteral("Fișierul nu există."), 404);
    });

    route("GET", QStringLiteral("participanti_lista"), [s](const RecordedRequest &r, const ForumCaller &c) {
        const QJsonObject *tema = s->forum.tema(r.number(QStringLiteral("id_tema")));
        if (!tema || !c.profesor || !forumSees(*s, c, *tema))
            return forumError(QStringLiteral("Nu aveți acces la participanți."), 403);
        QList<QJsonObject> rows;
        for (const QJsonObject &p : s->forum.participanti)
            if (forumId(p, "id_tema") == forumId(*tema, "id_tema"))
                rows << p;
        return FakeReply::json(QJsonObject{{QStringLiteral("participanti"), kit::arrayOf(rows)}});
    });

    route("GET", QStringLiteral("elevi_clasa"), [s](const RecordedRequest &r, const ForumCaller &c) {
        if (!c.profesor)
            return forumError(QStringLiteral("Nu aveți acces."), 403);
        QList<QJsonObject> rows;
        for (const DemoPupil &p : s->pupilsOf(r.number(QStringLiteral("id_clasa"))))
            rows << QJsonObject{{QStringLiteral("cnp"), p.cnp}, {QStringLiteral("nume"), p.fullName()}};
        return FakeReply::json(QJsonObject{{QStringLiteral("elevi"), kit::arrayOf(rows)}});
    });

    route("POST", QStringLiteral("tema_creare"), [s](const RecordedRequest &r, const ForumCaller &c) {
        const QJsonObject body = r.json();
        const int idClasa = kit::numberOf(body.value(QStringLiteral("id_clasa")));
        const QList<DemoClass> classes = s->classesOf(c.caller.account);
        if (!c.profesor || std::none_of(classes.begin(), classes.end(), [&](const DemoClass &k) { return k.id == idClasa; }))
            return forumError(QStringLiteral("Nu predați la această clasă."), 403);
        const QString titlu = body.value(QStringLiteral("titlu")).toString().trimmed();
        const QString text = body.value(QStringLiteral("continut")).toString().trimmed();
        if (titlu.isEmpty() || text.isEmpty())
            return forumError(QStringLiteral("Titlul și conținutul sunt obligatorii."), 400);
        const int id = s->forum.addTema(*s, idClasa, kit::numberOf(body.value(QStringLiteral("id_categorie"))),
                                        c.caller.account, titlu, text, forumNow());
        const int participanti = int(s->pupilsOf(idClasa).size());
        return FakeReply::json(QJsonObject{{QStringLiteral("id_tema"), id},
                                           {QStringLiteral("nr_participanti"), participanti},
                                           {QStringLiteral("mesaj"),
                                            QStringLiteral("Tema a fost creată (%1 participanți)").arg(participanti)}});
    });

    route("POST", QStringLiteral("raspuns_postare"), [s](const RecordedRequest &r, const ForumCaller &c) {
        const QJsonObject body = r.json();
        const QJsonObject *tema = s->forum.tema(kit::numberOf(body.value(QStringLiteral("id_tema"))));
        if (!tema || !forumSees(*s, c, *tema))
            return forumError(QStringLiteral("Tema nu există sau nu aveți acces."), 404);
        if (forumId(*tema, "blocat") == 1)
            return forumError(QStringLiteral("Tema este blocată."), 403);
        const QString text = body.value(QStringLiteral("continut")).toString().trimmed();
        if (text.isEmpty())
            return forumError(QStringLiteral("Răspunsul este gol."), 400);
        QString nume;
        if (const DemoTeacher *t = s->teacherByCnp(c.caller.account))
            nume = t->fullName();
        else if (const DemoPupil *p = s->pupilByCnp(c.caller.account))
            nume = p->fullName();
        const int id = s->forum.addRaspuns(forumId(*tema, "id_tema"), c.caller.account, nume,
                                           c.profesor ? QStringLiteral("cadru") : QStringLiteral("elev"), text, forumNow());
        return FakeReply::json(QJsonObject{{QStringLiteral("id_raspuns"), id},
                                           {QStringLiteral("mesaj"), QStringLiteral("Răspuns postat")}});
    });

    route("POST", QStringLiteral("raspuns_editare"), [s](const RecordedRequest &r, const ForumCaller &c) {
        const QJsonObject body = r.json();
        QJsonObject *rasp = s->forum.raspuns(kit::numberOf(body.value(QStringLiteral("id_raspuns"))));
        if (!rasp || rasp->value(QStringLiteral("autor_cnp")).toString() != c.caller.account)
            return forumError(QStringLiteral("Puteți edita doar răspunsurile proprii."), 403);
        rasp->insert(QStringLiteral("continut"), body.value(QStringLiteral("continut")).toString());
        return FakeReply::json(QJsonObject{{QStringLiteral("mesaj"), QStringLiteral("Răspuns actualizat")}});
    });

    route("POST", QStringLiteral("tema_editare"), [s](const RecordedRequest &r, const ForumCaller &c) {
        const QJsonObject body = r.json();
        QJsonObject *tema = s->forum.tema(kit::numberOf(body.value(QStringLiteral("id_tema"))));
        if (!tema || !forumManages(c, *tema))
            return forumError(QStringLiteral("Nu puteți edita această temă."), 403);
        const int idTema = forumId(*tema, "id_tema");
        if (std::any_of(s->forum.raspunsuri.begin(), s->forum.raspunsuri.end(),
                        [&](const QJsonObject &x) { return forumId(x, "id_tema") == idTema; }))
            return forumError(QStringLiteral("Tema are deja răspunsuri și nu mai poate fi modificată."), 409);
        const QString titlu = body.value(QStringLiteral("titlu")).toString();
        if (titlu.trimmed().isEmpty())
            return forumError(QStringLiteral("Titlul este obligatoriu."), 400);
        tema->insert(QStringLiteral("titlu"), titlu);
        tema->insert(QStringLiteral("continut"), body.value(QStringLiteral("continut")).toString());
        return FakeReply::json(QJsonObject{{QStringLiteral("mesaj"), QStringLiteral("Temă actualizată")}});
    });

    route("POST", QStringLiteral("tema_control"), [s](const RecordedRequest &r, const ForumCaller &c) {
        const QJsonObject body = r.json();
        QJsonObject *tema = s->forum.tema(kit::numberOf(body.value(QStringLiteral("id_tema"))));
        if (!tema || !forumManages(c, *tema))
            return forumError(QStringLiteral("Nu puteți administra această temă."), 403);
        const QString actiune = body.value(QStringLiteral("actiune")).toString();
        if (actiune == QLatin1String("pin") || actiune == QLatin1String("unpin"))
            tema->insert(QStringLiteral("fixat"), actiune == QLatin1String("pin") ? 1 : 0);
        else if (actiune == QLatin1String("lock") || actiune == QLatin1String("unlock"))
            tema->insert(QStringLiteral("blocat"), actiune == QLatin1String("lock") ? 1 : 0);
        else
            return forumError(QStringLiteral("Acțiune necunoscută."), 400);
        return FakeReply::json(QJsonObject{{QStringLiteral("mesaj"), QStringLiteral("Gata")}});
    });

    route("POST", QStringLiteral("participant_control"), [s](const RecordedRequest &r, const ForumCaller &c) {
        const QJsonObject body = r.json();
        const QJsonObject *tema = s->forum.tema(kit::numberOf(body.value(QStringLiteral("id_tema"))));
        if (!tema || !forumManages(c, *tema))
            return forumError(QStringLiteral("Nu puteți administra această temă."), 403);
        QJsonObject *p = s->forum.participant(forumId(*tema, "id_tema"), body.value(QStringLiteral("cnp_elev")).toString());
        if (!p)
            return forumError(QStringLiteral("Elevul nu participă la temă."), 404);
        p->insert(QStringLiteral("activ"),
                  body.value(QStringLiteral("actiune")).toString() == QLatin1String("activeaza") ? 1 : 0);
        return FakeReply::json(QJsonObject{{QStringLiteral("mesaj"), QStringLiteral("Gata")}});
    });

    route("POST", QStringLiteral("participant_adauga"), [s](const RecordedRequest &r, const ForumCaller &c) {
        const QJsonObject body = r.json();
        const QJsonObject *tema = s->forum.tema(kit::numberOf(body.value(QStringLiteral("id_tema"))));
        if (!tema || !forumManages(c, *tema))
            return forumError(QStringLiteral("Nu puteți administra această temă."), 403);
        const int idTema = forumId(*tema, "id_tema");
        const QString cnp = body.value(QStringLiteral("cnp_elev")).toString();
        if (s->forum.participant(idTema, cnp))
            return forumError(QStringLiteral("Elevul participă deja."), 409);
        s->forum.participanti << QJsonObject{{QStringLiteral("id_tema"), idTema},
                                             {QStringLiteral("elev_cnp"), cnp},
                                             {QStringLiteral("elev_nume"), body.value(QStringLiteral("nume_elev")).toString()},
                                             {QStringLiteral("activ"), 1}};
        return FakeReply::json(QJsonObject{{QStringLiteral("mesaj"), QStringLiteral("Participant adăugat")}});
    });

    route("POST", QStringLiteral("fisier_sterge"), [s](const RecordedRequest &r, const ForumCaller &c) {
        const int id = kit::numberOf(r.json().value(QStringLiteral("id_fisier")));
        for (qsizetype i = 0; i < s->forum.fisiere.size(); ++i) {
            const QJsonObject &f = s->forum.fisiere.at(i);
            if (forumId(f, "id_fisier") != id)
                continue;
            if (f.value(QStringLiteral("autor_cnp")).toString() != c.caller.account)
                return forumError(QStringLiteral("Puteți șterge doar fișierele proprii."), 403);
            s->forum.fisiere.removeAt(i);
            s->forum.continut.remove(id);
            return FakeReply::json(QJsonObject{{QStringLiteral("success"), true},
                                               {QStringLiteral("mesaj"), QStringLiteral("Fișier șters")}});
        }
        return forumError(QStringLiteral("Fișierul nu există."), 404);
    });

    route("POST", QStringLiteral("fisier_upload"), [s](const RecordedRequest &r, const ForumCaller &c) {
        int idTema = 0;
        int idRaspuns = 0;
        std::optional<FormPart> file;
        for (const FormPart &part : formParts(r)) {
            if (part.name == "id_tema")
                idTema = part.body.toInt();
            else if (part.name == "id_raspuns")
                idRaspuns = part.body.toInt();
            else if (part.name == "file")
                file = part;
        }
        const QJsonObject *tema = s->forum.tema(idTema);
        if (!tema || !forumSees(*s, c, *tema))
            return FakeReply::json(QJsonObject{{QStringLiteral("success"), false},
                                               {QStringLiteral("error"), QStringLiteral("Tema nu există sau nu aveți acces.")}});
        if (!file || file->body.isEmpty())
            return FakeReply::json(QJsonObject{{QStringLiteral("success"), false},
                                               {QStringLiteral("error"), QStringLiteral("Niciun fișier primit.")}});
        if (file->body.size() > kForumMaxUpload)
            return FakeReply::json(QJsonObject{{QStringLiteral("error"), QStringLiteral("Fișierul depășește 1,5 MB.")}}, 413);
        const QByteArray type = file->contentType.toLower();
        if (type != "application/pdf" && type != "image/jpeg" && type != "image/png")
            return FakeReply::json(QJsonObject{{QStringLiteral("success"), false},
                                               {QStringLiteral("error"), QStringLiteral("Sunt acceptate doar PDF, JPG și PNG.")}});
        const int id = s->forum.addFisier(forumId(*tema, "id_tema"), idRaspuns, c.caller.account,
                                          c.profesor ? QStringLiteral("cadru") : QStringLiteral("elev"),
                                          QString::fromUtf8(file->fileName), QString::fromLatin1(type), file->body,
                                          forumNow());
        return FakeReply::json(QJsonObject{{QStringLiteral("success"), true},
                                           {QStringLiteral("id_fisier"), id},
                                           {QStringLiteral("mesaj"), QStringLiteral("Fișier încărcat")}});
    });
}

} // namespace zentrix::testing
