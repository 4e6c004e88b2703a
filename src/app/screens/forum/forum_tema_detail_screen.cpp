#include "screens/forum/forum_tema_detail_screen.h"

#include "core/app_context.h"
#include "core/exception_form.h"
#include "core/platform.h"
#include "core/providers/auth_provider.h"
#include "screens/forum/forum_contributii.h"
#include "screens/forum/forum_image_viewer_screen.h"
#include "screens/forum/forum_participanti_screen.h"
#include "screens/forum/forum_tema_cards.h"
#include "services/forum/forum_api_service.h"
#include "services/documents/pdf/pdf_image.h"
#include "widgets/accessible_marks.h"
#include "widgets/forms/busy_button.h"
#include "widgets/controls/action_menu.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/form_hold.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/forms/refused_words_back.h"
#include "widgets/theme/plain_label.h"
#include "widgets/pages/scroll_column.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrix::forum {

namespace {

const QString kDetailPin = kForumPinGlyph;
// The largest picture fetched for a preview.
constexpr qint64 kPreviewMaxBytes = 8 * 1024 * 1024;

// Sends the text with Enter (a new line with Shift+Enter).
class ComposerField : public QPlainTextEdit {
public:
    std::function<void()> submit;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && !(event->modifiers() & Qt::ShiftModifier)) {
            if (submit)
                submit();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

QLabel *detailLabel(const QString &name, int size, QFont::Weight weight, const QColor &color)
{
    QLabel *label = plainLabel(QString());
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextStyle(label, size, weight, color);
    return label;
}

CardListView *detailList(const QString &name, ContributiiModel *model, const QString &accessibleName)
{
    auto *list = new CardListView(name);
    list->setCards(model, new ContributiiDelegate(list), false);
    list->setFitsRows(true);
    list->setEndMargins(4, 4);
    list->setAccessibleName(accessibleName);
    return list;
}

QPlainTextEdit *detailTextBox(const QString &name, const QString &text, int lines)
{
    auto *edit = new QPlainTextEdit(text);
    edit->setObjectName(name);
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(QFontMetrics(edit->font()).lineSpacing() * lines + 22);
    return edit;
}

// The reply's form among the words refused once their form was gone
// (RefusedWords), for the topic's id.
const QString kReplyForm = QStringLiteral("forum.raspuns");

// An emptied reply is not sent.
QCoro::Task<> forumNothing()
{
    co_return;
}

// Sends a reply, to its end even when the page closes first (its refusal
// then shows where the user went). A file that did not go after its text
// was posted fails the send in its own words: keep learns the reply's id,
// the text kept as posted for the next try.
QCoro::Task<> trimiteRaspuns(std::shared_ptr<ForumApiService> api, int idTema, QString text, QString fisier,
                             bool dejaPostat, std::optional<int> idRaspuns,
                             std::function<void(std::optional<int>)> keep)
{
    QCoro::Task<Trimitere> send =
        failingWithoutExceptionPrefix(api->trimiteRaspuns(idTema, text, fisier, dejaPostat, idRaspuns));
    const Trimitere result = co_await std::move(send);
    if (result.eroareUpload) {
        keep(result.idRaspuns);
        throw PartlySaved(withoutExceptionPrefix(*result.eroareUpload));
    }
}

} // namespace

QString ForumTemaDetailScreen::sizeLimitText(qint64 bytes)
{
    return QStringLiteral("Fișierul depășește limita de 1,5 MB (") + QString::number(bytes / 1024.0, 'f', 1)
           + QStringLiteral(" KB)");
}

ForumTemaDetailScreen::ForumTemaDetailScreen(AppContext &context, int idTema, bool esteElev, QWidget *parent)
    : QWidget(parent), m_context(context), m_idTema(idTema), m_esteElev(esteElev), m_work(new PageWork(context, this)),
      m_bar(new PageBar(this)), m_body(new LoadStateView(this)), m_fisiereModel(new ContributiiModel(this)),
      m_contribModel(new ContributiiModel(this))
{
    setObjectName(QStringLiteral("forumTemaDetailScreen"));
    // Every write of the topic reads it again.
    m_work->setSuccessForm({[this] { reload(); }});
    m_bar->setTitle(QStringLiteral("Temă"));
    m_bar->setBackPops(context);
    m_bar->addRefresh(QStringLiteral("Reîncarcă"), QStringLiteral("refreshButton"), [this] { reload(); });
    m_menuButton = m_bar->addAction(glyphs::kMore, QStringLiteral("Meniu temă"), QStringLiteral("temaMenuButton"));
    m_menuButton->setVisible(false);
    markOpensMenu(m_menuButton);
    connect(m_menuButton, &QToolButton::clicked, this, &ForumTemaDetailScreen::showMenu);

    // The topic card.
    auto *cardFrame = new QFrame;
    cardFrame->setObjectName(QStringLiteral("temaCard"));
    setSurface(cardFrame, Surface{AppTheme::blueSurface, AppTheme::blueLight, 12, 16});
    auto *card = new QVBoxLayout(cardFrame);
    card->setContentsMargins(16, 16, 16, 16);
    card->setSpacing(8);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    m_pin = plainLabel(QString());
    // The orange pin, deepened until it reads on the card's light blue.
    m_pin->setPixmap(
        glyphIcon(kDetailPin, AppTheme::readable(AppTheme::warning, AppTheme::blueSurface, AppTheme::kIconContrast).ink,
                  20)
            .pixmap(20, 20));
    m_pin->setAccessibleName(QStringLiteral("Fixată"));
    m_lock = plainLabel(QString());
    m_lock->setPixmap(glyphIcon(glyphs::kLock, AppTheme::textSecondary, 20).pixmap(20, 20));
    m_lock->setAccessibleName(QStringLiteral("Blocată"));
    m_titlu = detailLabel(QStringLiteral("temaTitlu"), AppTheme::fontDialogTitle, QFont::Bold, AppTheme::textPrimary);
    titleRow->addWidget(m_pin);
    titleRow->addWidget(m_lock);
    titleRow->addWidget(m_titlu, 1);
    card->addLayout(titleRow);
    m_continut = detailLabel(QStringLiteral("temaContinut"), AppTheme::fontBody, QFont::Normal, AppTheme::textPrimary);
    card->addWidget(m_continut);
    m_autor = detailLabel(QStringLiteral("temaAutor"), AppTheme::fontCaption, QFont::Normal, AppTheme::textSecondary);
    card->addWidget(m_autor);
    m_clasa = detailLabel(QStringLiteral("temaClasa"), AppTheme::fontCaption, QFont::Normal, AppTheme::textSecondary);
    card->addWidget(m_clasa);
    m_upload = new QPushButton(glyphIcon(glyphs::kAdd, AppTheme::primary, 16),
                               QStringLiteral("Încarcă fișier (PDF/JPG/PNG, max 1,5 MB)"));
    m_upload->setObjectName(QStringLiteral("uploadTemaButton"));
    setVariant(m_upload, variant::kOutlined);
    connect(m_upload, &QPushButton::clicked, this, &ForumTemaDetailScreen::uploadLaTema);
    card->addWidget(m_upload, 0, Qt::AlignLeft);
    m_fisiereHeading = detailLabel(QStringLiteral("fisiereTemaHeading"), AppTheme::fontBody, QFont::DemiBold,
                                   AppTheme::textStrong);
    m_fisiereHeading->setText(QStringLiteral("Fișiere atașate temei:"));
    card->addWidget(m_fisiereHeading);
    m_fisiereTema = detailList(QStringLiteral("fisiereTemaList"), m_fisiereModel, QStringLiteral("Fișiere atașate temei"));
    card->addWidget(m_fisiereTema);

    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = makeScrollColumn(QStringLiteral("temaScroll"), column, QMargins(12, 12, 12, 12), 10);
    column->addWidget(cardFrame);
    column->addWidget(makeDivider(nullptr));
    m_contribHeading = detailLabel(QStringLiteral("contributiiHeading"), AppTheme::fontHeading, QFont::Bold,
                                   AppTheme::textPrimary);
    column->addWidget(m_contribHeading);
    m_nicio = detailLabel(QStringLiteral("niciunaLabel"), AppTheme::fontBody, QFont::Normal, AppTheme::textSecondary);
    m_nicio->setText(QStringLiteral("Nicio contribuție încă."));
    m_nicio->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_nicio);
    m_contributii = detailList(QStringLiteral("contributiiList"), m_contribModel, QStringLiteral("Contribuții"));
    column->addWidget(m_contributii);
    column->addStretch(1);
    for (auto [list, model] : {std::pair{m_fisiereTema, m_fisiereModel}, std::pair{m_contributii, m_contribModel}}) {
        ContributiiModel *m = model;
        connect(list, &CardListView::opened, this,
                [this, m](const QModelIndex &index) { deschideFisier(m->item(index.row()).fisier); });
        connect(list, &CardListView::actionTriggered, this,
                [this, m](const QModelIndex &index, const QString &action, const QPoint &) {
                    onContribAction(m, index.row(), action);
                });
    }

