#include "widgets/pages/pdf_preview_page.h"

#include "widgets/forms/page_work.h"

#include "core/app_context.h"
#include "core/navigator.h"
#include "core/platform.h"
#include "core/safe_file_name.h"
#include "services/documents/output_folder.h"
#include "services/documents/report_file_name.h"
#include "widgets/accessible_factory.h"
#include "widgets/accessible_marks.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QAccessibleWidget>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QHash>
#include <QPdfPageRenderer>
#include <QPdfSelection>
#include <QPdfView>
#include <QPointer>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix {

namespace {

// One page of a PDF view in the accessibility tree: it reads the page's
// text, where it lies on screen, and which page it is; its text is a text
// (read only), so a screen reader goes through it by line, word or letter
// and finds where each letter is drawn.
class PdfPageAccessible : public QAccessibleInterface, public QAccessibleTextInterface {
public:
    PdfPageAccessible(QPdfView *view, int page) : m_view(view), m_page(page) {}

    int page() const { return m_page; }
    QPdfView *pdfView() const { return m_view; }

    bool isValid() const override
    {
        return m_view && m_view->document() && m_page < m_view->document()->pageCount();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    void setText(QAccessible::Text, const QString &) override {}

    // The page's words as its name (what a sighted reader reads on it),
    // its place as its description ("Pagina 1 din 3").
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return pageText().simplified();
        if (t == QAccessible::Description)
            return QStringLiteral("Pagina %1 din %2").arg(m_page + 1).arg(m_view->document()->pageCount());
        return {};
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.readOnly = true;
        const QRect shown = rect();
        const QRect viewport(m_view->viewport()->mapToGlobal(QPoint(0, 0)), m_view->viewport()->size());
        if (!m_view->isVisible() || !shown.intersects(viewport)) {
            state.invisible = !m_view->isVisible();
            state.offscreen = true;
        }
        return state;
    }

    // Where the view draws the page: one under the other, as wide as the
    // view (or at the view's zoom), centred, the view's margins and
    // spacing between them, moved by the scroll.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        QPdfDocument *document = m_view->document();
        const QMargins margins = m_view->documentMargins();
        const qreal dotsPerPoint = m_view->logicalDpiX() / 72.0;
        const int width = m_view->viewport()->width() - margins.left() - margins.right();
        const auto sizeOf = [&](int page) {
            const QSizeF points = document->pagePointSize(page);
            if (m_view->zoomMode() == QPdfView::ZoomMode::FitToWidth && points.width() > 0)
                return QSizeF(points.width(), points.height()) * (width / points.width());
            return points * dotsPerPoint * m_view->zoomFactor();
        };
        int top = margins.top();
        for (int page = 0; page < m_page; ++page)
            top += int(sizeOf(page).height()) + m_view->pageSpacing();
        const QSize size = sizeOf(m_page).toSize();
        const int left = (qMax(width + margins.left() + margins.right(), m_view->viewport()->width()) - size.width()) / 2;
        const QPoint local(left - m_view->horizontalScrollBar()->value(), top - m_view->verticalScrollBar()->value());
        return QRect(m_view->viewport()->mapToGlobal(local), size);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
    }

    // The page's text as the document holds it, its lines kept. Nothing of
    // it can be selected or changed; the reading point moves.
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return m_cursor; }
    void setCursorPosition(int position) override { m_cursor = qBound(0, position, characterCount()); }
    QString text(int startOffset, int endOffset) const override
    {
        const QString &all = pageText();
        const int start = qBound(0, startOffset, int(all.size()));
        const int end = endOffset < 0 ? int(all.size()) : qBound(start, endOffset, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(pageText().size()); }
    // Where the letter at offset is drawn: its box on the page, in points,
    // laid over the page's place on screen.
    QRect characterRect(int offset) const override
    {
        if (!isValid() || offset < 0 || offset >= characterCount())
            return {};
        QPdfDocument *document = m_view->document();
        const QRectF box = document->getSelectionAtIndex(m_page, offset, 1).boundingRectangle();
        const QSizeF points = document->pagePointSize(m_page);
        const QRect page = rect();
        if (box.isEmpty() || points.isEmpty() || page.isEmpty())
            return {};
        const qreal x = page.width() / points.width();
        const qreal y = page.height() / points.height();
        return QRectF(page.left() + box.left() * x, page.top() + box.top() * y, box.width() * x, box.height() * y)
            .toAlignedRect();
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        for (int i = 0, count = characterCount(); i < count; ++i)
            if (characterRect(i).contains(point))
                return i;
        return -1;
    }
    // Scrolls the view so the letter at startIndex shows.
    void scrollToSubstring(int startIndex, int) override
    {
        const QRect letter = characterRect(startIndex);
        if (letter.isEmpty())
            return;
        const QRect viewport(m_view->viewport()->mapToGlobal(QPoint(0, 0)), m_view->viewport()->size());
        QScrollBar *bar = m_view->verticalScrollBar();
        if (letter.top() < viewport.top() || letter.bottom() > viewport.bottom())
            bar->setValue(bar->value() + letter.top() - viewport.top() - viewport.height() / 3);
    }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    // Read from the document once, when first asked.
    const QString &pageText() const
    {
        if (!m_textRead && isValid()) {
            m_text = m_view->document()->getAllText(m_page).text();
            m_textRead = true;
        }
        return m_text;
    }

    QPointer<QPdfView> m_view;
    int m_page;
    int m_cursor = 0;
    mutable QString m_text;
    mutable bool m_textRead = false;
};

