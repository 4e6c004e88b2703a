// The demo teacher's portfolio: the sixteen generated document types and a
// type the catalogue does not show, an intake schema, and a few documents
// generated or uploaded earlier.
#include "demo_portofoliu.h"

#include "demo_school.h"

#include <QJsonDocument>

namespace zentrix::testing {

const QJsonObject *DemoPortofoliu::templateOf(const QString &tip) const
{
    for (const QJsonObject &t : templates)
        if (t.value(QStringLiteral("tip_document")).toString() == tip)
            return &t;
    return nullptr;
}

QList<QJsonObject> DemoPortofoliu::documentsOf(const QString &teacherCnp) const
{
    QList<QJsonObject> out;
    for (const QJsonObject &d : documents)
        if (d.value(QStringLiteral("cnp")).toString() == teacherCnp)
            out << d;
    return out;
}

namespace {

QJsonObject demoTemplate(const char *tip, const char *denumire, bool ai, const char *clase = nullptr)
{
    QJsonObject t{{QStringLiteral("tip_document"), QString::fromLatin1(tip)},
                  {QStringLiteral("denumire_oficiala"), QString::fromUtf8(denumire)},
                  {QStringLiteral("foloseste_ai"), ai}};
    if (clase)
        t.insert(QStringLiteral("clase_aplicabile"), QString::fromLatin1(clase));
    return t;
}

} // namespace

QJsonObject demoIntakeSchema()
{
    return QJsonDocument::fromJson(R"({
      "campuri_implicite": {"necesita_elev": true, "necesita_perioada": true, "perioada_default": "anual",
        "context_extra_label": "Observații pentru consilier"},
      "pasi_aditionali": [
        {"titlu": "Date despre elev", "descriere": "Completați ce ați observat la clasă.",
         "campuri": [
           {"key": "motiv", "tip": "text", "label": "Motivul întocmirii", "obligatoriu": true, "min_lungime": 5,
            "max_lungime": 120, "placeholder": "ex: evaluare anuală"},
           {"key": "comportament", "tip": "textarea", "label": "Comportament în clasă", "hint": "Pe scurt, fără nume"},
           {"key": "absente", "tip": "number", "label": "Absențe nemotivate"},
           {"key": "data_observatiei", "tip": "date", "label": "Data observației", "obligatoriu": true},
           {"key": "confidential", "tip": "info",
            "text": "Datele rămân confidențiale și se folosesc doar în portofoliul elevului."}
         ]},
        {"titlu": "Profil",
         "campuri": [
           {"key": "stil_invatare", "tip": "dropdown", "label": "Stil de învățare", "obligatoriu": true,
            "optiuni": [{"valoare": "vizual", "eticheta": "Vizual"}, {"valoare": "auditiv", "eticheta": "Auditiv"},
                        {"valoare": "kinestezic", "eticheta": "Kinestezic"}]},
           {"key": "puncte_forte", "tip": "multi_select", "label": "Puncte forte", "obligatoriu": true,
            "min_selectii": 1, "max_selectii": 2,
            "optiuni": [{"valoare": "creativitate", "eticheta": "Creativitate"},
                        {"valoare": "cooperare", "eticheta": "Cooperare"},
                        {"valoare": "perseverenta", "eticheta": "Perseverență"},
                        {"valoare": "comunicare", "eticheta": "Comunicare"}]},
           {"key": "motivatie", "tip": "slider", "label": "Motivație", "min": 1, "max": 10, "default": 6},
           {"key": "sprijin_familie", "tip": "boolean", "label": "Sprijin din partea familiei",
            "hint": "Familia colaborează cu școala", "default": "true"}
         ]}
      ]})")
        .object();
}

