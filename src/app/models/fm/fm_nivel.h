#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <optional>

// The school level of a record sheet or study certificate, with its
// classes and its average columns.
namespace zentrix::fm {

enum class NivelFM {
    primar,   // primary school, classes CP to IV (qualifiers)
    gim,      // lower secondary, classes V to VIII
    lic,      // upper secondary, classes IX to XIII
    combinat, // the combined I-VIII document
};

// The four levels in their order.
inline constexpr NivelFM kToateNivelurile[] = {NivelFM::primar, NivelFM::gim, NivelFM::lic, NivelFM::combinat};

// The level's name on the wire and in routes: "primar", "gim", "lic", "combinat".
QString nivelName(NivelFM nivel);
// The level as the screens name it: "Primar", "Gimnazial", "Liceal",
// "I-VIII (combinat)".
QString nivelLabel(NivelFM nivel);
// "primar", "lic" and "combinat" name their level; any other text (and none) is gim.
NivelFM nivelFromText(const QString &text);
// 4 or less: primar, 5 to 8: gim, 9 to 13: lic; anything else (and none): no level.
std::optional<NivelFM> nivelFromClassNumber(std::optional<int> clasa);

// The class labels ("CP", "I", ...) and the average column keys
// ("0_media", ...): the same length, matched position by position.
QStringList coloaneClase(NivelFM nivel);
QStringList coloaneMediiBD(NivelFM nivel);
// Whether a column holds numbers (every column of gim and lic, the
// "_media_numeric" columns of combinat) rather than qualifiers.
bool eColoanaNumerica(NivelFM nivel, const QString &columnKey);
// How many classes a full history of the level holds (5, 4, 4, 9).
int claseIstoricComplet(NivelFM nivel);
// The class number a column key starts with ("7_media_numeric" -> 7); -1 when none.
int clasaColoanei(const QString &columnKey);

inline size_t qHash(NivelFM nivel, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(nivel), seed);
}

inline size_t qHash(const std::optional<NivelFM> &nivel, size_t seed = 0) noexcept
{
    return ::qHash(nivel ? static_cast<int>(*nivel) : -1, seed);
}

} // namespace zentrix::fm
