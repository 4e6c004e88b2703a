#include "screens/forum/forum_screen.h"

#include "core/app_context.h"
#include "core/async.h"
#include "screens/forum/forum_creare_tema_screen.h"
#include "screens/forum/forum_tema_cards.h"
#include "screens/forum/forum_tema_detail_screen.h"
#include "services/forum/forum_api_service.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/controls/floating_button.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/theme.h"
#include "widgets/accessible_marks.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace zentrix::forum {

namespace {

struct ForumIncarcare {
    QList<ForumCategorie> categorii;
    QList<ForumTemaRow> teme;
};

// Categories and topics, asked for at once; both are awaited, and the first
// failure is the load's failure.
QCoro::Task<ForumIncarcare> forumLoad(std::shared_ptr<ForumApiService> service, std::optional<int> idCategorie)
{
    QCoro::Task<QList<ForumCategorie>> categorii = service->getCategorii();
    QCoro::Task<QList<ForumTema>> teme = service->getTeme(idCategorie);
    ForumIncarcare result;
    QList<ForumTema> citite;
    FirstFailure failures;
    co_await failures.take(std::move(categorii), result.categorii);
    co_await failures.take(std::move(teme), citite);
    failures.rethrowIfFailed();
    // Only what the cards show is kept, taken from each topic in its place
    // in the order (the topics themselves are never moved about).
    const QList<qsizetype> order = ForumScreen::order(citite);
    result.teme.reserve(order.size());
    for (const qsizetype i : order)
        result.teme << ForumTemaRow::of(std::move(citite[i]));
    co_return result;
}

void forumClear(QHBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
}

} // namespace

ForumScreen::ForumScreen(AppContext &context, bool pupilMode, bool embedded, QWidget *parent)
    : QWidget(parent), m_context(context), m_pupilMode(pupilMode), m_embedded(embedded),
      m_work(new PageWork(context, this)), m_chipRow(new QScrollArea(this)), m_chipGroup(new QButtonGroup(this)),
      m_body(new LoadStateView(this)),
      m_list(new CardListView(QStringLiteral("forumTemeList"))), m_model(new ForumTemaListModel(this))
{
    setObjectName(QStringLiteral("forumScreen"));
    m_chipGroup->setExclusive(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    if (!embedded) {
        m_bar = new PageBar(this);
        m_bar->setTitle(QStringLiteral("Forum Discuții"));
        m_bar->setBackPops(context);
        m_bar->addRefresh(QStringLiteral("Reîncarcă"), QStringLiteral("refreshButton"), [this] { reload(); });
        layout->addWidget(m_bar);
    }

    m_chipRow->setObjectName(QStringLiteral("forumCategorii"));
    m_chipRow->setFrameShape(QFrame::NoFrame);
    m_chipRow->setWidgetResizable(true);
    m_chipRow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chipRow->setFixedHeight(48);
    // The chips take the keyboard; the row around them is no stop of its
    // own (it would be an unnamed one).
    m_chipRow->setFocusPolicy(Qt::NoFocus);
    auto *chips = new QWidget;
    m_chips = new QHBoxLayout(chips);
    m_chips->setContentsMargins(8, 8, 8, 8);
    m_chips->setSpacing(8);
    m_chipRow->setWidget(chips);
    m_chipRow->setVisible(false);
    layout->addWidget(m_chipRow);
    layout->addWidget(makeDivider(this));

    m_list->setCards(m_model, new ForumTemaCardDelegate(m_list), true);
    m_list->setAccessibleName(QStringLiteral("Teme de discuție"));
    m_list->setEndMargins(12, pupilMode || embedded ? 12 : 80);
    connect(m_list, &CardListView::opened, this, [this](const QModelIndex &index) { openTema(index.row()); });
    m_body->setContent(m_list);
    m_body->setErrorIcon(AppTheme::error, 48);
    connect(m_body, &LoadStateView::retryRequested, this, &ForumScreen::reload);
    layout->addWidget(m_body, 1);

    if (!pupilMode && !embedded) {
        m_fab = new FloatingButton(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 20), QStringLiteral("Temă nouă"), this, 16);
        m_fab->setObjectName(QStringLiteral("temaNouaButton"));
                connect(m_fab, &QPushButton::clicked, this, &ForumScreen::openCreareTema);
        m_fab->raise();
    }
    // A reply or a topic taken after its page was left: read again.
    m_work->followChanges(kForumTemeChanges, [this] { reload(); });
    // A home's tab is built at sign-in and opened later, if ever.
    m_work->loadWhenFirstShown([this] {
        if (!m_loaded)
            reload();
    });
}

