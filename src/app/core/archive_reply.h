#pragma once

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

// A JSON reply kept in a file whose object `data` carries one large Base64
// text (a whole archive): read, checked and decoded into its own file a
// piece at a time, so that neither the reply nor the archive is ever held
// whole and the window keeps answering between pieces.
namespace zentrix {

struct ArchiveReply {
    // The reply with the text left out (an empty text in its place).
    QJsonObject reply;
    // Where the text lies in the file: its first byte and its closing quote
    // (equal when it is empty or missing).
    qint64 textStart = 0;
    qint64 textEnd = 0;
    // The text is Base64 (JSON may write "/" as "\/"; "=" only at its end).
    bool textIsBase64 = true;

    bool hasText() const { return textEnd > textStart; }
};

// Bytes read or decoded between two turns of the event loop.
inline constexpr qint64 kArchivePieceBytes = 1024 * 1024;

// Reads the JSON object in the file at path, finding the text `data.<key>`
// and checking it as it passes. The rest of the reply may be at most
// maxRestBytes. Raises HttpError (bad response) when the file does not hold
// a JSON object or the rest is longer.
QCoro::Task<ArchiveReply> readArchiveReply(QString path, QString key, qint64 maxRestBytes);

// Decodes the Base64 text at [start, end) of the file at source into the
// file at target (written whole or not at all, readable by the user alone).
// Answers the bytes written; raises ServiceError when either file fails or
// the text is not Base64.
QCoro::Task<qint64> decodeArchiveText(QString source, qint64 start, qint64 end, QString target);

} // namespace zentrix