void buildDemoPortofoliu(DemoSchool &s)
{
    DemoPortofoliu &p = s.portofoliu;
    p.templates = {
        demoTemplate("pii", "Plan de Intervenție Individualizat (PII)", true),
        demoTemplate("fisa_progres", "Fișă de progres școlar", false),
        demoTemplate("raport_descriptiv", "Raport descriptiv de evaluare", true, "I, II, III, IV"),
        demoTemplate("observatii_consolidate", "Observații consolidate", true),
        demoTemplate("observatie_prescolar", "Fișă de observație preșcolar", false, "0"),
        demoTemplate("orientare", "Recomandare de orientare școlară", true, "VII, VIII"),
        demoTemplate("recomandare_universitate", "Recomandare pentru universitate", true, "XI, XII"),
        demoTemplate("pei", "Plan Educațional Individualizat (PEI)", true),
        demoTemplate("fisa_psihopedagogica", "Fișă psihopedagogică", false),
        demoTemplate("raport_evaluare_ces", "Raport de evaluare CES", true),
        demoTemplate("plan_managerial_diriginte", "Plan managerial al dirigintelui", true),
        demoTemplate("raport_final_diriginte", "Raport final al dirigintelui", false),
        demoTemplate("convocare_sedinta_parinti", "Convocare ședință cu părinții", false),
        demoTemplate("notificare_parinti", "Notificare către părinți", false),
        demoTemplate("adeverinta_participare", "Adeverință de participare", false),
        demoTemplate("fisa_observare_lectie", "Fișă de observare a lecției", true),
        // A type of the server's the catalogue has no place for.
        demoTemplate("raport_activitate_anual", "Raport anual de activitate", true),
    };

    // A schema with every kind of field, and one the program cannot use (a
    // key used twice).
    p.schemas.insert(QStringLiteral("fisa_psihopedagogica"), demoIntakeSchema());
    p.schemas.insert(QStringLiteral("raport_evaluare_ces"),
                     QJsonDocument::fromJson(
                         R"({"pasi_aditionali":[{"campuri":[{"key":"nume","label":"Nume"},{"key":"nume","label":"Alt nume"}]}]})")
                         .object());

    const DemoClass *master = s.masterClassOf(demo::kTeacherCnp);
    const QList<DemoPupil> pupils = master ? s.pupilsOf(master->id) : QList<DemoPupil>();
    const QString year = s.schoolYearText();
    const QString lastYear = QString::number(s.anull() - 1) + QLatin1Char('-') + QString::number(s.anull());
    const auto document = [&p](const QString &tip, const QString &titlu, const DemoPupil *pupil,
                                   const QString &clasa, const QString &an, const QString &at, int bytes, bool ai) {
        const int id = p.newId();
        QJsonObject d{{QStringLiteral("id_doc"), id},
                      {QStringLiteral("cnp"), demo::kTeacherCnp},
                      {QStringLiteral("tip"), tip},
                      {QStringLiteral("titlu"), titlu},
                      {QStringLiteral("anul_scolar"), an},
                      {QStringLiteral("generat_la"), at},
                      {QStringLiteral("marime_bytes"), bytes},
                      {QStringLiteral("generat_de_ai"), ai ? QStringLiteral("1") : QStringLiteral("0")},
                      {QStringLiteral("cale"),
                       paths::cadreScript(QStringLiteral("portofoliu_pdf.php")) + QStringLiteral("?id=")
                           + QString::number(id)}};
        if (pupil) {
            d.insert(QStringLiteral("nume_elev"), pupil->fullName());
            d.insert(QStringLiteral("cnp_elev"), pupil->cnp);
        }
        if (!clasa.isEmpty())
            d.insert(QStringLiteral("clasa"), clasa);
        p.documents << d;
    };
    const QString clasa = master ? master->name : QString();
    document(QStringLiteral("pii"), QStringLiteral("PII — Matematică, remediere"), pupils.isEmpty() ? nullptr : &pupils.at(0),
             clasa, year, year.left(4) + QStringLiteral("-10-01 08:15:00.000000"), 48213, true);
    document(QStringLiteral("fisa_progres"), QStringLiteral("Fișă de progres — modulul I"),
             pupils.size() > 2 ? &pupils.at(2) : nullptr, clasa, year, year.left(4) + QStringLiteral("-11-12 12:40:10"),
             30510, false);
    document(QStringLiteral("plan_managerial_diriginte"), QStringLiteral("Plan managerial — prevenirea absenteismului"),
             nullptr, clasa, year, year.left(4) + QStringLiteral("-09-20 09:00:00"), 61440, true);
    document(QStringLiteral("diploma_concurs"), QStringLiteral("Diplomă Olimpiada de Matematică"), nullptr, QString(),
             lastYear, lastYear.left(4) + QStringLiteral("-05-18 16:05:44"), 812345, false);
    document(QStringLiteral("pii"), QStringLiteral("PII — Limba română, consolidare"),
             pupils.size() > 4 ? &pupils.at(4) : nullptr, QStringLiteral("5A"), lastYear,
             lastYear.left(4) + QStringLiteral("-12-03 10:30:00"), 40960, true);
}

} // namespace zentrix::testing
