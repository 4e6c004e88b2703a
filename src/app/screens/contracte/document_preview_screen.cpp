#include "screens/contracte/document_preview_screen.h"

#include "core/app_context.h"
#include "core/platform.h"
#include "core/errors.h"
#include "services/contracte/contract_files.h"
#include "services/contracte/contracte_service.h"
#include "services/contracte/record_write_backs.h"
#include "screens/contracte/record_write_back_kit.h"
#include "services/documents/pdf/pdf_image.h"
#include "widgets/forms/busy_button.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/tab_chain.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace zentrix::contracte {

// The unit's stamp at the top left and its signature drawn over it, each
// only when applied and loaded. An applied picture that could not be drawn
// shows the broken mark in its place, and the place says so.
class PreviewPictures : public QWidget {
public:
    // A place's picture, or whether it could not be drawn.
    struct Place {
        QImage image;
        bool failed = false;
        bool shown() const { return !image.isNull() || failed; }
    };

    static inline const QString kName = QStringLiteral("Semnătură și ștampilă");

    explicit PreviewPictures(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("previewPictures"));
        setFixedSize(200, 100);
        setAccessibleName(kName);
    }

    void setPictures(const Place &semnatura, const Place &stampila)
    {
        m_semnatura = semnatura;
        m_stampila = stampila;
        QStringList failed;
        if (semnatura.failed)
            failed << QStringLiteral("Semnătură: ") + pdf::kPictureNotLoadedText;
        if (stampila.failed)
            failed << QStringLiteral("Ștampilă: ") + pdf::kPictureNotLoadedText;
        setAccessibleDescription(failed.join(QStringLiteral("; ")));
        setToolTip(accessibleDescription());
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        drawPlace(painter, m_stampila, QRectF(0, 0, 85, 85));
        drawPlace(painter, m_semnatura, QRectF(30, 18, 100, 50));
    }

private:
    static void drawPlace(QPainter &painter, const Place &place, const QRectF &box)
    {
        if (!place.image.isNull()) {
            QSizeF size = place.image.size();
            size.scale(box.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(box.topLeft(), size), place.image);
        } else if (place.failed) {
            const int side = 24;
            glyphIcon(glyphs::kCross, AppTheme::textMuted, side)
                .paint(&painter, QRect(int(box.center().x()) - side / 2, int(box.center().y()) - side / 2, side, side));
        }
    }

    Place m_semnatura;
    Place m_stampila;
};

namespace {

constexpr int kPreviewTextMargin = 14;

// A multi-line text as high as what it holds (the page scrolls, not the
// box).
class PreviewTextBox : public QTextEdit {
public:
    explicit PreviewTextBox(QWidget *parent) : QTextEdit(parent)
    {
        setAcceptRichText(false);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLineWrapMode(QTextEdit::WidgetWidth);
        setTabChangesFocus(true);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        document()->setDocumentMargin(kPreviewTextMargin);
        connect(document(), &QTextDocument::contentsChanged, this, &PreviewTextBox::fit);
        setFixedHeight(48);
    }

