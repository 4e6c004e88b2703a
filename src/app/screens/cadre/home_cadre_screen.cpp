#include "screens/cadre/home_cadre_screen.h"

#include "core/app_context.h"
#include "core/constants.h"
#include "core/preferences.h"
#include "core/providers/auth_provider.h"
#include "widgets/theme/look.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"
#include "screens/cadre/class_detail_screen.h"
#include "screens/cadre/diriginte_screen.h"
#include "screens/cadre/discipline_management_screen.h"
#include "services/cadre/cadre_api_service.h"
#include "widgets/dialogs/account_dialogs.h"
#include "widgets/cards/card_button.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/pages/scroll_column.h"
#include "screens/cadre/class_tile_delegate.h"
#include "widgets/cards/tile_grid.h"
#include "widgets/forms/toggle_switch.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>


namespace zentrix::cadre {

namespace {

// The class master's card: the class name and its unexcused-absence count.
struct ClassMaster {
    QString clasa;
    int absente = 0;
};

// The check, then the count: none when the teacher is no class master or
// the count cannot be read.
QCoro::Task<std::optional<ClassMaster>> readClassMaster(std::shared_ptr<CadreApiService> service)
{
    const DiriginteStatus check = co_await service->checkDiriginte();
    if (!check.isDiriginte)
        co_return std::nullopt;
    const AbsenteNemotivate absences = co_await service->getAbsenteNemotivate();
    const std::optional<int> count = absences.totalCount();
    if (!count)
        co_return std::nullopt;
    ClassMaster master;
    master.clasa = check.clasaDenumire;
    master.absente = *count;
    co_return master;
}


} // namespace

HomeCadreScreen::HomeCadreScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_bar(new PageBar(this)),
      m_body(new LoadStateView(this))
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
    m_bar->refreshOnF5([this] { refreshInOrder(); });

