#include "screens/forum/forum_participanti_screen.h"

#include "core/app_context.h"
#include "services/forum/forum_api_service.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/card_painter.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/controls/floating_button.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace zentrix::forum {

namespace {

const QString kParticipantPerson = QStringLiteral("\u263A");

// A class pupil offered for adding: CNP and name as text.
struct ElevOferit {
    QString cnp;
    QString nume;
};

class ElevOferitModel : public CardItemsModel<ElevOferit> {
public:
    using CardItemsModel<ElevOferit>::CardItemsModel;
    bool isOpenable(int row) const override { return row >= 0 && row < rowCount(); }

protected:
    QVariant itemData(const ElevOferit &e, int, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return e.nume.isEmpty() ? QStringLiteral("—") : e.nume;
        if (role == CardListModel::PressNameRole)
            return QStringLiteral("Adaugă");
        return {};
    }
};

class ElevOferitDelegate : public CardDelegate {
public:
    using CardDelegate::CardDelegate;

protected:
    int cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const override { return 40; }
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override
    {
        card::paintLine(painter, content.adjusted(12, 0, -12, 0), index.data(Qt::DisplayRole).toString(),
                        card::font(option.font, AppTheme::fontBody), AppTheme::textPrimary);
    }
};

} // namespace

void ParticipantiModel::setEditable(bool editable)
{
    beginResetModel();
    m_editable = editable;
    endResetModel();
}

bool ParticipantiModel::isOpenable(int) const
{
    return false;
}

QList<CardAction> ParticipantiModel::actions(int row) const
{
    if (!m_editable || row < 0 || row >= rowCount())
        return {};
    const ForumParticipant &p = item(row);
    if (p.activ)
        return {CardAction{kDezactiveaza, QStringLiteral("Dezactivează ") + p.elevNume}};
    return {CardAction{kActiveaza, QStringLiteral("Activează ") + p.elevNume}};
}

QVariant ParticipantiModel::itemData(const ForumParticipant &p, int, int role) const
{
    const QString state = p.activ ? QStringLiteral("Activ") : QStringLiteral("Dezactivat");
    switch (role) {
    case Qt::DisplayRole:
        return p.elevNume;
    case SubtitleRole:
        return state;
    case ActivRole:
        return p.activ;
    case Qt::AccessibleTextRole:
        return p.elevNume;
    case Qt::AccessibleDescriptionRole:
        return state;
    default:
        return {};
    }
}

ParticipantCardDelegate::ParticipantCardDelegate(QObject *parent) : CardDelegate(parent)
{
    setActionSwitch(ParticipantiModel::kDezactiveaza, true, AppTheme::success);
    setActionSwitch(ParticipantiModel::kActiveaza, false, AppTheme::success);
}

QColor ParticipantCardDelegate::cardBackground(const QModelIndex &index) const
{
    return index.data(ParticipantiModel::ActivRole).toBool() ? AppTheme::surface : AppTheme::surfaceMuted;
}

int ParticipantCardDelegate::cardHeight(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return 60;
}

void ParticipantCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const bool activ = index.data(ParticipantiModel::ActivRole).toBool();
    const QRect avatar(content.left() + 12, content.center().y() - 18, 36, 36);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(activ ? AppTheme::successLight : AppTheme::outline);
    painter->drawEllipse(avatar);
    painter->restore();
    card::paintGlyph(painter, avatar, kParticipantPerson, activ ? AppTheme::successDark : AppTheme::textSecondary, 20);
    const int left = avatar.right() + 12;
    const int width = content.right() - left - 8;
    card::paintLine(painter, QRect(left, content.top() + 10, width, 22), index.data(Qt::DisplayRole).toString(),
                    card::font(option.font, AppTheme::fontBodyLarge, QFont::Medium),
                    activ ? AppTheme::textPrimary : AppTheme::textSecondary, Qt::AlignLeft | Qt::AlignVCenter, !activ);
    card::paintLine(painter, QRect(left, content.top() + 32, width, 18),
                    index.data(CardListModel::SubtitleRole).toString(), card::font(option.font, AppTheme::fontCaption),
                    activ ? AppTheme::successDark : AppTheme::textSecondary);
}