    // The text with lines 1.6 times the font's height.
    void putText(const QString &text)
    {
        setPlainText(text);
        QTextCursor cursor(document());
        cursor.select(QTextCursor::Document);
        QTextBlockFormat format;
        format.setLineHeight(160, QTextBlockFormat::ProportionalHeight);
        cursor.mergeBlockFormat(format);
        fit();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QTextEdit::resizeEvent(event);
        fit();
    }

private:
    void fit()
    {
        document()->setTextWidth(viewport()->width());
        const int wanted = std::max(40, int(std::ceil(document()->size().height())) + 2 * frameWidth() + 2);
        if (wanted != height())
            setFixedHeight(wanted);
    }
};

struct PreviewImages {
    QImage semnatura;
    QImage stampila;
    // Stored, but not drawn (past the picture rules, or not a picture).
    bool semnaturaFailed = false;
    bool stampilaFailed = false;
};

// Both pictures, asked for at once; a picture that cannot be read counts
// as missing.
QCoro::Task<PreviewImages> previewLoadImages(std::shared_ptr<ContracteService> service)
{
    PreviewImages images;
    try {
        QCoro::Task<std::optional<QByteArray>> semnatura = service->getSemnatura();
        QCoro::Task<std::optional<QByteArray>> stampila = service->getStampila();
        // A refused read (or one whose request failed on the way) leaves its
        // picture missing, the other one shows.
        std::optional<QByteArray> s;
        std::optional<QByteArray> t;
        try {
            s = co_await std::move(semnatura);
        } catch (const ServiceError &) {
            s.reset();
        } catch (const RequestFailed &) {
            s.reset();
        }
        try {
            t = co_await std::move(stampila);
        } catch (const ServiceError &) {
            t.reset();
        } catch (const RequestFailed &) {
            t.reset();
        }
        // Read and drawn on a worker thread, so a hostile picture never
        // holds the window.
        if (s && !s->isEmpty()) {
            images.semnatura = co_await pdf::readServerPictureOffThread(*s, 400);
            images.semnaturaFailed = images.semnatura.isNull();
        }
        if (t && !t->isEmpty()) {
            images.stampila = co_await pdf::readServerPictureOffThread(*t, 400);
            images.stampilaFailed = images.stampila.isNull();
        }
    } catch (...) {
        images = PreviewImages{};
    }
    co_return images;
}

// The saved content, or nothing when none was stored or it cannot be read.
QCoro::Task<std::optional<DocumentContent>> previewReadSaved(QCoro::Task<std::optional<DocumentContent>> read)
{
    try {
        co_return co_await std::move(read);
    } catch (...) {
        co_return std::nullopt;
    }
}

QFrame *previewLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedSize(200, 1);
    setSurface(line, Surface{AppTheme::textPrimary});
    return line;
}

// A thin vertical line between the bar's groups of actions, as high as
// an icon and centred on the bar like them.
QFrame *previewBarSeparator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("previewBarDivider"));
    line->setFixedSize(1, 24);
    setSurface(line, Surface{AppTheme::outline});
    return line;
}

QLabel *previewLabel(const QString &text, QWidget *parent, int size, QFont::Weight weight, Qt::Alignment alignment,
                     const QColor &color = AppTheme::textPrimary)
{
    QLabel *label = plainLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    setTextStyle(label, size, weight, color);
    return label;
}

const QString kPreviewEditGlyph = QStringLiteral("\u270E");
const QString kPreviewSaveGlyph = QStringLiteral("\u2714");
const QString kPreviewBusyGlyph = QStringLiteral("\u2026");
const QString kPreviewPdfGlyph = QStringLiteral("\u2399");
const QString kPreviewWordGlyph = QStringLiteral("W");
const QString kPreviewSignGlyph = QStringLiteral("\u270D");
const QString kPreviewTicked = QStringLiteral("\u2611");
const QString kPreviewUnticked = QStringLiteral("\u2610");

} // namespace

