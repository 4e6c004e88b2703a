#include "core/constants.h"

namespace zentrix {

namespace constants {
QString windowTitle()
{
    return QStringLiteral("%1 — v%2 (build %3)")
        .arg(QString::fromUtf8(kProductTitle), QString::fromUtf8(kVersion))
        .arg(kBuild);
}

QString versionShort()
{
    return QStringLiteral("v%1 (%2)").arg(QString::fromUtf8(kVersion)).arg(kBuild);
}
} // namespace constants

QString userTypeName(UserType type)
{
    switch (type) {
    case UserType::zentrix3:
        return QStringLiteral("zentrix3");
    case UserType::cadre:
        return QStringLiteral("cadre");
    case UserType::elev:
        return QStringLiteral("elev");
    }
    return QString();
}

std::optional<UserType> userTypeFromName(const QString &name)
{
    for (UserType t : {UserType::zentrix3, UserType::cadre, UserType::elev})
        if (userTypeName(t) == name)
            return t;
    return std::nullopt;
}

std::optional<UserType> userTypeFromIndex(int index)
{
    if (index < 0 || index > 2)
        return std::nullopt;
    return static_cast<UserType>(index);
}

QString homeLocationFor(UserType type)
{
    switch (type) {
    case UserType::cadre:
        return QStringLiteral("/cadre");
    case UserType::elev:
        return QStringLiteral("/elev");
    case UserType::zentrix3:
        break;
    }
    return QStringLiteral("/meniu");
}

const QList<Judet> &judete()
{
    static const QList<Judet> table = {
        {QStringLiteral("ab"), QStringLiteral("Alba"), 1},
        {QStringLiteral("ag"), QStringLiteral("Argeș"), 3},
        {QStringLiteral("ar"), QStringLiteral("Arad"), 2},
        {QStringLiteral("b"), QStringLiteral("București"), 40},
        {QStringLiteral("bc"), QStringLiteral("Bacău"), 4},
        {QStringLiteral("bh"), QStringLiteral("Bihor"), 5},
        {QStringLiteral("bn"), QStringLiteral("Bistrița-Năsăud"), 6},
        {QStringLiteral("br"), QStringLiteral("Brăila"), 8},
        {QStringLiteral("bt"), QStringLiteral("Botoșani"), 7},
        {QStringLiteral("bv"), QStringLiteral("Brașov"), 9},
        {QStringLiteral("bz"), QStringLiteral("Buzău"), 10},
        {QStringLiteral("cj"), QStringLiteral("Cluj"), 12},
        {QStringLiteral("cl"), QStringLiteral("Călărași"), 11},
        {QStringLiteral("cs"), QStringLiteral("Caraș-Severin"), 13},
        {QStringLiteral("ct"), QStringLiteral("Constanța"), 14},
        {QStringLiteral("cv"), QStringLiteral("Covasna"), 15},
        {QStringLiteral("db"), QStringLiteral("Dâmbovița"), 16},
        {QStringLiteral("dj"), QStringLiteral("Dolj"), 17},
        {QStringLiteral("gj"), QStringLiteral("Gorj"), 18},
        {QStringLiteral("gl"), QStringLiteral("Galați"), 19},
        {QStringLiteral("gr"), QStringLiteral("Giurgiu"), 20},
        {QStringLiteral("hd"), QStringLiteral("Hunedoara"), 22},
        {QStringLiteral("hr"), QStringLiteral("Harghita"), 23},
        {QStringLiteral("if"), QStringLiteral("Ilfov"), 24},
        {QStringLiteral("il"), QStringLiteral("Ialomița"), 21},
        {QStringLiteral("is"), QStringLiteral("Iași"), 26},
        {QStringLiteral("mh"), QStringLiteral("Mehedinți"), 27},
        {QStringLiteral("mm"), QStringLiteral("Maramureș"), 25},
        {QStringLiteral("ms"), QStringLiteral("Mureș"), 28},
        {QStringLiteral("nt"), QStringLiteral("Neamț"), 29},
        {QStringLiteral("ot"), QStringLiteral("Olt"), 30},
        {QStringLiteral("ph"), QStringLiteral("Prahova"), 31},
        {QStringLiteral("sb"), QStringLiteral("Sibiu"), 32},
        {QStringLiteral("sj"), QStringLiteral("Sălaj"), 34},
        {QStringLiteral("sm"), QStringLiteral("Satu Mare"), 35},
        {QStringLiteral("sv"), QStringLiteral("Suceava"), 33},
        {QStringLiteral("tl"), QStringLiteral("Tulcea"), 36},
        {QStringLiteral("tm"), QStringLiteral("Timiș"), 37},
        {QStringLiteral("tr"), QStringLiteral("Teleorman"), 38},
        {QStringLiteral("vl"), QStringLiteral("Vâlcea"), 39},
        {QStringLiteral("vn"), QStringLiteral("Vrancea"), 41},
        {QStringLiteral("vs"), QStringLiteral("Vaslui"), 42},
    };
    return table;
}

QString judetDenumire(const QString &cod)
{
    for (const Judet &j : judete())
        if (j.cod == cod)
            return j.denumire;
    return cod.toUpper();
}

} // namespace zentrix
