#include "services/foaie_matricola_pdf_service.h"

namespace zentrix::fm {

QByteArray FoaieMatricolaPdfService::genereaza(const DocumentComplet &)
{
    return {};
}

FoaieMatricolaScrisa FoaieMatricolaPdfService::scrieSiDeschide(Platform &, const DocumentComplet &, const QDateTime &)
{
    return {};
}

QString FoaieMatricolaPdfService::folderIesire(Platform &)
{
    return {};
}

QString FoaieMatricolaPdfService::numeFisier(const DocumentComplet &, const QDateTime &)
{
    return {};
}

DocumentComplet FoaieMatricolaPdfService::construiesteCombinat(const QJsonObject &)
{
    return {};
}

QList<DiferentaMedie> FoaieMatricolaPdfService::verificaDiferenteMedii(const DocumentComplet &)
{
    return {};
}

QString FoaieMatricolaPdfService::formatRO(double)
{
    return {};
}

QString FoaieMatricolaPdfService::formatDate(const std::optional<QString> &)
{
    return {};
}

QString FoaieMatricolaPdfService::valoareCelula(const std::optional<QString> &)
{
    return {};
}

QString FoaieMatricolaPdfService::cifText(const std::optional<QString> &)
{
    return {};
}

} // namespace zentrix::fm
