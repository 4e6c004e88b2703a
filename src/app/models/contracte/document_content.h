#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The saved text of a contract, letter or handover report: its blocks in
// order and the signatories entry, as get_content answers it and
// save_content stores it.
namespace zentrix::contracte {

// One block of a document's text. Built from an attached module it holds
// exactly `titlu`, `continut` and `modul_id`; read from the saved text it
// keeps the entry as the server sent it, so a save sends it back unchanged
// but for the text typed into it.
class TextBlock {
public:
    TextBlock() = default;
    // A block from an attached module: its title and the text given (the
    // module's own, placeholders filled), modulId as the module sent it.
    TextBlock(const QString &titlu, const QString &continut, const QJsonValue &modulId);
    // An entry of the saved text, kept whole.
    static TextBlock fromJson(const QJsonObject &entry);

    // `titlu` and `continut` when they are texts; empty otherwise.
    QString titlu() const;
    QString continut() const;
    void setContinut(const QString &text);

    QJsonObject toJson() const { return m_entry; }
    bool operator==(const TextBlock &other) const { return m_entry == other.m_entry; }

private:
    QJsonObject m_entry;
};

// The signatories entry (`_semnatari` the boolean true): the captions saved
// as texts, by their key (`prestator`, `beneficiar`, `beneficiar_functie`;
// `functie`, `semnatar` for a letter), and whether the unit's signature and
// stamp are applied (only the boolean true counts).
struct Semnatari {
    QMap<QString, QString> captions;
    bool aplicaSemnatura = false;
    bool aplicaStampila = false;

    static Semnatari fromJson(const QJsonObject &entry);
    QJsonObject toJson() const;
};

// A document's text: the blocks in order and the signatories entry. Read
// back, the first entry whose `_semnatari` is the boolean true is taken out
// of the blocks as the signatories; any other entry is a block. Written,
// the blocks come first, then the signatories entry.
struct DocumentContent {
    QList<TextBlock> blocks;
    std::optional<Semnatari> semnatari;

    // Nothing saved: no block and no signatories entry.
    bool isEmpty() const { return blocks.isEmpty() && !semnatari; }

    static DocumentContent fromJson(const QList<QJsonObject> &entries);
    QJsonArray toJson() const;
};

} // namespace zentrix::contracte
