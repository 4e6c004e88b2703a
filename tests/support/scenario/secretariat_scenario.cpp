// The secretariat and register actions of the main back end: classes,
// pupils, a pupil's secretariat data, structures, levels, the register
// scripts that render PDFs, the stored grade-book copies and the pupils'
// digital files.
#include "demo_files.h"
#include "demo_scenario.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace zentrix::testing {

namespace {

QString storedCatalogPath(int classId)
{
    return QStringLiteral("/cataloage/pdf/catalog_") + QString::number(classId) + QStringLiteral(".pdf");
}

bool knownYear(const DemoSchool &s, int id)
{
    for (const DemoSchoolYear &y : s.years)
        if (y.id == id)
            return true;
    return false;
}

// 3C is listed with its identifier as text, as some servers send it.
QJsonObject classRecord(const DemoClass &c)
{
    const QJsonValue id = c.numar == 3 ? QJsonValue(QString::number(c.id)) : QJsonValue(c.id);
    return QJsonObject{{QStringLiteral("id_clasa_siiir"), id}, {QStringLiteral("denumire_clasa"), c.longName}};
}

QString birthOf(const DemoSchool &s, const QString &cnp)
{
    if (cnp.size() != 13)
        return QString();
    const int century = (cnp.at(0) == QLatin1Char('5') || cnp.at(0) == QLatin1Char('6')) ? 2000 : 1900;
    return cnp.mid(5, 2) + QLatin1Char('.') + cnp.mid(3, 2) + QLatin1Char('.')
        + QString::number(century + cnp.mid(1, 2).toInt()) + QStringLiteral(", ") + s.locality
        + QStringLiteral(", jud. ") + s.countyName;
}

QJsonArray disciplineOf(const DemoSchool &s, const DemoPupil &p, const DemoClass &c)
{
    const QList<QJsonObject> grades = s.gradesOf(p.id);
    const QList<QJsonObject> absences = s.absencesOf(p.id);
    QJsonArray list;
    for (const int subject : c.subjects) {
        QJsonArray note;
        QJsonArray absente;
        for (const QJsonObject &g : grades)
            if (kit::numberOf(g.value(QStringLiteral("id_disciplina"))) == subject)
                note << QJsonObject{{QStringLiteral("nota"), g.value(QStringLiteral("nota"))},
                                    {QStringLiteral("data"), g.value(QStringLiteral("data"))}};
        for (const QJsonObject &a : absences)
            if (kit::numberOf(a.value(QStringLiteral("id_disciplina"))) == subject)
                absente << QJsonObject{{QStringLiteral("data"), a.value(QStringLiteral("data"))},
                                       {QStringLiteral("motivat"), kit::numberOf(a.value(QStringLiteral("motivat"))) == 1}};
        list << QJsonObject{{QStringLiteral("disciplina"), s.subjectNames.value(subject)},
                            {QStringLiteral("note"), note},
                            {QStringLiteral("absente"), absente}};
    }
    return list;
}

FakeReply pupilData(const DemoSchool &s, const RecordedRequest &r)
{
    const DemoPupil *p = s.pupilByCnp(r.text(QStringLiteral("cnp")));
    const DemoClass *c = p ? s.classById(p->classId) : nullptr;
    if (!p || !c)
        return kit::refuse(QStringLiteral("Elevul nu a fost găsit în anul școlar selectat."));
    const QJsonObject elev{{QStringLiteral("nume_prenume"), p->fullName()},
                           {QStringLiteral("cnp"), p->cnp},
                           {QStringLiteral("cnp_formatat"), p->cnp},
                           {QStringLiteral("nume_clasa"), c->name},
                           {QStringLiteral("unitate_pj"), s.unitName},
                           {QStringLiteral("data_si_locul_nasterii"), birthOf(s, p->cnp)},
                           {QStringLiteral("nationalitatea"), s.secretariat.nationality},
                           {QStringLiteral("tata"), p->nume + QStringLiteral(" Ion")},
                           {QStringLiteral("mama"), p->nume + QStringLiteral(" Ana")}};
    const QJsonObject unitate{{QStringLiteral("minister"), s.ministry},
                              {QStringLiteral("antet"), s.secretariat.antet},
                              {QStringLiteral("cif"), s.secretariat.cif},
                              {QStringLiteral("director"), s.director},
                              {QStringLiteral("secretar"), s.secretary}};
    return kit::ok(QJsonObject{{QStringLiteral("elev"), elev},
                               {QStringLiteral("unitate"), unitate},
                               {QStringLiteral("an_scolar_label"), s.schoolYearText()},
                               {QStringLiteral("discipline"), disciplineOf(s, *p, *c)}});
}

// A rendered register, or the failure the school's render mode asks for.
FakeReply rendered(const DemoSecretariat &sec, const QStringList &lines)
{
    switch (sec.render) {
    case DemoSecretariat::Render::Pdf:
        return FakeReply::bytes(demo::simplePdf(lines), QByteArrayLiteral("application/pdf"));
    case DemoSecretariat::Render::Empty:
        return FakeReply::bytes(QByteArray(), QByteArrayLiteral("application/pdf"));
    case DemoSecretariat::Render::HtmlErrorPage: {
        FakeReply page = FakeReply::text("<html><body><h1>Eroare</h1><p>Fatal error in script</p></body></html>");
        page.contentType = QByteArrayLiteral("text/html");
        return page;
    }
    case DemoSecretariat::Render::JsonError:
        return kit::refuse(sec.renderError);
    }
    return kit::refuse(sec.renderError);
}

QString hostOf(const RecordedRequest &r)
{
    return QStringLiteral("http://") + QString::fromLatin1(r.header("Host"));
}

QString nowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// --- digital files ---------------------------------------------------------------

QString pupilName(const DemoPupil &p)
{
    return p.nume + QLatin1Char(' ') + p.prenume;
}

QJsonObject searchRow(const DemoSchool &s, const DemoPupil &p)
{
    const DemoClass *c = s.classById(p.classId);
    return QJsonObject{{QStringLiteral("cnp"), p.cnp},
                       {QStringLiteral("nume_complet"), pupilName(p)},
                       {QStringLiteral("ultima_clasa"), c ? c->name : QString()},
                       {QStringLiteral("ultimul_an"), s.schoolYearText()},
                       {QStringLiteral("nr_documente_portofoliu"),
                        int(s.secretariat.portfolios.value(p.cnp).size())},
                       {QStringLiteral("ani_inscris"), c ? qMax(1, c->numar - 4) : 1}};
}

FakeReply searchPupils(const DemoSchool &s, const RecordedRequest &r)
{
    const QString q = r.text(QStringLiteral("q")).trimmed();
    const int limit = r.number(QStringLiteral("limit"), 100);
    QJsonArray rows;
    for (const DemoPupil &p : s.pupils) {
        if (rows.size() >= limit)
            break;
        if (q.isEmpty() || pupilName(p).contains(q, Qt::CaseInsensitive) || p.cnp.contains(q))
            rows << searchRow(s, p);
    }
    return kit::ok(QJsonObject{{QStringLiteral("elevi"), rows}, {QStringLiteral("total"), rows.size()}});
}

QJsonObject docRecord(const DemoPortfolioDoc &d)
{
    QJsonObject o{{QStringLiteral("tip_eticheta"), QStringLiteral("Document")},
                  {QStringLiteral("marime_bytes"), d.bytes},
                  {QStringLiteral("generat_de_ai"), d.ai ? QJsonValue(QStringLiteral("1")) : QJsonValue(0)}};
    if (!d.titlu.isEmpty())
        o.insert(QStringLiteral("titlu"), d.titlu);
    if (!d.url.isEmpty())
        o.insert(QStringLiteral("url_complet"), d.url);
    if (!d.cadru.isEmpty())
        o.insert(QStringLiteral("cadru_nume_complet"), d.cadru);
    if (!d.generatLa.isEmpty())
        o.insert(QStringLiteral("generat_la"), d.generatLa);
    else
        o.insert(QStringLiteral("creat_la"), QStringLiteral("2025-10-01 07:45:00"));
    if (!d.clasa.isEmpty())
        o.insert(QStringLiteral("clasa"), d.clasa);
    return o;
}

FakeReply portfolio(const DemoSchool &s, const RecordedRequest &r)
{
    const QString cnp = r.text(QStringLiteral("cnp_elev"));
    const DemoPupil *p = s.pupilByCnp(cnp);
    const QList<DemoPortfolioDoc> docs = s.secretariat.portfolios.value(cnp);
    // Years in order of first appearance, then categories likewise.
    QList<QString> years;
    for (const DemoPortfolioDoc &d : docs)
        if (!years.contains(d.anScolar))
            years << d.anScolar;
    QJsonArray groups;
    for (const QString &year : years) {
        QList<QString> categories;
        int total = 0;
        for (const DemoPortfolioDoc &d : docs)
            if (d.anScolar == year) {
                ++total;
                if (!categories.contains(d.categorie))
                    categories << d.categorie;
            }
        QJsonArray cats;
        for (const QString &category : categories) {
            QJsonArray list;
            for (const DemoPortfolioDoc &d : docs)
                if (d.anScolar == year && d.categorie == category)
                    list << docRecord(d);
            cats << QJsonObject{{QStringLiteral("eticheta"), category}, {QStringLiteral("docs"), list}};
        }
        QJsonObject group{{QStringLiteral("nr_total"), total}, {QStringLiteral("categorii"), cats}};
        if (!year.isEmpty())
            group.insert(QStringLiteral("an_scolar"), year);
        groups << group;
    }
    const DemoClass *c = p ? s.classById(p->classId) : nullptr;
    const QJsonObject elev{{QStringLiteral("nume_complet"), p ? pupilName(*p) : QString()},
                           {QStringLiteral("ultima_clasa"), c ? c->name : QString()}};
    return kit::ok(QJsonObject{{QStringLiteral("elev"), elev},
                               {QStringLiteral("total_docs"), int(docs.size())},
                               {QStringLiteral("ani_grupare"), groups}});
}

FakeReply portfolioZip(const DemoSchool &s, const RecordedRequest &r)
{
    const QString cnp = r.text(QStringLiteral("cnp_elev"));
    const DemoPupil *p = s.pupilByCnp(cnp);
    const QList<DemoPortfolioDoc> docs = s.secretariat.portfolios.value(cnp);
    if (!p || docs.isEmpty())
        return kit::ok(QJsonObject{{QStringLiteral("nr_docs"), 0}});
    QList<QPair<QString, QByteArray>> files;
    for (int i = 0; i < docs.size(); ++i) {
        const DemoPortfolioDoc &d = docs.at(i);
        const QString title = d.titlu.isEmpty() ? QStringLiteral("document") : d.titlu;
        files.append({QString::number(i + 1) + QStringLiteral("_document.pdf"),
                      demo::simplePdf({title, d.cadru, d.generatLa})});
    }
    const QByteArray zip = demo::storedZip(files);
    return kit::ok(QJsonObject{{QStringLiteral("nume_fisier"),
                                QStringLiteral("portofoliu_") + p->nume + QLatin1Char('_') + p->prenume
                                    + QStringLiteral(".zip")},
                               {QStringLiteral("base64"), QString::fromLatin1(zip.toBase64())},
                               {QStringLiteral("nr_docs"), int(docs.size())}});
}

} // namespace

void installSecretariatScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school)
{
    AreaRoutes main(backend, school->signIns, BackEnd::Main);
    const Guard headers;
    // The register scripts also carry the county code in the query.
    const Guard withCounty{InHeader | InQuery, InHeader, false};

    main.on("GET", paths::kMain, QStringLiteral("clase"), headers, [school](const RecordedRequest &r, const Caller &) {
        QList<QJsonObject> rows;
        if (knownYear(*school, r.number(QStringLiteral("id_an_scolar"))))
            for (const DemoClass &c : school->classes)
                rows << classRecord(c);
        return kit::list(rows, QStringLiteral("clase"));
    });
    main.on("GET", paths::kMain, QStringLiteral("elevi"), headers, [school](const RecordedRequest &r, const Caller &) {
        QList<QJsonObject> rows;
        for (const DemoPupil &p : school->pupilsOf(r.number(QStringLiteral("id_clasa_siiir"))))
            rows << QJsonObject{{QStringLiteral("nume_prenume"), p.fullName()}, {QStringLiteral("cnp_elev"), p.cnp}};
        return kit::list(rows, QStringLiteral("elevi"));
    });
    main.on("GET", paths::kMain, QStringLiteral("sec_date_elev"), headers,
            [school](const RecordedRequest &r, const Caller &) { return pupilData(*school, r); });
    main.on("GET", paths::kMain, QStringLiteral("structuri"), headers, [school](const RecordedRequest &, const Caller &) {
        QList<QJsonObject> rows;
        for (const DemoStructure &st : school->secretariat.structures)
            rows << QJsonObject{{QStringLiteral("id_structura"), QString::number(st.id)},
                                {QStringLiteral("denumire"), st.denumire}};
        return kit::list(rows, QStringLiteral("structuri"));
    });
    main.on("GET", paths::kMain, QStringLiteral("niveluri"), headers, [school](const RecordedRequest &, const Caller &) {
        QList<QJsonObject> rows;
        for (const QString &level : school->secretariat.levels)
            rows << QJsonObject{{QStringLiteral("nivel_inv"), level}};
        return kit::list(rows, QStringLiteral("niveluri"));
    });

    main.on("GET", paths::mainSibling(QStringLiteral("catalog_pdf_check.php")), QString(), headers,
            [school](const RecordedRequest &r, const Caller &) {
                const int id = r.number(QStringLiteral("id_clasa_siiir"));
                const DemoCatalogPdf pdf = school->secretariat.catalogPdfs.value(id);
                QJsonObject reply{{QStringLiteral("pdf_exists"), pdf.exists},
                                  {QStringLiteral("needs_update"), pdf.needsUpdate}};
                if (pdf.exists) {
                    reply.insert(QStringLiteral("pdf_url"), hostOf(r) + storedCatalogPath(id));
                    reply.insert(QStringLiteral("pdf_date"), pdf.date);
                }
                return kit::flat(reply);
            });
    main.on("GET", paths::mainSibling(QStringLiteral("catalog_pdf.php")), QString(), headers,
            [school](const RecordedRequest &r, const Caller &) {
                const int id = r.number(QStringLiteral("id_clasa_siiir"));
                const DemoClass *c = school->classById(id);
                const FakeReply reply = rendered(
                    school->secretariat,
                    {QStringLiteral("Catalog - ") + (c ? c->longName : QString::number(id)),
                     QStringLiteral("An scolar ") + school->schoolYearText()});
                if (c && school->secretariat.render == DemoSecretariat::Render::Pdf) {
                    DemoCatalogPdf &pdf = school->secretariat.catalogPdfs[id];
                    pdf.exists = true;
                    pdf.needsUpdate = false;
                    pdf.date = nowText();
                    ++pdf.generations;
                }
                return reply;
            });
    main.on("GET", paths::mainSibling(QStringLiteral("condica_pdf.php")), QString(), withCounty,
            [school](const RecordedRequest &r, const Caller &) {
                return rendered(school->secretariat,
                                {QStringLiteral("Condica de prezenta - ") + r.text(QStringLiteral("tip")),
                                 r.text(QStringLiteral("data_start")) + QStringLiteral(" - ")
                                     + r.text(QStringLiteral("data_stop")),
                                 QStringLiteral("Nivel: ") + r.text(QStringLiteral("nivel")),
                                 QStringLiteral("Director: ") + r.text(QStringLiteral("director"))});
            });
    main.on("GET", paths::mainSibling(QStringLiteral("incadrare_pdf.php")), QString(), withCounty,
            [school](const RecordedRequest &r, const Caller &) {
                return rendered(school->secretariat,
                                {QStringLiteral("Incadrare - ") + r.text(QStringLiteral("tip")),
                                 QStringLiteral("An scolar ") + school->schoolYearText()});
            });
    // The stored copies are plain files on the server.
    for (const DemoClass &c : school->classes) {
        const int id = c.id;
        main.open("GET", storedCatalogPath(id), QString(), [school, id](const RecordedRequest &) {
            if (!school->secretariat.catalogPdfs.value(id).exists)
                return FakeReply::text("Not found", 404);
            const DemoClass *klass = school->classById(id);
            return FakeReply::bytes(
                demo::simplePdf({QStringLiteral("Catalog - ") + (klass ? klass->longName : QString()),
                                 QStringLiteral("Copie stocata")}),
                QByteArrayLiteral("application/pdf"));
        });
    }

    main.on("GET", paths::kMain, QStringLiteral("portofoliu_sec_search_elevi"), headers,
            [school](const RecordedRequest &r, const Caller &) { return searchPupils(*school, r); });
    main.on("GET", paths::kMain, QStringLiteral("portofoliu_sec_docs_elev"), headers,
            [school](const RecordedRequest &r, const Caller &) { return portfolio(*school, r); });
    main.on("GET", paths::kMain, QStringLiteral("portofoliu_sec_zip_elev"), headers,
            [school](const RecordedRequest &r, const Caller &) { return portfolioZip(*school, r); });
}

} // namespace zentrix::testing
