#include "screens/contracte/semnatura_stampila_dialog.h"

#include "core/app_context.h"
#include "core/platform.h"
#include "services/contracte/contracte_service.h"
#include "services/documents/pdf/pdf_image.h"
#include "widgets/controls/bouncing_dots.h"
#include "widgets/forms/busy_button.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/height_giver.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>


namespace zentrix::contracte {

namespace {

struct SemnaturaImages {
    QByteArray semnatura;
    QByteArray stampila;
};

// Both pictures, asked for at once; when either read is refused or its
// request fails on the way both count as missing.
QCoro::Task<SemnaturaImages> semnaturaLoadBoth(std::shared_ptr<ContracteService> service)
{
    QCoro::Task<std::optional<QByteArray>> semnatura = service->getSemnatura();
    QCoro::Task<std::optional<QByteArray>> stampila = service->getStampila();
    std::optional<QByteArray> s;
    std::optional<QByteArray> t;
    bool refused = false;
    try {
        s = co_await std::move(semnatura);
    } catch (const ServiceError &) {
        refused = true;
    } catch (const RequestFailed &) {
        refused = true;
    }
    try {
        t = co_await std::move(stampila);
    } catch (const ServiceError &) {
        refused = true;
    } catch (const RequestFailed &) {
        refused = true;
    }
    if (refused)
        co_return SemnaturaImages{};
    co_return SemnaturaImages{s.value_or(QByteArray()), t.value_or(QByteArray())};
}

QString semnaturaTitle(SemnaturaStampilaDialog::Kind kind)
{
    return kind == SemnaturaStampilaDialog::Kind::Semnatura ? QStringLiteral("Semnătură") : QStringLiteral("Ștampilă");
}

} // namespace

SemnaturaStampilaDialog::SemnaturaStampilaDialog(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_work(new PageWork(context, this)), m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("semnaturaStampilaDialog"));
    setWindowTitle(QStringLiteral("Semnătură & Ștampilă"));
    setModal(true);
    setFixedWidth(540);

    auto *title = plainLabel(QStringLiteral("\u270D  Semnătură & Ștampilă"), this);
    setTextStyle(title, AppTheme::fontDialogTitle, QFont::Bold, AppTheme::textPrimary);

