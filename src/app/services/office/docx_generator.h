#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace zentrix::office {

// One text section of a generated document: a bold heading and a body
// whose lines become paragraphs.
struct DocxSection {
    QString titlu;
    QString continut;
};

// The fixed texts around the sections. The defaults are the contract's;
// letters and reports pass their own.
struct DocxFrame {
    QString title = QStringLiteral("Contract prestări servicii informatice");
    // The line under the title; when absent, "NR: " + number + " din " +
    // date.
    std::optional<QString> numberLine;
    QString providerCaption = QStringLiteral("PRESTATORUL DE SERVICII INFORMATICE,");
    QString beneficiaryCaption = QStringLiteral("BENEFICIAR,");
    QString beneficiaryRole = QStringLiteral("Director,");
    // A document with one signatory (a letter): the right-hand cell holds
    // its function, the signature line and its name, and the left-hand
    // cell stays empty; the captions above are then not written.
    struct Signatory {
        QString function;
        QString name;
    };
    std::optional<Signatory> singleSignatory;
};

// Writes a small, self-contained Word document (WordprocessingML): a
// centred title, a centred number line, the sections in order and a
// borderless two-column signature table. Five parts ([Content_Types].xml,
// _rels/.rels, word/_rels/document.xml.rels, word/styles.xml,
// word/document.xml) in the kit's ZipWriter, so the same input always
// gives the same bytes. Holds no state.
class DocxGenerator {
public:
    // The package's bytes. Throws DocxError when the archive cannot be
    // written.
    static QByteArray genereaza(const std::optional<QString> &beneficiar, const QString &data,
                                const QList<DocxSection> &module, const QString &numar,
                                const DocxFrame &frame = {});
    // The same from module maps (QVariantMap or QJsonObject items), read
    // by sections(). Throws DocxError.
    static QByteArray genereaza(const std::optional<QString> &beneficiar, const QString &data,
                                const QVariantList &module, const QString &numar,
                                const DocxFrame &frame = {});

    // Module maps as sections: "titlu" absent gives an empty heading and
    // must otherwise be text (DocxError when it is not); "continut" absent
    // gives an empty body, any other value its text form.
    static QList<DocxSection> sections(const QVariantList &module);

    // The text of word/document.xml.
    static QString document(const std::optional<QString> &beneficiar, const QString &data,
                            const QList<DocxSection> &module, const QString &numar,
                            const DocxFrame &frame = {});

    // The text with the five XML escapes applied ("&" first) and every
    // character XML 1.0 does not allow removed (control characters other
    // than tab, line feed and carriage return, unpaired surrogates,
    // U+FFFE and U+FFFF).
    static QString esc(const QString &text);
};

} // namespace zentrix::office
