#include "screens/forum/forum_creare_tema_screen.h"

#include "core/app_context.h"
#include "core/async.h"
#include "core/errors.h"
#include "screens/forum/forum_tema_cards.h"
#include "services/cadre/cadre_api_service.h"
#include "services/forum/forum_api_service.h"
#include "widgets/forms/busy_button.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/form_hold.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/pages/scroll_column.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zentrix::forum {

namespace {

constexpr int kForumTitluMax = 300;

// The created topic's message (the server's, else "Tema creata").
QCoro::Task<QString> creareTemaMesaj(QCoro::Task<TemaCreata> creare)
{
    const TemaCreata creata = co_await std::move(creare);
    co_return creata.mesaj;
}

struct CreareDate {
    QList<ForumCategorie> categorii;
    QList<cadre::ClassRoom> clase;
};

// Both lists at once; any failure is the fixed connection message.
QCoro::Task<CreareDate> forumCreareLoad(std::shared_ptr<ForumApiService> forum,
                                        std::shared_ptr<cadre::CadreApiService> cadre)
{
    QCoro::Task<QList<ForumCategorie>> categorii = forum->getCategorii();
    QCoro::Task<QList<cadre::ClassRoom>> clase = cadre->getClasses();
    CreareDate result;
    FirstFailure failures;
    co_await failures.take(std::move(categorii), result.categorii);
    co_await failures.take(std::move(clase), result.clase);
    bool failed = false;
    try {
        failures.rethrowIfFailed();
    } catch (...) {
        failed = true;
    }
    if (failed)
        throw ServiceError(ForumCreareTemaScreen::kLoadFailed);
    co_return result;
}

// A caption above a field, read out as the field's label.
QLabel *forumCaption(const QString &text, QWidget *field)
{
    QLabel *label = plainLabel(text);
    setTextStyle(label, AppTheme::fontCaption, QFont::DemiBold, AppTheme::textLabel);
    label->setBuddy(field);
    field->setAccessibleName(text);
    return label;
}

} // namespace

ForumCreareTemaScreen::ForumCreareTemaScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_bar(new PageBar(this)),
      m_body(new LoadStateView(this)), m_clasa(new QComboBox), m_categorie(new QComboBox), m_titlu(new QLineEdit),
      m_counter(plainLabel(QString())), m_continut(new QPlainTextEdit),
      m_deschide(new QPushButton(glyphIcon(glyphs::kSend, AppTheme::onPrimary, 18),
                                 QStringLiteral("Deschide tema"))),
      m_hold(new FormHold(this))
{
    setObjectName(QStringLiteral("forumCreareTemaScreen"));
    m_hold->addFields({m_clasa, m_categorie, m_titlu, m_continut});
    m_bar->setTitle(QStringLiteral("Temă nouă"));
    m_bar->setBackPops(context);

    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = makeScrollColumn(QStringLiteral("creareTemaForm"), column, QMargins(16, 16, 16, 16), 0);
    auto *form = new QWidget;
    auto *fields = new QVBoxLayout(form);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(0);

    auto *notice = new QFrame;
    notice->setObjectName(QStringLiteral("permanentNotice"));
    setSurface(notice, Surface{AppTheme::amberSurface, AppTheme::amberBorder, 8, 12});
    auto *noticeRow = new QHBoxLayout(notice);
    noticeRow->setContentsMargins(12, 12, 12, 12);
    noticeRow->setSpacing(8);
    auto *noticeIcon = new QLabel;
    noticeIcon->setPixmap(glyphIcon(glyphs::kInfo, AppTheme::amberIcon, 20).pixmap(20, 20));
    noticeRow->addWidget(noticeIcon, 0, Qt::AlignTop);
    QLabel *noticeText = plainLabel(QStringLiteral("Tema va fi permanentă — nu va putea fi ștearsă sau modificată după "
                                                   "ce primește răspunsuri."));
    noticeText->setWordWrap(true);
    setTextStyle(noticeText, AppTheme::fontCaption, QFont::Normal, AppTheme::amberText);
    noticeRow->addWidget(noticeText, 1);
    fields->addWidget(notice);
    fields->addSpacing(20);

    m_clasa->setObjectName(QStringLiteral("clasaCombo"));
    m_clasa->setPlaceholderText(QStringLiteral("Alegeți clasa"));
    fields->addWidget(forumCaption(QStringLiteral("Clasa *"), m_clasa));
    fields->addSpacing(4);
    fields->addWidget(m_clasa);
    fields->addSpacing(16);

    m_categorie->setObjectName(QStringLiteral("categorieCombo"));
    m_categorie->setPlaceholderText(QStringLiteral("Fără categorie"));
    fields->addWidget(forumCaption(QStringLiteral("Categorie"), m_categorie));
    fields->addSpacing(4);
    fields->addWidget(m_categorie);
    fields->addSpacing(16);

    m_titlu->setObjectName(QStringLiteral("titluEdit"));
    m_titlu->setMaxLength(kForumTitluMax);
    fields->addWidget(forumCaption(QStringLiteral("Titlu *"), m_titlu));
    fields->addSpacing(4);
    fields->addWidget(m_titlu);
    m_counter->setObjectName(QStringLiteral("titluCounter"));
    m_counter->setAlignment(Qt::AlignRight);
    setTextStyle(m_counter, AppTheme::fontHint, QFont::Normal, AppTheme::textSecondary);
    fields->addWidget(m_counter);
    connect(m_titlu, &QLineEdit::textChanged, this, &ForumCreareTemaScreen::updateCounter);
    updateCounter();
    fields->addSpacing(8);

    m_continut->setObjectName(QStringLiteral("continutEdit"));
    m_continut->setTabChangesFocus(true);
    const int line = QFontMetrics(m_continut->font()).lineSpacing();
    m_continut->setMinimumHeight(line * 4 + 22);
    m_continut->setMaximumHeight(line * 8 + 22);
    fields->addWidget(forumCaption(QStringLiteral("Conținut *"), m_continut));
    fields->addSpacing(4);
    fields->addWidget(m_continut);
    fields->addSpacing(24);

    m_deschide->setObjectName(QStringLiteral("deschideTemaButton"));
    m_deschide->setMinimumHeight(44);
    m_deschide->setCursor(Qt::PointingHandCursor);
    connect(m_deschide, &QPushButton::clicked, this, &ForumCreareTemaScreen::salveaza);
    fields->addWidget(m_deschide);
    fields->addSpacing(12);

    QLabel *hint = plainLabel(QStringLiteral("Toți elevii clasei vor fi adăugați automat ca participanți.\n"
                                             "Puteți exclude anumiți elevi după creare."));
    hint->setObjectName(QStringLiteral("participantiHint"));
    hint->setAlignment(Qt::AlignHCenter);
    hint->setWordWrap(true);
    setTextStyle(hint, AppTheme::fontHint, QFont::Normal, AppTheme::textSecondary);
    fields->addWidget(hint);

    addCentred(column, form, 720);
    column->addStretch(1);

    m_body->setContent(scroll);
    m_body->setErrorIcon(AppTheme::error, 48);
    connect(m_body, &LoadStateView::retryRequested, this, &ForumCreareTemaScreen::reload);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_body, 1);
    reload();
}