    // The composer.
    m_composer = new QFrame;
    m_composer->setObjectName(QStringLiteral("composer"));
    setSurface(m_composer, Surface{AppTheme::surfaceMuted, AppTheme::outline, 0, 0, true});
    auto *composer = new QVBoxLayout(m_composer);
    composer->setContentsMargins(12, 8, 12, 8);
    composer->setSpacing(6);
    m_chip = new QFrame;
    m_chip->setObjectName(QStringLiteral("pickedFileChip"));
    setSurface(m_chip, Surface{AppTheme::surface, AppTheme::outline, 14, 4});
    auto *chip = new QHBoxLayout(m_chip);
    chip->setContentsMargins(10, 2, 4, 2);
    chip->setSpacing(6);
    m_chipMark = plainLabel(QString());
    m_chipName = plainLabel(QString());
    m_chipName->setObjectName(QStringLiteral("pickedFileName"));
    QToolButton *drop = glyphToolButton(QStringLiteral("dropFileButton"), glyphs::kCross, QStringLiteral("Elimină fișierul"),
                                        AppTheme::textSecondary, m_chip);
    connect(drop, &QToolButton::clicked, this, &ForumTemaDetailScreen::dropPickedFile);
    chip->addWidget(m_chipMark);
    chip->addWidget(m_chipName);
    chip->addWidget(drop);
    auto *chipRow = new QHBoxLayout;
    chipRow->addWidget(m_chip);
    chipRow->addStretch(1);
    composer->addLayout(chipRow);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_attach = glyphToolButton(QStringLiteral("attachButton"), glyphs::kAttach,
                               QStringLiteral("Atașează fișier (PDF/JPG/PNG, max 1,5 MB)"), AppTheme::primary, m_composer);
    connect(m_attach, &QToolButton::clicked, this, &ForumTemaDetailScreen::pickFile);
    auto *field = new ComposerField;
    field->submit = [this] { trimite(); };
    m_text = field;
    m_text->setObjectName(QStringLiteral("raspunsEdit"));
    m_text->setAccessibleName(QStringLiteral("Răspuns"));
    m_text->setTabChangesFocus(true);
    // One to four lines high, growing with the text.
    const int line = QFontMetrics(m_text->font()).lineSpacing();
    const auto fit = [this, line] {
        const int lines = std::clamp(int(m_text->document()->size().height()), 1, 4);
        m_text->setFixedHeight(lines * line + 28);
    };
    connect(m_text, &QPlainTextEdit::textChanged, this, fit);
    fit();
    setVariant(m_text, variant::kRoundField);
    m_send = new QPushButton(glyphIcon(glyphs::kSend, AppTheme::onPrimary, 18), QString());
    m_send->setObjectName(QStringLiteral("sendButton"));
    m_send->setToolTip(QStringLiteral("Trimite"));
    m_send->setAccessibleName(QStringLiteral("Trimite"));
    setVariant(m_send, variant::kRound);
    connect(m_send, &QPushButton::clicked, this, &ForumTemaDetailScreen::trimite);
    row->addWidget(m_attach, 0, Qt::AlignBottom);
    row->addWidget(m_text, 1);
    row->addWidget(m_send, 0, Qt::AlignBottom);
    composer->addLayout(row);
    m_replyHold = new FormHold(this);
    m_replyHold->addFields({m_text, drop});
    // A reply refused once this topic was left comes back into its field.
    takeRefusedWords(context, this, kReplyForm, QString::number(m_idTema), {m_text});

    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    contentLayout->addWidget(scroll, 1);
    contentLayout->addWidget(m_composer);
    m_body->setContent(content);
    m_body->setErrorIcon(AppTheme::error, 48);
    connect(m_body, &LoadStateView::retryRequested, this, &ForumTemaDetailScreen::reload);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_body, 1);
    updateComposer();
    reload();
}

