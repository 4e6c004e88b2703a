#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class QBuffer;
class QPdfDocument;
class QPdfView;
class QToolButton;

namespace zentrix {

class AppContext;
class PageBar;

// The one preview of the program's PDF documents: the pages of a document
// held in memory, scrollable, under a top bar with the title, the back
// arrow and the single action "Salvează și deschide", which writes the
// document into "Rapoarte" in the documents folder under the caller's file
// name (made a safe base name) and opens it with the system's default
// application (printing goes through that viewer).
class PdfPreviewPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kSaveText = QStringLiteral("Salvează și deschide");

    PdfPreviewPage(AppContext &context, const QString &title, const QByteArray &pdf, const QString &fileName,
                   QWidget *parent = nullptr);
    ~PdfPreviewPage() override;

    // Pushes a preview on the context's navigator (nothing without one).
    static void push(AppContext &context, const QString &title, const QByteArray &pdf, const QString &fileName);

    // The file name the document is saved under.
    QString fileName() const { return m_fileName; }
    QPdfDocument *document() const { return m_document; }
    QPdfView *view() const { return m_view; }

    // Writes the file and opens it; answers its path (empty on failure,
    // after a red message). A success shows "Salvat: " and the path.
    QString saveAndOpen();

    // A temporary copy of the document (in the private temporary folder)
    // that goes when the preview closes.
    void removeOnClose(const QString &path) { m_temporaryCopy = path; }

Q_SIGNALS:
    void saved(const QString &path);

private:
    AppContext &m_context;
    QByteArray m_bytes;
    QString m_fileName;
    QBuffer *m_buffer;
    QPdfDocument *m_document;
    QPdfView *m_view;
    PageBar *m_bar;
    QToolButton *m_save;
    QString m_temporaryCopy;
};

} // namespace zentrix
