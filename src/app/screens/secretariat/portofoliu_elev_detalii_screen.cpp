#include "screens/secretariat/portofoliu_elev_detalii_screen.h"

#include "services/secretariat/secretariat_api_service.h"
#include "core/app_context.h"
#include "core/errors.h"
#include "core/link_rules.h"
#include "core/platform.h"
#include "core/safe_file_name.h"
#include "widgets/pages/register_screen_kit.h"
#include "widgets/forms/busy_button.h"
#include "widgets/item_press.h"
#include "widgets/accessibility/row_press_accessible.h"
#include "widgets/cards/card_painter.h"
#include "services/platform/qt_platform.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace zentrix::secretariat {

namespace {

const QString kDefaultZip = QStringLiteral("portofoliu_elev.zip");

QStandardItem *documentItem(const DocPortofoliu &doc)
{
    QStringList lines{doc.titlu};
    if (!doc.clasa.isEmpty())
        lines << QStringLiteral("Clasa: ") + doc.clasa;
    lines << QStringLiteral("Cadru: ") + doc.cadru;
    lines << doc.dateText() + QStringLiteral("  ·  ") + doc.sizeText();
    auto *item = new QStandardItem(lines.join(QLatin1Char('\n')));
    item->setEditable(false);
    item->setIcon(doc.generatDeAi ? glyphIcon(glyphs::kSparkle, AppTheme::purple, 20)
                                  : glyphIcon(glyphs::kNotes, AppTheme::textSecondary, 20));
    item->setData(doc.url, PortofoliuElevDetaliiScreen::UrlRole);
    item->setData(doc.generatDeAi, Qt::UserRole + 2);
    // Read as its lines in a row; what it opens is its action's name.
    item->setData(lines.join(QStringLiteral(", ")), Qt::AccessibleTextRole);
    return item;
}

// A year's or a category's row: its lines shown one under the other, read
// in a row ("Fișe de progres, 2 docs").
QStandardItem *groupItem(const QStringList &lines)
{
    auto *item = new QStandardItem(lines.join(QLatin1Char('\n')));
    item->setEditable(false);
    item->setData(lines.join(QStringLiteral(", ")), Qt::AccessibleTextRole);
    return item;
}

const QString kOpenPdf = QStringLiteral("Deschide PDF");

// The tree's rows; a document with an address carries, at its right end, a
// PDF button ("Deschide PDF") that opens it.
class DocumentRowDelegate : public QStyledItemDelegate {
public:
    DocumentRowDelegate(std::function<void(const QString &)> open, QObject *parent)
        : QStyledItemDelegate(parent), m_open(std::move(open))
    {
    }

    static bool hasButton(const QModelIndex &index)
    {
        return !index.data(PortofoliuElevDetaliiScreen::UrlRole).toString().isEmpty();
    }