DocumentPreviewScreen::DocumentPreviewScreen(AppContext &context, Setup setup, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_setup(std::move(setup)),
      m_bar(new PageBar(this)), m_view(new LoadStateView(this))
{
    setObjectName(QStringLiteral("documentPreviewScreen"));
    m_semnatura = m_setup.aplicaSemnatura;
    m_stampila = m_setup.aplicaSemnatura;

    m_bar->setTint(AppTheme::hueIndigo, AppTheme::onPrimary);
    m_bar->setTitle(m_setup.loadingTitle);
    m_bar->setBackVisible(true);
    connect(m_bar, &PageBar::backRequested, this, [this] { requestLeave(); });

    m_chip = new QLabel(m_bar);
    m_chip->setObjectName(QStringLiteral("previewChip"));
    m_chip->setTextFormat(Qt::PlainText);
    m_chip->setFixedHeight(24);
    m_chip->setAlignment(Qt::AlignCenter);
    setTextStyle(m_chip, AppTheme::fontHint, QFont::Bold, AppTheme::onPrimary);
    m_bar->addWidget(m_chip);
    m_edit = m_bar->addAction(kPreviewEditGlyph, m_setup.editTip, QStringLiteral("previewEdit"));
    connect(m_edit, &QToolButton::clicked, this, &DocumentPreviewScreen::startEditing);
    m_save = m_bar->addAction(kPreviewSaveGlyph, QStringLiteral("Salvează conținutul"), QStringLiteral("previewSave"));
    connect(m_save, &QToolButton::clicked, this, &DocumentPreviewScreen::save);
    QFrame *first = previewBarSeparator(m_bar);
    m_bar->addWidget(first);
    m_pdf = m_bar->addAction(kPreviewPdfGlyph, QStringLiteral("PDF"), QStringLiteral("previewPdf"));
    connect(m_pdf, &QToolButton::clicked, this, &DocumentPreviewScreen::exportPdf);
    m_word = m_bar->addAction(kPreviewWordGlyph, QStringLiteral("Word"), QStringLiteral("previewWord"));
    connect(m_word, &QToolButton::clicked, this, &DocumentPreviewScreen::exportWord);
    QFrame *second = previewBarSeparator(m_bar);
    m_bar->addWidget(second);
    m_pictures = m_bar->addAction(kPreviewSignGlyph, QStringLiteral("Semnătură & Ștampilă"),
                                  QStringLiteral("previewSemnaturaMenu"));
    auto *menu = new QMenu(m_pictures);
    menu->setObjectName(QStringLiteral("previewSemnaturaItems"));
    m_semnaturaAction = menu->addAction(QStringLiteral("Aplică semnătura"));
    m_semnaturaAction->setObjectName(QStringLiteral("semnatura"));
    m_semnaturaAction->setCheckable(true);
    m_stampilaAction = menu->addAction(QStringLiteral("Aplică ștampila"));
    m_stampilaAction->setObjectName(QStringLiteral("stampila"));
    m_stampilaAction->setCheckable(true);
    connect(m_semnaturaAction, &QAction::triggered, this, [this] { toggleSemnatura(); });
    connect(m_stampilaAction, &QAction::triggered, this, [this] { toggleStampila(); });
    // The menu opens on a press (by mouse, keyboard or the accessibility
    // tree, whose only action for an instant pop-up button runs nothing).
    connect(m_pictures, &QToolButton::clicked, menu, [this, menu] {
        menu->popup(m_pictures->mapToGlobal(QPoint(0, m_pictures->height())));
    });
    m_barItems = {m_chip, m_edit, m_save, first, m_pdf, m_word, second, m_pictures};
    for (QWidget *item : m_barItems)
        item->hide();

    m_view->setContent(buildBody());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bar);
    column->addWidget(m_view, 1);
    m_view->showLoading();
}

DocumentPreviewScreen::~DocumentPreviewScreen() = default;

QLineEdit *DocumentPreviewScreen::makeField(const Signatory &s, QWidget *parent, int size, bool bold,
                                            Qt::Alignment alignment)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QStringLiteral("preview_") + s.key);
    field->setAccessibleName(s.accessibleName);
    field->setPlaceholderText(s.hint);
    field->setAlignment(alignment);
    field->setText(s.initial);
    setTextStyle(field, size, bold ? QFont::Bold : QFont::Normal, AppTheme::textPrimary);
    connect(field, &QLineEdit::textChanged, this, [this] {
        if (!m_filling)
            markModified();
    });
    m_fields.insert(s.key, field);
    return field;
}

