#pragma once

#include "models/fm/fm_nivel.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Per-level subject templates: an ordered list of subject names the
// document editor applies to section b).
namespace zentrix::fm {

struct TemplateDisciplinaItem {
    int ordine = 0;
    QString disciplina; // trimmed

    static TemplateDisciplinaItem fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct TemplateDiscipline {
    qint64 idTemplate = 0;
    QString denumire;
    NivelFM nivel = NivelFM::gim;
    // Named subjects only, by ordine.
    QList<TemplateDisciplinaItem> discipline;
    std::optional<QString> dataCreare;
    std::optional<QString> dataModificare;

    static TemplateDiscipline fromJson(const QJsonObject &json);
    // The body of fm_template_salveaza: the id only for a stored template,
    // the trimmed name, the level and the named subjects numbered by their
    // position in the list (blank entries count).
    QJsonObject toSavePayload() const;
    // A copy under another name, to be saved as a new template (id 0).
    TemplateDiscipline copyWith(const QString &denumireNoua) const;
};

struct TemplateDisciplineSummary {
    qint64 idTemplate = 0;
    QString denumire;
    NivelFM nivel = NivelFM::gim;
    int nrDiscipline = 0;
    std::optional<QString> dataModificare;

    static TemplateDisciplineSummary fromJson(const QJsonObject &json);
};

} // namespace zentrix::fm