    m_body->setErrorIcon(AppTheme::errorSoft, 48);
    connect(m_body, &LoadStateView::retryRequested, this, [this] { loadClasses(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_body, 1);

    updateTitle();
    connect(&m_context.auth(), &AuthNotifier::changed, this, &HomeCadreScreen::updateTitle);

    loadModuleFlags();
    loadClasses();
    checkDiriginte();
}

HomeCadreScreen::~HomeCadreScreen() = default;

int HomeCadreScreen::gridColumnsForWidth(int width)
{
    return width > 600 ? 3 : 2;
}

int HomeCadreScreen::gridColumns() const
{
    return m_grid ? m_grid->columns() : 0;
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
    rebuildContent();
}

void HomeCadreScreen::refresh()
{
    loadClasses();
    checkDiriginte();
}

void HomeCadreScreen::refreshInOrder()
{
    loadClasses([this] { checkDiriginte(); });
}

void HomeCadreScreen::loadClasses(std::function<void()> finished)
{
    m_work->load<QList<ClassRoom>>(
        m_body, m_work->service<CadreApiService>()->getClasses(),
        [this](QList<ClassRoom> classes) {
            m_classes = std::move(classes);
            m_loaded = true;
            rebuildContent();
            // The page shows its own "no classes" card.
            return true;
        },
        {}, std::move(finished));
}

void HomeCadreScreen::checkDiriginte()
{
    m_work->run<std::optional<ClassMaster>>(
        readClassMaster(m_work->service<CadreApiService>()),
        [this](std::optional<ClassMaster> master) {
            // A check that does not confirm leaves the card as it was.
            if (!master)
                return;
            m_isDiriginte = true;
            m_diriginteClasa = master->clasa;
            m_absenteNemotivate = master->absente;
            rebuildContent();
        },
        // The class-master card is optional: a failed check leaves it as it was.
        [](const QString &) {});
}

void HomeCadreScreen::rebuildContent()
{
    if (!m_loaded)
        return;
    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = makeScrollColumn(QStringLiteral("homeContent"), column, QMargins(16, 16, 16, 16), 16);
    QWidget *content = scroll->widget();
    content->setObjectName(QStringLiteral("homeContentBody"));

    // Profile.
    QFrame *profile = makeCardFrame(content, QStringLiteral("profileCard"));
    auto *profileRow = new QHBoxLayout(profile);
    profileRow->setContentsMargins(16, 16, 16, 16);
    profileRow->setSpacing(16);
    const QString name = fullName();
    auto *avatar = plainLabel(name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper(), profile);
    setSurface(avatar, {AppTheme::primaryLight, {}, 28, 0, false, AppTheme::onPrimary});
    setTextStyle(avatar, AppTheme::fontDisplay, QFont::Bold);
    avatar->setObjectName(QStringLiteral("avatarLetter"));
    avatar->setFixedSize(56, 56);
    avatar->setAlignment(Qt::AlignCenter);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    auto *nameLabel = plainLabel(name, profile, AppTheme::textStyle(AppTheme::fontDialogTitle, QColor(), true));
    nameLabel->setObjectName(QStringLiteral("profileName"));
    auto *count = plainLabel(QString::number(m_classes.size()) + QStringLiteral(" clase alocate"), profile,
                             AppTheme::textStyle(AppTheme::fontBody, AppTheme::textSecondary));
    count->setObjectName(QStringLiteral("classCount"));
    names->addWidget(nameLabel);
    names->addWidget(count);
    profileRow->addWidget(avatar);
    profileRow->addLayout(names, 1);
    column->addWidget(profile);

    const auto push = [this](std::function<QWidget *()> make) {
        return [this, make] {
            if (QWidget *page = make())
                m_context.push(page);
        };
    };

    // Class master.
    if (m_isDiriginte) {
        const bool some = m_absenteNemotivate > 0;
        CardButton *card = CardButton::listTile(
            glyphs::kStar, some ? AppTheme::warningDark : AppTheme::successStrong,
            QStringLiteral("Diriginte — ") + m_diriginteClasa,
            some ? QString::number(m_absenteNemotivate) + QStringLiteral(" absențe nemotivate")
                 : QStringLiteral("Nicio absență nemotivată"),
            some ? AppTheme::warningSurface : AppTheme::successSurface, nullptr, content);
        card->setObjectName(QStringLiteral("diriginteCard"));
        connect(card, &CardButton::clicked, this, push([this] { return new DiriginteScreen(m_context, m_diriginteClasa); }));
        column->addWidget(card);
    }

    // Forum and questionnaires share one row.
    if (m_flags.forum || m_flags.chestionare) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        if (m_flags.forum) {
            CardButton *forum = CardButton::listTile(glyphs::kForum, AppTheme::indigo, QStringLiteral("Forum Discuții"),
                                                     QStringLiteral("Deschide teme de discuție cu elevii"),
                                                     AppTheme::indigoSurface, nullptr, content);
            forum->setObjectName(QStringLiteral("forumCard"));
            connect(forum, &CardButton::clicked, this,
                    push([this] { return m_context.page(QStringLiteral("/cadre/forum")); }));
            row->addWidget(forum, 1);
        }
        if (m_flags.chestionare) {
            CardButton *quiz = CardButton::listTile(glyphs::kQuiz, AppTheme::purple, QStringLiteral("Chestionare"),
                                                    QStringLiteral("Creează manual sau generează cu AI"),
                                                    AppTheme::purpleSurface, makeAiBadge(), content);
            quiz->setObjectName(QStringLiteral("chestionareCard"));
            connect(quiz, &CardButton::clicked, this,
                    push([this] { return m_context.page(QStringLiteral("/cadre/chestionare")); }));
            row->addWidget(quiz, 1);
        }
        column->addLayout(row);
    }

    if (m_flags.portofoliu) {
        CardButton *card = CardButton::listTile(
            glyphs::kFolder, AppTheme::teal, QStringLiteral("Portofoliu Cadru Didactic"),
            QStringLiteral("PII + Orientare cls VIII + Documente scanate (Lege 198/2023)"), AppTheme::tealSurface,
            makeAiBadge(), content);
        card->setObjectName(QStringLiteral("portofoliuCard"));
        connect(card, &CardButton::clicked, this, push([this] { return m_context.page(QStringLiteral("/cadre/portofoliu")); }));
        column->addWidget(card);
    }

    if (m_flags.discipline) {
        CardButton *card = CardButton::listTile(
            glyphs::kList, AppTheme::warningDark, QStringLiteral("Disciplinele mele"),
            QStringLiteral("Gestionare discipline folosite la notare (adaugă, editează, activează)"),
            AppTheme::warningSurface, nullptr, content);
        card->setObjectName(QStringLiteral("disciplineCard"));
        connect(card, &CardButton::clicked, this, push([this] { return new DisciplineManagementScreen(m_context); }));
        column->addWidget(card);
    }

    auto *heading = plainLabel(QStringLiteral("Clasele mele (") + QString::number(m_classes.size())
                                   + QStringLiteral(")"),
                               content, AppTheme::textStyle(AppTheme::fontHeading, QColor(), true));
    heading->setObjectName(QStringLiteral("classesHeading"));
    auto *classesBlock = new QVBoxLayout;
    classesBlock->setSpacing(8);
    classesBlock->addWidget(heading);
    column->addLayout(classesBlock);

    m_grid = nullptr;
    if (m_classes.isEmpty()) {
        QFrame *empty = makeCardFrame(content, QStringLiteral("noClassesCard"));
        auto *emptyLayout = new QVBoxLayout(empty);
        emptyLayout->setContentsMargins(32, 32, 32, 32);
        auto *text = plainLabel(QStringLiteral("Nu aveți clase alocate."), empty,
                                AppTheme::textStyle(AppTheme::fontBodyLarge, AppTheme::textMuted));
        text->setObjectName(QStringLiteral("noClassesText"));
        text->setAlignment(Qt::AlignCenter);
        emptyLayout->addWidget(text);
        classesBlock->addWidget(empty);
    } else {
        classesBlock->addWidget(classGrid(content));
    }
    column->addStretch();
    m_body->setContent(scroll);
}

QWidget *HomeCadreScreen::classGrid(QWidget *parent)
{
    m_grid = new TileGrid(parent);
    m_grid->setObjectName(QStringLiteral("classGrid"));
    m_grid->setAccessibleName(QStringLiteral("Clasele mele"));
    auto *model = new QStandardItemModel(m_grid);
    for (const ClassRoom &room : std::as_const(m_classes)) {
        auto *item = new QStandardItem(room.numeClasa);
        const QString pupils = QString::number(room.numarElevi) + QStringLiteral(" elevi");
        item->setData(pupils, kClassTilePupilsRole);
        item->setData(room.numeClasa + QStringLiteral(", ") + pupils, Qt::AccessibleTextRole);
        item->setEditable(false);
        model->appendRow(item);
    }
    m_grid->setItemDelegate(new ClassTileDelegate(m_grid));
    m_grid->setModel(model);
    m_grid->setGap(8);
    m_grid->setAspectRatio(1.6);
    m_grid->setColumns(gridColumnsForWidth(width()));
    connect(m_grid, &TileGrid::tileActivated, this, [this](const QModelIndex &index) {
        const ClassRoom room = m_classes.value(index.row());
        m_context.push(new ClassDetailScreen(m_context, room));
    });
    return m_grid;
}

void HomeCadreScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_grid)
        m_grid->setColumns(gridColumnsForWidth(width()));
}