QWidget *DocumentPreviewScreen::buildBody()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("previewScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("previewBackground"));
    setSurface(content, Surface{AppTheme::surfaceMuted});
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(20, 20, 20, 20);

    auto *sheet = new QFrame(content);
    sheet->setObjectName(QStringLiteral("previewSheet"));
    sheet->setMaximumWidth(800);
    setSurface(sheet, Surface{AppTheme::surface, AppTheme::outline, 4, 0});
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(0);

    const bool letter = m_setup.kind == PreviewKind::adresa;
    if (letter) {
        // The recipient's column and the number's, each in one box: they
        // read one after the other, each from its top, as they show side
        // by side.
        auto *top = new QHBoxLayout;
        auto *leftBox = new QWidget(sheet);
        auto *left = new QVBoxLayout(leftBox);
        left->setContentsMargins(0, 0, 0, 0);
        left->setSpacing(2);
        left->addWidget(previewLabel(QStringLiteral("Destinatar:"), sheet, AppTheme::fontHint, QFont::Normal, Qt::AlignLeft));
        QLabel *recipient = previewLabel(m_setup.destinatar, sheet, AppTheme::fontHint, QFont::Normal, Qt::AlignLeft);
        recipient->setObjectName(QStringLiteral("previewDestinatar"));
        left->addWidget(recipient);
        left->addStretch(1);
        auto *rightBox = new QWidget(sheet);
        auto *right = new QVBoxLayout(rightBox);
        right->setContentsMargins(0, 0, 0, 0);
        right->setSpacing(2);
        QLabel *number = previewLabel(QStringLiteral("Nr. ") + m_setup.number, sheet, AppTheme::fontCaption, QFont::Bold,
                                      Qt::AlignRight);
        number->setObjectName(QStringLiteral("previewNumberLine"));
        right->addWidget(number);
        right->addWidget(previewLabel(QStringLiteral("din ") + m_setup.dataAdresa, sheet, AppTheme::fontHint,
                                      QFont::Normal, Qt::AlignRight));
        right->addStretch(1);
        top->addWidget(leftBox, 1);
        top->addWidget(rightBox);
        column->addLayout(top);
        column->addSpacing(20);
        QLabel *heading = previewLabel(m_setup.heading, sheet, AppTheme::fontDialogTitle, QFont::Bold, Qt::AlignHCenter);
        heading->setObjectName(QStringLiteral("previewHeading"));
        column->addWidget(heading);
    } else {
        QLabel *heading = previewLabel(m_setup.heading, sheet, AppTheme::fontDisplaySmall, QFont::Bold, Qt::AlignHCenter);
        heading->setObjectName(QStringLiteral("previewHeading"));
        column->addWidget(heading);
        column->addSpacing(6);
        QLabel *number = previewLabel(m_setup.numberLine, sheet, AppTheme::fontTileTitle, QFont::Bold, Qt::AlignHCenter);
        number->setObjectName(QStringLiteral("previewNumberLine"));
        column->addWidget(number);
    }
    column->addSpacing(28);
    m_blocksColumn = new QVBoxLayout;
    m_blocksColumn->setSpacing(0);
    column->addLayout(m_blocksColumn);
    column->addSpacing(28);
    if (letter) {
        column->addWidget(buildLetterSignatory(sheet), 0, Qt::AlignRight);
    } else {
        column->addWidget(makeDivider(sheet));
        column->addSpacing(20);
        column->addWidget(buildSignatories(sheet));
    }
    column->addStretch(1);

    outer->addStretch(1);
    outer->addWidget(sheet, 8);
    outer->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

QWidget *DocumentPreviewScreen::buildSignatories(QWidget *sheet)
{
    auto *row = new QWidget(sheet);
    row->setObjectName(QStringLiteral("previewSemnatari"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(40);

    // Each signatory's column in one box: the two read one after the other,
    // each from its top, as they show side by side.
    auto *leftBox = new QWidget(row);
    auto *left = new QVBoxLayout(leftBox);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    const Signatory prestator = m_setup.signatories.value(0);
    left->addWidget(makeField(prestator, row, AppTheme::fontCaption, true, Qt::AlignLeft));
    left->addSpacing(8);
    m_picturesBox = new PreviewPictures(row);
    left->addWidget(m_picturesBox, 0, Qt::AlignLeft);
    m_picturesGap = new QWidget(row);
    m_picturesGap->setFixedHeight(40);
    left->addWidget(m_picturesGap);
    left->addWidget(previewLine(row), 0, Qt::AlignLeft);
    left->addStretch(1);

    auto *rightBox = new QWidget(row);
    auto *right = new QVBoxLayout(rightBox);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    right->addWidget(previewLabel(QStringLiteral("BENEFICIAR,"), row, AppTheme::fontCaption, QFont::Bold, Qt::AlignRight));
    right->addSpacing(6);
    right->addWidget(makeField(m_setup.signatories.value(1), row, AppTheme::fontCaption, false, Qt::AlignRight));
    right->addWidget(makeField(m_setup.signatories.value(2), row, AppTheme::fontCaption, false, Qt::AlignRight));
    right->addSpacing(16);
    right->addWidget(previewLine(row), 0, Qt::AlignRight);
    right->addStretch(1);

    layout->addWidget(leftBox, 1);
    layout->addWidget(rightBox, 1);
    return row;
}

QWidget *DocumentPreviewScreen::buildLetterSignatory(QWidget *sheet)
{
    auto *box = new QWidget(sheet);
    box->setObjectName(QStringLiteral("previewSemnatari"));
    box->setFixedWidth(260);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The function above the line, the name under it.
    column->addWidget(makeField(m_setup.signatories.value(1), box, AppTheme::fontCaption, true, Qt::AlignHCenter));
    column->addSpacing(8);
    m_picturesBox = new PreviewPictures(box);
    column->addWidget(m_picturesBox, 0, Qt::AlignHCenter);
    m_picturesGap = new QWidget(box);
    m_picturesGap->setFixedHeight(40);
    column->addWidget(m_picturesGap);
    column->addWidget(previewLine(box), 0, Qt::AlignHCenter);
    column->addSpacing(4);
    column->addWidget(makeField(m_setup.signatories.value(0), box, AppTheme::fontCaption, false, Qt::AlignHCenter));
    return box;
}

void DocumentPreviewScreen::start()
{
    refreshPictures();
    m_work->run<PreviewImages>(previewLoadImages(m_work->service<ContracteService>()), [this](PreviewImages images) {
        m_semnaturaImage = images.semnatura;
        m_stampilaImage = images.stampila;
        m_semnaturaFailed = images.semnaturaFailed;
        m_stampilaFailed = images.stampilaFailed;
        refreshPictures();
    });
    if (!m_setup.hasRecord) {
        showContent(std::nullopt);
        return;
    }
    m_work->load<std::optional<DocumentContent>>(
        m_view, previewReadSaved(readContent()), [this](std::optional<DocumentContent> saved) {
            showContent(std::move(saved));
            return true;
        });
}

void DocumentPreviewScreen::showContent(std::optional<DocumentContent> saved)
{
    m_filling = true;
    if (saved && !saved->isEmpty()) {
        if (const std::optional<Semnatari> &entry = saved->semnatari) {
            // A caption not saved keeps its text.
            for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
                const auto caption = entry->captions.constFind(it.key());
                if (caption != entry->captions.cend())
                    it.value()->setText(*caption);
            }
            m_semnatura = entry->aplicaSemnatura;
            m_stampila = entry->aplicaStampila;
        }
        m_blocks = std::move(saved->blocks);
        m_saved = true;
        m_editing = false;
    } else {
        m_blocks = m_setup.moduleBlocks;
        m_builtFromModules = m_setup.hasRecord;
        m_editing = true;
    }
    buildBlocks();
    m_filling = false;
    m_loading = false;
    m_modified = false;
    m_bar->setTitle(m_setup.title);
    for (QWidget *item : m_barItems)
        item->show();
    applyMode();
    refreshPictures();
    m_view->showContent();
}

void DocumentPreviewScreen::buildBlocks()
{
    for (QWidget *w : std::as_const(m_blockWidgets))
        w->deleteLater();
    m_blockWidgets.clear();
    m_editors.clear();
    QWidget *sheet = m_blocksColumn->parentWidget();
    for (int i = 0; i < m_blocks.size(); ++i) {
        const TextBlock &block = m_blocks.at(i);
        auto *holder = new QWidget(sheet);
        holder->setObjectName(QStringLiteral("previewBlock"));
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 20);
        layout->setSpacing(6);
        const QString title = block.titlu();
        QLabel *strip = previewLabel(title, holder, AppTheme::fontBody, QFont::Bold, Qt::AlignLeft, AppTheme::indigoDeep);
        strip->setObjectName(QStringLiteral("previewBlockTitle"));
        setSurface(strip, Surface{AppTheme::indigoSurface, {}, 4, 4});
        auto *box = new PreviewTextBox(holder);
        box->setObjectName(QStringLiteral("previewBlockText_%1").arg(i));
        box->setAccessibleName(title.isEmpty() ? QStringLiteral("Textul blocului %1").arg(i + 1) : title);
        setTextStyle(box, AppTheme::fontBody, QFont::Normal, AppTheme::textPrimary);
        strip->setBuddy(box);
        box->putText(block.continut());
        connect(box, &QTextEdit::textChanged, this, [this, i, box] {
            if (i < m_blocks.size())
                m_blocks[i].setContinut(box->toPlainText());
            if (!m_filling)
                markModified();
        });
        layout->addWidget(strip);
        layout->addWidget(box);
        m_blocksColumn->addWidget(holder);
        m_blockWidgets << holder;
        m_editors << box;
    }
    // The blocks, made once the text came, show above the signatories:
    // Tab reaches them before the signatories' fields.
    QList<QWidget *> stops;
    for (QWidget *holder : std::as_const(m_blockWidgets))
        stops += tabStopsIn(holder);
    if (auto *signatories = sheet->findChild<QWidget *>(QStringLiteral("previewSemnatari")))
        if (const QList<QWidget *> below = tabStopsIn(signatories); !below.isEmpty())
            reachBefore(stops, below.first());
}

void DocumentPreviewScreen::applyMode()
{
    const bool draft = m_editing && !m_saved;
    m_chip->setText(chipText());
    setStateChip(m_chip, draft ? AppTheme::warning : AppTheme::success, 10, 4);
    m_edit->setVisible(!m_loading && !m_editing);
    m_save->setVisible(!m_loading && m_editing);
    const Surface editable{AppTheme::surfaceSoft, AppTheme::outline, 4, 0};
    const Surface plain{AppTheme::surface, {}, 0, 0};
    for (QTextEdit *box : std::as_const(m_editors)) {
        box->setReadOnly(!m_editing);
        box->setTextInteractionFlags(m_editing ? Qt::TextEditorInteraction
                                               : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setSurface(box, m_editing ? editable : plain);
    }
    for (QLineEdit *field : std::as_const(m_fields)) {
        field->setReadOnly(!m_editing);
        setSurface(field, m_editing ? Surface{AppTheme::surfaceSoft, AppTheme::outline, 0, 2}
                                    : Surface{AppTheme::surface, {}, 0, 2});
    }
}

QString DocumentPreviewScreen::chipText() const
{
    return m_editing && !m_saved ? QStringLiteral("Ciornă") : QStringLiteral("Salvat");
}

void DocumentPreviewScreen::refreshPictures()
{
    const PreviewPictures::Place semnatura =
        m_semnatura ? PreviewPictures::Place{m_semnaturaImage, m_semnaturaFailed} : PreviewPictures::Place{};
    const PreviewPictures::Place stampila =
        m_stampila ? PreviewPictures::Place{m_stampilaImage, m_stampilaFailed} : PreviewPictures::Place{};
    const bool shown = semnatura.shown() || stampila.shown();
    if (m_picturesBox) {
        m_picturesBox->setPictures(semnatura, stampila);
        m_picturesBox->setVisible(shown);
        m_picturesGap->setVisible(!shown);
    }
    const bool lit = m_semnatura || m_stampila;
    m_pictures->setIcon(glyphIcon(kPreviewSignGlyph, lit ? AppTheme::greenAccent : AppTheme::onPrimary, 24));
    m_semnaturaAction->setChecked(m_semnatura);
    m_stampilaAction->setChecked(m_stampila);
    // The green ticked box on the square of a chosen entry, the grey empty
    // one on the menu, each deepened until it stands out as a mark does
    // (the tick as far as words: the menu shades its square darker than the
    // colour it is given).
    const QColor ticked = AppTheme::readable(AppTheme::success, AppTheme::menuChosen).ink;
    const QColor unticked = AppTheme::readable(AppTheme::grey, AppTheme::surface, AppTheme::kIconContrast).ink;
    m_semnaturaAction->setIcon(glyphIcon(m_semnatura ? kPreviewTicked : kPreviewUnticked,
                                         m_semnatura ? ticked : unticked, 18));
    m_stampilaAction->setIcon(glyphIcon(m_stampila ? kPreviewTicked : kPreviewUnticked,
                                        m_stampila ? ticked : unticked, 18));
}

void DocumentPreviewScreen::markModified()
{
    if (m_modified)
        return;
    m_modified = true;
    m_saved = false;
    applyMode();
}

void DocumentPreviewScreen::startEditing()
{
    if (m_loading)
        return;
    m_editing = true;
    m_saved = false;
    applyMode();
    if (QTextEdit *first = m_editors.value(0))
        first->setFocus();
}

QString DocumentPreviewScreen::signatoryText(const QString &key) const
{
    QLineEdit *field = m_fields.value(key);
    return field ? field->text() : QString();
}

Semnatari DocumentPreviewScreen::semnatari() const
{
    Semnatari entry;
    for (const Signatory &s : m_setup.signatories)
        entry.captions.insert(s.key, signatoryText(s.key));
    entry.aplicaSemnatura = m_semnatura;
    entry.aplicaStampila = m_stampila;
    return entry;
}

void DocumentPreviewScreen::setSaving(bool saving)
{
    m_saving = saving;
    m_save->setEnabled(!saving);
    m_save->setIcon(glyphIcon(saving ? kPreviewBusyGlyph : kPreviewSaveGlyph, AppTheme::onPrimary, 24));
}

void DocumentPreviewScreen::save()
{
    if (m_loading || !m_editing || m_saving)
        return;
    setSaving(true);
    const DocumentContent content{m_blocks, semnatari()};
    // A failure: the server's refusal, or a network failure ("Eroare
    // rețea: "), as it reads; the content stays in the editor.
    m_work->write<Saved>(
        writeContent(content), PageWork::WriteTexts{.success = {}, .failurePrefix = QString()},
        [this](const Saved &) {
            m_editing = false;
            m_modified = false;
            m_saved = true;
            applyMode();
            // The content is kept; a record not written back is a warning.
            m_work->write<Saved>(
                writeBack(m_semnatura),
                PageWork::WriteTexts{.success = kSalvat,
                                     .failurePrefix = writeBackWarning() + QStringLiteral(": "),
                                     .failureColor = SnackBar::orange},
                [this](const Saved &) { setSaving(false); }, [this](const QString &) { setSaving(false); });
        },
        [this](const QString &) { setSaving(false); });
}

QCoro::Task<Saved> DocumentPreviewScreen::writtenBack(RecordKind kind, std::optional<int> id, std::any written,
                                                      QCoro::Task<Saved> write)
{
    // Said here while this page shows, through its own write; else by the
    // page the user is on.
    return moduleWriteBacks(m_context)->track(kind, id.value_or(0), std::move(written), std::move(write),
                                              writeBackWarning(), pageShows(m_work));
}

PreviewDocument DocumentPreviewScreen::document() const
{
    PreviewDocument d;
    d.kind = m_setup.kind;
    d.heading = m_setup.heading;
    d.numberLine = m_setup.pdfNumberLine;
    d.pageHeader = m_setup.pdfHeader;
    d.destinatar = m_setup.destinatar;
    d.numarAdresa = m_setup.number;
    d.dataAdresa = m_setup.dataAdresa;
    d.blocks = m_blocks;
    d.prestator = signatoryText(QStringLiteral("prestator"));
    d.beneficiar = signatoryText(QStringLiteral("beneficiar"));
    d.beneficiarFunctie = signatoryText(QStringLiteral("beneficiar_functie"));
    d.functie = signatoryText(QStringLiteral("functie"));
    d.semnatar = signatoryText(QStringLiteral("semnatar"));
    if (m_semnatura)
        d.semnatura = m_semnaturaImage;
    if (m_stampila)
        d.stampila = m_stampilaImage;
    return d;
}

void DocumentPreviewScreen::exportPdf()
{
    try {
        const QByteArray bytes = previewPdf(document());
        const QString name = previewExportName(m_setup.filePrefix, m_setup.number, QStringLiteral("pdf"));
        const QString path = PlatformPaths::saveToDesktop(m_context.platform(), name, bytes);
        m_lastExport = path;
        m_work->run<bool>(PlatformPaths::openWithDefault(m_context.platform(), path), [this, name](bool opened) {
            if (opened)
                SnackBar::success(this, pdfDeschis(m_context.platform().isMacOS()));
            else
                SnackBar::warning(this, QStringLiteral("PDF salvat pe Desktop: ") + name
                                            + QStringLiteral(", dar nu a putut fi deschis."));
        });
    } catch (...) {
        m_work->showFailure(QStringLiteral("Eroare print: "))(currentExceptionText());
    }
}

void DocumentPreviewScreen::exportWord()
{
    try {
        const QByteArray bytes = previewDocx(document(), m_setup.number, m_setup.docxDate);
        const QString name = previewExportName(m_setup.filePrefix, m_setup.number, QStringLiteral("docx"));
        m_lastExport = PlatformPaths::saveToDesktop(m_context.platform(), name, bytes);
        SnackBar::success(this, QStringLiteral("Word salvat pe Desktop: ") + name);
    } catch (...) {
        m_work->showFailure(QStringLiteral("Eroare Word: "))(currentExceptionText());
    }
}

void DocumentPreviewScreen::toggleSemnatura()
{
    if (m_semnaturaImage.isNull())
        SnackBar::warning(this, kFaraSemnatura);
    else
        m_semnatura = !m_semnatura;
    refreshPictures();
}

void DocumentPreviewScreen::toggleStampila()
{
    if (m_stampilaImage.isNull())
        SnackBar::warning(this, kFaraStampila);
    else
        m_stampila = !m_stampila;
    refreshPictures();
}

QWidget *DocumentPreviewScreen::requestLeave()
{
    if (!hasUnsavedEdits()) {
        leave();
        return nullptr;
    }
    FormDialog::Options options;
    options.objectName = QStringLiteral("previewLeaveDialog");
    options.title = QStringLiteral("Modificări nesalvate");
    options.confirmText = QStringLiteral("Ieși fără salvare");
    options.cancelText = QStringLiteral("Rămâi");
    options.destructive = true;
    auto *dialog = new ConfirmDialog(
        options, QStringLiteral("Textul are modificări nesalvate. Dacă ieșiți acum, modificările se pierd."), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, &DocumentPreviewScreen::leave);
    dialog->open();
    return dialog;
}

void DocumentPreviewScreen::leave()
{
    m_context.pop();
}

} // namespace zentrix::contracte
