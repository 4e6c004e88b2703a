#include "widgets/dialogs/help_dialog.h"

#include "widgets/theme/icons.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/theme.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix {

namespace {

const QColor kQuoteBackground = AppTheme::surfaceSoft;

QString resourcePath(const QString &assetPath)
{
    if (assetPath.startsWith(QLatin1Char(':')) || QFileInfo(assetPath).isAbsolute())
        return assetPath;
    return QStringLiteral(":/") + assetPath;
}

void setPixelSize(QTextCharFormat &format, double px)
{
    format.clearProperty(QTextFormat::FontSizeAdjustment);
    format.clearProperty(QTextFormat::FontPointSize);
    // Fractional sizes (11.5) are rounded by the pixel-size property; use
    // points at 96 dpi instead.
    format.setFontPointSize(px * 72.0 / 96.0);
}

void mergeOnBlock(const QTextBlock &block, const QTextCharFormat &format)
{
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
}

void styleTable(QTextTable *table)
{
    QTextTableFormat format = table->format();
    format.setBorder(0.6);
    format.setBorderBrush(AppTheme::outline);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setWidth(QTextLength());
    table->setFormat(format);
    const QColor text(0, 0, 0, 0xDD);
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            QTextTableCell cell = table->cellAt(r, c);
            QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            cellFormat.setLeftPadding(8);
            cellFormat.setRightPadding(8);
            cellFormat.setTopPadding(4);
            cellFormat.setBottomPadding(4);
            cellFormat.setBorder(0.6);
            cellFormat.setBorderBrush(AppTheme::outline);
            cellFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            cell.setFormat(cellFormat);
            QTextCharFormat chars;
            chars.setForeground(text);
            setPixelSize(chars, r == 0 ? 12.0 : 11.5);
            if (r == 0)
                chars.setFontWeight(QFont::Bold);
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(chars);
            if (r == 0) {
                QTextBlockFormat left;
                left.setAlignment(Qt::AlignLeft);
                cursor.mergeBlockFormat(left);
            }
        }
    }
}

void styleFrames(QTextFrame *frame)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            styleTable(table);
        styleFrames(child);
    }
}

bool isQuote(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    return format.hasProperty(QTextFormat::BlockQuoteLevel) && format.intProperty(QTextFormat::BlockQuoteLevel) > 0;
}

// The page body: block quotes are drawn as a grey box with a 3-pixel blue
// left border and 8 pixels of padding, which a text document cannot carry
// itself. The boxes are painted first, the text over them.
class HelpBody : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter painter(viewport());
            const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
            QAbstractTextDocumentLayout *layout = document()->documentLayout();
            for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
                if (!isQuote(block))
                    continue;
                // The rectangle's width is the text's; the text starts after
                // the block's left margin.
                const QRectF rect = layout->blockBoundingRect(block).translated(offset);
                if (rect.bottom() < 0 || rect.top() > viewport()->height())
                    continue;
                const qreal textLeft = rect.left() + block.blockFormat().leftMargin();
                const qreal left = textLeft - kQuotePadding - HelpDialog::kQuoteBorderWidth;
                const qreal right = textLeft + rect.width() + kQuotePadding;
                painter.fillRect(QRectF(left, rect.top(), right - left, rect.height()), kQuoteBackground);
                painter.fillRect(QRectF(left, rect.top(), HelpDialog::kQuoteBorderWidth, rect.height()), AppTheme::primary);
            }
        }
        QTextBrowser::paintEvent(event);
    }

private:
    static constexpr qreal kQuotePadding = 8;
};

} // namespace

void HelpDialog::styleMarkdown(QTextDocument &document)
{
    QFont base = document.defaultFont();
    base.setPixelSize(AppTheme::fontBody);
    document.setDefaultFont(base);
    document.setDocumentMargin(16);

    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat blockFormat = block.blockFormat();
        QTextCursor cursor(block);
        const int level = blockFormat.headingLevel();
        QTextCharFormat chars;
        if (level >= 1 && level <= 3) {
            const double sizes[] = {22.0, 17.0, 14.0};
            const double heights[] = {130.0, 140.0, 140.0};
            setPixelSize(chars, sizes[level - 1]);
            chars.setFontWeight(QFont::Bold);
            chars.setForeground(level == 3 ? AppTheme::textStrong : AppTheme::primary);
            mergeOnBlock(block, chars);
            blockFormat.setLineHeight(heights[level - 1], QTextBlockFormat::ProportionalHeight);
            cursor.setBlockFormat(blockFormat);
            continue;
        }
        if (isQuote(block)) {
            setPixelSize(chars, AppTheme::fontCaption);
            chars.setFontItalic(true);
            chars.setForeground(AppTheme::textLabel);
            mergeOnBlock(block, chars);
            blockFormat.setBackground(kQuoteBackground);
            cursor.setBlockFormat(blockFormat);
            continue;
        }
        if (block.blockFormat().hasProperty(QTextFormat::BlockCodeFence)
            || block.charFormat().fontFixedPitch()) {
            continue;
        }
        if (!cursor.currentTable()) {
            blockFormat.setLineHeight(150.0, QTextBlockFormat::ProportionalHeight);
            cursor.setBlockFormat(blockFormat);
        }
    }

    // Inline and fenced code.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().fontFixedPitch())
                continue;
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat code;
            code.setFontFamilies({QStringLiteral("monospace")});
            setPixelSize(code, 12.0);
            code.setBackground(AppTheme::surfaceMuted);
            cursor.mergeCharFormat(code);
        }
    }
    styleFrames(document.rootFrame());
}

