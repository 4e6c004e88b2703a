#include "screens/cadre/home_cadre_screen.h"

#include "core/app_context.h"
#include "core/async.h"
#include "core/constants.h"
#include "core/errors.h"
#include "core/navigator.h"
#include "core/preferences.h"
#include "core/providers/auth_provider.h"
#include "screens/cadre/class_detail_screen.h"
#include "screens/cadre/diriginte_screen.h"
#include "screens/cadre/discipline_management_screen.h"
#include "screens/chestionare/chestionare_screen.h"
#include "screens/forum/forum_screen.h"
#include "screens/portofoliu/portofoliu_screen.h"
#include "services/cadre_api_service.h"
#include "widgets/card_button.h"
#include "widgets/dialog_buttons.h"
#include "widgets/glyph_icon.h"
#include "widgets/load_state_view.h"
#include "widgets/page_bar.h"
#include "widgets/scroll_column.h"
#include "widgets/snack_bar.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>


namespace zentrix::cadre {

namespace {

const QColor kGrey757575(0x75, 0x75, 0x75);

// A dialog whose first row is an icon and a title.
QVBoxLayout *dialogFrame(QDialog *dialog, const QString &glyph, const QColor &color, const QString &title)
{
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 20, 24, 16);
    auto *row = new QHBoxLayout;
    auto *icon = new QLabel(dialog);
    icon->setPixmap(glyphIcon(glyph, color, 24).pixmap(24, 24));
    row->addWidget(icon);
    row->addSpacing(8);
    row->addWidget(plainLabel(title, dialog, QStringLiteral("font-size: 18px; font-weight: bold;")), 1);
    layout->addLayout(row);
    layout->addSpacing(12);
    return layout;
}

QLineEdit *outlinedField(QWidget *parent, const QString &objectName, const QString &placeholder)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(placeholder);
    field->setStyleSheet(QStringLiteral("QLineEdit { border-radius: 12px; lineedit-password-character: 8226; }"));
    return field;
}

} // namespace

HomeCadreScreen::HomeCadreScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_bar(new PageBar(this)), m_body(new LoadStateView(this))
{
    setObjectName(QStringLiteral("homeCadreScreen"));
    QToolButton *about = m_bar->addAction(glyphs::kInfo, QStringLiteral("Despre"), QStringLiteral("aboutButton"));
    QToolButton *reload =
        m_bar->addAction(glyphs::kRefresh, QStringLiteral("Reîmprospătare"), QStringLiteral("refreshButton"));
    QToolButton *logout =
        m_bar->addAction(glyphs::kLogout, QStringLiteral("Deconectare"), QStringLiteral("logoutButton"));
    connect(about, &QToolButton::clicked, this, &HomeCadreScreen::openAboutDialog);
    connect(reload, &QToolButton::clicked, this, &HomeCadreScreen::refresh);
    connect(logout, &QToolButton::clicked, this, &HomeCadreScreen::confirmLogout);
    auto *refreshKey = new QShortcut(QKeySequence::Refresh, this);
    refreshKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refreshKey, &QShortcut::activated, this, &HomeCadreScreen::refreshInOrder);

    m_body->setErrorIcon(QColor(0xE5, 0x73, 0x73), 48);
    connect(m_body, &LoadStateView::retryRequested, this, [this] { startTask(loadClasses(), this); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_body, 1);

    updateTitle();
    connect(&m_context.auth(), &AuthNotifier::changed, this, &HomeCadreScreen::updateTitle);

    loadModuleFlags();
    render();
    startTask(loadClasses(), this);
    startTask(checkDiriginte(), this);
}

HomeCadreScreen::~HomeCadreScreen() = default;

int HomeCadreScreen::gridColumnsForWidth(int width)
{
    return width > 600 ? 3 : 2;
}

QString HomeCadreScreen::fullName() const
{
    const auto &session = m_context.auth().session();
    return session ? session->numePrenume : QString();
}