    auto *loading = new QWidget(m_stack);
    auto *loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new BouncingDots(AppTheme::schoolAccount, 26, loading), 0, Qt::AlignCenter);

    auto *content = new QWidget(m_stack);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *note = plainLabel(
        QStringLiteral("Imaginile se stochează în baza de date și pot fi aplicate pe contracte."), content);
    note->setWordWrap(true);
    setTextStyle(note, AppTheme::fontBody, QFont::Normal, AppTheme::textSecondary);
    column->addWidget(note);
    column->addWidget(buildTile(Kind::Semnatura));
    column->addWidget(buildTile(Kind::Stampila));

    m_stack->addWidget(loading);
    m_stack->addWidget(content);

    QPushButton *close = makeFilledButton(QStringLiteral("Închide"), this, QStringLiteral("semnaturaInchide"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(14);
    layout->addWidget(title);
    layout->addWidget(m_stack);
    // Any height beyond what the tiles need lies under them: a refusal
    // shown or gone never moves the title or a tile.
    layout->addStretch(1);
    // A refusal shows here, between the tiles and "Închide", never over a
    // tile's title, state or picture.
    auto *messages = new QVBoxLayout;
    messages->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(messages);
    SnackBar::reservePlace(this, messages);
    // The dialog grows downward to hold a refusal and gives the height back
    // once it goes.
    giveHeightBackAfterMessages(this);
    layout->addWidget(close, 0, Qt::AlignRight);
    // Read last, after the tiles and a refusal shown above.
    keepButtonRowLast(this, {close});
    load();
}

QWidget *SemnaturaStampilaDialog::buildTile(Kind kind)
{
    const QString name = kind == Kind::Semnatura ? QStringLiteral("semnatura") : QStringLiteral("stampila");
    Tile &tile = m_tiles[int(kind)];
    auto *frame = new QFrame(this);
    frame->setObjectName(name + QStringLiteral("Tile"));
    setSurface(frame, Surface{AppTheme::surface, AppTheme::outline, 8, 10});
    tile.picture = new QLabel(frame);
    tile.picture->setObjectName(name + QStringLiteral("Imagine"));
    tile.picture->setFixedSize(100, 80);
    tile.picture->setAlignment(Qt::AlignCenter);
    setSurface(tile.picture, Surface{AppTheme::surfaceMuted, {}, 6});
    auto *heading = plainLabel(semnaturaTitle(kind), frame);
    setTextStyle(heading, AppTheme::fontBodyLarge, QFont::Bold, AppTheme::textPrimary);
    tile.state = plainLabel(QString(), frame);
    tile.state->setObjectName(name + QStringLiteral("Stare"));
    tile.add = new QPushButton(frame);
    tile.add->setObjectName(name + QStringLiteral("Adauga"));
    setVariant(tile.add, variant::kOutlined);
    tile.add->setIcon(glyphIcon(QStringLiteral("\u2B06"), AppTheme::primary, 16));
    connect(tile.add, &QPushButton::clicked, this, [this, kind] { upload(kind); });
    tile.remove = new QPushButton(QStringLiteral("Șterge"), frame);
    tile.remove->setObjectName(name + QStringLiteral("Sterge"));
    tile.remove->setAccessibleName(QStringLiteral("Șterge ") + semnaturaTitle(kind));
    setVariant(tile.remove, variant::kOutlined);
    connect(tile.remove, &QPushButton::clicked, this, [this, kind] { remove(kind); });

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(tile.add);
    buttons->addWidget(tile.remove);
    buttons->addStretch(1);
    auto *text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(heading);
    text->addWidget(tile.state);
    text->addLayout(buttons);
    auto *row = new QHBoxLayout(frame);
    row->setSpacing(14);
    row->addWidget(tile.picture);
    row->addLayout(text, 1);
    refreshTile(kind);
    return frame;
}

const QByteArray &SemnaturaStampilaDialog::image(Kind kind) const
{
    return kind == Kind::Semnatura ? m_semnatura : m_stampila;
}

void SemnaturaStampilaDialog::setImage(Kind kind, QByteArray bytes)
{
    (kind == Kind::Semnatura ? m_semnatura : m_stampila) = std::move(bytes);
    refreshTile(kind);
}

namespace {

// A tile's state: "Încărcată" in the success colour, "Neîncărcată" in grey,
// both in the shades that read on the white tile.
void showLoaded(QLabel *state, bool loaded)
{
    state->setText(loaded ? QStringLiteral("Încărcată") : QStringLiteral("Neîncărcată"));
    setTextStyle(state, AppTheme::fontBody, QFont::Normal, loaded ? AppTheme::successDark : AppTheme::textSecondary);
}

} // namespace

void SemnaturaStampilaDialog::refreshTile(Kind kind)
{
    Tile &tile = m_tiles[int(kind)];
    const QByteArray &bytes = image(kind);
    const bool present = !bytes.isEmpty();
    // The picture, named by what it shows: the mark until one is drawn.
    const auto show = [this, kind](const QImage &picture) {
        Tile &shown = m_tiles[int(kind)];
        if (!picture.isNull()) {
            shown.picture->setPixmap(QPixmap::fromImage(picture).scaled(shown.picture->size(), Qt::KeepAspectRatio,
                                                                        Qt::SmoothTransformation));
        } else {
            const QString glyph = kind == Kind::Semnatura ? QStringLiteral("\u270D") : QStringLiteral("\u2B58");
            shown.picture->setPixmap(glyphIcon(glyph, AppTheme::grey, 36).pixmap(36, 36));
        }
        shown.picture->setAccessibleName(semnaturaTitle(kind) + (picture.isNull() ? QStringLiteral(", fără imagine")
                                                                                 : QStringLiteral(", imaginea încărcată")));
    };
    show(QImage());
    showLoaded(tile.state, present);
    // Read and drawn on a worker thread, so a hostile picture never holds
    // the window; only the newest picture of a tile is shown. A stored
    // picture that cannot be drawn is not loaded: its tile says so.
    if (present) {
        const auto drawn = [this, kind, show](const QImage &picture) {
            show(picture);
            if (picture.isNull())
                showLoaded(m_tiles[int(kind)].state, false);
        };
        m_work->latest<QImage>(&m_tiles[int(kind)], pdf::readServerPictureOffThread(bytes, 200), drawn,
                               [drawn](const QString &) { drawn(QImage()); });
    } else {
        m_work->dropLatest(&m_tiles[int(kind)]);
    }
    tile.add->setText(present ? QStringLiteral("Înlocuiește") : QStringLiteral("Adaugă"));
    tile.add->setAccessibleName(tile.add->text() + QLatin1Char(' ') + semnaturaTitle(kind));
    tile.remove->setVisible(present);
}

void SemnaturaStampilaDialog::setTileBusy(Kind kind, QPushButton *pressed, bool busy)
{
    Tile &tile = m_tiles[int(kind)];
    m_busy[int(kind)] = busy;
    setButtonBusy(pressed, busy);
    for (QPushButton *other : {tile.add, tile.remove})
        if (other != pressed)
            other->setEnabled(!busy);
}

bool SemnaturaStampilaDialog::isBusy(Kind kind) const
{
    return m_busy[int(kind)];
}

void SemnaturaStampilaDialog::load()
{
    m_loading = true;
    m_stack->setCurrentIndex(0);
    m_work->run<SemnaturaImages>(
        semnaturaLoadBoth(m_work->service<ContracteService>()),
        [this](SemnaturaImages images) {
            m_loading = false;
            setImage(Kind::Semnatura, images.semnatura);
            setImage(Kind::Stampila, images.stampila);
            m_stack->setCurrentIndex(1);
        },
        [this](const QString &) {
            m_loading = false;
            m_stack->setCurrentIndex(1);
        });
}

void SemnaturaStampilaDialog::upload(Kind kind)
{
    const QString title = semnaturaTitle(kind);
    const QString path = m_context.platform().openFileDialog(
        this, QStringLiteral("Selectează ") + title, m_context.platform().documentsDir(),
        QStringLiteral("Imagini (*.png *.jpg *.jpeg *.gif *.webp *.bmp)"));
    if (path.trimmed().isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SnackBar::error(this, QStringLiteral("Fișierul ales nu a putut fi citit."));
        return;
    }
    const QByteArray bytes = file.readAll();
    // A new attempt: what was said of the last one no longer holds.
    SnackBar::clear(this);
    std::shared_ptr<ContracteService> service = m_work->writer<ContracteService>();
    // Closed while it runs, the dialog leaves a refusal to the page under it
    // (the runner's write).
    QCoro::Task<Saved> write =
        kind == Kind::Semnatura ? service->uploadSemnatura(bytes) : service->uploadStampila(bytes);
    QPushButton *pressed = m_tiles[int(kind)].add;
    setTileBusy(kind, pressed, true);
    m_work->write<Saved>(
        std::move(write), title + QStringLiteral(" salvată"),
        [this, kind, pressed, bytes](const Saved &) {
            setTileBusy(kind, pressed, false);
            setImage(kind, bytes);
        },
        [this, kind, pressed](const QString &) { setTileBusy(kind, pressed, false); });
}

void SemnaturaStampilaDialog::remove(Kind kind)
{
    // At once, without a question: the picture can be added again.
    const QString title = semnaturaTitle(kind);
    // A new attempt: what was said of the last one no longer holds.
    SnackBar::clear(this);
    std::shared_ptr<ContracteService> service = m_work->writer<ContracteService>();
    // Closed while it runs (Escape), the dialog leaves a refusal to the page
    // under it (the runner's write).
    QCoro::Task<Saved> write = kind == Kind::Semnatura ? service->deleteSemnatura() : service->deleteStampila();
    // Until the server answers, or the request gives up at its time-out,
    // the button says it works and the tile takes no second action; a
    // failure keeps the picture.
    QPushButton *pressed = m_tiles[int(kind)].remove;
    setTileBusy(kind, pressed, true);
    m_work->write<Saved>(
        std::move(write), title + QStringLiteral(" ștearsă"),
        [this, kind, pressed](const Saved &) {
            setTileBusy(kind, pressed, false);
            setImage(kind, QByteArray());
        },
        [this, kind, pressed](const QString &) { setTileBusy(kind, pressed, false); });
}

} // namespace zentrix::contracte
