#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class QBuffer;
class QPdfDocument;
class QPdfView;
class QToolButton;

namespace zentrix {

class PageWork;

class AppContext;
class PageBar;

// The one preview of the program's PDF documents: the pages of a document
// held in memory, scrollable, under a top bar with the title, the back
// arrow and one action. A document built in memory has "Salvează și
// deschide", which writes it into "Rapoarte" in the documents folder under
// the caller's base name, "_" and the moment of the save (reportFileName),
// and opens it with the system's default application (printing goes
// through that viewer). A document already written to a file has
// "Deschide extern", which opens that file with the system's viewer.
class PdfPreviewPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kSaveText = QStringLiteral("Salvează și deschide");
    static inline const QString kOpenExternalText = QStringLiteral("Deschide extern");

    // A document in memory, saved on request under baseName.
    PdfPreviewPage(AppContext &context, const QString &title, const QByteArray &pdf, const QString &baseName,
                   QWidget *parent = nullptr);
    ~PdfPreviewPage() override;

    // The preview of the file at path, read whole now.
    static PdfPreviewPage *ofFile(AppContext &context, const QString &title, const QString &path);

    // Pushes a preview on the context's navigator (nothing without one);
    // answers the page pushed (null without a navigator).
    static PdfPreviewPage *push(AppContext &context, const QString &title, const QByteArray &pdf,
                                const QString &baseName);
    static void pushFile(AppContext &context, const QString &title, const QString &path);

    // The file name the document is saved under if saved now (the file's
    // own name for a written file).
    QString fileName() const;
    // The written file shown; empty for a document in memory.
    QString filePath() const { return m_path; }
    QPdfDocument *document() const { return m_document; }
    QPdfView *view() const { return m_view; }

    // Writes the file and opens it; answers its path (empty on failure,
    // after a red message). A success shows "Salvat: " and the path.
    QString saveAndOpen();
    // Opens the written file with the system's viewer.
    void openExternal();
    // The action's tool tip, where a page says more on hover than the
    // button's text (by default the text itself).
    void setActionToolTip(const QString &toolTip);

    // A temporary copy of the document (in the private temporary folder)
    // that goes when the preview closes.
    void removeOnClose(const QString &path) { m_temporaryCopy = path; }

Q_SIGNALS:
    void saved(const QString &path);

private:
    PdfPreviewPage(AppContext &context, const QString &title, const QByteArray &pdf, const QString &baseName,
                   const QString &path, QWidget *parent = nullptr);
    void setAction(const QString &glyph, const QString &text, const QString &objectName);

    AppContext &m_context;
    PageWork *m_work;
    QByteArray m_bytes;
    QString m_baseName;
    QString m_path;
    QBuffer *m_buffer;
    QPdfDocument *m_document;
    QPdfView *m_view;
    PageBar *m_bar;
    QToolButton *m_action = nullptr;
    QString m_temporaryCopy;
};

} // namespace zentrix
