#include "screens/meniu/meniu_screen.h"

#include "core/app_context.h"
#include "core/constants.h"
#include "core/providers/an_scolar_provider.h"
#include "core/providers/auth_provider.h"
#include "widgets/dialogs/trimite_mesaj_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/pages/scroll_column.h"
#include "widgets/theme/theme.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix::meniu {

namespace {

constexpr int kTileHeight = 78;
constexpr int kTileGap = 12;
constexpr int kLastRowTileWidth = 280;
constexpr int kYearBoxWidth = 220;

QVariantMap kind(const QString &tip)
{
    return QVariantMap{{QStringLiteral("tip"), tip}};
}

ButtonLook tileLook(const QColor &color)
{
    ButtonLook look;
    look.fill = color;
    look.radius = 8;
    look.fontSize = AppTheme::fontHint;
    look.padding = QStringLiteral("6px");
    look.disabledFill = AppTheme::tileDisabled;
    look.disabledInk = AppTheme::onTileDisabled;
    return look;
}

ButtonLook raisedLook(const QColor &color, int padV, int padH)
{
    ButtonLook look;
    look.fill = color;
    look.padding = QStringLiteral("%1px %2px").arg(padV).arg(padH);
    return look;
}

// A label as a button shows it: "&" is a mnemonic marker unless doubled.
QString shownAsWritten(const QString &label)
{
    return QString(label).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QIcon tileIcon(const QString &glyph)
{
    QIcon icon = glyphIcon(glyph, AppTheme::onPrimary, 22);
    const QIcon off = glyphIcon(glyph, AppTheme::onTileDisabled, 22);
    for (const QSize &size : off.availableSizes())
        icon.addPixmap(off.pixmap(size), QIcon::Disabled);
    return icon;
}

} // namespace

QList<MeniuScreen::Tile> MeniuScreen::tiles()
{
    const QColor green = AppTheme::successDark;
    const QColor blue = AppTheme::primary;
    const QColor orange = AppTheme::deepOrangeText;
    const QString incadrare = QStringLiteral("/incadrare");
    return {
        {QStringLiteral("Lucrări"), glyphs::kNotes, green, true, QStringLiteral("/lucrari"), {}},
        {QStringLiteral("Generare\nCataloage PDF & Web"), glyphs::kBook, green, true, QStringLiteral("/cataloage"), {}},
        {QStringLiteral("Condică de Prezență\nCadre - Auxiliar"), glyphs::kCalendar, blue, true,
         QStringLiteral("/condica"), {}},
        {QStringLiteral("Print\nFișă de Încadrare"), glyphs::kList, blue, true, incadrare,
         kind(QStringLiteral("incadrare_fisa"))},
        {QStringLiteral("Print\nProiect de Încadrare"), glyphs::kStats, blue, true, incadrare,
         kind(QStringLiteral("incadrare_proiect"))},
        {QStringLiteral("Print\nVacante - Rezervate"), glyphs::kQuiz, blue, true, incadrare,
         kind(QStringLiteral("incadrare_vacante"))},
        {QStringLiteral("Modul SCIM\nProceduri & Documente"), glyphs::kFolder, green, false, QStringLiteral("/scim"), {}},
        {QStringLiteral("Foi Matricole\nAdeverințe de studii"), glyphs::kProgress, orange, false,
         QStringLiteral("/foi-matricole"), {}},
        {QStringLiteral("Secretariat\nAdeverință elev / Situație școlară"), glyphs::kEmail, blue, true,
         QStringLiteral("/secretariat-documente"), {}},
        {QStringLiteral("Modul Contracte\nGenerare contracte & documente"), glyphs::kStar, orange, false,
         QStringLiteral("/contracte"), {}},
        {QStringLiteral("Portofoliul digital al elevului\nDosar transfer / plecare"), glyphs::kFolder,
         AppTheme::schoolAccount, false, QStringLiteral("/secretariat-portofoliu-elev"), {}},
    };
}

MeniuScreen::MeniuScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this))
{
    setObjectName(QStringLiteral("meniuScreen"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppTheme::background);
    setPalette(palette);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_bar = new PageBar(this);
    m_bar->setObjectName(QStringLiteral("meniuBar"));
    m_bar->setBackVisible(false);
    QToolButton *exitAction = m_bar->addAction(glyphs::kLogout, QStringLiteral("Ieșire"), QStringLiteral("meniuBarIesire"));
    // Both "Ieșire" sign out; each says where it sits, to be told apart.
    exitAction->setAccessibleDescription(QStringLiteral("Deconectare, din bara de sus"));
    connect(exitAction, &QToolButton::clicked, this, &MeniuScreen::signOut);
    root->addWidget(m_bar);

    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = makeScrollColumn(QStringLiteral("meniuScroll"), column, QMargins(32, 24, 32, 24), 12);
    root->addWidget(scroll, 1);
    // Centred content at most kMaxContentWidth wide.
    auto *content = new QWidget(column->parentWidget());

    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(12);
    addCentred(column, content, kMaxContentWidth);
    column->addStretch(1);

    inner->addWidget(plainLabel(QStringLiteral("An școlar"), content,
                                AppTheme::textStyle(AppTheme::fontTileTitle, AppTheme::successDark, true),
                                QStringLiteral("meniuAnScolarLabel")));
    m_loading = new QProgressBar(content);
    m_loading->setObjectName(QStringLiteral("meniuAnLoading"));
    m_loading->setRange(0, 0);
    m_loading->setTextVisible(false);
    m_loading->setFixedHeight(4);
    m_loading->setAccessibleName(QStringLiteral("Se încarcă anii școlari"));
    inner->addWidget(m_loading);
    m_years = new QComboBox(content);
    m_years->setObjectName(QStringLiteral("meniuAnScolar"));
    m_years->setPlaceholderText(QStringLiteral("Selectează"));
    m_years->setAccessibleName(QStringLiteral("An școlar"));
    m_years->setFixedWidth(kYearBoxWidth);
    connect(m_years, qOverload<int>(&QComboBox::activated), this, &MeniuScreen::chooseYear);
    inner->addWidget(m_years, 0, Qt::AlignLeft);

    inner->addWidget(buildTiles(content));
    inner->addWidget(buildContactBlock(content));

    auto *exit = new QPushButton(glyphIcon(glyphs::kLogout, AppTheme::onPrimary, 18), QStringLiteral("Ieșire"), content);
    exit->setObjectName(QStringLiteral("meniuIesire"));
    exit->setAccessibleDescription(QStringLiteral("Deconectare, din josul paginii"));
    setButtonLook(exit, raisedLook(AppTheme::errorDark, 10, 20));
    connect(exit, &QPushButton::clicked, this, &MeniuScreen::signOut);
    inner->addWidget(exit, 0, Qt::AlignHCenter);

    connect(&m_context.auth(), &AuthNotifier::changed, this, &MeniuScreen::refresh);
    connect(&m_context.anScolar(), &AnScolarNotifier::changed, this, &MeniuScreen::refresh);
    refresh();
    // The years are loaded, and the current one selected again, every time
    // the menu is created.
    QTimer::singleShot(0, m_work, [this] { m_work->run(m_context.anScolar().load(), [] {}); });
}

QWidget *MeniuScreen::buildTiles(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 8, 0, 8);
    rows->setSpacing(kTileGap);
    const QList<Tile> all = tiles();
    QHBoxLayout *row = nullptr;
    for (int i = 0; i < all.size(); ++i) {
        const Tile &tile = all.at(i);
        const bool lastRow = i >= (all.size() / kTilesPerRow) * kTilesPerRow;
        if (i % kTilesPerRow == 0) {
            row = new QHBoxLayout();
            row->setSpacing(kTileGap);
            if (lastRow)
                row->addStretch(1);
            rows->addLayout(row);
        }
        auto *button = new QToolButton(box);
        button->setObjectName(QStringLiteral("meniuTile%1").arg(i));
        button->setText(shownAsWritten(tile.label));
        button->setIcon(tileIcon(tile.glyph));
        button->setIconSize(QSize(22, 22));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setFixedHeight(kTileHeight);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setCursor(Qt::PointingHandCursor);
        setButtonLook(button, tileLook(tile.color));
        if (lastRow) {
            button->setFixedWidth(kLastRowTileWidth);
            row->addWidget(button);
        } else {
            // The row is shared equally, whatever the labels' lengths.
            button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            button->setMinimumWidth(1);
            row->addWidget(button, 1);
        }
        connect(button, &QToolButton::clicked, this, [this, i] { openTile(i); });
        m_tiles << button;
        if (lastRow && i == all.size() - 1)
            row->addStretch(1);
    }
    return box;
}