    static QRect buttonRect(const QRect &row)
    {
        const int side = PortofoliuElevDetaliiScreen::kPdfButtonSize;
        return QRect(row.right() - 8 - side + 1, row.top() + (row.height() - side) / 2, side, side);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!hasButton(index)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem text = option;
        text.rect.setRight(buttonRect(option.rect).left() - 4);
        QStyledItemDelegate::paint(painter, text, index);
        card::paintGlyph(painter, buttonRect(option.rect), glyphs::kProgress, AppTheme::primaryDark, 20);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (hasButton(index))
            size = QSize(size.width() + PortofoliuElevDetaliiScreen::kPdfButtonSize + 12,
                         std::max(size.height(), PortofoliuElevDetaliiScreen::kPdfButtonSize + 4));
        return size;
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (hasButton(index) && event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && buttonRect(option.rect).contains(mouse->position().toPoint())) {
                m_open(index.data(PortofoliuElevDetaliiScreen::UrlRole).toString());
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() == QEvent::ToolTip && hasButton(index)) {
            if (buttonRect(option.rect).contains(event->pos()))
                QToolTip::showText(event->globalPos(), kOpenPdf, view);
            else
                QToolTip::hideText();
            return true;
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    std::function<void(const QString &)> m_open;
};

// The reply file in the private temporary folder, removed with the last
// holder of the path (the export's continuations and its decoding).
std::shared_ptr<const QString> replyFile(const QString &folder)
{
    static int exports = 0;
    const QString path = QDir(folder).filePath(
        QStringLiteral("portofoliu_%1_%2.json").arg(QDateTime::currentMSecsSinceEpoch()).arg(++exports));
    return std::shared_ptr<const QString>(new QString(path), [](const QString *file) {
        QFile::remove(*file);
        delete file;
    });
}

// Decodes the archive while the reply file is held.
QCoro::Task<qint64> decodeInto(std::shared_ptr<const QString> source, ArchiveReply reply, QString target)
{
    const QString from = *source;
    const qint64 written = co_await decodeArchiveText(from, reply.textStart, reply.textEnd, target);
    co_return written;
}

} // namespace

QString PortofoliuElevDetaliiScreen::zipFileName(const QString &suggested)
{
    // Room for the ".zip" added below.
    QString name = safeBaseName(suggested, kDefaultZip, kMaxFileNameBytes - 4);
    if (!name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        name += QStringLiteral(".zip");
    return name == QLatin1String(".zip") ? kDefaultZip : name;
}

PortofoliuElevDetaliiScreen::PortofoliuElevDetaliiScreen(AppContext &context, const QString &cnp,
                                                         const QString &nume, QWidget *parent)
    : QWidget(parent), m_context(context), m_cnp(cnp), m_nume(nume), m_work(new PageWork(context, this))
{
    setObjectName(QStringLiteral("portofoliuElevDetaliiScreen"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *bar = new PageBar(this);
    bar->setTitle(nume);
    bar->setBackVisible(true);
    bar->backButton()->setAccessibleName(QStringLiteral("Înapoi"));
    connect(bar, &PageBar::backRequested, this, [this] {
        m_context.pop();
    });
    root->addWidget(bar);

    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *band = new QFrame(m_content);
    band->setObjectName(QStringLiteral("portofoliuDetaliiBand"));
    setSurface(band, {AppTheme::indigoSurface});
    auto *bandColumn = new QVBoxLayout(band);
    bandColumn->setContentsMargins(16, 16, 16, 16);
    m_name = plainLabel(QString(), band, AppTheme::textStyle(AppTheme::fontHeading, AppTheme::onPrimaryContainer, true),
                        QStringLiteral("portofoliuNume"));
    bandColumn->addWidget(m_name);
    QLabel *cnpLabel = plainLabel(QStringLiteral("CNP: ") + cnp, band, QString(), QStringLiteral("portofoliuCnp"));
    QFont mono = cnpLabel->font();
    mono.setFamilies({QStringLiteral("monospace")});
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(AppTheme::fontCaption);
    cnpLabel->setFont(mono);
    bandColumn->addWidget(cnpLabel);
    m_lastClass = plainLabel(QString(), band, AppTheme::textStyle(AppTheme::fontCaption, AppTheme::indigo),
                             QStringLiteral("portofoliuUltimaClasa"));
    bandColumn->addWidget(m_lastClass);
    auto *second = new QHBoxLayout();
    m_total = plainLabel(QString(), band, QString(), QStringLiteral("portofoliuTotal"));
    setSurface(m_total, {AppTheme::schoolAccount, {}, 12, 0, false, AppTheme::onPrimary});
    m_total->setContentsMargins(12, 6, 12, 6);
    setTextStyle(m_total, AppTheme::fontBody, QFont::Bold);
    second->addWidget(m_total);
    second->addStretch(1);
    m_export = filledButton(QStringLiteral("Export arhivă ZIP"), AppTheme::successDark, band,
                                       QStringLiteral("portofoliuExport"));
    m_export->setIcon(glyphIcon(glyphs::kFolder, AppTheme::onPrimary, 18));
    connect(m_export, &QPushButton::clicked, this, &PortofoliuElevDetaliiScreen::exportZip);
    second->addWidget(m_export);
    bandColumn->addSpacing(12);
    bandColumn->addLayout(second);
    column->addWidget(band);

    m_model = new QStandardItemModel(this);
    m_tree = new QTreeView(m_content);
    m_tree->setObjectName(QStringLiteral("portofoliuArbore"));
    m_tree->setAccessibleName(QStringLiteral("Documentele elevului"));
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(false);
    m_tree->setWordWrap(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setIconSize(QSize(20, 20));
    m_tree->setItemDelegate(new DocumentRowDelegate([this](const QString &url) { openDocument(url); }, m_tree));
    connect(m_tree, &QTreeView::activated, this, [this](const QModelIndex &index) {
        const QString url = index.data(UrlRole).toString();
        if (!url.isEmpty())
            openDocument(url);
    });
    // A document's accessible action, "Deschide PDF", opens it, as Enter,
    // a double click or its PDF button does; a year's or a category's
    // folds it or opens it, as its arrow does ("Extinde" / "Restrânge").
    const auto hasDocument = [](const QModelIndex &index) { return !index.data(UrlRole).toString().isEmpty(); };
    const auto fold = [this](const QModelIndex &index) { toggleFold(m_tree, index); };
    pressOnAccessibleToggle(m_tree, isGroup, fold);
    nameRowPress(
        m_tree, [this](const QModelIndex &index) { return foldWords(m_tree, index); }, isGroup, fold);
    addRowAction(m_tree, kOpenPdf, QStringLiteral("Return"), hasDocument,
                 [this](const QModelIndex &index) { openDocument(index.data(UrlRole).toString()); });
    // A document offers only its opening (a document without its file
    // none): selecting a row shows and does nothing.
    offerOnlyRowCommands(m_tree);
    column->addWidget(m_tree, 1);

    m_body = new LoadStateView(this);
    m_body->setObjectName(QStringLiteral("portofoliuDetalii"));
    m_body->setContent(m_content);
    root->addWidget(m_body, 1);
    load();
}

void PortofoliuElevDetaliiScreen::load()
{
    m_body->showLoading();
    m_work->run<PortofoliuElev>(
        m_work->service<secretariat::SecretariatApiService>()->getDocsPortofoliuElev(m_cnp),
        [this](const PortofoliuElev &portofoliu) { render(portofoliu); },
        [this](const QString &text) {
            m_body->showEmpty(QStringLiteral("Eroare date."));
            m_work->showFailure(QStringLiteral("Eroare încărcare: "))(text);
        });
}

void PortofoliuElevDetaliiScreen::render(const PortofoliuElev &portofoliu)
{
    if (portofoliu.ani.isEmpty()) {
        m_body->showEmpty(QStringLiteral("Acest elev nu are documente în portofoliul digital."));
        return;
    }
    m_name->setText(portofoliu.numeComplet.isEmpty() ? m_nume : portofoliu.numeComplet);
    m_lastClass->setText(QStringLiteral("Ultima clasă: ") + portofoliu.ultimaClasa);
    m_lastClass->setVisible(!portofoliu.ultimaClasa.isEmpty());
    m_total->setText(QString::number(portofoliu.totalDocs) + QStringLiteral(" documente"));
    m_model->clear();
    for (const AnPortofoliu &an : portofoliu.ani) {
        QStandardItem *year = groupItem(
            {QStringLiteral("An școlar: ") + an.anScolar, QString::number(an.nrTotal) + QStringLiteral(" documente")});
        year->setIcon(glyphIcon(glyphs::kCalendar, AppTheme::schoolAccount, 20));
        for (const CategoriePortofoliu &categorie : an.categorii) {
            QStandardItem *category = groupItem({categorie.eticheta, docsLabel(int(categorie.docs.size()))});
            for (const DocPortofoliu &doc : categorie.docs)
                category->appendRow(documentItem(doc));
            year->appendRow(category);
        }
        m_model->appendRow(year);
    }
    // Years open, categories closed.
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_tree->expand(m_model->index(row, 0));
    m_body->showContent();
}

QRect PortofoliuElevDetaliiScreen::pdfButtonRect(const QModelIndex &index) const
{
    if (!DocumentRowDelegate::hasButton(index))
        return {};
    return DocumentRowDelegate::buttonRect(m_tree->visualRect(index));
}

void PortofoliuElevDetaliiScreen::openDocument(const QString &address)
{
    const QUrl url(address);
    if (!isWebLink(url)) {
        SnackBar::show(this, QStringLiteral("Nu pot deschide URL: ") + address);
        return;
    }
    m_work->run<OpenResult>(m_context.platform().openUrl(url), [this, address](const OpenResult &opened) {
        if (!opened.ok)
            SnackBar::show(this, QStringLiteral("Nu pot deschide URL: ") + address);
    });
}

void PortofoliuElevDetaliiScreen::setExporting(bool exporting)
{
    m_exporting = exporting;
    setButtonBusy(m_export, exporting);
    m_export->setText(exporting ? QStringLiteral("Se exportă...") : QStringLiteral("Export arhivă ZIP"));
}

void PortofoliuElevDetaliiScreen::exportZip()
{
    if (m_exporting)
        return;
    const QString folder = ensurePrivateDir(m_context.platform().tempDir());
    if (folder.isEmpty()) {
        SnackBar::error(this, QStringLiteral("Eroare export ZIP: Folderul temporar nu poate fi folosit."));
        return;
    }
    setExporting(true);
    // The reply (up to its cap) goes to a file, never whole into memory.
    const std::shared_ptr<const QString> file = replyFile(folder);
    m_work->run<ArchiveReply>(
        m_work->service<secretariat::SecretariatApiService>()->downloadZipPortofoliuElev(m_cnp, *file),
        [this, file](ArchiveReply reply) {
            try {
                finishExport(reply, file);
            } catch (const ZentrixError &error) {
                m_work->showFailure(QStringLiteral("Eroare export ZIP: "))(error.text());
                setExporting(false);
            }
        },
        [this](const QString &text) {
            m_work->showFailure(QStringLiteral("Eroare export ZIP: "))(text);
            setExporting(false);
        });
}

void PortofoliuElevDetaliiScreen::finishExport(const ArchiveReply &reply, std::shared_ptr<const QString> replyFile)
{
    const ZipPortofoliu zip = secretariat::SecretariatApiService::zipOf(reply);
    if (!reply.hasText())
        throw ServiceError(QStringLiteral("ZIP gol primit"));
    if (!reply.textIsBase64)
        throw ServiceError(QStringLiteral("Arhiva primită nu este în Base64 valid."));
    const QString suggested = QDir(m_context.platform().documentsDir()).filePath(zipFileName(zip.numeFisier));
    const QString path = m_context.platform().saveFileDialog(this, QStringLiteral("Salvează arhiva portofoliului"),
                                                             suggested, QStringLiteral("Arhivă ZIP (*.zip)"));
    if (path.isEmpty()) {
        setExporting(false);
        return;
    }
    const int nrDocs = zip.nrDocs;
    m_work->run<qint64>(
        decodeInto(std::move(replyFile), reply, path),
        [this, nrDocs](qint64 bytes) {
            SnackBar::show(this,
                           QStringLiteral("✓ Arhivă salvată (") + QString::number(nrDocs)
                               + QStringLiteral(" documente, ") + QString::number(double(bytes) / 1024.0, 'f', 1)
                               + QStringLiteral(" KB)"),
                           AppTheme::successDark);
            setExporting(false);
        },
        [this](const QString &text) {
            m_work->showFailure(QStringLiteral("Eroare export ZIP: "))(text);
            setExporting(false);
        });
}

} // namespace zentrix::secretariat