ForumTemaDetailScreen::~ForumTemaDetailScreen() = default;

void ForumTemaDetailScreen::reload()
{
    m_work->load<ForumTemaDetaliu>(m_body, m_work->service<ForumApiService>()->getTemaDetaliu(m_idTema),
                                   [this](ForumTemaDetaliu detaliu) {
                                       render(std::move(detaliu));
                                       return true;
                                   });
}

void ForumTemaDetailScreen::render(ForumTemaDetaliu detaliu)
{
    m_detaliu = std::move(detaliu);
    const ForumTema &tema = m_detaliu->tema;
    // Own items are those of the user signed in now.
    const std::optional<UserSession> &session = m_context.auth().session();
    const QString myCnp = session ? session->cnp : QString();

    m_bar->setTitle(tema.titlu);
    m_menuButton->setVisible(!m_esteElev);
    m_pin->setVisible(tema.fixat);
    m_lock->setVisible(tema.blocat);
    m_titlu->setText(tema.titlu);
    m_continut->setText(tema.continut.value_or(QString()));
    m_continut->setVisible(!tema.continut.value_or(QString()).isEmpty());
    m_autor->setText(tema.autorNume + QStringLiteral(" — ") + forumDateText(tema.creatLa));
    m_clasa->setText(QStringLiteral("Clasa: ") + tema.numeClasa.value_or(QString()));
    m_clasa->setVisible(tema.numeClasa.has_value());
    m_upload->setVisible(m_detaliu->poateEditaTema && !m_esteElev && !tema.blocat);

    const Contributii contributii = grupeazaContributii(*m_detaliu);
    m_fisiereModel->setItems(fileRows(contributii.fisiereAutor, myCnp));
    m_fisiereHeading->setVisible(!contributii.fisiereAutor.isEmpty());
    m_fisiereTema->setVisible(!contributii.fisiereAutor.isEmpty());
    const qsizetype autori = contributii.grupuri.size();
    m_contribHeading->setText(QStringLiteral("Contribuții (%1 %2)")
                                  .arg(autori)
                                  .arg(autori == 1 ? QStringLiteral("autor") : QStringLiteral("autori")));
    m_nicio->setVisible(autori == 0);
    m_contribModel->setItems(contribRows(contributii.grupuri, myCnp));
    m_contributii->setVisible(autori > 0);
    m_composer->setVisible(!tema.blocat);
    fetchPreviews();
}

