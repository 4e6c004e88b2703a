#include "widgets/pdf_preview_page.h"

#include "core/app_context.h"
#include "core/navigator.h"
#include "core/platform.h"
#include "core/safe_file_name.h"
#include "services/output_folder.h"
#include "widgets/page_bar.h"
#include "widgets/snack_bar.h"
#include "widgets/theme.h"

#include <QBuffer>
#include <QFile>
#include <QPdfDocument>
#include <QPdfPageRenderer>
#include <QPdfView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix {

namespace {

const QString kSaveGlyph = QStringLiteral("\u2913");
constexpr int kSavedMessageMs = 3000;

} // namespace

PdfPreviewPage::PdfPreviewPage(AppContext &context, const QString &title, const QByteArray &pdf,
                               const QString &fileName, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_bytes(pdf)
    , m_fileName(safeBaseName(fileName, QStringLiteral("document.pdf")))
    , m_buffer(new QBuffer(&m_bytes, this))
    , m_document(new QPdfDocument(this))
    , m_view(new QPdfView(this))
    , m_bar(new PageBar(this))
{
    setObjectName(QStringLiteral("pdfPreviewPage"));
    m_bar->setTitle(title);
    m_bar->setBackPops(m_context);
    m_save = m_bar->addAction(kSaveGlyph, kSaveText, QStringLiteral("saveAndOpenButton"));
    m_save->setText(kSaveText);
    m_save->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_save->setStyleSheet(m_save->styleSheet() + QStringLiteral("QToolButton { color: %1; }").arg(AppTheme::css(AppTheme::onPrimary)));
    connect(m_save, &QToolButton::clicked, this, [this] { saveAndOpen(); });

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

void PdfPreviewPage::push(AppContext &context, const QString &title, const QByteArray &pdf, const QString &fileName)
{
    if (Navigator *navigator = context.navigator())
        navigator->pushPage(new PdfPreviewPage(context, title, pdf, fileName));
}

QString PdfPreviewPage::saveAndOpen()
{
    Platform &platform = m_context.platform();
    QString error = QStringLiteral("Folderul Rapoarte nu a putut fi creat.");
    const QString folder = reportsFolder(platform);
    const QString path = folder.isEmpty() ? QString() : writeDocument(folder, m_fileName, m_bytes, &error);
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
