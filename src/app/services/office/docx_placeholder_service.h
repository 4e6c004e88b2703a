#pragma once

#include "services/office/docx_package.h"

namespace zentrix {
class WorkProgress;
} // namespace zentrix

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

namespace zentrix::office {

// Placeholders in Word templates: a name of ASCII letters, digits and
// underscores between double braces ("{{nume_scoala}}"), case-sensitive.
// They are looked for in the body, the headers, the footers, the footnotes
// and the endnotes; every other part of the package is copied unchanged.
// Word often splits a typed placeholder over several runs (a proofing
// mark's or a formatting change's run boundary inside the braces): before
// searching, the runs of each paragraph are walked and a placeholder whose
// text is spread over neighbouring runs is moved whole into its first run.
// Text outside placeholders never moves, and a part whose result would not
// be well-formed is left as it was. Works on bytes only; holds no state.
// Every operation throws DocxError for a package that is not a DOCX, is
// damaged, passes DocxLimits, or holds a searched part that is not UTF-8
// or not well-formed XML. Each is meant for a worker thread (OffThread):
// given a progress, it reports how far it is, part by part, and raises
// WorkCancelled between parts once the progress was called off.
class DocxPlaceholderService {
public:
    // The longest name of a placeholder glued back from several runs.
    static constexpr int kMaxGluedName = 40;

    // A copy of the template in which every placeholder whose name is a key
    // of values is replaced by the value, XML-escaped (an empty value
    // removes the placeholder; a line feed stays plain text in the run).
    // Placeholders without a value stay as written. A copy that the values
    // take past the limits (a part, the parts together, the file) is
    // refused as too large (DocxWrittenSize), never answered.
    static QByteArray substitute(const QByteArray &templateBytes, const QHash<QString, QString> &values,
                                 DocxLimits limits = {}, WorkProgress *progress = nullptr);

    // The distinct names used, sorted by code unit.
    static QStringList extractPlaceholders(const QByteArray &templateBytes, DocxLimits limits = {},
                                           WorkProgress *progress = nullptr);

    // For each name used in word/document.xml, the texts around its
    // occurrences in document order: the part flattened (tags to one space,
    // runs of white space to one space, references left as written), 30
    // characters either side of the marker, trimmed and wrapped in "…".
    static QMap<QString, QStringList> extractPlaceholdersWithContext(const QByteArray &templateBytes,
                                                                     DocxLimits limits = {},
                                                                     WorkProgress *progress = nullptr);

    // One part's XML with split placeholders glued. Throws DocxError when
    // the part is not well-formed or has a DOCTYPE.
    static QByteArray normalizeRunsForPlaceholders(const QByteArray &partXml,
                                                   const QString &partName = QStringLiteral("word/document.xml"));

    // Whether an entry is one of the searched parts: word/document.xml,
    // word/header*, word/footer*, word/footnotes.xml, word/endnotes.xml.
    static bool shouldProcessFile(const QString &entryName);
};

} // namespace zentrix::office