void HomeCadreScreen::updateTitle()
{
    const auto &session = m_context.auth().session();
    m_bar->setTitle(QStringLiteral("Catalog VELMORA — ") + (session ? session->judetDenumire : QString()));
    m_bar->setSubtitle(session ? session->numePrenume : QStringLiteral("Cadru didactic"));
}

void HomeCadreScreen::loadModuleFlags()
{
    const Preferences &prefs = m_context.preferences();
    m_flags.forum = prefs.flag(QString::fromLatin1(prefkeys::kShowForum), true);
    m_flags.chestionare = prefs.flag(QString::fromLatin1(prefkeys::kShowChestionare), true);
    m_flags.portofoliu = prefs.flag(QString::fromLatin1(prefkeys::kShowPortofoliu), true);
    m_flags.discipline = prefs.flag(QString::fromLatin1(prefkeys::kShowDiscipline), false);
}

void HomeCadreScreen::setModuleFlag(const QString &key, bool value)
{
    m_context.preferences().setValue(key, value);
    if (key == QLatin1String(prefkeys::kShowForum))
        m_flags.forum = value;
    else if (key == QLatin1String(prefkeys::kShowChestionare))
        m_flags.chestionare = value;
    else if (key == QLatin1String(prefkeys::kShowPortofoliu))
        m_flags.portofoliu = value;
    else if (key == QLatin1String(prefkeys::kShowDiscipline))
        m_flags.discipline = value;
    render();
}

void HomeCadreScreen::refresh()
{
    startTask(loadClasses(), this);
    startTask(checkDiriginte(), this);
}

void HomeCadreScreen::refreshInOrder()
{
    startTask(refreshSequence(), this);
}

QCoro::Task<> HomeCadreScreen::refreshSequence()
{
    QPointer<HomeCadreScreen> self(this);
    co_await loadClasses();
    if (!self)
        co_return;
    co_await checkDiriginte();
}

QCoro::Task<> HomeCadreScreen::loadClasses()
{
    QPointer<HomeCadreScreen> self(this);
    const int generation = ++m_loadGeneration;
    m_loading = true;
    m_error.reset();
    render();
    std::shared_ptr<CadreApiService> service = m_context.service<CadreApiService>();
    QString failure;
    bool failed = false;
    QList<ClassRoom> classes;
    try {
        classes = co_await service->getClasses();
    } catch (...) {
        failure = currentExceptionText();
        failed = true;
    }
    // A newer load has started meanwhile: its answer is the one to show.
    if (!self || generation != m_loadGeneration)
        co_return;
    if (failed)
        m_error = failure;
    else
        m_classes = classes;
    m_loading = false;
    render();
}

QCoro::Task<> HomeCadreScreen::checkDiriginte()
{
    QPointer<HomeCadreScreen> self(this);
    std::shared_ptr<CadreApiService> service = m_context.service<CadreApiService>();
    try {
        const DiriginteStatus check = co_await service->checkDiriginte();
        if (!self)
            co_return;
        if (!check.isDiriginte)
            co_return;
        const AbsenteNemotivate absences = co_await service->getAbsenteNemotivate();
        if (!self)
            co_return;
        const std::optional<int> count = absences.totalCount();
        if (!count)
            co_return;
        m_isDiriginte = true;
        m_diriginteClasa = check.clasaDenumire;
        m_absenteNemotivate = *count;
        render();
    } catch (...) {
        // The class-master card is optional: a failed check leaves it as it was.
    }
}

void HomeCadreScreen::render()
{
    if (m_loading) {
        m_body->showLoading();
        return;
    }
    if (m_error) {
        m_body->showError(*m_error);
        return;
    }
    rebuildContent();
    m_body->showContent();
}

