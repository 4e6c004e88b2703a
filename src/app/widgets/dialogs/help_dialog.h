#pragma once

#include <QDialog>

class QTextDocument;

namespace zentrix {

// Shows one Markdown help page of the program's assets (tables included)
// in a modal pop-up with a blue title band and a close button; a click
// outside it closes it.
class HelpDialog : public QDialog {
    Q_OBJECT
public:
    // Block quotes: a blue left border of this width.
    static constexpr int kQuoteBorderWidth = 3;

    // assetPath: an asset key such as "assets/help/baza_proprie.md" (read
    // from the program's resources) or an absolute file path.
    HelpDialog(const QString &assetPath, const QString &title, QWidget *parent = nullptr);

    // Opens the dialog without waiting for it; it deletes itself on close.
    static HelpDialog *showHelp(QWidget *parent, const QString &assetPath, const QString &title);

    // Applies the help pages' look to a document built from Markdown.
    static void styleMarkdown(QTextDocument &document);

    // The rendered page; null when the asset could not be read.
    QTextDocument *document() const;

private:
    QTextDocument *m_document = nullptr;
};

} // namespace zentrix