void ForumTemaDetailScreen::fetchPreviews()
{
    for (ContributiiModel *model : {m_fisiereModel, m_contribModel}) {
        for (const ContribRow &row : model->items()) {
            if (row.kind != ContribRow::Kind::Fisier || !row.fisier.esteImagine())
                continue;
            const int id = row.fisier.idFisier;
            if (m_previews.contains(id)) {
                model->setPreview(id, ContributiiModel::Preview::Ready, m_previews.value(id));
                continue;
            }
            model->setPreview(id, ContributiiModel::Preview::Loading);
            // The models belong to the page, whose runner drops these
            // follow-ups once it closes.
            ContributiiModel *target = model;
            // Read and drawn on a worker thread: a hostile picture never
            // holds the window.
            m_work->run<QImage>(
                pdf::serverPicture(
                    m_work->service<ForumApiService>()->descarcaFisier(row.fisier.urlDownload, kPreviewMaxBytes), 800),
                [this, target, id](QImage image) {
                    if (image.isNull()) {
                        target->setPreview(id, ContributiiModel::Preview::Failed);
                        return;
                    }
                    m_previews.insert(id, image);
                    target->setPreview(id, ContributiiModel::Preview::Ready, image);
                },
                [target, id](const QString &) { target->setPreview(id, ContributiiModel::Preview::Failed); });
        }
    }
}

void ForumTemaDetailScreen::setBusy(bool busy)
{
    m_busy = busy;
    updateComposer();
}