ParticipantiScreen::ParticipantiScreen(AppContext &context, int idTema, int idClasa, int anull, bool poateEdita,
                                       QWidget *parent)
    : QWidget(parent), m_context(context), m_idTema(idTema), m_idClasa(idClasa), m_anull(anull),
      m_poateEdita(poateEdita), m_work(new PageWork(context, this)), m_bar(new PageBar(this)),
      m_body(new LoadStateView(this)), m_list(new CardListView(QStringLiteral("participantiList"))),
      m_model(new ParticipantiModel(this))
{
    setObjectName(QStringLiteral("participantiScreen"));
    // Every write of the list reads it again.
    m_work->setSuccessForm({[this] { reload(); }});
    m_bar->setTitle(QStringLiteral("Participanți (0)"));
    m_bar->setBackPops(context);
    m_bar->addRefresh(QStringLiteral("Reîncarcă"), QStringLiteral("refreshButton"), [this] { reload(); });

    m_model->setEditable(poateEdita);
    m_list->setCards(m_model, new ParticipantCardDelegate(m_list), true);
    m_list->setAccessibleName(QStringLiteral("Participanți"));
    m_list->setEndMargins(12, 80);
    connect(m_list, &CardListView::actionTriggered, this,
            [this](const QModelIndex &index, const QString &, const QPoint &) { comuta(index.row()); });
    m_body->setContent(m_list);
    connect(m_body, &LoadStateView::retryRequested, this, &ParticipantiScreen::reload);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_body, 1);

    if (poateEdita) {
        m_fab = new FloatingButton(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 20), QStringLiteral("Adaugă"), this, 16);
        m_fab->setObjectName(QStringLiteral("adaugaParticipantButton"));
                connect(m_fab, &QPushButton::clicked, this, &ParticipantiScreen::adauga);
        m_fab->raise();
    }
    reload();
}

ParticipantiScreen::~ParticipantiScreen() = default;

QList<ForumParticipant> ParticipantiScreen::participanti() const
{
    return m_model->items();
}

void ParticipantiScreen::reload()
{
    m_work->load<QList<ForumParticipant>>(
        m_body, m_work->service<ForumApiService>()->getParticipanti(m_idTema),
        [this](QList<ForumParticipant> list) {
            m_model->setItems(std::move(list));
            m_bar->setTitle(QStringLiteral("Participanți (%1)").arg(m_model->rowCount()));
            return m_model->rowCount() > 0;
        },
        {QString(), QStringLiteral("Nu există participanți")});
}

void ParticipantiScreen::comuta(int row)
{
    if (!m_poateEdita || row < 0 || row >= m_model->rowCount())
        return;
    const ForumParticipant p = m_model->item(row);
    const QString actiune = p.activ ? ParticipantiModel::kDezactiveaza : ParticipantiModel::kActiveaza;
    // No text on success; the error text alone.
    m_work->write(m_work->writer<ForumApiService>()->participantControl(m_idTema, p.elevCnp, actiune),
                  PageWork::WriteTexts{QString(), QString()});
}

void ParticipantiScreen::adauga()
{
    if (!m_poateEdita)
        return;
    m_work->flow(adaugaFlow());
}

QCoro::Task<> ParticipantiScreen::adaugaFlow()
{
    const QList<ElevClasaForum> elevi =
        co_await m_work->step(m_work->service<ForumApiService>()->getEleviClasa(m_idClasa, m_anull));
    QSet<QString> deja;
    for (const ForumParticipant &p : m_model->items())
        deja.insert(p.elevCnp);
    QList<ElevOferit> oferiti;
    for (const ElevClasaForum &e : elevi) {
        const ElevOferit elev{e.cnp, e.nume};
        if (!deja.contains(elev.cnp))
            oferiti << elev;
    }
    if (oferiti.isEmpty()) {
        SnackBar::show(this, QStringLiteral("Toți elevii clasei sunt deja adăugați"));
        co_return;
    }
    FormDialog::Options options;
    options.objectName = QStringLiteral("adaugaParticipantDialog");
    options.title = QStringLiteral("Adaugă participant");
    options.minimumWidth = 420;
    auto *dialog = new FormDialog(options, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *model = new ElevOferitModel(dialog);
    model->setItems(oferiti);
    auto *list = new CardListView(QStringLiteral("eleviOferitiList"), dialog);
    list->setCards(model, new ElevOferitDelegate(list), true);
    list->setAccessibleName(QStringLiteral("Elevi"));
    list->setMinimumHeight(std::min(360, int(oferiti.size()) * 46 + 24));
    dialog->body()->addWidget(list);
    // Opening a row chooses that pupil.
    auto chosen = std::make_shared<std::optional<ElevOferit>>();
    connect(list, &CardListView::opened, dialog, [dialog, model, chosen](const QModelIndex &index) {
        *chosen = model->item(index.row());
        dialog->accept();
    });
    if (!co_await m_work->ask(dialog) || !*chosen)
        co_return;
    const ElevOferit elev = **chosen;
    // The error text alone.
    m_work->write(m_work->writer<ForumApiService>()->adaugaParticipant(m_idTema, elev.cnp, elev.nume),
                  PageWork::WriteTexts{QStringLiteral("Participant adăugat"), QString()});
}

void ParticipantiScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFab();
}

void ParticipantiScreen::placeFab()
{
    if (!m_fab)
        return;
    m_fab->place();
}

} // namespace zentrix::forum
