#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The records of the teacher portfolio script (portofoliu_api.php): the
// document types it generates, the teacher's documents, a generation's
// request and its answer.
namespace zentrix::portofoliu {

// A document type the server generates (templates_list).
struct PortofoliuTemplate {
    QString tipDocument;
    QString denumireOficiala;
    // Only the boolean true.
    bool folosesteAi = false;
    // "all" when unrestricted (also when missing), else a list such as "IX, X".
    QString claseAplicabile = QStringLiteral("all");

    static PortofoliuTemplate fromJson(const QJsonObject &json);
};

// One of the teacher's documents (docs_list).
struct PortofoliuDocument {
    int idDoc = 0;
    QString tip;
    QString titlu;
    QString numeElev;
    QString cnpElev;
    // None when the server sent no class / no school year.
    std::optional<QString> clasa;
    std::optional<QString> anulScolar;
    QString generatLa;
    std::optional<qint64> marimeBytes;
    // "1" or the number 1.
    bool generatDeAi = false;
    QString calePdf;

    static PortofoliuDocument fromJson(const QJsonObject &json);

    // generat_la up to its first "." (the server's fraction of a second cut).
    QString generatLaScurt() const;
    // The size in KB without decimals ("12 KB"); empty when unknown.
    QString marimeText() const;
};

// What a generation answered (document_genereaza's data).
struct DocumentGenerat {
    QString titlu;
    std::optional<qint64> durataMs;
    // The new document's address and identifier; none when not sent (or empty).
    std::optional<QString> url;
    std::optional<QString> idDoc;
    std::optional<QString> numeFisier;

    static DocumentGenerat fromJson(const QJsonObject &json);
    // The server made a document: it sent its address or its identifier.
    bool reusit() const { return url.has_value() || idDoc.has_value(); }
};

// The type-specific fields of a generation (`campuri_specifice`), put in
// key by key by the wizard that asks for them.
class CampuriSpecifice {
public:
    CampuriSpecifice() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): fields already built are the fields
    CampuriSpecifice(QJsonObject campuri) : m_campuri(std::move(campuri)) {}

    void pune(const QString &key, const QString &text);
    void pune(const QString &key, int value);
    void pune(const QString &key, const CampuriSpecifice &campuri);
    // key -> the trimmed text, when the text typed is not empty.
    void puneText(const QString &key, const QString &typed);

    const QJsonObject &toJson() const { return m_campuri; }
    QJsonObject &toJson() { return m_campuri; }

private:
    QJsonObject m_campuri;
};

// The request of document_genereaza. Optional keys are left out when none.
struct CerereGenerare {
    QString tipDocument;
    std::optional<QString> cnpElev;
    std::optional<int> idEleviSiiir;
    QString numeElev;
    QString clasa;
    std::optional<int> numarClasa;
    QString anulScolar;
    QString judetCodElev;
    int idUnitScElev = 0;
    std::optional<int> idDisciplina;
    std::optional<QString> disciplina;
    QString perioada = QStringLiteral("anual");
    CampuriSpecifice campuriSpecifice;
    // Left out when empty.
    QString contextExtra;

    // The body's keys besides `action`.
    QJsonObject toJson() const;
};

// The intake schema a template_get answer carries: `intake_schema_json`
// when `are_intake_schema` is the boolean true and the value is an object;
// none otherwise.
std::optional<QJsonObject> intakeSchemaOf(const QJsonObject &templateData);

} // namespace zentrix::portofoliu
