#pragma once

#include "models/teste/teste_models.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>

namespace zentrix {
class Platform;
} // namespace zentrix

// A launch's results (one JSON object per pupil, as get_rezultate_trimitere
// sends them) as the results page and the grade summary read them.
namespace zentrix::teste {

// The state of a pupil's paper: its label and colour ("Neparticipat" in
// grey for anything unknown or missing).
struct StatusLucrare {
    QString label;
    QColor color;
};
// status is the text sent ("trimisa", "noua", ...); a value that is no
// text reads as empty.
StatusLucrare statusLucrare(const QString &status);
StatusLucrare statusLucrare(const QJsonValue &status);

// The launch's title: titlu_afisat, or the questionnaire's title when empty.
QString titluLansare(const Trimitere &trimitere);

// The results grouped by class: "Necunoscuta" for a missing class, classes
// in plain text order, pupils by name in plain text order.
struct ClasaRezultate {
    QString clasa;
    QList<QJsonObject> elevi;
};
QList<ClasaRezultate> grupeazaPeClase(const QList<QJsonObject> &rezultate);

// The distinct non-empty classes in order of first appearance, joined by
// ", "; "—" when none.
QString claseText(const QList<QJsonObject> &rezultate);

// How many papers were sent (status exactly "trimisa").
int lucrariTrimise(const QList<QJsonObject> &rezultate);

// claseText and lucrariTrimise of read results.
QString claseText(const RezultateLansare &rezultate);
int lucrariTrimise(const RezultateLansare &rezultate);

// "1023 B", "1.5 KB", "2.0 MB".
QString marimeFisier(qint64 bytes);

// The grade summary: one section per class ("CENTRALIZATOR NOTE"), A4
// portrait, Noto Sans. Empty results give no document (an empty array).
QByteArray centralizatorNotePdf(const QString &titlu, const QList<QJsonObject> &rezultate, const QDateTime &moment);

// centralizatorNotePdf of read results.
QByteArray centralizatorNotePdf(const QString &titlu, const RezultateLansare &rezultate, const QDateTime &moment);

class SatisfactieApiService;

// A satisfaction launch's summary workbook (get_date_centralizator, then
// SatisfactieExcelService::genereaza): the path written.
QCoro::Task<QString> exportaCentralizatorExcel(std::shared_ptr<SatisfactieApiService> service, Platform *platform,
                                               int trimitereId, QString baseName);
// A satisfaction launch's AI report (genereaza_raport, then
// SatisfactiePdfService::genereaza for the classes named): the path written.
QCoro::Task<QString> genereazaRaportPdf(std::shared_ptr<SatisfactieApiService> service, Platform *platform,
                                        int trimitereId, QString clase);

// The summary's file name: centralizator_<id>_<yyyyMMdd_HHmmss>.pdf.
QString centralizatorFileName(int trimitereId, const QDateTime &moment);

} // namespace zentrix::teste
