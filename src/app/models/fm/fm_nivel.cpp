#include "models/fm/fm_nivel.h"

namespace zentrix::fm {

QString nivelName(NivelFM nivel)
{
    switch (nivel) {
    case NivelFM::primar:
        return QStringLiteral("primar");
    case NivelFM::gim:
        return QStringLiteral("gim");
    case NivelFM::lic:
        return QStringLiteral("lic");
    case NivelFM::combinat:
        return QStringLiteral("combinat");
    }
    return QStringLiteral("gim");
}

NivelFM nivelFromText(const QString &text)
{
    if (text == QLatin1String("primar"))
        return NivelFM::primar;
    if (text == QLatin1String("lic"))
        return NivelFM::lic;
    if (text == QLatin1String("combinat"))
        return NivelFM::combinat;
    return NivelFM::gim;
}

std::optional<NivelFM> nivelFromClassNumber(std::optional<int> clasa)
{
    if (!clasa)
        return std::nullopt;
    if (*clasa <= 4)
        return NivelFM::primar;
    if (*clasa <= 8)
        return NivelFM::gim;
    if (*clasa <= 13)
        return NivelFM::lic;
    return std::nullopt;
}

QStringList coloaneClase(NivelFM nivel)
{
    switch (nivel) {
    case NivelFM::primar:
        return {QStringLiteral("CP"), QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"),
                QStringLiteral("IV")};
    case NivelFM::gim:
        return {QStringLiteral("V"), QStringLiteral("VI"), QStringLiteral("VII"), QStringLiteral("VIII")};
    case NivelFM::lic:
        return {QStringLiteral("IX"), QStringLiteral("X"), QStringLiteral("XI"), QStringLiteral("XII"),
                QStringLiteral("XIII")};
    case NivelFM::combinat:
        return {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV"),
                QStringLiteral("V"), QStringLiteral("VI"), QStringLiteral("VII"), QStringLiteral("VIII")};
    }
    return {};
}

QStringList coloaneMediiBD(NivelFM nivel)
{
    QStringList keys;
    const auto add = [&keys](int from, int to, const char *suffix) {
        for (int c = from; c <= to; ++c)
            keys << QString::number(c) + QLatin1String(suffix);
    };
    switch (nivel) {
    case NivelFM::primar:
        add(0, 4, "_media");
        break;
    case NivelFM::gim:
        add(5, 8, "_media_numeric");
        break;
    case NivelFM::lic:
        add(9, 13, "_media_numeric");
        break;
    case NivelFM::combinat:
        add(1, 4, "_media");
        add(5, 8, "_media_numeric");
        break;
    }
    return keys;
}

bool eColoanaNumerica(NivelFM nivel, const QString &columnKey)
{
    switch (nivel) {
    case NivelFM::primar:
        return false;
    case NivelFM::gim:
    case NivelFM::lic:
        return true;
    case NivelFM::combinat:
        return columnKey.endsWith(QLatin1String("_media_numeric"));
    }
    return false;
}

int claseIstoricComplet(NivelFM nivel)
{
    switch (nivel) {
    case NivelFM::primar:
        return 5;
    case NivelFM::gim:
    case NivelFM::lic:
        return 4;
    case NivelFM::combinat:
        return 9;
    }
    return 4;
}

int clasaColoanei(const QString &columnKey)
{
    const int underscore = columnKey.indexOf(QLatin1Char('_'));
    bool ok = false;
    const int clasa = columnKey.left(underscore).toInt(&ok);
    return ok ? clasa : -1;
}

QString nivelLabel(NivelFM nivel)
{
    switch (nivel) {
    case NivelFM::primar:
        return QStringLiteral("Primar");
    case NivelFM::gim:
        return QStringLiteral("Gimnazial");
    case NivelFM::lic:
        return QStringLiteral("Liceal");
    case NivelFM::combinat:
        break;
    }
    return QStringLiteral("I-VIII (combinat)");
}

} // namespace zentrix::fm
