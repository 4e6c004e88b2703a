#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zentrix {

namespace constants {
inline constexpr auto kProductTitle = "ZENTRIX III";
inline constexpr auto kVersion = "1.11.4";
inline constexpr int kBuild = 22;
inline constexpr auto kDefaultJudet = "bc";
inline constexpr auto kUpdatePlatform = "macos";
inline constexpr auto kMainScriptPath = "/cataloage/api/zentrix3/api.php";
inline constexpr auto kCadreScriptPath = "/cataloage/api_cadre/api.php";
inline constexpr auto kElevScriptPath = "/cataloage/api_elev/api.php";
inline constexpr auto kServerUrlEnv = "ZENTRIX3_SERVER_URL";

// "ZENTRIX III — v1.11.4 (build 22)"
QString windowTitle();
// "v1.11.4 (22)", the form used in report footers.
QString versionShort();
} // namespace constants

namespace prefkeys {
inline constexpr auto kToken = "token";
inline constexpr auto kJudetCod = "judet_cod";
inline constexpr auto kUserType = "user_type";
inline constexpr auto kSavedUser = "saved_user";
inline constexpr auto kSavedParola = "saved_parola";
inline constexpr auto kSavedJudet = "saved_judet";
inline constexpr auto kSavedTipCont = "saved_tip_cont";
inline constexpr auto kShowDiscipline = "show_discipline";
inline constexpr auto kShowPortofoliu = "show_portofoliu";
inline constexpr auto kShowChestionare = "show_chestionare";
inline constexpr auto kShowForum = "show_forum";
} // namespace prefkeys

// Account type; the order is stored as a number by the sign-in form.
enum class UserType { zentrix3 = 0, cadre = 1, elev = 2 };

QString userTypeName(UserType type);
std::optional<UserType> userTypeFromName(const QString &name);
std::optional<UserType> userTypeFromIndex(int index);
// The home route of an account type ("/cadre", "/elev", "/meniu").
QString homeLocationFor(UserType type);

struct Judet {
    QString cod;
    QString denumire;
    int id;
};

// The 42 counties in the order of the sign-in screen's list.
const QList<Judet> &judete();
// County name for a code (exact match); the code in upper case when unknown.
QString judetDenumire(const QString &cod);

} // namespace zentrix