void ForumTemaDetailScreen::updateComposer()
{
    const bool picked = !m_picked.isEmpty();
    m_chip->setVisible(picked);
    if (picked) {
        const QString name = m_picked.mid(m_picked.lastIndexOf(QLatin1Char('/')) + 1);
        const bool pdf = m_picked.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
        m_chipMark->setPixmap(glyphIcon(pdf ? glyphs::kFolder : glyphs::kList, pdf ? AppTheme::error : AppTheme::accentBlue,
                                        16)
                                  .pixmap(16, 16));
        m_chipName->setText(name);
    }
    m_text->setPlaceholderText(picked ? QStringLiteral("Scrie un răspuns (opțional)...")
                                      : QStringLiteral("Scrie un răspuns..."));
    m_attach->setEnabled(!m_busy);
    // The send shows its work: the turning sign in place of its arrow.
    setButtonBusy(m_send, m_busy, AppTheme::onPrimary);
    m_upload->setEnabled(!m_busy);
}

QString ForumTemaDetailScreen::chooseFile()
{
    const QString path = m_context.platform().openFileDialog(this, QStringLiteral("Alege fișierul"), QString(), kFileFilter);
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        m_work->showFailure(QStringLiteral("Eroare selectare fișier: "))(QStringLiteral("Fișierul nu poate fi citit: ")
                                                                         + info.fileName());
        return {};
    }
    if (info.size() > kMaxFileBytes) {
        SnackBar::error(this, sizeLimitText(info.size()));
        return {};
    }
    return path;
}

void ForumTemaDetailScreen::pickFile()
{
    if (m_busy)
        return;
    const QString path = chooseFile();
    if (path.isEmpty())
        return;
    m_picked = path;
    updateComposer();
}

void ForumTemaDetailScreen::dropPickedFile()
{
    m_picked.clear();
    updateComposer();
}

void ForumTemaDetailScreen::trimite()
{
    if (m_busy)
        return;
    const QString text = m_text->toPlainText().trimmed();
    if (text.isEmpty() && m_picked.isEmpty())
        return;
    // The same text again after its file failed: only the file goes.
    const bool dejaPostat = m_pending && m_pending->text == text && !text.isEmpty();
    const std::optional<int> idRaspuns = dejaPostat ? m_pending->idRaspuns : std::nullopt;
    if (!dejaPostat)
        m_pending.reset();
    const QString fisier = m_picked;
    setBusy(true);
    // The reply takes no typing while it is sent. A failure (the file's,
    // after the text went) shows its own text alone.
    // A reply refused once the page was left says so where the user went.
    PageWork::WriteTexts texts{QStringLiteral("Trimis"), QString()};
    texts.notSaved = QStringLiteral("Răspunsul nu a fost trimis.");
    // Its words wait for the topic to be opened again, unless they are on
    // the server already (only their file goes again).
    if (!dejaPostat)
        texts.refused = refusedDraft(kReplyForm, QString::number(m_idTema), {m_text});
    const bool started = m_work->writeFrom(
        m_replyHold,
        [this, text, fisier, dejaPostat, idRaspuns] {
            // The topic list counts the reply once the server took it,
            // even when this page was left before.
            return m_work->changing(
                kForumTemeChanges,
                trimiteRaspuns(m_work->writer<ForumApiService>(), m_idTema, text, fisier, dejaPostat, idRaspuns,
                               [work = QPointer<PageWork>(m_work), this, text](std::optional<int> id) {
                                   if (work)
                                       m_pending = PendingReply{text, id};
                               }));
        },
        std::move(texts),
        [this, text, fisier] {
            setBusy(false);
            m_pending.reset();
            // Only what went is taken away.
            if (m_text->toPlainText().trimmed() == text)
                m_text->clear();
            if (m_picked == fisier)
                m_picked.clear();
            updateComposer();
        },
        [this](const QString &) { setBusy(false); });
    if (!started)
        setBusy(false);
}

void ForumTemaDetailScreen::uploadLaTema()
{
    if (m_busy)
        return;
    const QString path = chooseFile();
    if (path.isEmpty())
        return;
    setBusy(true);
    // The error text alone.
    m_work->write<int>(
        failingWithoutExceptionPrefix(m_work->writer<ForumApiService>()->uploadFisier(m_idTema, path)),
        PageWork::WriteTexts{QStringLiteral("Fișier încărcat"), QString()}, [this](int) { setBusy(false); },
        [this](const QString &) { setBusy(false); });
}

