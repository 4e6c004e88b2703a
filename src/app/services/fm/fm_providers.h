#pragma once

#include "models/fm/fm_document.h"
#include "models/fm/fm_elev.h"
#include "models/fm/fm_nivel.h"
#include "models/fm/fm_template.h"
#include "services/cached_family.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace zentrix {
class AppContext;
} // namespace zentrix

namespace zentrix::fm {

class FmApiService;

// One document.
struct DocumentFamilyArgs {
    qint64 id = 0;
    NivelFM nivel = NivelFM::gim;

    friend bool operator==(const DocumentFamilyArgs &a, const DocumentFamilyArgs &b)
    {
        return a.id == b.id && a.nivel == b.nivel;
    }
};
inline size_t qHash(const DocumentFamilyArgs &a, size_t seed = 0) noexcept
{
    return qHashMulti(seed, a.id, static_cast<int>(a.nivel));
}

// One page of the own base, with its search text.
struct BazaProprieListaArgs {
    int page = 1;
    QString q;

    friend bool operator==(const BazaProprieListaArgs &a, const BazaProprieListaArgs &b)
    {
        return a.page == b.page && a.q == b.q;
    }
};
inline size_t qHash(const BazaProprieListaArgs &a, size_t seed = 0) noexcept
{
    return qHashMulti(seed, a.page, a.q);
}

// The reads behind the providers, usable on their own.
QCoro::Task<DocumentComplet> loadDocumentComplet(std::shared_ptr<FmApiService> api, DocumentFamilyArgs args);
QCoro::Task<BazaProprieListaPage> loadBazaProprieLista(std::shared_ptr<FmApiService> api, BazaProprieListaArgs args);
// Fewer than 2 characters after trimming: empty, no request.
QCoro::Task<QList<BazaProprieElev>> loadBazaProprieCauta(std::shared_ptr<FmApiService> api, QString text);
QCoro::Task<QList<TemplateDisciplineSummary>> loadFmTemplateLista(std::shared_ptr<FmApiService> api, std::optional<NivelFM> nivel);
QCoro::Task<TemplateDiscipline> loadFmTemplateObtine(std::shared_ptr<FmApiService> api, qint64 idTemplate);

// The record-sheet values the screens share, cached per argument while a
// screen listens. Obtained as context.service<fm::FmProviders>() (rebuilt
// after every sign-in change). After a write the screen that made it
// invalidates what it changed: a saved document its documentCompletProvider
// member, an own-base change bazaProprieListaProvider, a template change
// fmTemplateListaProvider.
class FmProviders {
public:
    explicit FmProviders(std::shared_ptr<FmApiService> api);
    static std::shared_ptr<FmProviders> create(AppContext &context);
    void setRequestOwner(QObject *) {}

    CachedFamily<DocumentFamilyArgs, DocumentComplet> &documentCompletProvider() { return m_document; }
    CachedFamily<BazaProprieListaArgs, BazaProprieListaPage> &bazaProprieListaProvider() { return m_bazaLista; }
    CachedFamily<QString, QList<BazaProprieElev>> &bazaProprieCautaProvider() { return m_bazaCauta; }
    CachedFamily<std::optional<NivelFM>, QList<TemplateDisciplineSummary>> &fmTemplateListaProvider()
    {
        return m_templateLista;
    }
    CachedFamily<qint64, TemplateDiscipline> &fmTemplateObtineProvider() { return m_templateObtine; }

private:
    CachedFamily<DocumentFamilyArgs, DocumentComplet> m_document;
    CachedFamily<BazaProprieListaArgs, BazaProprieListaPage> m_bazaLista;
    CachedFamily<QString, QList<BazaProprieElev>> m_bazaCauta;
    CachedFamily<std::optional<NivelFM>, QList<TemplateDisciplineSummary>> m_templateLista;
    CachedFamily<qint64, TemplateDiscipline> m_templateObtine;
};

} // namespace zentrix::fm
