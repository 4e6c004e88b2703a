// The teacher portfolio's script portofoliu_api.php over the demo school:
// the document types, the teacher's documents, a type's template, the
// generation, uploads and deletions, and the documents' PDFs.
#include "demo_scenario.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

namespace zentrix::testing {

namespace {

// A client of its own per call: X-Judet, X-Cnp and the bearer token.
const Guard kPortofoliuGuard{InHeader, InHeader, true};
constexpr qint64 kPortofoliuMaxUpload = 2097152;

struct PortofoliuArea {
    std::shared_ptr<DemoSchool> school;
    FakeBackend *server = nullptr;
    DemoPortofoliu &p() { return school->portofoliu; }
};

QString portofoliuAbsolute(const FakeBackend &server, const QString &path)
{
    return server.publicUrl().resolved(QUrl(path)).toString();
}

QString portofoliuPdfPath(int id)
{
    return paths::cadreScript(QStringLiteral("portofoliu_pdf.php")) + QStringLiteral("?id=") + QString::number(id);
}

// A stored document as the script lists it.
QJsonObject portofoliuDocJson(const FakeBackend &server, const QJsonObject &stored)
{
    QJsonObject out = stored;
    out.remove(QStringLiteral("cnp"));
    out.remove(QStringLiteral("cale"));
    out.insert(QStringLiteral("cale_pdf"), portofoliuAbsolute(server, stored.value(QStringLiteral("cale")).toString()));
    return out;
}

QString portofoliuNow()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

void installPortofoliuScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school)
{
    auto a = std::make_shared<PortofoliuArea>();
    a->school = school;
    a->server = &backend;
    AreaRoutes staff(backend, school->signIns, BackEnd::Staff);
    const QString script = paths::cadreScript(QStringLiteral("portofoliu_api.php"));

    staff.on("POST", script, QStringLiteral("templates_list"), kPortofoliuGuard,
             [a](const RecordedRequest &, const Caller &) { return kit::list(a->p().templates); });

    staff.on("POST", script, QStringLiteral("docs_list"), kPortofoliuGuard,
             [a](const RecordedRequest &r, const Caller &c) {
                 if (r.json().value(QStringLiteral("include_sterse")) != QJsonValue(false))
                     return kit::refuse(QStringLiteral("Parametru include_sterse invalid"));
                 QList<QJsonObject> rows;
                 for (const QJsonObject &d : a->p().documentsOf(c.account))
                     rows << portofoliuDocJson(*a->server, d);
                 return kit::list(rows);
             });

    staff.on("POST", script, QStringLiteral("template_get"), kPortofoliuGuard,
             [a](const RecordedRequest &r, const Caller &) {
                 const QString tip = r.text(QStringLiteral("tip_document"));
                 const QJsonObject *t = a->p().templateOf(tip);
                 if (!t)
                     return kit::refuse(QStringLiteral("Tip de document necunoscut"));
                 QJsonObject data = *t;
                 const bool schema = a->p().schemas.contains(tip);
                 data.insert(QStringLiteral("are_intake_schema"), schema);
                 data.insert(QStringLiteral("intake_schema_json"),
                             schema ? QJsonValue(a->p().schemas.value(tip)) : QJsonValue(QJsonValue::Null));
                 return kit::ok(data);
             });

    staff.on("POST", script, QStringLiteral("document_genereaza"), kPortofoliuGuard,
             [a](const RecordedRequest &r, const Caller &c) {
                 const QJsonObject body = r.json();
                 const QString tip = body.value(QStringLiteral("tip_document")).toString();
                 const QJsonObject *t = a->p().templateOf(tip);
                 if (!t)
                     return kit::refuse(QStringLiteral("Tip de document necunoscut"));
                 if (!body.value(QStringLiteral("campuri_specifice")).isObject()
                     || body.value(QStringLiteral("anul_scolar")).toString().size() != 9)
                     return kit::refuse(QStringLiteral("Date incomplete pentru generare"));
                 a->p().generari << body;
                 const QString numeElev = body.value(QStringLiteral("nume_elev")).toString();
                 const QString clasa = body.value(QStringLiteral("clasa")).toString();
                 const QString denumire = t->value(QStringLiteral("denumire_oficiala")).toString();
                 const int id = a->p().newId();
                 QJsonObject doc{{QStringLiteral("id_doc"), id},
                                 {QStringLiteral("cnp"), c.account},
                                 {QStringLiteral("tip"), tip},
                                 {QStringLiteral("titlu"),
                                  denumire + QStringLiteral(" — ") + (numeElev.isEmpty() ? clasa : numeElev)},
                                 {QStringLiteral("anul_scolar"), body.value(QStringLiteral("anul_scolar"))},
                                 {QStringLiteral("generat_la"), portofoliuNow()},
                                 {QStringLiteral("marime_bytes"), 45873},
                                 {QStringLiteral("generat_de_ai"), t->value(QStringLiteral("foloseste_ai")).toBool()
                                                                       ? QStringLiteral("1")
                                                                       : QStringLiteral("0")},
                                 {QStringLiteral("cale"), portofoliuPdfPath(id)}};
                 if (!numeElev.isEmpty()) {
                     doc.insert(QStringLiteral("nume_elev"), numeElev);
                     doc.insert(QStringLiteral("cnp_elev"), body.value(QStringLiteral("cnp_elev")));
                 }
                 if (!clasa.isEmpty())
                     doc.insert(QStringLiteral("clasa"), clasa);
                 a->p().documents << doc;
                 return kit::ok(QJsonObject{
                     {QStringLiteral("id_doc"), id},
                     {QStringLiteral("titlu"), doc.value(QStringLiteral("titlu"))},
                     {QStringLiteral("url"), portofoliuAbsolute(*a->server, portofoliuPdfPath(id))},
                     {QStringLiteral("nume_fisier"), tip + QLatin1Char('_') + QString::number(id) + QStringLiteral(".pdf")},
                     {QStringLiteral("durata_ms"), 45873}});
             });

    staff.on("POST", script, QStringLiteral("doc_upload"), kPortofoliuGuard,
             [a](const RecordedRequest &r, const Caller &c) {
                 const QJsonObject body = r.json();
                 const QString titlu = body.value(QStringLiteral("titlu")).toString().trimmed();
                 const QString mime = body.value(QStringLiteral("mime")).toString();
                 if (titlu.isEmpty())
                     return kit::refuse(QStringLiteral("Titlul este obligatoriu"));
                 if (mime != QLatin1String("application/pdf") && mime != QLatin1String("image/png")
                     && mime != QLatin1String("image/jpeg"))
                     return kit::refuse(QStringLiteral("Format neacceptat"));
                 const auto decoded = QByteArray::fromBase64Encoding(
                     body.value(QStringLiteral("fisier_base64")).toString().toLatin1(),
                     QByteArray::AbortOnBase64DecodingErrors);
                 if (!decoded || decoded.decoded.isEmpty())
                     return kit::refuse(QStringLiteral("Fișier invalid"));
                 if (decoded.decoded.size() > kPortofoliuMaxUpload)
                     return kit::refuse(QStringLiteral("Fișierul depășește 2 MB"));
                 const int id = a->p().newId();
                 QJsonObject doc{{QStringLiteral("id_doc"), id},
                                 {QStringLiteral("cnp"), c.account},
                                 {QStringLiteral("tip"), body.value(QStringLiteral("tip")).toString()},
                                 {QStringLiteral("titlu"), titlu},
                                 {QStringLiteral("anul_scolar"), a->school->schoolYearText()},
                                 {QStringLiteral("generat_la"), portofoliuNow()},
                                 {QStringLiteral("marime_bytes"), int(decoded.decoded.size())},
                                 {QStringLiteral("generat_de_ai"), QStringLiteral("0")},
                                 {QStringLiteral("mime"), mime},
                                 {QStringLiteral("cale"), portofoliuPdfPath(id)}};
                 if (body.contains(QStringLiteral("descriere")))
                     doc.insert(QStringLiteral("descriere"), body.value(QStringLiteral("descriere")));
                 a->p().documents << doc;
                 return kit::ok(QJsonObject{{QStringLiteral("id_doc"), id}}, QStringLiteral("Document încărcat"));
             });

    staff.on("POST", script, QStringLiteral("doc_delete"), kPortofoliuGuard,
             [a](const RecordedRequest &r, const Caller &c) {
                 const int id = r.number(QStringLiteral("id_doc"));
                 QList<QJsonObject> &docs = a->p().documents;
                 for (qsizetype i = 0; i < docs.size(); ++i) {
                     if (docs.at(i).value(QStringLiteral("id_doc")).toInt() == id
                         && docs.at(i).value(QStringLiteral("cnp")).toString() == c.account) {
                         docs.removeAt(i);
                         return kit::ok();
                     }
                 }
                 return kit::refuse(QStringLiteral("Document inexistent"));
             });

    staff.open("GET", paths::cadreScript(QStringLiteral("portofoliu_pdf.php")), {}, [](const RecordedRequest &r) {
        const QByteArray line =
            QByteArrayLiteral("Portofoliu document ") + QByteArray::number(r.number(QStringLiteral("id")));
        return FakeReply::bytes(kit::samplePdf(line), QByteArrayLiteral("application/pdf"));
    });
}

} // namespace zentrix::testing
