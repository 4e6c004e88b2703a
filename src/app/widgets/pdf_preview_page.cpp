#include "widgets/pdf_preview_page.h"

#include "core/app_context.h"
#include "core/navigator.h"
#include "core/platform.h"
#include "core/safe_file_name.h"
#include "services/documents/output_folder.h"
#include "services/documents/report_file_name.h"
#include "widgets/accessible_tree.h"
#include "widgets/page_bar.h"
#include "widgets/snack_bar.h"
#include "widgets/theme.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfPageRenderer>
#include <QPdfView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix {

namespace {

const QString kSaveGlyph = QStringLiteral("\u2913");
const QString kOpenGlyph = QStringLiteral("\u2197");
constexpr int kSavedMessageMs = 3000;

} // namespace

PdfPreviewPage::PdfPreviewPage(AppContext &context, const QString &title, const QByteArray &pdf,
                               const QString &baseName, QWidget *parent)
    : PdfPreviewPage(context, title, pdf, baseName, QString(), parent)
{
}

PdfPreviewPage::PdfPreviewPage(AppContext &context, const QString &title, const QByteArray &pdf,
                               const QString &baseName, const QString &path, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_bytes(pdf)
    , m_baseName(baseName.trimmed().isEmpty() ? QStringLiteral("document") : baseName)
    , m_path(path)
    , m_buffer(new QBuffer(&m_bytes, this))
    , m_document(new QPdfDocument(this))
    , m_view(new QPdfView(this))
    , m_bar(new PageBar(this))
{
    setObjectName(QStringLiteral("pdfPreviewPage"));
    m_bar->setTitle(title);
    m_bar->setBackPops(m_context);
    if (m_path.isEmpty()) {
        setAction(kSaveGlyph, kSaveText, QStringLiteral("saveAndOpenButton"));
        connect(m_action, &QToolButton::clicked, this, [this] { saveAndOpen(); });
    } else {
        // A file already written: the one action opens it.
        setAction(kOpenGlyph, kOpenExternalText, QStringLiteral("openExternalButton"));
        connect(m_action, &QToolButton::clicked, this, &PdfPreviewPage::openExternal);
    }

    m_buffer->open(QIODevice::ReadOnly);
    m_document->load(m_buffer);
    m_view->setObjectName(QStringLiteral("pdfView"));
    // Pages render on the UI thread: the program runs no worker threads
    // (and the view's own render thread is never released).
    if (auto *renderer = m_view->findChild<QPdfPageRenderer *>())
        renderer->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
    m_view->setDocument(m_document);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setPageSpacing(12);
    m_view->setStyleSheet(QStringLiteral("QPdfView { background: %1; }").arg(AppTheme::css(AppTheme::background)));
    // The tree reads the preview by its title and how many pages it holds.
    m_view->setAccessibleName(spokenWords(title));
    const auto describe = [this] {
        const int pages = m_document->pageCount();
        m_view->setAccessibleDescription(QStringLiteral("Document PDF, ") + QString::number(pages)
                                         + (pages == 1 ? QStringLiteral(" pagină") : QStringLiteral(" pagini")));
    };
    describe();
    connect(m_document, &QPdfDocument::pageCountChanged, this, describe);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_view, 1);
}

PdfPreviewPage::~PdfPreviewPage()
{
    m_view->setDocument(nullptr);
    m_document->close();
    if (!m_temporaryCopy.isEmpty())
        QFile::remove(m_temporaryCopy);
}

void PdfPreviewPage::setAction(const QString &glyph, const QString &text, const QString &objectName)
{
    m_action = m_bar->addAction(glyph, text, objectName);
    m_action->setText(text);
    m_action->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_action->setStyleSheet(m_action->styleSheet()
                            + QStringLiteral("QToolButton { color: %1; }").arg(AppTheme::css(AppTheme::onPrimary)));
}

PdfPreviewPage *PdfPreviewPage::ofFile(AppContext &context, const QString &title, const QString &path)
{
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return new PdfPreviewPage(context, title, bytes, QFileInfo(path).completeBaseName(), path);
}

PdfPreviewPage *PdfPreviewPage::push(AppContext &context, const QString &title, const QByteArray &pdf,
                                     const QString &baseName)
{
    auto *page = new PdfPreviewPage(context, title, pdf, baseName);
    return context.push(page) ? page : nullptr;
}

void PdfPreviewPage::setActionToolTip(const QString &toolTip)
{
    m_action->setToolTip(toolTip);
    m_action->setAccessibleDescription(toolTip);
}

void PdfPreviewPage::pushFile(AppContext &context, const QString &title, const QString &path)
{
    context.push(ofFile(context, title, path));
}

QString PdfPreviewPage::fileName() const
{
    if (!m_path.isEmpty())
        return QFileInfo(m_path).fileName();
    return safeBaseName(reportFileName(m_baseName), QStringLiteral("document.pdf"));
}

void PdfPreviewPage::openExternal()
{
    m_context.platform().openFile(m_path);
}

QString PdfPreviewPage::saveAndOpen()
{
    Platform &platform = m_context.platform();
    QString error;
    const QString folder = reportsFolder(platform, &error);
    // The name holds the moment of this save: a later save keeps the earlier file.
    const QString name = fileName();
    const QString path = folder.isEmpty() ? QString() : writeDocument(folder, name, m_bytes, &error);
    if (path.isEmpty()) {
        SnackBar::error(this, QStringLiteral("Eroare: ") + error);
        return {};
    }
    SnackBar::success(this, QStringLiteral("Salvat: ") + path, kSavedMessageMs);
    Q_EMIT saved(path);
    platform.openFile(path);
    return path;
}

} // namespace zentrix
