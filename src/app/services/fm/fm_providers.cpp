#include "services/fm/fm_providers.h"

#include "services/fm/fm_api_service.h"
#include "core/app_context.h"

namespace zentrix::fm {

QCoro::Task<DocumentComplet> loadDocumentComplet(std::shared_ptr<FmApiService> api, DocumentFamilyArgs args)
{
    co_return co_await api->fmObtine(args.id, nivelName(args.nivel));
}

QCoro::Task<BazaProprieListaPage> loadBazaProprieLista(std::shared_ptr<FmApiService> api, BazaProprieListaArgs args)
{
    co_return co_await api->fmBazaLista(args.page, args.q);
}

QCoro::Task<QList<BazaProprieElev>> loadBazaProprieCauta(std::shared_ptr<FmApiService> api, QString text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 2)
        co_return QList<BazaProprieElev>();
    co_return co_await api->fmBazaCauta(trimmed);
}

QCoro::Task<QList<TemplateDisciplineSummary>> loadFmTemplateLista(std::shared_ptr<FmApiService> api, std::optional<NivelFM> nivel)
{
    const std::optional<QString> name = nivel ? std::optional<QString>(nivelName(*nivel)) : std::nullopt;
    co_return co_await api->fmTemplateLista(name);
}

QCoro::Task<TemplateDiscipline> loadFmTemplateObtine(std::shared_ptr<FmApiService> api, qint64 idTemplate)
{
    co_return co_await api->fmTemplateObtine(idTemplate);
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
