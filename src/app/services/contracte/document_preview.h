#pragma once

#include "models/contracte/contracte_documents.h"
#include "models/contracte/contracte_records.h"
#include "models/contracte/document_content.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// What the previews of contracts, letters and handover reports share below
// the screen: the values their text modules' {{placeholders}} take, the
// blocks of the edited text and the saved content, the export file names,
// and the PDF and Word documents built from what is on screen.
namespace zentrix::contracte {

enum class PreviewKind { contract, adresa, procesVerbal };

// --- values -------------------------------------------------------------------------------

// A date text (year-month-day, with or without a time) written with the
// pattern ("dd.MM.yyyy", "dd-MM-yyyy"); the text as it is when it is not a
// date (an empty text stays empty).
QString previewDate(const QString &text, const QString &pattern = QStringLiteral("dd.MM.yyyy"));
// An amount with exactly two decimals and a point (150.5 gives 150.50).
QString previewAmount(double value);
// The client's address, locality and county, those present and not empty,
// joined by ", "; empty when there is none.
QString previewClientAdresa(const std::optional<Client> &client);
// The Romanian month name of 1 to 12; empty for 0; the number itself for
// any other value.
QString previewMonthName(int month);

// The value of each placeholder name (without the braces).
using PlaceholderValues = QHash<QString, QString>;

PlaceholderValues contractPlaceholders(const Contract &contract, const std::optional<Client> &client);
PlaceholderValues adresaPlaceholders(const Adresa &adresa, const std::optional<Client> &client);
PlaceholderValues procesVerbalPlaceholders(const ProcesVerbal &pv, const std::optional<Client> &client);

// Every "{{name}}" (letters, digits and underscores) replaced in one pass:
// by its value when the name is known, by "[name]" otherwise. A value is
// put in as it is and never read again, so a value holding "{{x}}" stays
// as typed.
QString fillPlaceholders(const QString &text, const PlaceholderValues &values);

// --- edited text --------------------------------------------------------------------------

// The blocks built from the attached modules, in order: `titlu` (empty
// when missing), `continut` filled, `modul_id` (else the module's `id`), as
// the module sent them.
QList<TextBlock> blocksFromModules(const QList<ModulAtasat> &modules, const PlaceholderValues &values);

// --- files ---------------------------------------------------------------------------------

// Longest document number kept in an export file name (characters).
inline constexpr int kPreviewMaxNumberLength = 80;

// "<prefix><number>.<extension>": the number's "/" become "_", and every
// character but letters, digits, space, "-", "_" and "." becomes "_"; no
// leading dot; the number is cut at kPreviewMaxNumberLength characters.
QString previewExportName(const QString &prefix, const QString &number, const QString &extension);

// --- documents -----------------------------------------------------------------------------

// What a preview shows, for its documents.
struct PreviewDocument {
    PreviewKind kind = PreviewKind::contract;
    // The heading (the fixed contract heading, the report's title, the
    // letter's subject) and the line under it (contracts and reports).
    QString heading;
    QString numberLine;
    // From page 2 on (contracts and reports); none when empty.
    QString pageHeader;
    // Letters: the recipient and the number and date on the right.
    QString destinatar;
    QString numarAdresa;
    QString dataAdresa;
    QList<TextBlock> blocks;
    // Contracts and reports: provider line, beneficiary name and function.
    // Letters: the signatory's function and name.
    QString prestator;
    QString beneficiar;
    QString beneficiarFunctie;
    QString functie;
    QString semnatar;
    // Pictures applied and loaded; null otherwise.
    QImage semnatura;
    QImage stampila;
};

// The PDF: A4 portrait, 50-point margins, Roboto, "Pagina n din total" on
// every page. Throws ServiceError when it cannot be made.
QByteArray previewPdf(const PreviewDocument &document);

// The Word document (Word writer of the office kit) with the heading,
// number line, the blocks and the signatories as on screen. dataText is the
// date of the number line. Throws when it cannot be written.
QByteArray previewDocx(const PreviewDocument &document, const QString &numar, const QString &dataText);

} // namespace zentrix::contracte
