// The contracts module's server (/contracte_admin/api/): the bridge
// sign-in that exchanges a main token for a module token, the scripts of
// its records, files and the template catalogue, and the four actions of
// the main back end the module calls. Every script answers only a token
// its bridge issued, for the unit that token belongs to.
#include "demo_scenario.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace zentrix::testing {

namespace {

using ContracteRows = QList<QJsonObject> DemoContracteUnit::*;
using ContracteAttached = QHash<int, QJsonArray> DemoContracteUnit::*;
using ContracteSchool = std::shared_ptr<DemoSchool>;

QString contracteScript(const QString &file)
{
    return QStringLiteral("/contracte_admin/api/") + file;
}

const Guard kContracteGuard{0, InHeader, false};

FakeReply contracteNoUnit()
{
    return kit::refuse(QStringLiteral("Contul nu are acces la modulul Contracte."), 403);
}

FakeReply contracteMissing()
{
    return kit::refuse(QStringLiteral("Înregistrarea nu există."), 404);
}

FakeReply contracteCatalogueRefused()
{
    return kit::refuse(QStringLiteral("Doar administratorul platformei poate modifica biblioteca de modele."), 403);
}

QJsonObject *contracteFind(QList<QJsonObject> &rows, int id)
{
    for (QJsonObject &row : rows)
        if (kit::numberOf(row.value(QStringLiteral("id"))) == id)
            return &row;
    return nullptr;
}

const QJsonObject *contracteFind(const QList<QJsonObject> &rows, int id)
{
    for (const QJsonObject &row : rows)
        if (kit::numberOf(row.value(QStringLiteral("id"))) == id)
            return &row;
    return nullptr;
}

// The body without the action (the writes' own fields).
QJsonObject contracteFields(const RecordedRequest &r)
{
    QJsonObject body = r.json();
    body.remove(QStringLiteral("action"));
    return body;
}

QString contracteText(const QJsonObject &row, const QString &key)
{
    const QJsonValue v = row.value(key);
    return v.isString() ? v.toString() : QString();
}

// A file sent as standard Base64; none when it is not.
std::optional<QByteArray> contracteFile(const QJsonObject &body, const QString &key)
{
    const QJsonValue v = body.value(key);
    if (!v.isString())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(v.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// --- joins -------------------------------------------------------------------------

QJsonObject contracteJoined(const DemoContracteUnit &u, QJsonObject row)
{
    if (const QJsonObject *client = contracteFind(u.clienti, kit::numberOf(row.value(QStringLiteral("client_id")))))
        row.insert(QStringLiteral("client_denumire"), client->value(QStringLiteral("denumire")));
    if (const QJsonObject *cat = contracteFind(u.categorii, kit::numberOf(row.value(QStringLiteral("categorie_id"))))) {
        row.insert(QStringLiteral("categorie_tip"), cat->value(QStringLiteral("tip")));
        row.insert(QStringLiteral("categorie_obiect"), cat->value(QStringLiteral("obiect")));
    }
    if (row.contains(QStringLiteral("numar_pv"))) {
        if (const QJsonObject *c = contracteFind(u.contracte, kit::numberOf(row.value(QStringLiteral("contract_id"))))) {
            row.insert(QStringLiteral("contract_numar"), c->value(QStringLiteral("numar_contract")));
            row.insert(QStringLiteral("contract_titlu"), c->value(QStringLiteral("titlu")));
        }
    }
    return row;
}

// --- generic record routes ----------------------------------------------------------------

struct ContracteRecordRules {
    // A field that must not be blank on add and update, with its refusal.
    QString required;
    QString requiredText;
    // Joins added to the list (contracts, letters, reports).
    bool joins = false;
    // Only drafts may be deleted.
    bool draftsOnly = false;
    // A key every record of the list must hold (documents per contract).
    QString filterKey;
};

void contracteRecords(AreaRoutes &routes, const ContracteSchool &school, const QString &file, ContracteRows rows,
                      const ContracteRecordRules &rules)
{
    const QString path = contracteScript(file);
    routes.on("GET", path, QStringLiteral("list"), kContracteGuard,
              [school, rows, rules](const RecordedRequest &r, const Caller &c) {
                  DemoContracteUnit *u = school->contracte.unitFor(c.account);
                  if (!u)
                      return contracteNoUnit();
                  QList<QJsonObject> out;
                  for (const QJsonObject &row : (*u).*rows) {
                      if (!rules.filterKey.isEmpty()
                          && kit::numberOf(row.value(rules.filterKey)) != r.number(rules.filterKey, -1))
                          continue;
                      out << (rules.joins ? contracteJoined(*u, row) : row);
                  }
                  return kit::list(out);
              });
    const auto check = [rules](const QJsonObject &body) -> std::optional<FakeReply> {
        if (!rules.required.isEmpty() && contracteText(body, rules.required).trimmed().isEmpty())
            return kit::refuse(rules.requiredText);
        return std::nullopt;
    };
    routes.on("POST", path, QStringLiteral("add"), kContracteGuard,
              [school, rows, check](const RecordedRequest &r, const Caller &c) {
                  DemoContracteUnit *u = school->contracte.unitFor(c.account);
                  if (!u)
                      return contracteNoUnit();
                  QJsonObject body = contracteFields(r);
                  if (body.contains(QStringLiteral("id")))
                      return kit::refuse(QStringLiteral("O înregistrare nouă nu are identificator."));
                  if (const auto refusal = check(body))
                      return *refusal;
                  const int id = school->contracte.newId();
                  body.insert(QStringLiteral("id"), id);
                  ((*u).*rows).append(body);
                  return kit::ok(QJsonObject{{QStringLiteral("id"), id}}, QStringLiteral("Adăugat cu succes."));
              });
    routes.on("POST", path, QStringLiteral("update"), kContracteGuard,
              [school, rows, check](const RecordedRequest &r, const Caller &c) {
                  DemoContracteUnit *u = school->contracte.unitFor(c.account);
                  if (!u)
                      return contracteNoUnit();
                  const QJsonObject body = contracteFields(r);
                  QJsonObject *row = contracteFind((*u).*rows, r.number(QStringLiteral("id"), -1));
                  if (!row)
                      return contracteMissing();
                  if (const auto refusal = check(body))
                      return *refusal;
                  for (auto it = body.begin(); it != body.end(); ++it)
                      row->insert(it.key(), it.value());
                  return kit::ok(QJsonValue::Undefined, QStringLiteral("Actualizat cu succes."));
              });
    routes.on("POST", path, QStringLiteral("delete"), kContracteGuard,
              [school, rows, rules](const RecordedRequest &r, const Caller &c) {
                  DemoContracteUnit *u = school->contracte.unitFor(c.account);
                  if (!u)
                      return contracteNoUnit();
                  QList<QJsonObject> &list = (*u).*rows;
                  const int id = r.number(QStringLiteral("id"), -1);
                  for (qsizetype i = 0; i < list.size(); ++i) {
                      if (kit::numberOf(list.at(i).value(QStringLiteral("id"))) != id)
                          continue;
                      if (rules.draftsOnly && contracteText(list.at(i), QStringLiteral("status")) != QLatin1String("draft"))
                          return kit::refuse(QStringLiteral("Doar documentele în lucru (draft) pot fi șterse."));
                      list.removeAt(i);
                      return kit::ok(QJsonValue::Undefined, QStringLiteral("Șters cu succes."));
                  }
                  return contracteMissing();
              });
}

// get_module / set_module / get_content / save_content of a record script.
void contracteTexts(AreaRoutes &routes, const ContracteSchool &school, const QString &file, const QString &idKey,
                    ContracteRows records, ContracteRows library, ContracteAttached attached, ContracteAttached content)
{
    const QString path = contracteScript(file);
    routes.on("GET", path, QStringLiteral("get_module"), kContracteGuard,
              [school, idKey, library, attached](const RecordedRequest &r, const Caller &c) {
                  DemoContracteUnit *u = school->contracte.unitFor(c.account);
                  if (!u)
                      return contracteNoUnit();
                  QList<QJsonObject> rows;
                  for (const QJsonValue &v : ((*u).*attached).value(r.number(idKey, -1))) {
                      const QJsonObject entry = v.toObject();
                      const QJsonObject *m = contracteFind((*u).*library, kit::numberOf(entry.value(QStringLiteral("modul_id"))));
                      if (!m)
                          continue;
                      rows << QJsonObject{{QStringLiteral("id"), entry.value(QStringLiteral("modul_id"))},
                                          {QStringLiteral("modul_id"), entry.value(QStringLiteral("modul_id"))},
                                          {QStringLiteral("titlu"), m->value(QStringLiteral("titlu"))},
                                          {QStringLiteral("continut"), m->value(QStringLiteral("continut"))},
                                          {QStringLiteral("ordine"), entry.value(QStringLiteral("ordine"))}};
                  }
                  return kit::list(rows);
              });
    routes.on("POST", path, QStringLiteral("set_module"), kContracteGuard,
              [school, idKey, records, library, attached](const RecordedRequest &r, const Caller &c) {
                  DemoContracteUnit *u = school->contracte.unitFor(c.account);
                  if (!u)
                      return contracteNoUnit();
                  const int id = r.number(idKey, -1);
                  if (!contracteFind((*u).*records, id))
                      return contracteMissing();
                  const QJsonValue module = r.json().value(QStringLiteral("module"));
                  if (!module.isArray())
                      return kit::refuse(QStringLiteral("Lista de module lipsește."));
                  for (const QJsonValue &v : module.toArray())
                      if (!contracteFind((*u).*library, kit::numberOf(v.toObject().value(QStringLiteral("modul_id")))))
                          return kit::refuse(QStringLiteral("Un modul ales nu mai există în bibliotecă."));
                  ((*u).*attached).insert(id, module.toArray());
                  return kit::ok(QJsonValue::Undefined, QStringLiteral("Module salvate."));
              });
    routes.on("GET", path, QStringLiteral("get_content"), kContracteGuard,
              [school, idKey, content](const RecordedRequest &r, const Caller &c) {
                  DemoContracteUnit *u = school->contracte.unitFor(c.account);
                  if (!u)
                      return contracteNoUnit();
                  const int id = r.number(idKey, -1);
                  if (!((*u).*content).contains(id))
                      return kit::ok(QJsonValue::Null);
                  return kit::ok(((*u).*content).value(id));
              });
    routes.on("POST", path, QStringLiteral("save_content"), kContracteGuard,
              [school, idKey, records, content](const RecordedRequest &r, const Caller &c) {
                  DemoContracteUnit *u = school->contracte.unitFor(c.account);
                  if (!u)
                      return contracteNoUnit();
                  const int id = r.number(idKey, -1);
                  if (!contracteFind((*u).*records, id))
                      return contracteMissing();
                  const QJsonValue continut = r.json().value(QStringLiteral("continut"));
                  if (!continut.isArray())
                      return kit::refuse(QStringLiteral("Conținutul lipsește."));
                  ((*u).*content).insert(id, continut.toArray());
                  return kit::ok(QJsonValue::Undefined, QStringLiteral("Conținut salvat."));
              });
}

// --- the bridge and the main back end ----------------------------------------------------------------

void contracteBridge(FakeBackend &backend, const ContracteSchool &school)
{
    AreaRoutes main(backend, school->signIns, BackEnd::Main);
    main.on("POST", contracteScript(QStringLiteral("auth.php")), QStringLiteral("login_from_zentrix3"),
            Guard{InBody, InHeader, false}, [school](const RecordedRequest &, const Caller &c) {
                DemoContracteUnit *u = school->contracte.unitFor(c.account);
                if (!u)
                    return contracteNoUnit();
                const QString token = school->signIns->issue(BackEnd::Contracte, c.account, c.county);
                return kit::ok(QJsonObject{{QStringLiteral("token"), token},
                                           {QStringLiteral("abonat"), u->abonat},
                                           {QStringLiteral("zentrix3"), QJsonObject{{QStringLiteral("utilizator"), c.account},
                                                                                    {QStringLiteral("judet"), c.county}}}});
            });

    const Guard mainGuard{InHeader, InHeader, false};
    main.on("POST", paths::kMain, QStringLiteral("cadre_pentru_contracte"), mainGuard,
            [school](const RecordedRequest &, const Caller &c) {
                if (!school->contracte.unitFor(c.account))
                    return contracteNoUnit();
                QJsonArray cadre;
                for (const DemoTeacher &t : school->teachers)
                    cadre.append(QJsonObject{{QStringLiteral("cnp"), t.cnp},
                                             {QStringLiteral("nume"), t.nume},
                                             {QStringLiteral("prenume"), t.prenume},
                                             {QStringLiteral("email"), t.email},
                                             {QStringLiteral("functie"), QStringLiteral("Profesor")}});
                return kit::ok(QJsonObject{{QStringLiteral("cadre"), cadre}});
            });
    main.on("POST", paths::kMain, QStringLiteral("date_unitate_raw"), mainGuard,
            [school](const RecordedRequest &, const Caller &c) {
                DemoContracteUnit *u = school->contracte.unitFor(c.account);
                return u ? kit::ok(u->dateUnitate) : contracteNoUnit();
            });
    main.on("POST", paths::kMain, QStringLiteral("date_unitate_update"), mainGuard,
            [school](const RecordedRequest &r, const Caller &c) {
                DemoContracteUnit *u = school->contracte.unitFor(c.account);
                if (!u)
                    return contracteNoUnit();
                QJsonObject body = contracteFields(r);
                for (const QString &name : {QStringLiteral("denumire"), QStringLiteral("UNITATEA_PJ")})
                    if (body.contains(name) && contracteText(body, name).trimmed().isEmpty())
                        return kit::refuse(QStringLiteral("Denumirea unității este obligatorie."));
                // The unit's name is kept under both keys.
                if (body.contains(QStringLiteral("UNITATEA_PJ")))
                    body.insert(QStringLiteral("denumire"), body.value(QStringLiteral("UNITATEA_PJ")));
                for (auto it = body.begin(); it != body.end(); ++it)
                    if (u->dateUnitate.contains(it.key()))
                        u->dateUnitate.insert(it.key(), it.value());
                return kit::ok(u->dateUnitate);
            });
    main.on("POST", paths::kMain, QStringLiteral("date_unitate_pentru_documente"), mainGuard,
            [school](const RecordedRequest &, const Caller &c) {
                DemoContracteUnit *u = school->contracte.unitFor(c.account);
                if (!u)
                    return contracteNoUnit();
                const QJsonObject &d = u->dateUnitate;
                const QJsonObject &a = u->abonat;
                return kit::ok(QJsonObject{{QStringLiteral("nume_scoala"), d.value(QStringLiteral("denumire"))},
                                           {QStringLiteral("cif_scoala"), d.value(QStringLiteral("cif"))},
                                           {QStringLiteral("adresa_scoala"), d.value(QStringLiteral("adresa"))},
                                           {QStringLiteral("telefon_scoala"), d.value(QStringLiteral("telefon"))},
                                           {QStringLiteral("email_scoala"), d.value(QStringLiteral("email"))},
                                           {QStringLiteral("sirues"), d.value(QStringLiteral("sirues"))},
                                           {QStringLiteral("director_titlu"), a.value(QStringLiteral("director_titlu"))},
                                           {QStringLiteral("director_nume"), a.value(QStringLiteral("director_nume"))},
                                           {QStringLiteral("secretar_sef_titlu"), a.value(QStringLiteral("secretar_sef_titlu"))},
                                           {QStringLiteral("secretar_sef_nume"), a.value(QStringLiteral("secretar_sef_nume"))}});
            });
}

// --- clients' staff sync, stamp and signature ------------------------------------------------------

void contracteSync(AreaRoutes &routes, const ContracteSchool &school)
{
    routes.on("POST", contracteScript(QStringLiteral("clienti.php")), QStringLiteral("sync_cadre_pf"), kContracteGuard,
              [school](const RecordedRequest &r, const Caller &c) {
                  DemoContracteUnit *u = school->contracte.unitFor(c.account);
                  if (!u)
                      return contracteNoUnit();
                  const QJsonValue cadre = r.json().value(QStringLiteral("cadre"));
                  if (!cadre.isArray())
                      return kit::refuse(QStringLiteral("Lista de cadre lipsește."));
                  static const QRegularExpression cnpForm(QStringLiteral("^[1-8]\\d{12}$"));
                  int inserate = 0;
                  int existau = 0;
                  QJsonArray erori;
                  for (const QJsonValue &v : cadre.toArray()) {
                      const QJsonObject member = v.toObject();
                      const QString cnp = contracteText(member, QStringLiteral("cnp"));
                      if (!cnpForm.match(cnp).hasMatch()) {
                          erori.append(QJsonObject{{QStringLiteral("cnp"), cnp},
                                                   {QStringLiteral("eroare"), QStringLiteral("CNP invalid")}});
                          continue;
                      }
                      bool found = false;
                      for (const QJsonObject &client : u->clienti)
                          found = found || contracteText(client, QStringLiteral("cnp")) == cnp;
                      if (found) {
                          ++existau;
                          continue;
                      }
                      u->clienti << QJsonObject{{QStringLiteral("id"), school->contracte.newId()},
                                                {QStringLiteral("tip_persoana"), QStringLiteral("PF")},
                                                {QStringLiteral("denumire"), contracteText(member, QStringLiteral("nume"))
                                                                                + QLatin1Char(' ')
                                                                                + contracteText(member, QStringLiteral("prenume"))},
                                                {QStringLiteral("cnp"), cnp},
                                                {QStringLiteral("email"), member.value(QStringLiteral("email"))},
                                                {QStringLiteral("functie"), member.value(QStringLiteral("functie"))}};
                      ++inserate;
                  }
                  return kit::ok(QJsonObject{{QStringLiteral("inserate"), inserate},
                                             {QStringLiteral("existau"), existau},
                                             {QStringLiteral("erori"), erori}});
              });
}

void contracteImages(AreaRoutes &routes, const ContracteSchool &school)
{
    const QString path = contracteScript(QStringLiteral("auth.php"));
    const QList<QPair<QString, QByteArray DemoContracteUnit::*>> kinds = {
        {QStringLiteral("stampila"), &DemoContracteUnit::stampila},
        {QStringLiteral("semnatura"), &DemoContracteUnit::semnatura}};
    for (const auto &kind : kinds) {
        const auto member = kind.second;
        routes.on("GET", path, QStringLiteral("get_") + kind.first, kContracteGuard,
                  [school, member](const RecordedRequest &, const Caller &c) {
                      DemoContracteUnit *u = school->contracte.unitFor(c.account);
                      if (!u)
                          return contracteNoUnit();
                      if (((*u).*member).isEmpty())
                          return kit::ok(QJsonValue::Null);
                      return kit::ok(QJsonObject{{QStringLiteral("imagine"),
                                                  QString::fromLatin1(((*u).*member).toBase64())}});
                  });
        routes.on("POST", path, QStringLiteral("upload_") + kind.first, kContracteGuard,
                  [school, member](const RecordedRequest &r, const Caller &c) {
                      DemoContracteUnit *u = school->contracte.unitFor(c.account);
                      if (!u)
                          return contracteNoUnit();
                      const std::optional<QByteArray> image = contracteFile(r.json(), QStringLiteral("imagine"));
                      if (!image || image->isEmpty())
                          return kit::refuse(QStringLiteral("Imaginea nu a fost primită."));
                      (*u).*member = *image;
                      return kit::ok(QJsonValue::Undefined, QStringLiteral("Imagine salvată."));
                  });
        routes.on("POST", path, QStringLiteral("delete_") + kind.first, kContracteGuard,
                  [school, member](const RecordedRequest &, const Caller &c) {
                      DemoContracteUnit *u = school->contracte.unitFor(c.account);
                      if (!u)
                          return contracteNoUnit();
                      ((*u).*member).clear();
                      return kit::ok(QJsonValue::Undefined, QStringLiteral("Imagine ștearsă."));
                  });
    }
}

// --- the document store ----------------------------------------------------------------------

void contracteStore(AreaRoutes &routes, const ContracteSchool &school)
{
    const QString path = contracteScript(QStringLiteral("documente_mele.php"));
    routes.on("GET", path, QStringLiteral("list"), kContracteGuard, [school](const RecordedRequest &r, const Caller &c) {
        DemoContracteUnit *u = school->contracte.unitFor(c.account);
        if (!u)
            return contracteNoUnit();
        const QString tip = r.text(QStringLiteral("tip"));
        const QString q = r.text(QStringLiteral("q")).toLower();
        const QString start = r.text(QStringLiteral("data_start"));
        const QString end = r.text(QStringLiteral("data_end"));
        QList<QJsonObject> out;
        for (const QJsonObject &d : u->documenteMele) {
            const QString data = contracteText(d, QStringLiteral("data_document"));
            if (!tip.isEmpty() && contracteText(d, QStringLiteral("tip")) != tip)
                continue;
            if (!q.isEmpty() && !contracteText(d, QStringLiteral("titlu")).toLower().contains(q)
                && !contracteText(d, QStringLiteral("fisier_nume")).toLower().contains(q))
                continue;
            if ((!start.isEmpty() && data < start) || (!end.isEmpty() && data > end))
                continue;
            out << d;
        }
        return kit::list(out);
    });
    // A download link carries the token in its address alone.
    routes.on("GET", path, QStringLiteral("download"), Guard{0, InQuery, false},
              [school](const RecordedRequest &r, const Caller &c) {
                  DemoContracteUnit *u = school->contracte.unitFor(c.account);
                  if (!u)
                      return contracteNoUnit();
                  const int id = r.number(QStringLiteral("id"), -1);
                  if (!u->documentFiles.contains(id))
                      return FakeReply::text("Fișierul nu există.", 404);
                  return FakeReply::bytes(u->documentFiles.value(id));
              });
    routes.on("POST", path, QStringLiteral("upload"), kContracteGuard, [school](const RecordedRequest &r, const Caller &c) {
        DemoContracteUnit *u = school->contracte.unitFor(c.account);
        if (!u)
            return contracteNoUnit();
        const QJsonObject body = contracteFields(r);
        const std::optional<QByteArray> file = contracteFile(body, QStringLiteral("fisier_base64"));
        if (contracteText(body, QStringLiteral("titlu")).trimmed().isEmpty())
            return kit::refuse(QStringLiteral("Titlul documentului este obligatoriu."));
        if (!file || contracteText(body, QStringLiteral("fisier_nume")).isEmpty())
            return kit::refuse(QStringLiteral("Fișierul documentului lipsește."));
        const int id = school->contracte.newId();
        QJsonObject row = body;
        row.remove(QStringLiteral("fisier_base64"));
        row.insert(QStringLiteral("id"), id);
        row.insert(QStringLiteral("abonat_id"), u->id());
        row.insert(QStringLiteral("fisier_dimensiune"), file->size());
        u->documenteMele.prepend(row);
        u->documentFiles.insert(id, *file);
        return kit::ok(QJsonObject{{QStringLiteral("id"), id}}, QStringLiteral("Document încărcat."));
    });
    routes.on("POST", path, QStringLiteral("update"), kContracteGuard, [school](const RecordedRequest &r, const Caller &c) {
        DemoContracteUnit *u = school->contracte.unitFor(c.account);
        if (!u)
            return contracteNoUnit();
        QJsonObject body = contracteFields(r);
        const int id = kit::numberOf(body.value(QStringLiteral("id")), -1);
        QJsonObject *row = contracteFind(u->documenteMele, id);
        if (!row)
            return contracteMissing();
        if (body.contains(QStringLiteral("fisier_base64"))) {
            const std::optional<QByteArray> file = contracteFile(body, QStringLiteral("fisier_base64"));
            if (!file)
                return kit::refuse(QStringLiteral("Fișierul nu a putut fi citit."));
            u->documentFiles.insert(id, *file);
            body.remove(QStringLiteral("fisier_base64"));
            body.insert(QStringLiteral("fisier_dimensiune"), file->size());
        }
        for (auto it = body.begin(); it != body.end(); ++it)
            row->insert(it.key(), it.value());
        return kit::ok(QJsonValue::Undefined, QStringLiteral("Document actualizat."));
    });
    routes.on("POST", path, QStringLiteral("upload_blob"), kContracteGuard,
              [school](const RecordedRequest &r, const Caller &c) {
                  DemoContracteUnit *u = school->contracte.unitFor(c.account);
                  if (!u)
                      return contracteNoUnit();
                  const QJsonObject body = contracteFields(r);
                  const int id = kit::numberOf(body.value(QStringLiteral("id")), -1);
                  QJsonObject *row = contracteFind(u->documenteMele, id);
                  if (!row)
                      return contracteMissing();
                  const std::optional<QByteArray> file = contracteFile(body, QStringLiteral("fisier_base64"));
                  if (!file)
                      return kit::refuse(QStringLiteral("Fișierul nu a putut fi citit."));
                  u->documentFiles.insert(id, *file);
                  row->insert(QStringLiteral("fisier_nume"), body.value(QStringLiteral("fisier_nume")));
                  row->insert(QStringLiteral("fisier_dimensiune"), file->size());
                  return kit::ok(QJsonValue::Undefined, QStringLiteral("Fișier înlocuit."));
              });
    routes.on("POST", path, QStringLiteral("delete"), kContracteGuard, [school](const RecordedRequest &r, const Caller &c) {
        DemoContracteUnit *u = school->contracte.unitFor(c.account);
        if (!u)
            return contracteNoUnit();
        const int id = r.number(QStringLiteral("id"), -1);
        for (qsizetype i = 0; i < u->documenteMele.size(); ++i) {
            if (kit::numberOf(u->documenteMele.at(i).value(QStringLiteral("id"))) == id) {
                u->documenteMele.removeAt(i);
                u->documentFiles.remove(id);
                return kit::ok(QJsonValue::Undefined, QStringLiteral("Document șters."));
            }
        }
        return contracteMissing();
    });
}

// --- the template catalogue and the unit's library ----------------------------------------------------

QJsonObject contractePersonalFrom(DemoContracte &c, const DemoContracteUnit &u, const QJsonObject &source,
                                  const QString &globalName, int *newId)
{
    *newId = c.newId();
    QJsonObject row{{QStringLiteral("id"), *newId},
                    {QStringLiteral("abonat_id"), u.id()},
                    {QStringLiteral("tip"), source.value(source.contains(QStringLiteral("tip")) ? QStringLiteral("tip")
                                                                                                : QStringLiteral("categorie"))},
                    {QStringLiteral("denumire"), source.value(QStringLiteral("denumire"))},
                    {QStringLiteral("descriere"), source.value(QStringLiteral("descriere"))},
                    {QStringLiteral("fisier_nume"), source.value(QStringLiteral("fisier_nume"))},
                    {QStringLiteral("fisier_dimensiune"), source.value(QStringLiteral("fisier_dimensiune"))},
                    {QStringLiteral("sursa"), QStringLiteral("propriu")},
                    {QStringLiteral("sursa_denumire"), QJsonValue::Null},
                    {QStringLiteral("partajat_unitati_scolare"), 0},
                    {QStringLiteral("template_global_denumire"),
                     globalName.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(globalName)}};
    if (source.contains(QStringLiteral("categorie")))
        row.insert(QStringLiteral("template_global_id"), source.value(QStringLiteral("id")));
    return row;
}

void contracteCatalogue(AreaRoutes &routes, const ContracteSchool &school)
{
    const QString path = contracteScript(QStringLiteral("templates_global.php"));
    routes.on("GET", path, QStringLiteral("list"), kContracteGuard, [school](const RecordedRequest &r, const Caller &c) {
        DemoContracteUnit *u = school->contracte.unitFor(c.account);
        if (!u)
            return contracteNoUnit();
        const QString q = r.text(QStringLiteral("q")).toLower();
        QList<QJsonObject> out;
        for (QJsonObject t : school->contracte.templatesGlobal) {
            const QString hay = (contracteText(t, QStringLiteral("denumire")) + QLatin1Char(' ')
                                 + contracteText(t, QStringLiteral("descriere")) + QLatin1Char(' ')
                                 + contracteText(t, QStringLiteral("tags")))
                                    .toLower();
            if (!q.isEmpty() && !hay.contains(q))
                continue;
            bool cloned = false;
            for (const QJsonObject &own : u->templateuri)
                cloned = cloned || own.value(QStringLiteral("template_global_id")) == t.value(QStringLiteral("id"));
            t.insert(QStringLiteral("deja_clonat"), cloned);
            out << t;
        }
        return kit::list(out);
    });
    // A download link carries the token in its address alone.
    routes.on("GET", path, QStringLiteral("download"), Guard{0, InQuery, false},
              [school](const RecordedRequest &r, const Caller &) {
                  const int id = r.number(QStringLiteral("id"), -1);
                  if (!school->contracte.globalFiles.contains(id))
                      return FakeReply::text("Modelul nu există.", 404);
                  return FakeReply::bytes(school->contracte.globalFiles.value(id));
              });
    routes.on("POST", path, QStringLiteral("clone"), kContracteGuard, [school](const RecordedRequest &r, const Caller &c) {
        DemoContracteUnit *u = school->contracte.unitFor(c.account);
        if (!u)
            return contracteNoUnit();
        const int id = r.number(QStringLiteral("id"), -1);
        const QJsonObject *source = contracteFind(school->contracte.templatesGlobal, id);
        if (!source)
            return contracteMissing();
        for (const QJsonObject &own : u->templateuri)
            if (kit::numberOf(own.value(QStringLiteral("template_global_id"))) == id)
                return kit::refuse(QStringLiteral("Modelul este deja în biblioteca dumneavoastră."));
        int newId = 0;
        u->templateuri << contractePersonalFrom(school->contracte, *u, *source,
                                                contracteText(*source, QStringLiteral("denumire")), &newId);
        u->templateFiles.insert(newId, school->contracte.globalFiles.value(id));
        return kit::ok(QJsonObject{{QStringLiteral("id"), newId}}, QStringLiteral("Model adăugat în biblioteca ta."));
    });
    routes.on("POST", path, QStringLiteral("upload"), kContracteGuard, [school](const RecordedRequest &r, const Caller &c) {
        DemoContracteUnit *u = school->contracte.unitFor(c.account);
        if (!u)
            return contracteNoUnit();
        if (!u->isSuperadmin())
            return contracteCatalogueRefused();
        QJsonObject body = contracteFields(r);
        const std::optional<QByteArray> file = contracteFile(body, QStringLiteral("fisier_base64"));
        if (contracteText(body, QStringLiteral("denumire")).trimmed().isEmpty())
            return kit::refuse(QStringLiteral("Denumirea modelului este obligatorie."));
        if (!file || contracteText(body, QStringLiteral("fisier_nume")).isEmpty())
            return kit::refuse(QStringLiteral("Fișierul modelului lipsește."));
        const int id = school->contracte.newId();
        body.remove(QStringLiteral("fisier_base64"));
        body.insert(QStringLiteral("id"), id);
        body.insert(QStringLiteral("fisier_dimensiune"), file->size());
        body.insert(QStringLiteral("downloads"), 0);
        school->contracte.templatesGlobal << body;
        school->contracte.globalFiles.insert(id, *file);
        return kit::ok(QJsonObject{{QStringLiteral("id"), id}}, QStringLiteral("Model adăugat în bibliotecă."));
    });
    routes.on("POST", path, QStringLiteral("update"), kContracteGuard, [school](const RecordedRequest &r, const Caller &c) {
        DemoContracteUnit *u = school->contracte.unitFor(c.account);
        if (!u)
            return contracteNoUnit();
        if (!u->isSuperadmin())
            return contracteCatalogueRefused();
        QJsonObject body = contracteFields(r);
        const int id = kit::numberOf(body.value(QStringLiteral("id")), -1);
        QJsonObject *row = contracteFind(school->contracte.templatesGlobal, id);
        if (!row)
            return contracteMissing();
        if (contracteText(body, QStringLiteral("denumire")).trimmed().isEmpty())
            return kit::refuse(QStringLiteral("Denumirea modelului este obligatorie."));
        if (body.contains(QStringLiteral("fisier_base64"))) {
            const std::optional<QByteArray> file = contracteFile(body, QStringLiteral("fisier_base64"));
            if (!file)
                return kit::refuse(QStringLiteral("Fișierul nu a putut fi citit."));
            school->contracte.globalFiles.insert(id, *file);
            body.remove(QStringLiteral("fisier_base64"));
            body.insert(QStringLiteral("fisier_dimensiune"), file->size());
        }
        for (auto it = body.begin(); it != body.end(); ++it)
            row->insert(it.key(), it.value());
        return kit::ok(QJsonValue::Undefined, QStringLiteral("Model actualizat."));
    });
    routes.on("POST", path, QStringLiteral("delete"), kContracteGuard, [school](const RecordedRequest &r, const Caller &c) {
        DemoContracteUnit *u = school->contracte.unitFor(c.account);
        if (!u)
            return contracteNoUnit();
        if (!u->isSuperadmin())
            return contracteCatalogueRefused();
        const int id = r.number(QStringLiteral("id"), -1);
        QList<QJsonObject> &list = school->contracte.templatesGlobal;
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (kit::numberOf(list.at(i).value(QStringLiteral("id"))) == id) {
                list.removeAt(i);
                school->contracte.globalFiles.remove(id);
                return kit::ok(QJsonValue::Undefined, QStringLiteral("Model șters."));
            }
        }
        return contracteMissing();
    });
}

void contracteLibrary(AreaRoutes &routes, const ContracteSchool &school)
{
    const QString path = contracteScript(QStringLiteral("templateuri.php"));
    routes.on("GET", path, QStringLiteral("list"), kContracteGuard, [school](const RecordedRequest &, const Caller &c) {
        DemoContracteUnit *u = school->contracte.unitFor(c.account);
        if (!u)
            return contracteNoUnit();
        QList<QJsonObject> out;
        for (const QJsonObject &t : u->templateuri)
            if (u->isSchool() || contracteText(t, QStringLiteral("sursa")) != QLatin1String("partajat"))
                out << t;
        return kit::list(out);
    });
    // A download link carries the token in its address alone.
    routes.on("GET", path, QStringLiteral("download"), Guard{0, InQuery, false},
              [school](const RecordedRequest &r, const Caller &c) {
                  DemoContracteUnit *u = school->contracte.unitFor(c.account);
                  if (!u)
                      return contracteNoUnit();
                  const int id = r.number(QStringLiteral("id"), -1);
                  if (!u->templateFiles.contains(id))
                      return FakeReply::text("Modelul nu există.", 404);
                  return FakeReply::bytes(u->templateFiles.value(id));
              });
    routes.on("POST", path, QStringLiteral("update"), kContracteGuard, [school](const RecordedRequest &r, const Caller &c) {
        DemoContracteUnit *u = school->contracte.unitFor(c.account);
        if (!u)
            return contracteNoUnit();
        const QJsonObject body = contracteFields(r);
        QJsonObject *row = contracteFind(u->templateuri, kit::numberOf(body.value(QStringLiteral("id")), -1));
        if (!row)
            return contracteMissing();
        if (contracteText(*row, QStringLiteral("sursa")) == QLatin1String("partajat"))
            return kit::refuse(QStringLiteral("Un model partajat de altă unitate nu poate fi modificat."));
        if (contracteText(body, QStringLiteral("denumire")).trimmed().isEmpty())
            return kit::refuse(QStringLiteral("Denumirea modelului este obligatorie."));
        for (auto it = body.begin(); it != body.end(); ++it)
            row->insert(it.key(), it.value());
        return kit::ok(QJsonValue::Undefined, QStringLiteral("Model actualizat."));
    });
    routes.on("POST", path, QStringLiteral("upload_blob"), kContracteGuard,
              [school](const RecordedRequest &r, const Caller &c) {
                  DemoContracteUnit *u = school->contracte.unitFor(c.account);
                  if (!u)
                      return contracteNoUnit();
                  const QJsonObject body = contracteFields(r);
                  const int id = kit::numberOf(body.value(QStringLiteral("id")), -1);
                  QJsonObject *row = contracteFind(u->templateuri, id);
                  if (!row)
                      return contracteMissing();
                  if (contracteText(*row, QStringLiteral("sursa")) == QLatin1String("partajat"))
                      return kit::refuse(QStringLiteral("Un model partajat de altă unitate nu poate fi modificat."));
                  const std::optional<QByteArray> file = contracteFile(body, QStringLiteral("fisier_base64"));
                  if (!file)
                      return kit::refuse(QStringLiteral("Fișierul nu a putut fi citit."));
                  u->templateFiles.insert(id, *file);
                  row->insert(QStringLiteral("fisier_nume"), body.value(QStringLiteral("fisier_nume")));
                  row->insert(QStringLiteral("fisier_dimensiune"), file->size());
                  return kit::ok(QJsonValue::Undefined, QStringLiteral("Fișier înlocuit."));
              });
    routes.on("POST", path, QStringLiteral("delete"), kContracteGuard, [school](const RecordedRequest &r, const Caller &c) {
        DemoContracteUnit *u = school->contracte.unitFor(c.account);
        if (!u)
            return contracteNoUnit();
        const int id = r.number(QStringLiteral("id"), -1);
        for (qsizetype i = 0; i < u->templateuri.size(); ++i) {
            if (kit::numberOf(u->templateuri.at(i).value(QStringLiteral("id"))) != id)
                continue;
            if (contracteText(u->templateuri.at(i), QStringLiteral("sursa")) == QLatin1String("partajat"))
                return kit::refuse(QStringLiteral("Un model partajat de altă unitate nu poate fi șters."));
            u->templateuri.removeAt(i);
            u->templateFiles.remove(id);
            return kit::ok(QJsonValue::Undefined, QStringLiteral("Model șters."));
        }
        return contracteMissing();
    });
    routes.on("POST", path, QStringLiteral("clone_shared"), kContracteGuard,
              [school](const RecordedRequest &r, const Caller &c) {
                  DemoContracteUnit *u = school->contracte.unitFor(c.account);
                  if (!u)
                      return contracteNoUnit();
                  const int id = r.number(QStringLiteral("id_template_partajat"), -1);
                  const QJsonObject *source = contracteFind(u->templateuri, id);
                  if (!source || contracteText(*source, QStringLiteral("sursa")) != QLatin1String("partajat"))
                      return contracteMissing();
                  int newId = 0;
                  const QJsonObject copy = contractePersonalFrom(school->contracte, *u, *source, QString(), &newId);
                  u->templateFiles.insert(newId, u->templateFiles.value(id));
                  u->templateuri << copy;
                  return kit::ok(QJsonObject{{QStringLiteral("id"), newId}}, QStringLiteral("Model copiat în biblioteca ta."));
              });
}

} // namespace

void installContracteScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school)
{
    contracteBridge(backend, school);
    AreaRoutes routes(backend, school->signIns, BackEnd::Contracte);
    contracteRecords(routes, school, QStringLiteral("categorii.php"), &DemoContracteUnit::categorii,
                     {QStringLiteral("tip"), QStringLiteral("Tipul categoriei este obligatoriu."), false, false, {}});
    contracteRecords(routes, school, QStringLiteral("clienti.php"), &DemoContracteUnit::clienti,
                     {QStringLiteral("denumire"), QStringLiteral("Denumirea clientului este obligatorie."), false, false, {}});
    contracteRecords(routes, school, QStringLiteral("servicii.php"), &DemoContracteUnit::servicii,
                     {QStringLiteral("denumire"), QStringLiteral("Denumirea serviciului este obligatorie."), false, false, {}});
    contracteRecords(routes, school, QStringLiteral("module.php"), &DemoContracteUnit::module,
                     {QStringLiteral("titlu"), QStringLiteral("Titlul modulului este obligatoriu."), false, false, {}});
    contracteRecords(routes, school, QStringLiteral("module_adresa.php"), &DemoContracteUnit::moduleAdresa,
                     {QStringLiteral("titlu"), QStringLiteral("Titlul modulului este obligatoriu."), false, false, {}});
    contracteRecords(routes, school, QStringLiteral("module_pv.php"), &DemoContracteUnit::modulePv,
                     {QStringLiteral("titlu"), QStringLiteral("Titlul modulului este obligatoriu."), false, false, {}});
    contracteRecords(routes, school, QStringLiteral("contracte.php"), &DemoContracteUnit::contracte,
                     {QStringLiteral("numar_contract"), QStringLiteral("Numărul contractului este obligatoriu."), true,
                      true, {}});
    contracteRecords(routes, school, QStringLiteral("adrese.php"), &DemoContracteUnit::adrese,
                     {QStringLiteral("numar_adresa"), QStringLiteral("Numărul adresei este obligatoriu."), true, true, {}});
    contracteRecords(routes, school, QStringLiteral("procese_verbale.php"), &DemoContracteUnit::procese,
                     {QStringLiteral("numar_pv"), QStringLiteral("Numărul procesului-verbal este obligatoriu."), true,
                      true, {}});
    contracteRecords(routes, school, QStringLiteral("documente.php"), &DemoContracteUnit::documente,
                     {QStringLiteral("titlu"), QStringLiteral("Titlul documentului este obligatoriu."), false, false,
                      QStringLiteral("contract_id")});
    contracteTexts(routes, school, QStringLiteral("contracte.php"), QStringLiteral("contract_id"),
                   &DemoContracteUnit::contracte, &DemoContracteUnit::module, &DemoContracteUnit::contractModule,
                   &DemoContracteUnit::contractContent);
    contracteTexts(routes, school, QStringLiteral("adrese.php"), QStringLiteral("adresa_id"), &DemoContracteUnit::adrese,
                   &DemoContracteUnit::moduleAdresa, &DemoContracteUnit::adresaModule, &DemoContracteUnit::adresaContent);
    contracteTexts(routes, school, QStringLiteral("procese_verbale.php"), QStringLiteral("pv_id"),
                   &DemoContracteUnit::procese, &DemoContracteUnit::modulePv, &DemoContracteUnit::pvModule,
                   &DemoContracteUnit::pvContent);
    contracteSync(routes, school);
    contracteImages(routes, school);
    contracteStore(routes, school);
    contracteCatalogue(routes, school);
    contracteLibrary(routes, school);
}

} // namespace zentrix::testing