QWidget *MeniuScreen::buildContactBlock(QWidget *parent)
{
    auto *block = new QFrame(parent);
    block->setObjectName(QStringLiteral("meniuContact"));
    setSurface(block, {AppTheme::surface, AppTheme::primaryBorder, 8});
    auto *layout = new QHBoxLayout(block);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(12);
    auto *icon = new QLabel(block);
    icon->setPixmap(glyphIcon(glyphs::kEmail, AppTheme::primary, 28).pixmap(28, 28));
    layout->addWidget(icon, 0, Qt::AlignTop);
    QLabel *text = plainLabel(QStringLiteral("Ne ajuți să îmbunătățim aplicația? Trimite-ne modele de documente SCIM "
                                             "care lipsesc, sugestii sau observații."),
                              block, AppTheme::textStyle(AppTheme::fontBody, AppTheme::textPrimary),
                              QStringLiteral("meniuContactText"));
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    auto *send = new QPushButton(QStringLiteral("Trimite mesaj"), block);
    send->setObjectName(QStringLiteral("meniuTrimiteMesaj"));
    setButtonLook(send, raisedLook(AppTheme::primary, 10, 14));
    connect(send, &QPushButton::clicked, this, &MeniuScreen::openContact);
    layout->addWidget(send, 0, Qt::AlignVCenter);
    return block;
}

