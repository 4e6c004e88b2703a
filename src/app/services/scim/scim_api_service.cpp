// The SCIM catalogue actions of the main back end: departments, categories,
// templates, the search, one template's detail and its model file.
#include "services/scim/scim_api_service.h"

#include "core/app_context.h"
#include "core/envelope.h"
#include "core/errors.h"
#include "services/office/docx_package.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

namespace zentrix::scim {

namespace {

const QString kScimAction = QStringLiteral("action");

template <typename T>
QList<T> scimRecords(const QJsonArray &rows, const QString &what)
{
    QList<T> records;
    records.reserve(rows.size());
    for (const QJsonValue &row : rows) {
        if (!row.isObject())
            envelope::badShape(what);
        records << T::fromJson(row.toObject());
    }
    return records;
}

// The sent name whole (its "/" and ":" are cleaned where the file is
// written), without control characters; fallback when nothing names it.
QString scimSentName(const QString &sent, const QString &fallback)
{
    QString name = sent;
    name.removeIf([](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    });
    name = name.trimmed();
    const bool names = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    return names ? name : fallback;
}

} // namespace

ScimApiService::ScimApiService(Passkey, ApiService &api)
    : m_api(api)
{
}

std::shared_ptr<ScimApiService> ScimApiService::create(AppContext &context)
{
    return std::make_shared<ScimApiService>(Passkey(), context.api());
}

QCoro::Task<QJsonArray> ScimApiService::list(QueryItems query)
{
    const Self self = shared_from_this();
    const HttpClient client = bound(m_api.mainClient());
    const QString path;
    const HttpResponse response = co_await client.get(path, query);
    co_return envelope::listPayload(envelope::whole(response));
}

QCoro::Task<QList<ScimCompartiment>> ScimApiService::getScimCompartimente()
{
    const Self self = shared_from_this();
    const QueryItems query{{kScimAction, QStringLiteral("scim_compartimente")}};
    const QJsonArray rows = co_await list(query);
    co_return scimRecords<ScimCompartiment>(rows, QStringLiteral("scim_compartimente"));
}

QCoro::Task<QList<ScimCategorie>> ScimApiService::getScimCategorii(int compartimentId)
{
    const Self self = shared_from_this();
    const QueryItems query{{kScimAction, QStringLiteral("scim_categorii")},
                           {QStringLiteral("compartiment_id"), QString::number(compartimentId)}};
    const QJsonArray rows = co_await list(query);
    co_return scimRecords<ScimCategorie>(rows, QStringLiteral("scim_categorii"));
}

QCoro::Task<QList<ScimTemplate>> ScimApiService::getScimTemplateLista(int categorieId)
{
    const Self self = shared_from_this();
    const QueryItems query{{kScimAction, QStringLiteral("scim_template_lista")},
                           {QStringLiteral("categorie_id"), QString::number(categorieId)}};
    const QJsonArray rows = co_await list(query);
    co_return scimRecords<ScimTemplate>(rows, QStringLiteral("scim_template_lista"));
}

QCoro::Task<QList<ScimTemplate>> ScimApiService::getScimTemplateSearch(QString q)
{
    const Self self = shared_from_this();
    const QueryItems query{{kScimAction, QStringLiteral("scim_template_search")},
                           {QStringLiteral("q"), q},
                           {QStringLiteral("status"), ScimTemplate::kGataUtilizare}};
    const QJsonArray rows = co_await list(query);
    co_return scimRecords<ScimTemplate>(rows, QStringLiteral("scim_template_search"));
}

QCoro::Task<ScimTemplateDetaliu> ScimApiService::getScimTemplateDetaliu(int templateId)
{
    const Self self = shared_from_this();
    const HttpClient client = bound(m_api.mainClient());
    const QString path;
    const QueryItems query{{kScimAction, QStringLiteral("scim_template_detaliu")},
                           {QStringLiteral("template_id"), QString::number(templateId)}};
    const HttpResponse response = co_await client.get(path, query);
    co_return ScimTemplateDetaliu::fromJson(envelope::objectPayload(envelope::whole(response)));
}

QCoro::Task<ScimModelDocx> ScimApiService::getScimTemplateDocx(int templateId)
{
    const Self self = shared_from_this();
    HttpClientConfig config = m_api.mainClient().config();
    config.maxReplyBytes = kMaxModelBytes;
    const HttpClient client = bound(HttpClient(m_api.network(), config));
    const QString path;
    const QueryItems query{{kScimAction, QStringLiteral("scim_template_descarca")},
                           {QStringLiteral("template_id"), QString::number(templateId)}};
    const HttpResponse response = co_await client.get(path, query);
    if (response.status != 200 || response.body.isEmpty())
        throw ServiceError(QStringLiteral("Descărcare eșuată: status ") + QString::number(response.status));
    // A page in place of the model (an error page answered 200, a login
    // page) is never saved as the .docx.
    if (!office::isDocxPackage(response.body))
        throw ServiceError(kNotAModel);
    // Two names for one file: which one the server meant cannot be told.
    const QList<QByteArray> dispositions = response.headerValues("content-disposition");
    if (dispositions.size() > 1)
        throw ServiceError(kTwoFileNames);
    const QString fallback = QStringLiteral("template_") + QString::number(templateId) + QStringLiteral(".docx");
    const QString sent = fileNameFromDisposition(QString::fromUtf8(dispositions.value(0)));
    co_return ScimModelDocx{response.body, scimSentName(sent, fallback)};
}

QString ScimApiService::fileNameFromDisposition(const QString &value)
{
    static const QRegularExpression pattern(QStringLiteral("filename=\"?([^\";]+)\"?"));
    const QRegularExpressionMatch match = pattern.match(value);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace zentrix::scim
