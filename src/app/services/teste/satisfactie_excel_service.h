#pragma once

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace zentrix {
class Platform;
} // namespace zentrix

namespace zentrix::teste {

// The fill of a score or mean on the scale 1 to 5 (the workbook's bands).
QColor satisfactieBand(double score);

// The satisfaction centraliser: the raw answers of one launch
// (get_date_centralizator) as a five-sheet workbook, "Raspunsuri",
// "Statistici", "Dashboard" (the sheet it opens on), "Per clasa" and
// "Comentarii". Reads only the map it is given.
class SatisfactieExcelService {
public:
    // Writes the workbook into "Rapoarte" in the documents folder as
    // <baseName made safe>_<yyyyMMdd_HHmmss>.xlsx and answers its full path.
    // The workbook is written under a temporary name and renamed on
    // success: a failure leaves no file. Raises TesteError ("Eroare la
    // generarea Excel" when the workbook cannot be written, "Discul este
    // plin: fișierul <name> nu a putut fi scris." when its disk has no room
    // left, or the folder's failure).
    static QString genereaza(Platform &platform, const QJsonObject &date, const QString &baseName,
                             const QDateTime &now = QDateTime::currentDateTime());

    // Writes the workbook to path (used by genereaza); false on failure.
    static bool scrie(const QJsonObject &date, const QString &path, const QDateTime &now);
};

} // namespace zentrix::teste
