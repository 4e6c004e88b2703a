#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The SCIM (internal managerial control) template catalogue of the main
// back end: departments, their categories, the templates of a category,
// one template's detail and a downloaded model file. Every key may be
// missing; lists keep the server's order.
namespace zentrix::scim {

// A department (`scim_compartimente`).
struct ScimCompartiment {
    int id = 0;
    QString nume;
    // Icon key (`icon`); empty when missing.
    QString icon;
    int nrTemplate = 0;
    int nrAuto = 0;

    static ScimCompartiment fromJson(const QJsonObject &json);
    // "Nume  (12 ·⚡3)": the name, two blanks and the counts.
    QString chipLabel() const;
    // The same in words, as assistive technology reads it: "Nume, 12
    // template-uri, 3 cu auto-completare".
    QString spokenLabel() const;
};

// A category of a department (`scim_categorii`).
struct ScimCategorie {
    int id = 0;
    // Set for a sub-category (any `parinte_id` that is not null).
    bool subcategorie = false;
    QString nume;
    int nrTemplate = 0;
    int nrAuto = 0;

    static ScimCategorie fromJson(const QJsonObject &json);
    // The count badge: "5", or "5·⚡2"; empty without templates.
    QString countLabel() const;
    // The counts in words: "5 template-uri, 2 cu auto-completare";
    // "fără template-uri" without templates.
    QString countWords() const;
};

// A template of a category (`scim_template_lista`) or a search result
// (`scim_template_search`, which adds where it lives).
struct ScimTemplate {
    static inline const QString kGataUtilizare = QStringLiteral("gata_utilizare");

    int id = 0;
    QString cod;
    QString denumire;
    QString tip;
    // `status_implementare`; "neimplementat" when missing or null.
    QString status = QStringLiteral("neimplementat");
    bool autoPopulare = false;
    bool necesitaRevizuire = false;
    bool areDocx = false;
    // `data_ultima_actualizare_legislativa`, else `data_actualizare`.
    std::optional<QString> dataActualizare;
    // Search results only.
    QString compartimentNume;
    QString categorieNume;

    static ScimTemplate fromJson(const QJsonObject &json);

    // Shown in a category: ready for use and not waiting for revision.
    bool isActive() const { return status == kGataUtilizare && !necesitaRevizuire; }
    // Its model can be downloaded and opened: a DOCX exists and it is
    // ready for use.
    bool canOpen() const { return areDocx && status == kGataUtilizare; }
    // dd.MM.yyyy of the update date, empty when it has none or it is not a
    // yyyy-MM-dd text.
    QString dataScurta() const;
    // "Compartiment › Categorie" of a search result.
    QString locatie() const;
};

// dd.MM.yyyy of a text beginning yyyy-MM-dd (each part a number); empty
// otherwise.
QString dataScurta(const QString &value);

// The type label ("procedura_operationala" -> "procedura operationala").
QString tipLabel(const QString &tip);
// The status label ("gata de utilizare", "în lucru", "model identificat",
// "arhivat", else "neimplementat").
QString statusLabel(const QString &status);

// One template in full (`scim_template_detaliu`).
struct ScimTemplateDetaliu {
    QString cod;
    QString denumire;
    QString tip;
    QString status = QStringLiteral("neimplementat");
    bool autoPopulare = false;
    bool necesitaRevizuire = false;
    bool areDocx = false;
    QString compartimentNume;
    std::optional<QString> parinteNume;
    QString categorieNume;
    std::optional<QString> versiuneCurenta;
    std::optional<qint64> docxSize;
    std::optional<QString> sursaModel;
    std::optional<QString> dataForma;
    std::optional<QString> dataLegislativa;
    QString observatii;
    // The lines of the three lists, as shown ("• ...").
    QStringList referinteLegale;
    QStringList versiuni;
    QStringList impacturi;

    static ScimTemplateDetaliu fromJson(const QJsonObject &json);

    bool canOpen() const { return areDocx && status == ScimTemplate::kGataUtilizare; }
    // "Categorie": the parent's name and " › " for a sub-category.
    QString categorieText() const;
    // "DA (12345 bytes)", "DA (? bytes)" or "NU".
    QString docxText() const;
};

// A downloaded model: its bytes and the whole file name the server gave
// (shown to the user; the file written for it gets a cleaned name).
struct ScimModelDocx {
    QByteArray bytes;
    QString fileName;
};

} // namespace zentrix::scim
