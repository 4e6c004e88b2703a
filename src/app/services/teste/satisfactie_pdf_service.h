#pragma once

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace zentrix {
class Platform;
} // namespace zentrix

namespace zentrix::teste {

// The global score's band (0-100): its colour and verdict.
struct VerdictScor {
    QColor color;
    QString text;
};
VerdictScor verdictScor(double procent);
// The colour of a mean or scale value on the scale 1 to 5.
QColor culoareLikert(double value);
// A pale tint of colour (a block's ground under dark words): its hue and
// saturation kept, its HSL lightness taken `strength` of the way to white.
QColor nuantaPala(const QColor &color, double strength);

// The psychopedagogical report: the server's AI analysis of a satisfaction
// launch (genereaza_raport) laid out as an A4 PDF: cover, "Analiză
// detaliată", the answers' distribution, "Vocile elevilor",
// "Recomandări psihopedagogice" and the conclusion, with a running header
// and footer. Every figure comes from the analysis.
class SatisfactiePdfService {
public:
    // The document's bytes. Raises TesteError when the analysis has no
    // `raport` map, or when the document cannot be written.
    static QByteArray document(const QString &clase, const QJsonObject &analiza, const QString &profesor,
                               const QDateTime &now = QDateTime::currentDateTime());

    // Writes the report into "Rapoarte" in the documents folder as
    // raport_psihopedagogic_<yyyyMMdd_HHmmss>.pdf (atomically) and answers
    // its full path.
    static QString genereaza(Platform &platform, const QString &clase, const QJsonObject &analiza,
                             const QString &profesor, const QDateTime &now = QDateTime::currentDateTime());
};

} // namespace zentrix::teste
