#include "services/fm/fm_providers.h"

#include "services/fm/fm_api_service.h"
#include "core/app_context.h"
#include "core/json.h"

#include <QJsonArray>

namespace zentrix::fm {

QCoro::Task<DocumentComplet> loadDocumentComplet(std::shared_ptr<FmApiService> api, DocumentFamilyArgs args)
{
    const QString nivel = nivelName(args.nivel);
    const QJsonObject data = co_await api->fmObtine(args.id, nivel);
    co_return DocumentComplet::fromJson(data);
}

QCoro::Task<BazaProprieListaPage> loadBazaProprieLista(std::shared_ptr<FmApiService> api, BazaProprieListaArgs args)
{
    const QJsonObject data = co_await api->fmBazaLista(args.page, args.q);
    BazaProprieListaPage page;
    for (const QJsonValue &v : zentrix::json::arrayOf(data.value(QStringLiteral("rows"))))
        if (v.isObject())
            page.rows.append(BazaProprieElev::fromJson(v.toObject()));
    page.total = zentrix::json::toInt(data.value(QStringLiteral("total")), 0);
    co_return page;
}

QCoro::Task<QList<BazaProprieElev>> loadBazaProprieCauta(std::shared_ptr<FmApiService> api, QString text)
{
    QList<BazaProprieElev> found;
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 2)
        co_return found;
    const QJsonArray rows = co_await api->fmBazaCauta(trimmed);
    for (const QJsonValue &v : rows)
        if (v.isObject())
            found.append(BazaProprieElev::fromJson(v.toObject()));
    co_return found;
}

QCoro::Task<QList<TemplateDisciplineSummary>> loadFmTemplateLista(std::shared_ptr<FmApiService> api, std::optional<NivelFM> nivel)
{
    const std::optional<QString> name = nivel ? std::optional<QString>(nivelName(*nivel)) : std::nullopt;
    const QList<QJsonObject> rows = co_await api->fmTemplateLista(name);
    QList<TemplateDisciplineSummary> out;
    for (const QJsonObject &o : rows)
        out.append(TemplateDisciplineSummary::fromJson(o));
    co_return out;
}

QCoro::Task<TemplateDiscipline> loadFmTemplateObtine(std::shared_ptr<FmApiService> api, qint64 idTemplate)
{
    const QJsonObject data = co_await api->fmTemplateObtine(idTemplate);
    co_return TemplateDiscipline::fromJson(data);
}

FmProviders::FmProviders(std::shared_ptr<FmApiService> api)
    : m_document([api](DocumentFamilyArgs a) { return loadDocumentComplet(api, a); }),
      m_bazaLista([api](BazaProprieListaArgs a) { return loadBazaProprieLista(api, a); }),
      m_bazaCauta([api](QString q) { return loadBazaProprieCauta(api, q); }),
      m_templateLista([api](std::optional<NivelFM> n) { return loadFmTemplateLista(api, n); }),
      m_templateObtine([api](qint64 id) { return loadFmTemplateObtine(api, id); })
{
}

std::shared_ptr<FmProviders> FmProviders::create(AppContext &context)
{
    return std::make_shared<FmProviders>(FmApiService::make(context.api()));
}

} // namespace zentrix::fm