void HomeCadreScreen::rebuildContent()
{
    QScrollArea *scroll =
        makeScrollColumn(QStringLiteral("homeContent"), m_contentLayout, QMargins(16, 16, 16, 16), 16);
    m_content = scroll->widget();
    m_content->setObjectName(QStringLiteral("homeContentBody"));

    // Profile.
    QFrame *profile = makeCardFrame(m_content, QStringLiteral("profileCard"));
    auto *profileRow = new QHBoxLayout(profile);
    profileRow->setContentsMargins(16, 16, 16, 16);
    profileRow->setSpacing(16);
    const QString name = fullName();
    auto *avatar = plainLabel(name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper(), profile,
                              QStringLiteral("background: #1976D2; color: #FFFFFF; font-size: 24px; "
                                             "font-weight: bold; border-radius: 28px;"));
    avatar->setObjectName(QStringLiteral("avatarLetter"));
    avatar->setFixedSize(56, 56);
    avatar->setAlignment(Qt::AlignCenter);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    auto *nameLabel = plainLabel(name, profile, QStringLiteral("font-size: 18px; font-weight: bold;"));
    nameLabel->setObjectName(QStringLiteral("profileName"));
    auto *count = plainLabel(QString::number(m_classes.size()) + QStringLiteral(" clase alocate"), profile,
                             QStringLiteral("font-size: 13px; color: #757575;"));
    count->setObjectName(QStringLiteral("classCount"));
    names->addWidget(nameLabel);
    names->addWidget(count);
    profileRow->addWidget(avatar);
    profileRow->addLayout(names, 1);
    m_contentLayout->addWidget(profile);

    // Class master.
    if (m_isDiriginte) {
        const bool some = m_absenteNemotivate > 0;
        CardButton *card = CardButton::listTile(
            glyphs::kStar, some ? QColor(0xF5, 0x7C, 0x00) : QColor(0x38, 0x8E, 0x3C),
            QStringLiteral("Diriginte — ") + m_diriginteClasa,
            some ? QString::number(m_absenteNemotivate) + QStringLiteral(" absențe nemotivate")
                 : QStringLiteral("Nicio absență nemotivată"),
            some ? QColor(0xFF, 0xF3, 0xE0) : QColor(0xE8, 0xF5, 0xE9), nullptr, m_content);
        card->setObjectName(QStringLiteral("diriginteCard"));
        connect(card, &CardButton::clicked, this, [this] {
            if (Navigator *navigator = m_context.navigator())
                navigator->pushPage(new DiriginteScreen(m_context));
        });
        m_contentLayout->addWidget(card);
    }

    // Forum and questionnaires share one row.
    if (m_flags.forum || m_flags.chestionare) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        if (m_flags.forum) {
            CardButton *forum = CardButton::listTile(glyphs::kForum, QColor(0x30, 0x3F, 0x9F),
                                                     QStringLiteral("Forum Discuții"),
                                                     QStringLiteral("Deschide teme de discuție cu elevii"),
                                                     QColor(0xE8, 0xEA, 0xF6), nullptr, m_content);
            forum->setObjectName(QStringLiteral("forumCard"));
            connect(forum, &CardButton::clicked, this, [this] {
                if (Navigator *navigator = m_context.navigator())
                    navigator->pushPage(new forum::ForumScreen(m_context, false, false));
            });
            row->addWidget(forum, 1);
        }
        if (m_flags.chestionare) {
            CardButton *quiz = CardButton::listTile(
                glyphs::kQuiz, QColor(0x7B, 0x1F, 0xA2), QStringLiteral("Chestionare"),
                QStringLiteral("Creează manual sau generează cu AI"), QColor(0xF3, 0xE5, 0xF5), makeAiBadge(),
                m_content);
            quiz->setObjectName(QStringLiteral("chestionareCard"));
            connect(quiz, &CardButton::clicked, this, [this] {
                if (Navigator *navigator = m_context.navigator())
                    navigator->pushPage(new chestionare::ChestionareScreen(m_context));
            });
            row->addWidget(quiz, 1);
        }
        m_contentLayout->addLayout(row);
    }

    if (m_flags.portofoliu) {
        CardButton *card = CardButton::listTile(
            glyphs::kFolder, QColor(0x00, 0x79, 0x6B), QStringLiteral("Portofoliu Cadru Didactic"),
            QStringLiteral("PII + Orientare cls VIII + Documente scanate (Lege 198/2023)"), QColor(0xE0, 0xF2, 0xF1),
            makeAiBadge(), m_content);
        card->setObjectName(QStringLiteral("portofoliuCard"));
        connect(card, &CardButton::clicked, this, [this] {
            if (Navigator *navigator = m_context.navigator())
                navigator->pushPage(new portofoliu::PortofoliuScreen(m_context));
        });
        m_contentLayout->addWidget(card);
    }

    if (m_flags.discipline) {
        CardButton *card = CardButton::listTile(
            glyphs::kList, QColor(0xF5, 0x7C, 0x00), QStringLiteral("Disciplinele mele"),
            QStringLiteral("Gestionare discipline folosite la notare (adaugă, editează, activează)"),
            QColor(0xFF, 0xF3, 0xE0), nullptr, m_content);
        card->setObjectName(QStringLiteral("disciplineCard"));
        connect(card, &CardButton::clicked, this, [this] {
            if (Navigator *navigator = m_context.navigator())
                navigator->pushPage(new DisciplineManagementScreen(m_context));
        });
        m_contentLayout->addWidget(card);
    }

    auto *heading = plainLabel(QStringLiteral("Clasele mele (") + QString::number(m_classes.size())
                                   + QStringLiteral(")"),
                               m_content, QStringLiteral("font-size: 16px; font-weight: bold;"));
    heading->setObjectName(QStringLiteral("classesHeading"));
    auto *classesBlock = new QVBoxLayout;
    classesBlock->setSpacing(8);
    classesBlock->addWidget(heading);
    m_contentLayout->addLayout(classesBlock);

    m_tiles.clear();
    m_grid = nullptr;
    m_gridLayout = nullptr;
    m_gridColumns = 0;
    if (m_classes.isEmpty()) {
        QFrame *empty = makeCardFrame(m_content, QStringLiteral("noClassesCard"));
        auto *emptyLayout = new QVBoxLayout(empty);
        emptyLayout->setContentsMargins(32, 32, 32, 32);
        auto *text = plainLabel(QStringLiteral("Nu aveți clase alocate."), empty,
                                QStringLiteral("color: #9E9E9E; font-size: 14px;"));
        text->setObjectName(QStringLiteral("noClassesText"));
        text->setAlignment(Qt::AlignCenter);
        emptyLayout->addWidget(text);
        classesBlock->addWidget(empty);
    } else {
        m_grid = new QWidget(m_content);
        m_grid->setObjectName(QStringLiteral("classGrid"));
        m_gridLayout = new QGridLayout(m_grid);
        m_gridLayout->setContentsMargins(0, 0, 0, 0);
        m_gridLayout->setSpacing(8);
        for (const ClassRoom &room : std::as_const(m_classes)) {
            auto *tile = new CardButton(m_grid);
            tile->setObjectName(QStringLiteral("classTile"));
            tile->setAccessibleName(room.numeClasa);
            tile->setCardColor(Qt::white, 12);
            auto *tileLayout = new QVBoxLayout(tile);
            tileLayout->setContentsMargins(12, 12, 12, 12);
            tileLayout->setSpacing(4);
            auto *className = plainLabel(room.numeClasa, tile,
                                         QStringLiteral("font-size: 22px; font-weight: bold; color: #2196F3;"));
            className->setObjectName(QStringLiteral("className"));
            className->setAlignment(Qt::AlignCenter);
            auto *pupils = plainLabel(QString::number(room.numarElevi) + QStringLiteral(" elevi"), tile,
                                      QStringLiteral("font-size: 12px; color: #757575;"));
            pupils->setAlignment(Qt::AlignCenter);
            tileLayout->addStretch();
            tileLayout->addWidget(className);
            tileLayout->addWidget(pupils);
            tileLayout->addStretch();
            const ClassRoom copy = room;
            connect(tile, &CardButton::clicked, this, [this, copy] {
                if (Navigator *navigator = m_context.navigator())
                    navigator->pushPage(new ClassDetailScreen(m_context, copy));
            });
            m_tiles.append(tile);
        }
        classesBlock->addWidget(m_grid);
        layoutGrid();
    }
    m_contentLayout->addStretch();
    m_body->setContent(scroll);
}