ForumCreareTemaScreen::~ForumCreareTemaScreen() = default;

void ForumCreareTemaScreen::reload()
{
    m_work->load<CreareDate>(
        m_body, forumCreareLoad(m_work->service<ForumApiService>(), m_work->service<cadre::CadreApiService>()),
        [this](CreareDate date) {
            m_categorii = std::move(date.categorii);
            m_clase = std::move(date.clase);
            m_clasa->clear();
            for (const cadre::ClassRoom &c : std::as_const(m_clase))
                m_clasa->addItem(c.numeClasa, c.idClase);
            m_clasa->setCurrentIndex(-1);
            m_categorie->clear();
            for (const ForumCategorie &c : std::as_const(m_categorii))
                m_categorie->addItem(c.denumire, c.idCategorie);
            m_categorie->setCurrentIndex(m_categorii.isEmpty() ? -1 : 0);
            return true;
        });
}

void ForumCreareTemaScreen::updateCounter()
{
    m_counter->setText(QStringLiteral("%1/%2").arg(m_titlu->text().size()).arg(kForumTitluMax));
}

void ForumCreareTemaScreen::salveaza()
{
    if (m_saving)
        return;
    const int clasa = m_clasa->currentIndex();
    if (clasa < 0 || clasa >= m_clase.size()) {
        SnackBar::warning(this, QStringLiteral("Selectați clasa"));
        return;
    }
    const QString titlu = m_titlu->text().trimmed();
    if (titlu.isEmpty()) {
        SnackBar::warning(this, QStringLiteral("Introduceți titlul"));
        return;
    }
    if (m_continut->toPlainText().trimmed().isEmpty()) {
        SnackBar::warning(this, QStringLiteral("Introduceți conținutul"));
        return;
    }
    FormDialog::Options options;
    options.objectName = QStringLiteral("confirmareCreareDialog");
    options.title = QStringLiteral("Confirmare creare temă");
    options.confirmText = QStringLiteral("Creează");
    options.cancelText = QStringLiteral("Anulează");
    const QString question = QStringLiteral("Creați tema \"") + titlu + QStringLiteral("\" pentru clasa ")
                             + m_clase.at(clasa).numeClasa
                             + QStringLiteral("?\n\nTema nu va putea fi ștearsă sau modificată după răspunsuri.");
    auto *dialog = new ConfirmDialog(options, question, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, &ForumCreareTemaScreen::creeaza);
    dialog->open();
}

void ForumCreareTemaScreen::creeaza()
{
    const int clasa = m_clasa->currentIndex();
    if (m_saving || clasa < 0 || clasa >= m_clase.size())
        return;
    const cadre::ClassRoom &room = m_clase.at(clasa);
    TemaNoua tema;
    tema.idUnitSc = room.idUnitScOrZero();
    tema.anull = room.anullOrZero();
    tema.idClasa = room.idClase;
    const int categorie = m_categorie->currentIndex();
    tema.idCategorie = categorie >= 0 && categorie < m_categorii.size() ? m_categorii.at(categorie).idCategorie : 0;
    tema.titlu = m_titlu->text().trimmed();
    tema.continut = m_continut->toPlainText().trimmed();
    setSaving(true);
    // The fields take no typing while the topic is created: the page closes
    // over what was sent. The server's own message once it created it.
    // Refused once the page was left, it says so where the user went.
    PageWork::WriteTexts texts{QString()};
    texts.notSaved = QStringLiteral("Tema nu a fost creată.");
    const bool started = m_work->writeFrom<QString>(
        m_hold,
        [this, tema] {
            return m_work->changing(kForumTemeChanges,
                                    creareTemaMesaj(m_work->writer<ForumApiService>()->creareTema(tema)));
        },
        std::move(texts),
        [this](const QString &) {
            setSaving(false);
            emit temaCreata();
            m_context.pop();
        },
        [this](const QString &) { setSaving(false); });
    if (!started)
        setSaving(false);
}

void ForumCreareTemaScreen::setSaving(bool saving)
{
    m_saving = saving;
    setButtonBusy(m_deschide, saving, AppTheme::onPrimary);
    m_deschide->setText(saving ? QStringLiteral("Se creează...") : QStringLiteral("Deschide tema"));
}

} // namespace zentrix::forum
