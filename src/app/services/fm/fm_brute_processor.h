#pragma once

#include "models/fm/fm_nivel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace zentrix::fm {

// Turns a pupil's raw grade-book data (the `data` of fm_brute_data) into
// the three sections of a new document of one level, as fm_insert_brut
// takes them: "master" (16 keys), "pag1" (one row per class of the level)
// and "discipline" (one row per subject, its averages nested under
// "medii"). Synchronous, makes no request and keeps no state; every value
// is recomputed from the reply. A value of an unexpected JSON type raises
// ServiceError; missing keys give defaults.
class FmBruteProcessor {
public:
    FmBruteProcessor(QJsonObject reply, NivelFM nivel, std::optional<int> nrRegistru,
                     std::optional<QString> dataRegistru, QString adeveMatrico);

    QJsonObject proceseaza() const;

    // The pieces, public for the tests and the combined document.
    qint64 cnp() const;
    QString calcDataLocNasterii() const;
    QString calcMentiuni() const;
    QJsonArray calcPag1() const;
    QJsonArray calcDiscipline() const;
    // The history rows with clasa_fm, filiera, profil, specializare and
    // domeniu taken from their class-information row.
    QList<QJsonObject> istoricImbogatit() const;

    // The class numbers of a level's documents (combinat: CP to VIII).
    static QList<int> claseFm(NivelFM nivel);
    // "IX A" -> 9, "VIIIB" -> 8, "PREG" -> 0, "XIV" and "a IX-a A" -> none.
    static std::optional<int> clasaFmDinNumeClasa(const std::optional<QString> &nume);
    // Romanian letters with diacritics (comma-below and cedilla forms
    // alike) become A, I, S, T; nothing else changes.
    static QString normalizeazaDiacritice(const QString &text);
    // How many of the 14 letters Ă Â Î Ș Ț ă â î ș ț Ş Ţ ş ţ a text holds.
    static int numarDiacritice(const QString &text);
    // The subject key: the name in upper case, diacritics normalised.
    static QString cheieDisciplina(const QString &nume);

private:
    QJsonObject objectAt(const char *key) const;
    QList<QJsonObject> objectsAt(const char *key) const;

    QJsonObject m_reply;
    NivelFM m_nivel;
    std::optional<int> m_nrRegistru;
    std::optional<QString> m_dataRegistru;
    QString m_adeveMatrico;
};

} // namespace zentrix::fm