void HomeCadreScreen::layoutGrid()
{
    if (!m_gridLayout)
        return;
    const int columns = gridColumnsForWidth(width());
    const int available = std::max(0, width() - 32 - 20);
    const int tileWidth = std::max(80, (available - (columns - 1) * 8) / columns);
    const int tileHeight = int(tileWidth / 1.6);
    if (columns != m_gridColumns) {
        for (QWidget *tile : std::as_const(m_tiles))
            m_gridLayout->removeWidget(tile);
        for (int i = 0; i < m_tiles.size(); ++i)
            m_gridLayout->addWidget(m_tiles[i], i / columns, i % columns);
        for (int c = 0; c < 3; ++c)
            m_gridLayout->setColumnStretch(c, c < columns ? 1 : 0);
        m_gridColumns = columns;
    }
    for (QWidget *tile : std::as_const(m_tiles))
        tile->setFixedHeight(tileHeight);
}

void HomeCadreScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutGrid();
}

void HomeCadreScreen::openAboutDialog()
{
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("aboutDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Despre aplicație"));
    QVBoxLayout *layout = dialogFrame(dialog, glyphs::kInfo, QColor(0x15, 0x65, 0xC0),
                                      QStringLiteral("Despre aplicație"));
    const auto &session = m_context.auth().session();
    const QString judet = session && !session->judetDenumire.isEmpty() ? session->judetDenumire
                                                                       : QStringLiteral("-");
    layout->addWidget(plainLabel(QStringLiteral("Catalog VELMORA — Cadre Didactice"), dialog,
                                 QStringLiteral("font-weight: bold;")));
    layout->addSpacing(8);
    auto *judetLabel = plainLabel(QStringLiteral("Județ: ") + judet, dialog);
    judetLabel->setObjectName(QStringLiteral("aboutJudet"));
    layout->addWidget(judetLabel);
    layout->addWidget(plainLabel(QStringLiteral("Versiune: ") + QString::fromLatin1(constants::kVersion), dialog));
    layout->addSpacing(16);
    auto divider = [dialog, layout] {
        auto *line = new QFrame(dialog);
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color: #E0E0E0;"));
        layout->addWidget(line);
    };
    divider();
    layout->addWidget(plainLabel(QStringLiteral("Cont"), dialog, QStringLiteral("font-size: 14px; font-weight: bold;")));
    layout->addSpacing(4);
    auto *emailTile = makeTextButton(QStringLiteral("Email recuperare parolă"), dialog, QStringLiteral("emailTile"));
    emailTile->setIcon(glyphIcon(glyphs::kEmail, QColor(0x21, 0x96, 0xF3), 20));
    emailTile->setStyleSheet(QStringLiteral("text-align: left; color: #212121;"));
    auto *passwordTile = makeTextButton(QStringLiteral("Schimbă parola"), dialog, QStringLiteral("passwordTile"));
    passwordTile->setIcon(glyphIcon(glyphs::kLock, QColor(0xFF, 0x98, 0x00), 20));
    passwordTile->setStyleSheet(QStringLiteral("text-align: left; color: #212121;"));
    layout->addWidget(emailTile);
    layout->addWidget(passwordTile);
    divider();
    layout->addWidget(plainLabel(QStringLiteral("Module vizibile"), dialog,
                                 QStringLiteral("font-size: 14px; font-weight: bold;")));
    layout->addSpacing(4);

    struct ModuleSwitch {
        const char *key;
        const char *label;
        const char *name;
        bool ModuleFlags::*flag;
    };
    static const ModuleSwitch switches[] = {
        {prefkeys::kShowForum, "Forum", "switchForum", &ModuleFlags::forum},
        {prefkeys::kShowChestionare, "Chestionare", "switchChestionare", &ModuleFlags::chestionare},
        {prefkeys::kShowPortofoliu, "Portofoliu Cadru Didactic", "switchPortofoliu", &ModuleFlags::portofoliu},
        {prefkeys::kShowDiscipline, "Disciplinele mele", "switchDiscipline", &ModuleFlags::discipline},
    };
    QPointer<HomeCadreScreen> self(this);
    for (const ModuleSwitch &entry : switches) {
        const QString label = QString::fromUtf8(entry.label);
        auto *box = new QCheckBox(dialog);
        box->setObjectName(QString::fromLatin1(entry.name));
        box->setAccessibleName(label);
        box->setChecked(m_flags.*(entry.flag));
        auto *row = new QHBoxLayout;
        row->addWidget(plainLabel(label, dialog));
        row->addStretch();
        row->addWidget(box);
        const QString key = QString::fromLatin1(entry.key);
        const auto flag = entry.flag;
        connect(box, &QCheckBox::toggled, dialog, [self, box, key, flag](bool on) {
            if (!self)
                return;
            self->setModuleFlag(key, on);
            // The switch shows the page's flag.
            QSignalBlocker block(box);
            box->setChecked(self->m_flags.*flag);
        });
        layout->addLayout(row);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = makeTextButton(QStringLiteral("Închide"), dialog, QStringLiteral("closeButton"));
    buttons->addWidget(close);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(emailTile, &QPushButton::clicked, this, [this, dialog] {
        dialog->close();
        openEmailDialog();
    });
    connect(passwordTile, &QPushButton::clicked, this, [this, dialog] {
        dialog->close();
        openPasswordDialog();
    });
    dialog->setMinimumWidth(380);
    dialog->open();
}

