#pragma once

#include <QString>

namespace zentrix {
class Platform;
}

namespace zentrix::scim {

// The SCIM user guide, built into the program.
inline const QString kScimGhidResource = QStringLiteral(":/assets/docs/scim_ghid.html");
inline const QString kScimGhidFileName = QStringLiteral("SCIM_Ghid_Utilizator.html");

// Writes the guide to SCIM_Ghid_Utilizator.html in the documents folder
// (replacing an earlier copy) and answers its path; raises ServiceError when
// it cannot be read or written.
QString writeScimGhid(Platform &platform);

} // namespace zentrix::scim
