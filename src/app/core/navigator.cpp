#include "core/navigator.h"

namespace zentrix {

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

} // namespace zentrix