void ForumTemaDetailScreen::onContribAction(ContributiiModel *model, int row, const QString &action)
{
    if (row < 0 || row >= model->rowCount())
        return;
    const ContribRow item = model->item(row);
    if (action == ContributiiModel::kEditeaza && item.kind == ContribRow::Kind::Raspuns)
        editeazaRaspuns(item.raspuns);
    else if (action == ContributiiModel::kSterge && item.kind == ContribRow::Kind::Fisier)
        stergeFisier(item.fisier);
}

void ForumTemaDetailScreen::editeazaRaspuns(const ForumRaspuns &raspuns)
{
    FormDialog::Options options;
    options.objectName = QStringLiteral("editareRaspunsDialog");
    options.title = QStringLiteral("Editare răspuns");
    options.confirmText = QStringLiteral("Salvează");
    options.minimumWidth = 500;
    auto *dialog = new FormDialog(options, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPlainTextEdit *field = detailTextBox(QStringLiteral("continutEdit"), raspuns.continut, 6);
    dialog->addField(QStringLiteral("Conținut"), field);
    const int id = raspuns.idRaspuns;
    dialog->setSubmit(
        m_context,
        [field, id](PageWork &work) -> QCoro::Task<> {
            const QString text = field->toPlainText().trimmed();
            if (text.isEmpty())
                return forumNothing();
            return failingWithoutExceptionPrefix(work.writer<ForumApiService>()->editareRaspuns(id, text));
        },
        [this, field] {
            if (field->toPlainText().trimmed().isEmpty())
                return;
            reload();
            SnackBar::success(this, QStringLiteral("Răspuns actualizat"));
        });
    dialog->open();
}

void ForumTemaDetailScreen::editeazaTema()
{
    if (!m_detaliu)
        return;
    const ForumTema tema = m_detaliu->tema;
    FormDialog::Options options;
    options.objectName = QStringLiteral("editareTemaDialog");
    options.title = QStringLiteral("Editare temă");
    options.confirmText = QStringLiteral("Salvează");
    options.minimumWidth = 500;
    auto *dialog = new FormDialog(options, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *notice = new QFrame;
    setSurface(notice, Surface{AppTheme::warningSurface, AppTheme::warningLight, 8, 10});
    auto *noticeRow = new QHBoxLayout(notice);
    noticeRow->setContentsMargins(10, 8, 10, 8);
    auto *icon = plainLabel(QString());
    icon->setPixmap(glyphIcon(glyphs::kInfo, AppTheme::warningDeep, 18).pixmap(18, 18));
    noticeRow->addWidget(icon, 0, Qt::AlignTop);
    QLabel *noticeText = plainLabel(QStringLiteral("Poți edita doar dacă tema nu are răspunsuri."));
    noticeText->setWordWrap(true);
    noticeRow->addWidget(noticeText, 1);
    dialog->body()->addWidget(notice);
    dialog->body()->addSpacing(8);
    auto *titlu = new QLineEdit(tema.titlu);
    titlu->setObjectName(QStringLiteral("titluEdit"));
    dialog->addField(QStringLiteral("Titlu"), titlu);
    QPlainTextEdit *continut = detailTextBox(QStringLiteral("continutEdit"), tema.continut.value_or(QString()), 5);
    dialog->addField(QStringLiteral("Conținut"), continut);
    const int id = tema.idTema;
    dialog->setSubmit(
        m_context,
        [titlu, continut, id](PageWork &work) {
            return failingWithoutExceptionPrefix(work.writer<ForumApiService>()->editareTema(
                id, titlu->text().trimmed(), continut->toPlainText().trimmed()));
        },
        [this] {
            reload();
            SnackBar::success(this, QStringLiteral("Temă actualizată"));
        });
    dialog->open();
}

void ForumTemaDetailScreen::control(const QString &ce)
{
    if (!m_detaliu || !m_detaliu->poateEditaTema)
        return;
    const ForumTema &tema = m_detaliu->tema;
    QString actiune;
    if (ce == QLatin1String("pin"))
        actiune = tema.fixat ? QStringLiteral("unpin") : QStringLiteral("pin");
    else
        actiune = tema.blocat ? QStringLiteral("unlock") : QStringLiteral("lock");
    // No text on success; the error text alone.
    m_work->write(failingWithoutExceptionPrefix(m_work->writer<ForumApiService>()->temaControl(tema.idTema, actiune)),
                  PageWork::WriteTexts{QString(), QString()});
}

void ForumTemaDetailScreen::showMenu()
{
    if (!m_detaliu || m_esteElev)
        return;
    const ForumTema &tema = m_detaliu->tema;
    auto *menu = new ActionMenu(QStringLiteral("Acțiuni pentru tema ") + tema.titlu, this);
    menu->setObjectName(QStringLiteral("temaMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (m_detaliu->poateEditaTema) {
        QAction *pin = menu->addAction(glyphIcon(kDetailPin, AppTheme::textStrong, 18),
                                       tema.fixat ? QStringLiteral("Anulează fixare") : QStringLiteral("Fixează tema"));
        pin->setObjectName(QStringLiteral("pinAction"));
        connect(pin, &QAction::triggered, this, [this] { control(QStringLiteral("pin")); });
        QAction *lock = menu->addAction(glyphIcon(glyphs::kLock, AppTheme::textStrong, 18),
                                        tema.blocat ? QStringLiteral("Deblochează") : QStringLiteral("Blochează"));
        lock->setObjectName(QStringLiteral("lockAction"));
        connect(lock, &QAction::triggered, this, [this] { control(QStringLiteral("lock")); });
        QAction *edit = menu->addAction(glyphIcon(glyphs::kNotes, AppTheme::textStrong, 18), QStringLiteral("Editează temă"));
        edit->setObjectName(QStringLiteral("editAction"));
        connect(edit, &QAction::triggered, this, &ForumTemaDetailScreen::editeazaTema);
    }
    QAction *participanti =
        menu->addAction(glyphIcon(QStringLiteral("\u263A"), AppTheme::textStrong, 18), QStringLiteral("Participanți"));
    participanti->setObjectName(QStringLiteral("participantiAction"));
    connect(participanti, &QAction::triggered, this, &ForumTemaDetailScreen::showParticipanti);
    menu->popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
}

void ForumTemaDetailScreen::showParticipanti()
{
    if (!m_detaliu)
        return;
    const ForumTema &tema = m_detaliu->tema;
    m_context.push(new ParticipantiScreen(m_context, tema.idTema, tema.idClasa, tema.anull, m_detaliu->poateEditaTema));
}

void ForumTemaDetailScreen::deschideFisier(const ForumFisier &fisier)
{
    const auto service = m_context.service<ForumApiService>();
    const QUrl url(fisier.urlDownload);
    if (service->isServerAddress(url)) {
        if (fisier.esteImagine()) {
            if (m_context.push(new ForumImageViewerScreen(m_context, fisier.urlDownload, fisier.numeOriginal)))
                return;
        } else {
            // An opener that fails puts the address on the clipboard too.
            const QString address = fisier.urlDownload;
            m_work->run<OpenResult>(m_context.platform().openUrl(url), [this, address](const OpenResult &opened) {
                if (!opened.ok)
                    copyUnopenedAddress(address);
            });
            return;
        }
    }
    copyUnopenedAddress(fisier.urlDownload);
}

void ForumTemaDetailScreen::copyUnopenedAddress(const QString &address)
{
    // Not opened here: the address goes to the clipboard.
    m_context.platform().setClipboardText(address);
    SnackBar::warning(this, kNuSeDeschide);
}

void ForumTemaDetailScreen::stergeFisier(const ForumFisier &fisier)
{
    FormDialog::Options options;
    options.objectName = QStringLiteral("stergereFisierDialog");
    options.title = QStringLiteral("Ștergere fișier");
    options.confirmText = QStringLiteral("Șterge");
    options.destructive = true;
    auto *dialog = new ConfirmDialog(options,
                                     QStringLiteral("Ștergi „") + fisier.numeOriginal
                                         + QStringLiteral("\"?\n\nAceastă acțiune este ireversibilă."),
                                     this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const int id = fisier.idFisier;
    connect(dialog, &QDialog::accepted, this, [this, id] {
        m_work->write(failingWithoutExceptionPrefix(m_work->writer<ForumApiService>()->stergeFisier(id)),
                      PageWork::WriteTexts{QStringLiteral("Fișier șters"), QString()});
    });
    dialog->open();
}

} // namespace zentrix::forum
