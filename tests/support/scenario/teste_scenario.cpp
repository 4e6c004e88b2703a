// Tests and questionnaires on the staff back end: the questionnaire script
// (subjects, chapters, library, questions, options, pictures, AI
// generation, launches and results), the picture script, the satisfaction
// script and the PDFs of launches, over the demo school's tests. Every
// action checks the caller's token, county and CNP; writes change the
// school.
#include "demo_scenario.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>

namespace zentrix::testing {

namespace {

using kit::arrayOf;
using kit::numberOf;
using kit::ok;
using kit::refuse;

// The questionnaire scripts read X-Judet, X-Cnp and the bearer token.
const Guard kGuard{InHeader, InHeader, true};

const QString kId = QStringLiteral("id");
const QString kCnp = QStringLiteral("cnp");

QString testeStamp(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QJsonObject without(QJsonObject row, const QStringList &keys)
{
    for (const QString &k : keys)
        row.remove(k);
    return row;
}

int idOf(const QJsonObject &row)
{
    return numberOf(row.value(kId));
}

bool ownedBy(const QJsonObject &row, const Caller &c)
{
    return row.value(kCnp).toString() == c.account;
}

// The row of list with id owned by the caller; null when none.
QJsonObject *owned(QList<QJsonObject> &list, int id, const Caller &c)
{
    for (QJsonObject &row : list)
        if (idOf(row) == id && ownedBy(row, c))
            return &row;
    return nullptr;
}

QString trimmed(const RecordedRequest &r, const QString &key)
{
    return r.text(key).trimmed();
}

// The absolute address of a path on the demo server.
QString absolute(const FakeBackend &server, const QString &path)
{
    return server.publicUrl().resolved(QUrl(path)).toString();
}

struct Area {
    std::shared_ptr<DemoSchool> school;
    FakeBackend *server = nullptr;

    DemoTeste &t() { return school->teste; }

    QJsonObject *disciplina(int id, const Caller &c) { return owned(t().discipline, id, c); }
    QJsonObject *capitol(int id, const Caller &c)
    {
        for (QJsonObject &row : t().capitole)
            if (idOf(row) == id && disciplina(numberOf(row.value(QStringLiteral("disciplina_id"))), c))
                return &row;
        return nullptr;
    }
    QJsonObject *chestionar(int id, const Caller &c) { return owned(t().chestionare, id, c); }
    QJsonObject *intrebare(int id, const Caller &c)
    {
        for (QJsonObject &row : t().intrebari)
            if (idOf(row) == id && chestionar(numberOf(row.value(QStringLiteral("chestionar_id"))), c))
                return &row;
        return nullptr;
    }
    QJsonObject *optiune(int id, const Caller &c)
    {
        for (QJsonObject &row : t().optiuni)
            if (idOf(row) == id && intrebare(numberOf(row.value(QStringLiteral("intrebare_id"))), c))
                return &row;
        return nullptr;
    }
    QJsonObject *trimitere(int id, const Caller &c) { return owned(t().trimiteri, id, c); }

    bool usesDisciplina(const QString &name, const Caller &c) const
    {
        for (const QJsonObject &row : school->teste.chestionare)
            if (ownedBy(row, c) && row.value(QStringLiteral("disciplina")).toString() == name)
                return true;
        return false;
    }
    bool usesCapitol(const QString &disciplina, const QString &capitol, const Caller &c) const
    {
        for (const QJsonObject &row : school->teste.chestionare)
            if (ownedBy(row, c) && row.value(QStringLiteral("disciplina")).toString() == disciplina
                && row.value(QStringLiteral("capitol")).toString() == capitol)
                return true;
        return false;
    }

    QJsonObject optiuneJson(const QJsonObject &row) const
    {
        return without(row, {QStringLiteral("intrebare_id")});
    }
    QJsonObject intrebareJson(const QJsonObject &row) const
    {
        QJsonArray optiuni;
        for (const QJsonObject &o : school->teste.optiuniOf(idOf(row)))
            optiuni.append(optiuneJson(o));
        QJsonObject out = without(row, {QStringLiteral("chestionar_id")});
        out.insert(QStringLiteral("optiuni"), optiuni);
        return out;
    }
    QJsonObject bibliotecaJson(const QJsonObject &row) const
    {
        QJsonObject out = without(row, {kCnp});
        // The library counts questions as text, as the server does.
        out.insert(QStringLiteral("nr_intrebari"), QString::number(school->teste.intrebariOf(idOf(row)).size()));
        return out;
    }
    QJsonObject trimitereJson(const QJsonObject &row) const
    {
        const QJsonObject *c = school->teste.chestionar(numberOf(row.value(QStringLiteral("chestionar_id"))));
        const QList<QJsonObject> lucrari = school->teste.lucrari.value(idOf(row));
        int trimise = 0;
        for (const QJsonObject &l : lucrari)
            trimise += l.value(QStringLiteral("status")).toString() == QStringLiteral("trimisa") ? 1 : 0;
        const QString now = testeStamp(QDateTime::currentDateTime());
        const bool activa = row.value(QStringLiteral("incepe_la")).toString() <= now
            && now < row.value(QStringLiteral("expira_la")).toString();
        QJsonObject out = without(row, {kCnp});
        out.insert(QStringLiteral("chestionar_titlu"), c ? c->value(QStringLiteral("titlu")) : QJsonValue(QString()));
        out.insert(QStringLiteral("tip_chestionar"),
                   c ? c->value(QStringLiteral("tip_chestionar")) : QJsonValue(QStringLiteral("test_cunostinte")));
        out.insert(QStringLiteral("nr_destinatari"), lucrari.size());
        out.insert(QStringLiteral("nr_lucrari_trimise"), QString::number(trimise));
        out.insert(QStringLiteral("este_activa"), activa ? 1 : 0);
        if (row.contains(QStringLiteral("pdf_martor")))
            out.insert(QStringLiteral("pdf_martor"), absolute(*server, row.value(QStringLiteral("pdf_martor")).toString()));
        return out;
    }
};

// --- subjects and chapters ---------------------------------------------------------

void installDiscipline(AreaRoutes &routes, const std::shared_ptr<Area> &a, const QString &script)
{
    routes.on("POST", script, QStringLiteral("get_discipline"), kGuard, [a](const RecordedRequest &, const Caller &c) {
        QJsonArray list;
        for (const QJsonObject &row : a->t().discipline)
            if (ownedBy(row, c))
                list.append(without(row, {kCnp}));
        return ok(QJsonObject{{QStringLiteral("discipline"), list}});
    });
    routes.on("POST", script, QStringLiteral("add_disciplina"), kGuard, [a](const RecordedRequest &r, const Caller &c) {
        const QString denumire = trimmed(r, QStringLiteral("denumire"));
        if (denumire.isEmpty())
            return refuse(QStringLiteral("Denumirea disciplinei este obligatorie"));
        for (const QJsonObject &row : a->t().discipline)
            if (ownedBy(row, c) && row.value(QStringLiteral("denumire")).toString() == denumire)
                return refuse(QStringLiteral("Disciplina există deja"));
        const int id = a->t().newId();
        a->t().discipline << QJsonObject{{kId, id}, {kCnp, c.account}, {QStringLiteral("denumire"), denumire}};
        return ok(QJsonObject{{kId, id}});
    });
    routes.on("POST", script, QStringLiteral("update_disciplina"), kGuard,
              [a](const RecordedRequest &r, const Caller &c) {
                  QJsonObject *row = a->disciplina(r.number(QStringLiteral("disciplina_id")), c);
                  const QString denumire = trimmed(r, QStringLiteral("denumire"));
                  if (!row)
                      return refuse(QStringLiteral("Disciplina nu a fost găsită"));
                  if (denumire.isEmpty())
                      return refuse(QStringLiteral("Denumirea disciplinei este obligatorie"));
                  const QString old = row->value(QStringLiteral("denumire")).toString();
                  row->insert(QStringLiteral("denumire"), denumire);
                  for (QJsonObject &q : a->t().chestionare)
                      if (ownedBy(q, c) && q.value(QStringLiteral("disciplina")).toString() == old)
                          q.insert(QStringLiteral("disciplina"), denumire);
                  return ok();
              });
    routes.on("POST", script, QStringLiteral("delete_disciplina"), kGuard,
              [a](const RecordedRequest &r, const Caller &c) {
                  const int id = r.number(QStringLiteral("disciplina_id"));
                  QJsonObject *row = a->disciplina(id, c);
                  if (!row)
                      return refuse(QStringLiteral("Disciplina nu a fost găsită"));
                  if (a->usesDisciplina(row->value(QStringLiteral("denumire")).toString(), c))
                      return refuse(QStringLiteral("Disciplina are chestionare asociate și nu poate fi ștearsă"));
                  a->t().capitole.removeIf([id](const QJsonObject &x) {
                      return numberOf(x.value(QStringLiteral("disciplina_id"))) == id;
                  });
                  a->t().discipline.removeIf([id](const QJsonObject &x) { return idOf(x) == id; });
                  return ok();
              });
    routes.on("POST", script, QStringLiteral("get_capitole"), kGuard, [a](const RecordedRequest &r, const Caller &c) {
        const int id = r.number(QStringLiteral("disciplina_id"));
        if (!a->disciplina(id, c))
            return refuse(QStringLiteral("Disciplina nu a fost găsită"));
        QJsonArray list;
        for (const QJsonObject &row : a->t().capitole)
            if (numberOf(row.value(QStringLiteral("disciplina_id"))) == id)
                list.append(without(row, {QStringLiteral("disciplina_id")}));
        return ok(QJsonObject{{QStringLiteral("capitole"), list}});
    });
    routes.on("POST", script, QStringLiteral("add_capitol"), kGuard, [a](const RecordedRequest &r, const Caller &c) {
        const int disciplinaId = r.number(QStringLiteral("disciplina_id"));
        const QString denumire = trimmed(r, QStringLiteral("denumire"));
        if (!a->disciplina(disciplinaId, c))
            return refuse(QStringLiteral("Disciplina nu a fost găsită"));
        if (denumire.isEmpty())
            return refuse(QStringLiteral("Denumirea capitolului este obligatorie"));
        const int id = a->t().newId();
        a->t().capitole << QJsonObject{{kId, id},
                                       {QStringLiteral("disciplina_id"), disciplinaId},
                                       {QStringLiteral("denumire"), denumire}};
        return ok(QJsonObject{{kId, id}});
    });
    routes.on("POST", script, QStringLiteral("update_capitol"), kGuard, [a](const RecordedRequest &r, const Caller &c) {
        QJsonObject *row = a->capitol(r.number(QStringLiteral("capitol_id")), c);
        const QString denumire = trimmed(r, QStringLiteral("denumire"));
        if (!row)
            return refuse(QStringLiteral("Capitolul nu a fost găsit"));
        if (denumire.isEmpty())
            return refuse(QStringLiteral("Denumirea capitolului este obligatorie"));
        row->insert(QStringLiteral("denumire"), denumire);
        return ok();
    });
    routes.on("POST", script, QStringLiteral("delete_capitol"), kGuard, [a](const RecordedRequest &r, const Caller &c) {
        const int id = r.number(QStringLiteral("capitol_id"));
        QJsonObject *row = a->capitol(id, c);
        if (!row)
            return refuse(QStringLiteral("Capitolul nu a fost găsit"));
        const QJsonObject *d = a->disciplina(numberOf(row->value(QStringLiteral("disciplina_id"))), c);
        if (a->usesCapitol(d->value(QStringLiteral("denumire")).toString(), row->value(QStringLiteral("denumire")).toString(), c))
            return refuse(QStringLiteral("Capitolul are chestionare asociate și nu poate fi șters"));
        a->t().capitole.removeIf([id](const QJsonObject &x) { return idOf(x) == id; });
        return ok();
    });
}

// --- library, questions, options, pictures ---------------------------------------

void installBiblioteca(AreaRoutes &routes, const std::shared_ptr<Area> &a, const QString &script)
{
    routes.on("POST", script, QStringLiteral("get_biblioteca"), kGuard, [a](const RecordedRequest &, const Caller &c) {
        QJsonArray list;
        for (auto it = a->t().chestionare.crbegin(); it != a->t().chestionare.crend(); ++it)
            if (ownedBy(*it, c))
                list.append(a->bibliotecaJson(*it));
        return ok(list);
    });
    routes.on("POST", script, QStringLiteral("get_chestionar_detaliu"), kGuard,
              [a](const RecordedRequest &r, const Caller &c) {
                  const QJsonObject *row = a->chestionar(r.number(QStringLiteral("chestionar_id")), c);
                  if (!row)
                      return refuse(QStringLiteral("Chestionarul nu a fost găsit"));
                  QJsonArray intrebari;
                  for (const QJsonObject &q : a->t().intrebariOf(idOf(*row)))
                      intrebari.append(a->intrebareJson(q));
                  QJsonObject out = a->bibliotecaJson(*row);
                  out.insert(QStringLiteral("intrebari"), intrebari);
                  return ok(out);
              });
    routes.on("POST", script, QStringLiteral("update_chestionar"), kGuard,
              [a](const RecordedRequest &r, const Caller &c) {
                  QJsonObject *row = a->chestionar(r.number(QStringLiteral("chestionar_id")), c);
                  if (!row)
                      return refuse(QStringLiteral("Chestionarul nu a fost găsit"));
                  if (trimmed(r, QStringLiteral("titlu")).isEmpty())
                      return refuse(QStringLiteral("Titlul este obligatoriu"));
                  row->insert(QStringLiteral("titlu"), trimmed(r, QStringLiteral("titlu")));
                  if (r.param(QStringLiteral("descriere")).isString())
                      row->insert(QStringLiteral("descriere"), r.text(QStringLiteral("descriere")));
                  else
                      row->remove(QStringLiteral("descriere"));
                  return ok();
              });
    routes.on("POST", script, QStringLiteral("delete_chestionar"), kGuard,
              [a](const RecordedRequest &r, const Caller &c) {
                  const int id = r.number(QStringLiteral("chestionar_id"));
                  if (!a->chestionar(id, c))
                      return refuse(QStringLiteral("Chestionarul nu a fost găsit"));
                  for (const QJsonObject &t : a->t().trimiteri)
                      if (numberOf(t.value(QStringLiteral("chestionar_id"))) == id)
                          return refuse(QStringLiteral("Chestionarul a fost lansat și nu poate fi șters"));
                  a->t().removeChestionar(id);
                  return ok();
              });

    routes.on("POST", script, QStringLiteral("add_intrebare"), kGuard, [a](const RecordedRequest &r, const Caller &c) {
        const int chestionarId = r.number(QStringLiteral("chestionar_id"));
        if (!a->chestionar(chestionarId, c))
            return refuse(QStringLiteral("Chestionarul nu a fost găsit"));
        const int id = a->t().newId();
        a->t().intrebari << QJsonObject{
            {kId, id},
            {QStringLiteral("chestionar_id"), chestionarId},
            {QStringLiteral("enunt"), r.text(QStringLiteral("enunt"))},
            {QStringLiteral("tip_intrebare"), r.text(QStringLiteral("tip_intrebare"))},
            {QStringLiteral("ordinea"), a->t().intrebariOf(chestionarId).size() + 1},
            {QStringLiteral("punctaj_intrebare"), r.param(QStringLiteral("punctaj"))},
            {QStringLiteral("obligatorie"), r.param(QStringLiteral("obligatorie"))},
            {QStringLiteral("are_imagine"), 0}};
        return ok(QJsonObject{{QStringLiteral("intrebare_id"), id}});
    });
    routes.on("POST", script, QStringLiteral("update_intrebare"), kGuard,
              [a](const RecordedRequest &r, const Caller &c) {
                  QJsonObject *row = a->intrebare(r.number(QStringLiteral("intrebare_id")), c);
                  if (!row)
                      return refuse(QStringLiteral("Întrebarea nu a fost găsită"));
                  row->insert(QStringLiteral("enunt"), r.text(QStringLiteral("enunt")));
                  row->insert(QStringLiteral("tip_intrebare"), r.text(QStringLiteral("tip_intrebare")));
                  row->insert(QStringLiteral("punctaj_intrebare"), r.param(QStringLiteral("punctaj")));
                  return ok();
              });
    routes.on("POST", script, QStringLiteral("delete_intrebare"), kGuard,
              [a](const RecordedRequest &r, const Caller &c) {
                  const int id = r.number(QStringLiteral("intrebare_id"));
                  if (!a->intrebare(id, c))
                      return refuse(QStringLiteral("Întrebarea nu a fost găsită"));
                  if (!a->t().optiuniOf(id).isEmpty())
                      return refuse(QStringLiteral("Întrebarea are opțiuni; ștergeți mai întâi opțiunile"));
                  a->t().intrebari.removeIf([id](const QJsonObject &x) { return idOf(x) == id; });
                  a->t().imagini.remove(QStringLiteral("enunt:%1").arg(id));
                  return ok();
              });

    const auto writeOptiune = [](QJsonObject &row, const RecordedRequest &r) {
        row.insert(QStringLiteral("eticheta"), r.text(QStringLiteral("eticheta")));
        row.insert(QStringLiteral("este_corecta"), r.number(QStringLiteral("este_corecta")));
        row.insert(QStringLiteral("necesita_text"), r.number(QStringLiteral("necesita_text")));
        for (const QString &key : {QStringLiteral("punctaj_satisfactie"), QStringLiteral("valoare")}) {
            if (r.hasParam(key))
                row.insert(key, r.param(key));
            else
                row.remove(key);
        }
    };
    routes.on("POST", script, QStringLiteral("add_optiune"), kGuard,
              [a, writeOptiune](const RecordedRequest &r, const Caller &c) {
                  const int intrebareId = r.number(QStringLiteral("intrebare_id"));
                  if (!a->intrebare(intrebareId, c))
                      return refuse(QStringLiteral("Întrebarea nu a fost găsită"));
                  const int id = a->t().newId();
                  QJsonObject row{{kId, id},
                                  {QStringLiteral("intrebare_id"), intrebareId},
                                  {QStringLiteral("ordinea"), a->t().optiuniOf(intrebareId).size() + 1},
                                  {QStringLiteral("are_imagine"), 0}};
                  writeOptiune(row, r);
                  a->t().optiuni << row;
                  return ok(QJsonObject{{QStringLiteral("optiune_id"), id}});
              });
    routes.on("POST", script, QStringLiteral("update_optiune"), kGuard,
              [a, writeOptiune](const RecordedRequest &r, const Caller &c) {
                  QJsonObject *row = a->optiune(r.number(QStringLiteral("optiune_id")), c);
                  if (!row)
                      return refuse(QStringLiteral("Opțiunea nu a fost găsită"));
                  writeOptiune(*row, r);
                  return ok();
              });
    routes.on("POST", script, QStringLiteral("delete_optiune"), kGuard, [a](const RecordedRequest &r, const Caller &c) {
        const int id = r.number(QStringLiteral("optiune_id"));
        if (!a->optiune(id, c))
            return refuse(QStringLiteral("Opțiunea nu a fost găsită"));
        a->t().optiuni.removeIf([id](const QJsonObject &x) { return idOf(x) == id; });
        a->t().imagini.remove(QStringLiteral("optiune:%1").arg(id));
        return ok();
    });

    // The two picture uploads: a new picture, or delete_imagine = true.
    const auto upload = [a](const QString &tip, const QString &idKey, const QString &mimeKey,
                            std::function<QJsonObject *(int, const Caller &)> find) {
        return [a, tip, idKey, mimeKey, find](const RecordedRequest &r, const Caller &c) {
            const int id = r.number(idKey);
            QJsonObject *row = find(id, c);
            if (!row)
                return refuse(QStringLiteral("Elementul nu a fost găsit"));
            const QString key = tip + QLatin1Char(':') + QString::number(id);
            if (r.param(QStringLiteral("delete_imagine")).toBool()) {
                a->t().imagini.remove(key);
                row->insert(QStringLiteral("are_imagine"), 0);
                row->remove(mimeKey);
                return ok();
            }
            const QString mime = r.text(QStringLiteral("imagine_mime"));
            if (mime != QStringLiteral("image/png") && mime != QStringLiteral("image/jpeg")
                && mime != QStringLiteral("image/gif"))
                return refuse(QStringLiteral("Tip de imagine neacceptat"));
            const auto decoded = QByteArray::fromBase64Encoding(r.text(QStringLiteral("imagine_base64")).toLatin1(),
                                                                QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded || decoded.decoded.isEmpty())
                return refuse(QStringLiteral("Imagine invalidă"));
            a->t().imagini.insert(key, decoded.decoded);
            a->t().imaginiMime.insert(key, mime);
            row->insert(QStringLiteral("are_imagine"), 1);
            row->insert(mimeKey, mime);
            return ok();
        };
    };
    routes.on("POST", script, QStringLiteral("upload_imagine_intrebare"), kGuard,
              upload(QStringLiteral("enunt"), QStringLiteral("intrebare_id"), QStringLiteral("enunt_imagine_mime"),
                     [a](int id, const Caller &c) { return a->intrebare(id, c); }));
    routes.on("POST", script, QStringLiteral("upload_imagine_optiune"), kGuard,
              upload(QStringLiteral("optiune"), QStringLiteral("optiune_id"), QStringLiteral("optiune_imagine_mime"),
                     [a](int id, const Caller &c) { return a->optiune(id, c); }));
}

// --- AI generation ------------------------------------------------------------------

QJsonObject variantaAI(const QString &text, bool corecta)
{
    return QJsonObject{{QStringLiteral("text"), text},
                       {QStringLiteral("are_formula"), false},
                       {QStringLiteral("formula_latex"), QString()},
                       {QStringLiteral("este_corecta"), corecta}};
}

QJsonArray intrebariGenerate(const QString &tema, int n, const QString &tip)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i) {
        const bool multiple = tip == QStringLiteral("checkbox") || (tip == QStringLiteral("mix") && i % 2 == 1);
        QJsonArray variante;
        for (int v = 0; v < 4; ++v)
            variante.append(variantaAI(QStringLiteral("Varianta %1 despre %2").arg(QChar(u'A' + v)).arg(tema),
                                       v == 0 || (multiple && v == 2)));
        QJsonObject q{{QStringLiteral("enunt"), QStringLiteral("Întrebarea %1 despre %2").arg(i + 1).arg(tema)},
                      {QStringLiteral("are_formula"), i == 1},
                      {QStringLiteral("formula_latex"), i == 1 ? QStringLiteral("\\frac{a}{b} + \\frac{c}{d}") : QString()},
                      {QStringLiteral("necesita_diagrama"), false},
                      {QStringLiteral("descriere_diagrama"), QString()},
                      {QStringLiteral("svg_diagrama"), QString()},
                      {QStringLiteral("tip_intrebare"), multiple ? QStringLiteral("checkbox") : QStringLiteral("radio")},
                      {QStringLiteral("punctaj"), 1.0},
                      {QStringLiteral("variante"), variante}};
        list.append(q);
    }
    return list;
}

QJsonArray intrebariSatisfactie(const QString &tema, int n)
{
    const QStringList scala = {QStringLiteral("Deloc"), QStringLiteral("Puțin"), QStringLiteral("Moderat"),
                               QStringLiteral("Mult"), QStringLiteral("Foarte mult")};
    QJsonArray list;
    for (int i = 0; i < n; ++i) {
        QJsonArray variante;
        for (int v = 0; v < scala.size(); ++v) {
            QJsonObject o = variantaAI(scala.at(v), false);
            o.insert(QStringLiteral("punctaj_satisfactie"), v + 1);
            variante.append(o);
        }
        list.append(QJsonObject{{QStringLiteral("enunt"), QStringLiteral("Cât de mulțumit ești de %1 (%2)?").arg(tema).arg(i + 1)},
                                {QStringLiteral("tip_intrebare"), QStringLiteral("radio")},
                                {QStringLiteral("punctaj"), 1},
                                {QStringLiteral("variante"), variante}});
    }
    return list;
}

// Stores a generated questionnaire; answers its id.
int salveazaGenerat(DemoTeste &t, const RecordedRequest &r, const Caller &c, const QString &tip)
{
    const int id = t.newId();
    t.chestionare << QJsonObject{{kId, id},
                                 {kCnp, c.account},
                                 {QStringLiteral("disciplina"), r.text(QStringLiteral("disciplina"))},
                                 {QStringLiteral("capitol"), r.text(QStringLiteral("capitol"))},
                                 {QStringLiteral("titlu"), r.text(QStringLiteral("titlu"))},
                                 {QStringLiteral("tip_chestionar"), tip},
                                 {QStringLiteral("creat_la"), testeStamp(QDateTime::currentDateTime())},
                                 {QStringLiteral("activ"), 1}};
    int ordinea = 1;
    for (const QJsonValue &v : r.json().value(QStringLiteral("intrebari")).toArray()) {
        const QJsonObject q = v.toObject();
        const int qid = t.newId();
        t.intrebari << QJsonObject{{kId, qid},
                                   {QStringLiteral("chestionar_id"), id},
                                   {QStringLiteral("enunt"), q.value(QStringLiteral("enunt"))},
                                   {QStringLiteral("tip_intrebare"), q.value(QStringLiteral("tip_intrebare"))},
                                   {QStringLiteral("ordinea"), ordinea++},
                                   {QStringLiteral("punctaj_intrebare"), q.value(QStringLiteral("punctaj"))},
                                   {QStringLiteral("obligatorie"), 1},
                                   {QStringLiteral("are_imagine"), 0}};
        int oordinea = 1;
        for (const QJsonValue &ov : q.value(QStringLiteral("variante")).toArray()) {
            const QJsonObject o = ov.toObject();
            QJsonObject row{{kId, t.newId()},
                            {QStringLiteral("intrebare_id"), qid},
                            {QStringLiteral("eticheta"), o.value(QStringLiteral("text"))},
                            {QStringLiteral("este_corecta"), o.value(QStringLiteral("este_corecta")).toBool() ? 1 : 0},
                            {QStringLiteral("necesita_text"), 0},
                            {QStringLiteral("ordinea"), oordinea++},
                            {QStringLiteral("are_imagine"), 0}};
            if (o.contains(QStringLiteral("punctaj_satisfactie")))
                row.insert(QStringLiteral("punctaj_satisfactie"), o.value(QStringLiteral("punctaj_satisfactie")));
            t.optiuni << row;
        }
    }
    return id;
}

// A refusal of a save without a title or a question list.
std::optional<FakeReply> refuseSalveaza(const RecordedRequest &r)
{
    if (r.text(QStringLiteral("titlu")).trimmed().isEmpty())
        return refuse(QStringLiteral("Titlul este obligatoriu"));
    if (!r.json().value(QStringLiteral("intrebari")).isArray())
        return refuse(QStringLiteral("Lista de întrebări lipsește"));
    return std::nullopt;
}

void installGenerare(AreaRoutes &routes, const std::shared_ptr<Area> &a, const QString &script)
{
    routes.on("POST", script, QStringLiteral("genereaza"), kGuard, [](const RecordedRequest &r, const Caller &) {
        const QString tema = trimmed(r, QStringLiteral("tema"));
        if (tema.isEmpty())
            return refuse(QStringLiteral("Tema este obligatorie"));
        const int n = std::clamp(r.number(QStringLiteral("nr_intrebari"), 5), 1, 30);
        return ok(QJsonObject{{QStringLiteral("intrebari"), intrebariGenerate(tema, n, r.text(QStringLiteral("tip_intrebare")))}});
    });
    routes.on("POST", script, QStringLiteral("salveaza"), kGuard, [a](const RecordedRequest &r, const Caller &c) {
        if (const std::optional<FakeReply> refused = refuseSalveaza(r))
            return *refused;
        const int id = salveazaGenerat(a->t(), r, c, QStringLiteral("test_cunostinte"));
        return ok(QJsonObject{{QStringLiteral("chestionar_id"), id}});
    });
}

// --- launches and results --------------------------------------------------------------

void installLansari(AreaRoutes &routes, const std::shared_ptr<Area> &a, const QString &script)
{
    const std::shared_ptr<DemoSchool> s = a->school;
    routes.on("POST", script, QStringLiteral("get_trimiteri"), kGuard, [a](const RecordedRequest &, const Caller &c) {
        QJsonArray list;
        for (auto it = a->t().trimiteri.crbegin(); it != a->t().trimiteri.crend(); ++it)
            if (ownedBy(*it, c))
                list.append(a->trimitereJson(*it));
        return ok(list);
    });
    routes.on("POST", script, QStringLiteral("get_clase_lansare"), kGuard, [s](const RecordedRequest &, const Caller &c) {
        QJsonArray list;
        for (const DemoClass &k : s->classesOf(c.account))
            list.append(QJsonObject{{QStringLiteral("id_clase"), k.id},
                                    {QStringLiteral("anull"), s->anull()},
                                    {QStringLiteral("id_unit_sc"), s->unitId},
                                    {QStringLiteral("id_judet"), s->countyId},
                                    {QStringLiteral("id_clasa"), k.id},
                                    {QStringLiteral("nr_elevi"), QString::number(s->pupilsOf(k.id).size())},
                                    {QStringLiteral("nume_clasa"), k.name}});
        return ok(list);
    });
    routes.on("POST", script, QStringLiteral("get_elevi_clasa"), kGuard, [s](const RecordedRequest &r, const Caller &c) {
        const int idClasa = r.number(QStringLiteral("id_clasa"));
        bool teaches = false;
        for (const DemoClass &k : s->classesOf(c.account))
            teaches = teaches || k.id == idClasa;
        if (!teaches)
            return refuse(QStringLiteral("Clasa nu vă aparține"));
        QJsonArray list;
        for (const DemoPupil &p : s->pupilsOf(idClasa))
            list.append(QJsonObject{{QStringLiteral("id_elevi_siiir"), p.id},
                                    {kCnp, p.cnp},
                                    {QStringLiteral("nume_prenume"), p.fullName()}});
        return ok(list);
    });
    routes.on("POST", script, QStringLiteral("lansare_chestionar"), kGuard,
              [a, s](const RecordedRequest &r, const Caller &c) {
                  const QJsonObject body = r.json();
                  const int chestionarId = r.number(QStringLiteral("chestionar_id"));
                  if (!a->chestionar(chestionarId, c))
                      return refuse(QStringLiteral("Chestionarul nu a fost găsit"));
                  if (r.text(QStringLiteral("incepe_la")) >= r.text(QStringLiteral("expira_la")))
                      return refuse(QStringLiteral("Data de expirare trebuie să fie după data de început"));
                  // The selected pupils, else every pupil of the chosen classes.
                  QList<QJsonObject> lucrari;
                  QSet<QString> seen;
                  for (const QJsonValue &v : body.value(QStringLiteral("elevi_selectati")).toArray()) {
                      const QJsonObject e = v.toObject();
                      const QString cnp = e.value(kCnp).toString();
                      if (seen.contains(cnp))
                          continue;
                      seen.insert(cnp);
                      lucrari << QJsonObject{{QStringLiteral("lucrare_id"), a->t().newId()},
                                             {QStringLiteral("elev_cnp"), cnp},
                                             {QStringLiteral("elev_nume_prenume"), e.value(QStringLiteral("nume_prenume"))},
                                             {QStringLiteral("clasa"), e.value(QStringLiteral("clasa"))},
                                             {QStringLiteral("status"), QStringLiteral("noua")}};
                  }
                  if (lucrari.isEmpty())
                      for (const QJsonValue &v : body.value(QStringLiteral("clase")).toArray())
                          for (const DemoPupil &p : s->pupilsOf(numberOf(v.toObject().value(QStringLiteral("id_clasa")))))
                              lucrari << QJsonObject{{QStringLiteral("lucrare_id"), a->t().newId()},
                                                     {QStringLiteral("elev_cnp"), p.cnp},
                                                     {QStringLiteral("elev_nume_prenume"), p.fullName()},
                                                     {QStringLiteral("clasa"), s->classById(p.classId)->name},
                                                     {QStringLiteral("status"), QStringLiteral("noua")}};
                  if (lucrari.isEmpty())
                      return refuse(QStringLiteral("Selectați cel puțin o clasă sau un elev"));
                  const int id = a->t().newId();
                  a->t().trimiteri << QJsonObject{{kId, id},
                                                  {kCnp, c.account},
                                                  {QStringLiteral("chestionar_id"), chestionarId},
                                                  {QStringLiteral("titlu_afisat"), r.text(QStringLiteral("titlu_afisat"))},
                                                  {QStringLiteral("nota_profesor"), r.text(QStringLiteral("nota_profesor"))},
                                                  {QStringLiteral("incepe_la"), r.text(QStringLiteral("incepe_la"))},
                                                  {QStringLiteral("expira_la"), r.text(QStringLiteral("expira_la"))},
                                                  {QStringLiteral("parola"), r.text(QStringLiteral("parola"))},
                                                  {QStringLiteral("randomizat"), r.number(QStringLiteral("randomizat"))},
                                                  {QStringLiteral("creat_la"), testeStamp(QDateTime::currentDateTime())}};
                  a->t().lucrari.insert(id, lucrari);
                  return ok(QJsonObject{{QStringLiteral("trimitere_id"), id},
                                        {QStringLiteral("nr_destinatari"), lucrari.size()}});
              });
    routes.on("POST", script, QStringLiteral("edit_trimitere"), kGuard, [a](const RecordedRequest &r, const Caller &c) {
        QJsonObject *row = a->trimitere(r.number(QStringLiteral("trimitere_id")), c);
        if (!row)
            return refuse(QStringLiteral("Lansarea nu a fost găsită"));
        for (const QString &key : {QStringLiteral("titlu_afisat"), QStringLiteral("nota_profesor"), QStringLiteral("parola"),
                                  QStringLiteral("incepe_la"), QStringLiteral("expira_la")})
            if (r.hasParam(key))
                row->insert(key, r.param(key));
        return ok();
    });
    routes.on("POST", script, QStringLiteral("prelungeste_trimitere"), kGuard,
              [a](const RecordedRequest &r, const Caller &c) {
                  QJsonObject *row = a->trimitere(r.number(QStringLiteral("trimitere_id")), c);
                  if (!row)
                      return refuse(QStringLiteral("Lansarea nu a fost găsită"));
                  if (r.text(QStringLiteral("expira_la")) <= row->value(QStringLiteral("incepe_la")).toString())
                      return refuse(QStringLiteral("Data de expirare trebuie să fie după data de început"));
                  row->insert(QStringLiteral("expira_la"), r.text(QStringLiteral("expira_la")));
                  return ok();
              });
    routes.on("POST", script, QStringLiteral("delete_trimitere"), kGuard, [a](const RecordedRequest &r, const Caller &c) {
        const int id = r.number(QStringLiteral("trimitere_id"));
        if (!a->trimitere(id, c))
            return refuse(QStringLiteral("Lansarea nu a fost găsită"));
        a->t().trimiteri.removeIf([id](const QJsonObject &x) { return idOf(x) == id; });
        a->t().lucrari.remove(id);
        a->t().raspunsuri.remove(id);
        a->t().rapoarte.remove(id);
        return ok();
    });
    routes.on("POST", script, QStringLiteral("get_rezultate_trimitere"), kGuard,
              [a](const RecordedRequest &r, const Caller &c) {
                  const int id = r.number(QStringLiteral("trimitere_id"));
                  const QJsonObject *row = a->trimitere(id, c);
                  if (!row)
                      return refuse(QStringLiteral("Lansarea nu a fost găsită"));
                  QJsonArray rezultate;
                  for (const QJsonObject &l : a->t().lucrari.value(id)) {
                      QJsonObject out = without(l, {QStringLiteral("elev_cnp")});
                      if (l.contains(QStringLiteral("pdf_download")))
                          out.insert(QStringLiteral("pdf_download"),
                                     absolute(*a->server, l.value(QStringLiteral("pdf_download")).toString()));
                      rezultate.append(out);
                  }
                  QJsonObject info = a->trimitereJson(*row);
                  if (row->contains(QStringLiteral("pdf_martor")))
                      info.insert(QStringLiteral("pdf_martor_trimitere"), info.value(QStringLiteral("pdf_martor")));
                  return ok(QJsonObject{{QStringLiteral("info"), info}, {QStringLiteral("rezultate"), rezultate}});
              });
}

// --- satisfaction ------------------------------------------------------------------------

void installSatisfactie(AreaRoutes &routes, const std::shared_ptr<Area> &a)
{
    const QString script = paths::cadreScript(QStringLiteral("ai_chestionar_satisfactie.php"));
    routes.on("POST", script, QStringLiteral("genereaza"), kGuard, [](const RecordedRequest &r, const Caller &) {
        const QString tema = trimmed(r, QStringLiteral("tema"));
        if (tema.isEmpty())
            return refuse(QStringLiteral("Tema este obligatorie"));
        const int n = std::clamp(r.number(QStringLiteral("nr_intrebari"), 5), 1, 30);
        return ok(QJsonObject{{QStringLiteral("intrebari"), intrebariSatisfactie(tema, n)}});
    });
    routes.on("POST", script, QStringLiteral("salveaza"), kGuard, [a](const RecordedRequest &r, const Caller &c) {
        if (const std::optional<FakeReply> refused = refuseSalveaza(r))
            return *refused;
        const int id = salveazaGenerat(a->t(), r, c, QStringLiteral("satisfactie"));
        return ok(QJsonObject{{QStringLiteral("chestionar_id"), id}});
    });
    routes.on("POST", script, QStringLiteral("genereaza_raport"), kGuard, [a](const RecordedRequest &r, const Caller &c) {
        const int id = r.number(QStringLiteral("trimitere_id"));
        if (!a->trimitere(id, c))
            return refuse(QStringLiteral("Lansarea nu a fost găsită"));
        if (!a->t().rapoarte.contains(id))
            return refuse(QStringLiteral("Nu există suficiente răspunsuri pentru analiză"));
        return ok(a->t().rapoarte.value(id));
    });
    routes.on("POST", script, QStringLiteral("get_date_centralizator"), kGuard,
              [a](const RecordedRequest &r, const Caller &c) {
                  const int id = r.number(QStringLiteral("trimitere_id"));
                  const QJsonObject *row = a->trimitere(id, c);
                  if (!row)
                      return refuse(QStringLiteral("Lansarea nu a fost găsită"));
                  const int chestionarId = numberOf(row->value(QStringLiteral("chestionar_id")));
                  const QJsonObject *ch = a->t().chestionar(chestionarId);
                  QJsonArray intrebari;
                  QJsonArray toate;
                  for (const QJsonObject &q : a->t().intrebariOf(chestionarId)) {
                      QJsonArray optiuni;
                      for (const QJsonObject &o : a->t().optiuniOf(idOf(q))) {
                          const QJsonObject opt{{kId, o.value(kId)},
                                                {QStringLiteral("eticheta"), o.value(QStringLiteral("eticheta"))},
                                                {QStringLiteral("punctaj_satisfactie"),
                                                 o.value(QStringLiteral("punctaj_satisfactie"))}};
                          optiuni.append(opt);
                          toate.append(opt);
                      }
                      intrebari.append(QJsonObject{{kId, q.value(kId)},
                                                   {QStringLiteral("enunt"), q.value(QStringLiteral("enunt"))},
                                                   {QStringLiteral("tip_intrebare"), q.value(QStringLiteral("tip_intrebare"))},
                                                   {QStringLiteral("optiuni"), optiuni}});
                  }
                  QJsonArray elevi;
                  for (const QJsonObject &l : a->t().lucrari.value(id))
                      elevi.append(QJsonObject{{QStringLiteral("lucrare_id"), l.value(QStringLiteral("lucrare_id"))},
                                               {QStringLiteral("elev_nume_prenume"), l.value(QStringLiteral("elev_nume_prenume"))},
                                               {QStringLiteral("clasa"), l.value(QStringLiteral("clasa"))},
                                               {QStringLiteral("status"), l.value(QStringLiteral("status"))}});
                  const QJsonObject info{{QStringLiteral("chestionar_titlu"), ch ? ch->value(QStringLiteral("titlu")) : QJsonValue()},
                                         {QStringLiteral("disciplina"), ch ? ch->value(QStringLiteral("disciplina")) : QJsonValue()},
                                         {QStringLiteral("capitol"), ch ? ch->value(QStringLiteral("capitol")) : QJsonValue()}};
                  return ok(QJsonObject{{QStringLiteral("info"), info},
                                        {QStringLiteral("intrebari"), intrebari},
                                        {QStringLiteral("optiuni"), toate},
                                        {QStringLiteral("elevi"), elevi},
                                        {QStringLiteral("raspunsuri"), arrayOf(a->t().raspunsuri.value(id))}});
              });
}

// --- pictures and PDFs ------------------------------------------------------------------

void installFisiere(AreaRoutes &routes, const std::shared_ptr<Area> &a)
{
    routes.on("GET", paths::cadreScript(QStringLiteral("imagine_blob_v3.php")), {}, kGuard,
              [a](const RecordedRequest &r, const Caller &) {
                  const QString key = r.queryValue(QStringLiteral("tip")) + QLatin1Char(':') + r.queryValue(kId);
                  if (!a->t().imagini.contains(key))
                      return FakeReply::text("Imagine inexistentă", 404);
                  return FakeReply::bytes(a->t().imagini.value(key), a->t().imaginiMime.value(key).toLatin1());
              });
    routes.open("GET", paths::cadreScript(QStringLiteral("teste_pdf.php")), {}, [](const RecordedRequest &r) {
        QByteArray name = r.queryValue(QStringLiteral("fisier")).toLatin1();
        name.replace('(', '_').replace(')', '_').replace('\\', '_');
        return FakeReply::bytes(kit::samplePdf(name),
                                QByteArrayLiteral("application/pdf"));
    });
}

} // namespace

void installTesteScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school)
{
    auto a = std::make_shared<Area>();
    a->school = school;
    a->server = &backend;
    AreaRoutes routes(backend, school->signIns, BackEnd::Staff);
    const QString script = paths::cadreScript(QStringLiteral("ai_chestionar_v3.php"));
    installDiscipline(routes, a, script);
    installBiblioteca(routes, a, script);
    installGenerare(routes, a, script);
    installLansari(routes, a, script);
    installSatisfactie(routes, a);
    installFisiere(routes, a);
}

} // namespace zentrix::testing
