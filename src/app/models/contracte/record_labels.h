#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Labels and small derived values the contracts screens show: document
// types, record statuses and the tone each is shown in, file sizes and
// extensions, month names. Tones are semantic: the screens map them to the
// theme's colours.
namespace zentrix::contracte {

// The 18 document types, key and label, in their fixed order.
const QList<QPair<QString, QString>> &tipDocumentLabels();
// The label of a document type; an unknown key as it is.
QString tipDocumentLabel(const QString &key);

// The tones of status badges and file badges.
enum class Tone {
    Orange, // #FF9800
    Green,  // #4CAF50
    Red,    // #F44336
    Grey,   // #9E9E9E
    Amber,  // #FFC107
    Blue,   // #2196F3
    DarkBlue,  // #1976D2
    DarkGreen, // #388E3C
};

enum class RecordKind { Contract, Adresa, ProcesVerbal, DocumentMeu };

// The statuses a screen offers for a kind of record, in order.
QStringList statuses(RecordKind kind);
// The tone of a status; unknown statuses are grey.
Tone statusTone(RecordKind kind, const QString &status);
// Only drafts may be deleted from the record lists.
inline bool poateFiSters(const QString &status) { return status == QLatin1String("draft"); }

// The extensions accepted for upload in the document and template forms.
const QStringList &extensiiAcceptate();
// pdf red, doc blue, docx dark blue, xls green, xlsx dark green, others grey.
Tone fileBadgeTone(const QString &extension);

// "1023 B", "1.0 KB", "1024.0 KB", "1.0 MB" (a decimal point).
QString formatFileSize(qint64 bytes);
// The lower-case text after the last "." of name; empty without a dot.
QString fileExtension(const QString &name);
// "Ianuarie" .. "Decembrie" for 1..12; empty otherwise.
QString numeLuna(int luna);

} // namespace zentrix::contracte