HelpDialog::HelpDialog(const QString &assetPath, const QString &title, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("helpDialog"));
    setWindowTitle(title);
    // A pop-up: it holds the input like a modal dialog and closes on a
    // click outside it (and on Escape).
    setWindowFlags(Qt::Popup);
    setModal(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("helpTitleBand"));
    band->setAttribute(Qt::WA_StyledBackground, true);
    band->setStyleSheet(QStringLiteral("QWidget#helpTitleBand { background: %1; border-top-left-radius: 4px;"
                                       " border-top-right-radius: 4px; }")
                           .arg(AppTheme::css(AppTheme::primary)));
    auto *bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(16, 10, 16, 10);
    bandRow->setSpacing(10);
    auto *icon = new QLabel(band);
    icon->setPixmap(makeIconPixmap(IconKind::help, AppTheme::onPrimary, 22, devicePixelRatioF()));
    QLabel *titleLabel = plainLabel(title, band, AppTheme::textStyle(AppTheme::fontTileTitle, AppTheme::onPrimary, true),
                                    QStringLiteral("helpTitle"));
    auto *close = new QToolButton(band);
    close->setObjectName(QStringLiteral("helpClose"));
    close->setToolTip(QStringLiteral("Închide"));
    close->setAccessibleName(QStringLiteral("Închide"));
    close->setIcon(makeIcon(IconKind::close, AppTheme::onPrimary, 22));
    close->setIconSize(QSize(22, 22));
    close->setAutoRaise(true);
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; }"));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    bandRow->addWidget(icon);
    bandRow->addWidget(titleLabel, 1);
    bandRow->addWidget(close);
    column->addWidget(band);

    QFile file(resourcePath(assetPath));
    QString text;
    QString error;
    if (file.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(file.readAll());
    else
        error = file.errorString();

    if (text.isEmpty()) {
        auto *errorView = new QWidget(this);
        errorView->setObjectName(QStringLiteral("helpError"));
        auto *errorColumn = new QVBoxLayout(errorView);
        errorColumn->setContentsMargins(24, 24, 24, 24);
        errorColumn->addStretch();
        auto *errorIcon = new QLabel(errorView);
        errorIcon->setPixmap(makeIconPixmap(IconKind::error, AppTheme::error, 36, devicePixelRatioF()));
        errorIcon->setAlignment(Qt::AlignCenter);
        QLabel *message = plainLabel(QStringLiteral("Help indisponibil: ")
                                         + (error.isEmpty() ? QStringLiteral("fișier lipsă") : error),
                                     errorView, AppTheme::textStyle(AppTheme::fontBody), QStringLiteral("helpErrorText"));
        message->setWordWrap(true);
        message->setAlignment(Qt::AlignCenter);
        QLabel *path = plainLabel(QStringLiteral("Cale: ") + assetPath, errorView,
                                  AppTheme::textStyle(AppTheme::fontHint, AppTheme::textSecondary)
                                      + QStringLiteral(" font-family: monospace;"),
                                  QStringLiteral("helpErrorPath"));
        path->setAlignment(Qt::AlignCenter);
        errorColumn->addWidget(errorIcon);
        errorColumn->addSpacing(8);
        errorColumn->addWidget(message);
        errorColumn->addSpacing(4);
        errorColumn->addWidget(path);
        errorColumn->addStretch();
        column->addWidget(errorView, 1);
        // Opens on "Închide", after its title.
        close->setFocus();
    } else {
        auto *body = new HelpBody(this);
        body->setObjectName(QStringLiteral("helpBody"));
        // The page is read under its title.
        body->setAccessibleName(title);
        body->setOpenLinks(false);
        body->setFrameShape(QFrame::NoFrame);
        body->setStyleSheet(QStringLiteral("QTextBrowser { border: none; padding: 0; background: %1; }").arg(AppTheme::css(AppTheme::surface)));
        body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        m_document = body->document();
        m_document->setMarkdown(text, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub | QTextDocument::MarkdownNoHTML));
        styleMarkdown(*m_document);
        // The page opens at its first line: the caret the text was put in
        // through ends after its last word, so it goes back to the start.
        body->setTextCursor(QTextCursor(m_document));
        body->verticalScrollBar()->setValue(0);
        column->addWidget(body, 1);
        // Opens on the page, read under its title.
        body->setFocus();
    }

    QSize size(720, 720);
    if (parent && parent->window()) {
        const QSize room = parent->window()->size() - QSize(40, 40);
        size = size.boundedTo(room.expandedTo(QSize(320, 240)));
    }
    resize(size);
    setMaximumSize(720, 720);
}

QTextDocument *HelpDialog::document() const
{
    return m_document;
}

HelpDialog *HelpDialog::showHelp(QWidget *parent, const QString &assetPath, const QString &title)
{
    auto *dialog = new HelpDialog(assetPath, title, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (parent && parent->window()) {
        // Centred over the window, at least 20 pixels from its edges.
        const QWidget *window = parent->window();
        const QPoint centre = window->mapToGlobal(window->rect().center());
        dialog->move(centre - dialog->rect().center());
    }
    dialog->open();
    return dialog;
}

} // namespace zentrix