void HomeCadreScreen::openAboutDialog()
{
    const auto &session = m_context.auth().session();
    FormDialog *dialog = account::makeAboutDialog(
        this, QStringLiteral("Catalog VELMORA — Cadre Didactice"), session ? session->judetDenumire : QString(),
        [this] { openEmailDialog(); }, [this] { openPasswordDialog(); });
    QVBoxLayout *layout = dialog->body();
    auto *line = new QFrame(dialog);
    line->setFrameShape(QFrame::HLine);
    setVariant(line, variant::kDivider);
    layout->addWidget(line);
    layout->addWidget(plainLabel(QStringLiteral("Module vizibile"), dialog,
                                 AppTheme::textStyle(AppTheme::fontBodyLarge, QColor(), true)));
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
    for (const ModuleSwitch &entry : switches) {
        const QString label = QString::fromUtf8(entry.label);
        auto *box = new ToggleSwitch(QString(), dialog);
        box->setObjectName(QString::fromLatin1(entry.name));
        box->setAccessibleName(label);
        box->setChecked(m_flags.*(entry.flag));
        auto *row = new QHBoxLayout;
        QLabel *caption = plainLabel(label, dialog);
        caption->setBuddy(box);
        row->addWidget(caption);
        row->addStretch();
        row->addWidget(box);
        const QString key = QString::fromLatin1(entry.key);
        const auto flag = entry.flag;
        // The dialog is the page's child: it never outlives the page.
        connect(box, &QCheckBox::toggled, dialog, [this, box, key, flag](bool on) {
            setModuleFlag(key, on);
            // The switch shows the page's flag.
            QSignalBlocker block(box);
            box->setChecked(m_flags.*flag);
        });
        layout->addLayout(row);
    }
    dialog->open();
}

void HomeCadreScreen::openPasswordDialog()
{
    account::openPasswordDialog(this, m_context, [](PageWork &work, QString current, QString fresh) {
        return work.writer<CadreApiService>()->changePassword(std::move(current), std::move(fresh));
    });
}

void HomeCadreScreen::openEmailDialog()
{
    m_work->run<ProfilCadru>(
        m_work->service<CadreApiService>()->getProfile(), [this](ProfilCadru profile) { showEmailDialog(profile.email); },
        // The dialog opens with an empty field.
        [this](const QString &) { showEmailDialog(QString()); });
}

void HomeCadreScreen::showEmailDialog(const QString &email)
{
    account::showEmailDialog(this, m_context, email, [](PageWork &work, QString text) {
        return work.writer<CadreApiService>()->updateEmail(std::move(text));
    });
}

void HomeCadreScreen::confirmLogout()
{
    account::confirmLogout(this, m_context);
}

} // namespace zentrix::cadre