// A PDF view in the tree: Qt's node of the widget, with a node per page
// after its own children, so the document's text is read, not only its
// title.
class PdfViewAccessible : public QAccessibleWidget {
public:
    explicit PdfViewAccessible(QPdfView *view) : QAccessibleWidget(view, QAccessible::Document) {}
    ~PdfViewAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_pages))
            QAccessible::deleteAccessibleInterface(id);
    }

    QPdfView *pdfView() const { return static_cast<QPdfView *>(widget()); }
    int pageCount() const { return pdfView()->document() ? pdfView()->document()->pageCount() : 0; }

    // The view's own child widgets that show (its viewport, a scroll bar
    // while it shows), before the pages.
    QList<QWidget *> shownWidgets() const
    {
        QList<QWidget *> shown;
        for (QObject *object : widget()->children())
            if (auto *w = qobject_cast<QWidget *>(object); w && !w->isWindow() && !leftOutOfTree(w))
                shown << w;
        return shown;
    }

    int childCount() const override { return int(shownWidgets().size()) + pageCount(); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> own = shownWidgets();
        if (index < 0)
            return nullptr;
        if (index < own.size())
            return QAccessible::queryAccessibleInterface(own.at(index));
        const int page = index - int(own.size());
        if (page >= pageCount())
            return nullptr;
        if (auto found = m_pages.constFind(page); found != m_pages.constEnd()) {
            if (QAccessibleInterface *node = QAccessible::accessibleInterface(*found))
                return node;
        }
        auto *node = new PdfPageAccessible(pdfView(), page);
        m_pages.insert(page, QAccessible::registerAccessibleInterface(node));
        return node;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (const auto *page = dynamic_cast<const PdfPageAccessible *>(child))
            return page->pdfView() == pdfView() ? int(shownWidgets().size()) + page->page() : -1;
        QObject *object = child ? child->object() : nullptr;
        return object && object->isWidgetType() ? int(shownWidgets().indexOf(static_cast<QWidget *>(object))) : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const int own = int(shownWidgets().size());
        for (int page = 0; page < pageCount(); ++page) {
            QAccessibleInterface *node = child(own + page);
            if (node && node->rect().contains(x, y))
                return node;
        }
        for (int i = 0; i < own; ++i) {
            QAccessibleInterface *node = child(i);
            if (node && node->rect().contains(x, y))
                return node;
        }
        return nullptr;
    }

private:
    mutable QHash<int, QAccessible::Id> m_pages;
};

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
    , m_work(new PageWork(context, this))
    , m_bytes(pdf)
    , m_baseName(baseName.trimmed().isEmpty() ? QStringLiteral("document") : baseName)
    , m_path(path)
    , m_buffer(new QBuffer(&m_bytes, this))
    , m_document(new QPdfDocument(this))
    , m_view(new QPdfView(this))
    , m_bar(new PageBar(this))
{
    installAccessibleFactoryFor<QPdfView, PdfViewAccessible>();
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
    // The tree reads the preview by its title and how many pages it holds,
    // then each page's text (PdfViewAccessible).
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
    m_work->run<OpenResult>(m_context.platform().openFile(m_path), [this](const OpenResult &opened) {
        if (!opened.ok)
            SnackBar::warning(this, QStringLiteral("Fișierul nu a putut fi deschis: ") + opened.message);
    });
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
    // The file stays saved; an opener that fails says so after the path.
    m_work->run<OpenResult>(platform.openFile(path), [this, path](const OpenResult &opened) {
        if (!opened.ok)
            SnackBar::warning(this, QStringLiteral("Salvat: ") + path + QStringLiteral(", dar nu a putut fi deschis."),
                              kSavedMessageMs);
    });
    return path;
}

} // namespace zentrix