void HomeCadreScreen::openPasswordDialog()
{
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("passwordDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Schimbă parola"));
    QVBoxLayout *layout = dialogFrame(dialog, glyphs::kLock, QColor(0xFF, 0x98, 0x00), QStringLiteral("Schimbă parola"));
    QLineEdit *current = outlinedField(dialog, QStringLiteral("currentPassword"), QStringLiteral("Parola actuală"));
    QLineEdit *fresh = outlinedField(dialog, QStringLiteral("newPassword"), QStringLiteral("Parola nouă"));
    QLineEdit *confirm =
        outlinedField(dialog, QStringLiteral("confirmPassword"), QStringLiteral("Confirmă parola nouă"));
    for (QLineEdit *field : {current, fresh, confirm}) {
        field->setEchoMode(QLineEdit::Password);
        layout->addWidget(plainLabel(field->placeholderText(), dialog, QStringLiteral("color: #616161;")));
        layout->addWidget(field);
        layout->addSpacing(8);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = makeTextButton(QStringLiteral("Anulează"), dialog, QStringLiteral("cancelButton"));
    auto *change = makeFilledButton(QStringLiteral("Schimbă"), dialog, QStringLiteral("changeButton"));
    buttons->addWidget(cancel);
    buttons->addWidget(change);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(change, &QPushButton::clicked, this, [this, dialog, current, fresh, confirm] {
        const QString parolaVeche = current->text();
        const QString parolaNoua = fresh->text();
        if (parolaVeche.isEmpty() || parolaNoua.isEmpty())
            return;
        if (parolaNoua != confirm->text()) {
            SnackBar::error(dialog, QStringLiteral("Parolele noi nu coincid"));
            return;
        }
        if (parolaNoua.size() < 4) {
            SnackBar::error(dialog, QStringLiteral("Parola nouă trebuie să aibă minim 4 caractere"));
            return;
        }
        dialog->accept();
        startTask(reportAccountChange(m_context.service<CadreApiService>()->changePassword(parolaVeche, parolaNoua)),
                  this);
    });
    dialog->setMinimumWidth(380);
    dialog->open();
}