ForumScreen::~ForumScreen() = default;

QList<qsizetype> ForumScreen::order(const QList<ForumTema> &teme)
{
    QList<qsizetype> order(teme.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&teme](qsizetype x, qsizetype y) {
        const ForumTema &a = teme.at(x);
        const ForumTema &b = teme.at(y);
        if (a.fixat != b.fixat)
            return a.fixat;
        return a.creatLa > b.creatLa;
    });
    return order;
}


const QList<ForumTemaRow> &ForumScreen::randuri() const
{
    return m_model->items();
}


void ForumScreen::reload()
{
    m_loaded = true;
    m_work->load<ForumIncarcare>(
        m_body, forumLoad(m_work->service<ForumApiService>(), m_categorie),
        [this](ForumIncarcare incarcare) {
            m_categorii = std::move(incarcare.categorii);
            m_model->setItems(std::move(incarcare.teme));
            rebuildChips();
            return m_model->rowCount() > 0;
        },
        {QString(), QStringLiteral("Nu există teme de discuție")});
}

void ForumScreen::chooseCategorie(std::optional<int> idCategorie)
{
    m_categorie = idCategorie;
    showChoice();
    reload();
}

void ForumScreen::showChoice()
{
    const QString chosen =
        m_categorie ? QStringLiteral("categorie_%1").arg(*m_categorie) : QStringLiteral("categorieToate");
    for (QAbstractButton *chip : m_chipGroup->buttons()) {
        // Chosen already: no second read (the group still tells the
        // keyboard's Tab stop).
        const QSignalBlocker quiet(chip);
        chip->setChecked(chip->objectName() == chosen);
    }
}

void ForumScreen::rebuildChips()
{
    m_chipRow->setVisible(!m_categorii.isEmpty());
    // The same categories as the chips show: they stay as they are (and the
    // keyboard on one of them).
    QStringList shown;
    for (const ForumCategorie &c : std::as_const(m_categorii))
        shown << QString::number(c.idCategorie) + QLatin1Char(' ') + c.denumire;
    if (shown == m_chipsShow && !m_chipGroup->buttons().isEmpty()) {
        showChoice();
        return;
    }
    m_chipsShow = shown;
    for (QAbstractButton *old : m_chipGroup->buttons())
        m_chipGroup->removeButton(old);
    forumClear(m_chips);
    if (m_categorii.isEmpty())
        return;
    // One choice holds, kept so here rather than by an exclusive group
    // (which refuses a press on the chosen chip): every press on a chip
    // (mouse, keyboard or its accessible toggle), the chosen one included,
    // chooses it and reads its topics; chips never deselect. The group
    // makes the chips one Tab stop, entered on the choice, and the arrows
    // choose as they move.
    const auto add = [this](QPushButton *chip, std::optional<int> id) {
        m_chipGroup->addButton(chip);
        setAccessibleRadio(chip);
        onToggled(chip, this, [this, id](bool on) {
            if (on || m_categorie == id)
                chooseCategorie(id);
        });
        m_chips->addWidget(chip);
    };
    add(filterChip(QStringLiteral("Toate"), QStringLiteral("categorieToate"), !m_categorie), std::nullopt);
    for (const ForumCategorie &c : std::as_const(m_categorii))
        add(filterChip(c.denumire, QStringLiteral("categorie_%1").arg(c.idCategorie), m_categorie == c.idCategorie),
            c.idCategorie);
    m_chips->addStretch();
    // The chips, made once the categories came, sit above the list: Tab
    // reaches them before it.
    chipsComeBefore(m_chips, m_list);
    // The floating "Temă nouă" stays the page's last stop.
    if (m_fab)
        QWidget::setTabOrder(m_list, m_fab);
}

void ForumScreen::openTema(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    auto *detail = new ForumTemaDetailScreen(m_context, m_model->item(row).idTema, m_pupilMode);
    connect(detail, &QObject::destroyed, this, &ForumScreen::reload);
    m_context.push(detail);
}

void ForumScreen::openCreareTema()
{
    auto *creare = new ForumCreareTemaScreen(m_context);
    connect(creare, &ForumCreareTemaScreen::temaCreata, this, &ForumScreen::reload);
    m_context.push(creare);
}

void ForumScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFab();
}

void ForumScreen::placeFab()
{
    if (!m_fab)
        return;
    m_fab->place();
}

} // namespace zentrix::forum