QString MeniuScreen::titleText() const
{
    const auto &session = m_context.auth().session();
    const QString code = session ? session->judetCod.toUpper() : QString();
    const QString name = session ? session->judetDenumire : QString();
    return QString::fromLatin1(constants::kProductTitle) + QStringLiteral(" - ") + code + QStringLiteral(" - ")
        + name + QStringLiteral("  v") + QString::fromLatin1(constants::kVersion);
}

void MeniuScreen::refresh()
{
    const auto &session = m_context.auth().session();
    m_bar->setTitle(titleText());
    m_bar->setSubtitle(session ? session->numePrenume : QString());

    const AnScolarState &state = m_context.anScolar().state();
    m_loading->setVisible(state.isLoading);
    m_years->setVisible(!state.isLoading);
    {
        const QSignalBlocker block(m_years);
        m_years->clear();
        int current = -1;
        for (const AnScolarInfo &an : state.ani) {
            if (state.idSelectat > 0 && an.idAnScolar == state.idSelectat && current < 0)
                current = m_years->count();
            m_years->addItem(an.eticheta, an.idAnScolar);
        }
        m_years->setCurrentIndex(current);
    }

    const bool yearChosen = state.idSelectat > 0 && !state.isLoading;
    const QList<Tile> all = tiles();
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles.at(i)->setEnabled(!all.at(i).needsYear || yearChosen);
}

void MeniuScreen::chooseYear(int index)
{
    const int id = m_years->itemData(index).toInt();
    for (const AnScolarInfo &an : m_context.anScolar().state().ani) {
        if (an.idAnScolar == id) {
            m_context.anScolar().selectAn(an);
            return;
        }
    }
}

void MeniuScreen::openTile(int index)
{
    const QList<Tile> all = tiles();
    if (index < 0 || index >= all.size() || !m_tiles.at(index)->isEnabled())
        return;
    m_context.push(all.at(index).location, all.at(index).extra);
}

void MeniuScreen::openContact()
{
    auto *dialog = new TrimiteMesajDialog(m_context, {}, this);
    dialog->open();
}

void MeniuScreen::signOut()
{
    m_work->run(m_context.signOut(), [] {});
}

} // namespace zentrix::meniu