QCoro::Task<> HomeCadreScreen::reportAccountChange(QCoro::Task<QString> change)
{
    QPointer<HomeCadreScreen> self(this);
    QString message;
    bool failed = false;
    try {
        message = co_await std::move(change);
    } catch (...) {
        message = currentExceptionText();
        failed = true;
    }
    if (!self)
        co_return;
    if (failed)
        SnackBar::error(this, message);
    else
        SnackBar::success(this, message);
}

void HomeCadreScreen::openEmailDialog()
{
    startTask(prepareEmailDialog(), this);
}

QCoro::Task<> HomeCadreScreen::prepareEmailDialog()
{
    QPointer<HomeCadreScreen> self(this);
    std::shared_ptr<CadreApiService> service = m_context.service<CadreApiService>();
    QString email;
    try {
        const ProfilCadru profile = co_await service->getProfile();
        email = profile.email;
    } catch (...) {
        // The dialog opens with an empty field.
    }
    if (!self)
        co_return;
    showEmailDialog(email);
}

void HomeCadreScreen::showEmailDialog(const QString &email)
{
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("emailDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Email recuperare"));
    QVBoxLayout *layout =
        dialogFrame(dialog, glyphs::kEmail, QColor(0x21, 0x96, 0xF3), QStringLiteral("Email recuperare"));
    auto *note = plainLabel(QStringLiteral("Acest email va fi folosit pentru recuperarea parolei."), dialog);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addSpacing(16);
    layout->addWidget(plainLabel(QStringLiteral("Adresa de email"), dialog, QStringLiteral("color: #616161;")));
    QLineEdit *field = outlinedField(dialog, QStringLiteral("emailField"), QStringLiteral("Adresa de email"));
    field->addAction(glyphIcon(glyphs::kEmail, QColor(0x75, 0x75, 0x75), 18), QLineEdit::LeadingPosition);
    field->setText(email);
    layout->addWidget(field);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = makeTextButton(QStringLiteral("Anulează"), dialog, QStringLiteral("cancelButton"));
    auto *save = makeFilledButton(QStringLiteral("Salvează"), dialog, QStringLiteral("saveButton"));
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, [this, dialog, field] {
        const QString value = field->text().trimmed();
        if (value.isEmpty())
            return;
        dialog->accept();
        startTask(reportAccountChange(m_context.service<CadreApiService>()->updateEmail(value)), this);
    });
    dialog->setMinimumWidth(400);
    dialog->open();
}

void HomeCadreScreen::confirmLogout()
{
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("logoutDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Deconectare"));
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addWidget(plainLabel(QStringLiteral("Deconectare"), dialog,
                                 QStringLiteral("font-size: 18px; font-weight: bold;")));
    layout->addSpacing(12);
    layout->addWidget(plainLabel(QStringLiteral("Sigur vrei să te deconectezi?"), dialog));
    layout->addSpacing(12);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = makeTextButton(QStringLiteral("Anulează"), dialog, QStringLiteral("cancelButton"));
    auto *confirm = makeFilledButton(QStringLiteral("Deconectare"), dialog, QStringLiteral("confirmLogoutButton"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    AppContext *context = &m_context;
    connect(confirm, &QPushButton::clicked, dialog, [dialog, context] {
        dialog->accept();
        startTask(context->signOut());
    });
    dialog->open();
}

} // namespace zentrix::cadre
