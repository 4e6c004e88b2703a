#include "screens/teste/selecteaza_chestionar_screen.h"

#include "core/app_context.h"
#include "core/json.h"
#include "services/teste/chestionare_api_service.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/cards/card_painter.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/accessibility/plain_widget_accessible.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QButtonGroup>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrix::teste {

// The picker's cards: a questionnaire with its subject, question count and
// creation date.
class PickerListModel : public CardItemsModel<teste::Chestionar> {
    Q_OBJECT
public:
    using CardItemsModel<teste::Chestionar>::CardItemsModel;
    bool isOpenable(int row) const override { return row >= 0 && row < rowCount(); }

protected:
    QVariant itemData(const teste::Chestionar &c, int, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return c.titlu;
        if (role == SubtitleRole) {
            const std::optional<QDate> date = json::parseIsoDate(c.creatLa);
            return c.disciplina + QStringLiteral(" • ") + QString::number(c.nrIntrebari) + QStringLiteral(" întrebări • ")
                + (date ? date->toString(QStringLiteral("dd.MM.yyyy")) : c.creatLa);
        }
        return {};
    }
};

namespace {

class PickerCardDelegate : public CardDelegate {
public:
    using CardDelegate::CardDelegate;

protected:
    // The title, bold, on at most two lines (the second cut with an
    // ellipsis), over the line of its subject, questions and date.
    static constexpr int kTitleLine = 22;
    static QFont titleFont(const QFont &base) { return card::font(base, AppTheme::fontBodyLarge, QFont::Bold); }
    static QStringList titleLines(const QModelIndex &index, const QFont &base, int contentWidth)
    {
        QStringList lines = card::firstTwoLines(index.data(Qt::DisplayRole).toString(), titleFont(base), contentWidth - 70);
        if (lines.isEmpty())
            lines << QString();
        return lines;
    }
    int cardHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int lines = int(titleLines(index, option.font, cardWidth(option) - trailingWidth(index)).size());
        return 64 + (lines - 1) * kTitleLine;
    }
    void paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        card::paintBadge(painter, QRectF(content.left() + 12, content.top() + 14, 36, 36), 18, AppTheme::purpleSurface,
                         QString(), option.font, AppTheme::purple);
        card::paintGlyph(painter, QRect(content.left() + 12, content.top() + 14, 36, 36), glyphs::kQuiz, AppTheme::purple,
                         20);
        const int left = content.left() + 60;
        const QStringList lines = titleLines(index, option.font, content.width());
        for (int i = 0; i < lines.size(); ++i)
            card::paintLine(painter, QRect(left, content.top() + 10 + i * kTitleLine, content.width() - 70, kTitleLine),
                            lines.at(i), titleFont(option.font), AppTheme::textPrimary);
        const int below = content.top() + 10 + int(lines.size()) * kTitleLine;
        card::paintLine(painter, QRect(left, below, content.width() - 70, 20),
                        index.data(CardListModel::SubtitleRole).toString(), card::font(option.font, AppTheme::fontCaption),
                        AppTheme::textSecondary);
        painter->restore();
    }
    int trailingWidth(const QModelIndex &) const override { return 28; }
    void paintTrailing(QPainter *painter, const QRect &trailing, const QStyleOptionViewItem &,
                       const QModelIndex &) const override
    {
        card::paintGlyph(painter, trailing, glyphs::kChevron, AppTheme::textMuted, 20);
    }
};


} // namespace

SelecteazaChestionarScreen::SelecteazaChestionarScreen(AppContext &context,
                                                       std::shared_ptr<teste::ChestionareApiService> service,
                                                       QWidget *parent)
    : QWidget(parent), m_context(context), m_service(std::move(service)), m_work(new PageWork(context, this)),
      m_state(new LoadStateView(this))
{
    setObjectName(QStringLiteral("selecteazaChestionarScreen"));
    auto *bar = new PageBar(this);
    bar->setTitle(QStringLiteral("Selectează chestionar"));
    bar->setBackPops(m_context);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 8, 12, 8);
    m_cautare = new QLineEdit;
    m_cautare->setObjectName(QStringLiteral("cautareEdit"));
    m_cautare->setPlaceholderText(QStringLiteral("Caută după titlu, disciplină, capitol..."));
    m_cautare->setAccessibleName(QStringLiteral("Caută"));
    m_cautare->setClearButtonEnabled(true);
    for (QWidget *b : m_cautare->findChildren<QWidget *>())
        b->setAccessibleName(QStringLiteral("Șterge căutarea"));
    connect(m_cautare, &QLineEdit::textChanged, this, &SelecteazaChestionarScreen::applyFilters);
    column->addWidget(m_cautare);
    auto *chipScroll = new QScrollArea;
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setFixedHeight(44);
    auto *chipWidget = new QWidget;
    m_chips = new QHBoxLayout(chipWidget);
    m_chips->setContentsMargins(0, 4, 0, 4);
    m_chipGroup = new QButtonGroup(this);
    m_chipGroup->setExclusive(false);
    chipScroll->setWidget(chipWidget);
    column->addWidget(chipScroll);
    m_count = plainLabel(QString(), nullptr, {}, QStringLiteral("countLabel"));
    setTextStyle(m_count, AppTheme::fontBody, QFont::Normal, AppTheme::textSecondary);
    column->addWidget(m_count);
    m_pages = new QStackedWidget;
    m_model = new PickerListModel(this);
    m_list = new CardListView(QStringLiteral("pickerList"));
    m_list->setCards(m_model, new PickerCardDelegate(m_list), true);
    m_list->setAccessibleName(QStringLiteral("Chestionare disponibile"));
    connect(m_list, &CardListView::opened, this, [this](const QModelIndex &index) {
        Q_EMIT chosen(m_model->item(index.row()));
        m_context.pop();
    });
    m_pages->addWidget(m_list);
    m_pages->addWidget(mutedText(QStringLiteral("Niciun chestionar găsit"), QStringLiteral("emptyLabel")));
    column->addWidget(m_pages, 1);
    m_state->setContent(content);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_state, 1);

    connect(m_state, &LoadStateView::retryRequested, this, &SelecteazaChestionarScreen::load);
    load();
}

void SelecteazaChestionarScreen::load()
{
    // A failed load shows its text, never an empty list.
    m_work->load<QList<teste::Chestionar>>(m_state, m_service->getBiblioteca(), [this](QList<teste::Chestionar> all) {
        m_eligibile.clear();
        for (const teste::Chestionar &c : all)
            if (c.nrIntrebari > 0 && c.tipChestionar == teste::kTestCunostinte)
                m_eligibile << c;
        applyFilters();
        return true;
    });
}

SelecteazaChestionarScreen::~SelecteazaChestionarScreen() = default;

const QList<teste::Chestionar> &SelecteazaChestionarScreen::shown() const
{
    return m_model->items();
}

void SelecteazaChestionarScreen::applyFilters()
{
    const QString q = m_cautare->text().trimmed().toLower();
    QList<teste::Chestionar> shown;
    for (const teste::Chestionar &c : m_eligibile) {
        const QString text = (c.titlu + QLatin1Char(' ') + c.disciplina + QLatin1Char(' ') + c.capitol + QLatin1Char(' ')
                              + c.descriere.value_or(QString()))
                                 .toLower();
        if ((q.isEmpty() || text.contains(q)) && (!m_disciplina || *m_disciplina == c.disciplina))
            shown << c;
    }
    m_model->setItems(shown);
    m_count->setText(QString::number(shown.size()) + QStringLiteral(" chestionare disponibile"));
    m_pages->setCurrentIndex(shown.isEmpty() ? 1 : 0);
    rebuildChips();
}

void SelecteazaChestionarScreen::showChoice()
{
    for (QAbstractButton *chip : m_chipGroup->buttons()) {
        // Chosen already: no second filtering (the group still tells the
        // keyboard's Tab stop).
        const QSignalBlocker quiet(chip);
        chip->setChecked(chip->property("disciplina").isNull() ? !m_disciplina
                                                               : m_disciplina == chip->property("disciplina").toString());
    }
}

void SelecteazaChestionarScreen::rebuildChips()
{
    QStringList discipline;
    for (const teste::Chestionar &c : m_eligibile)
        if (!c.disciplina.isEmpty() && !discipline.contains(c.disciplina))
            discipline << c.disciplina;
    std::sort(discipline.begin(), discipline.end());
    // The same subjects as the chips show: they stay as they are (and the
    // keyboard on one of them).
    if (discipline == m_chipsShow && !m_chipGroup->buttons().isEmpty()) {
        showChoice();
        return;
    }
    m_chipsShow = discipline;
    for (QAbstractButton *old : m_chipGroup->buttons())
        m_chipGroup->removeButton(old);
    while (QLayoutItem *item = m_chips->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    // One choice holds, kept so here rather than by an exclusive group: the
    // chosen subject pressed again shows every subject ("Toate" chosen).
    // The group makes the chips one Tab stop, entered on the choice, and
    // the arrows choose as they move.
    QPushButton *toate = filterChip(QStringLiteral("Toate"), QStringLiteral("disciplinaToate"), !m_disciplina, AppTheme::purpleSurface, AppTheme::purple);
    m_chipGroup->addButton(toate);
    setAccessibleRadio(toate);
    onToggled(toate, this, [this] {
        m_disciplina.reset();
        applyFilters();
    });
    m_chips->addWidget(toate);
    for (const QString &d : discipline) {
        QPushButton *b = filterChip(d, QStringLiteral("disciplinaChip"), m_disciplina == d, AppTheme::purpleSurface, AppTheme::purple);
        b->setProperty("disciplina", d);
        m_chipGroup->addButton(b);
        setAccessibleRadio(b);
        onToggled(b, this, [this, d] {
            if (m_disciplina == d)
                m_disciplina.reset();
            else
                m_disciplina = d;
            applyFilters();
        });
        m_chips->addWidget(b);
    }
    m_chips->addStretch();
    // The chips, made again when the subjects change, sit between the
    // search field and the list: Tab goes from the field through them to
    // the list.
    QWidget *previous = m_cautare;
    for (int i = 0; i < m_chips->count(); ++i)
        if (QWidget *chip = m_chips->itemAt(i)->widget()) {
            QWidget::setTabOrder(previous, chip);
            previous = chip;
        }
    QWidget::setTabOrder(previous, m_list);
}

} // namespace zentrix::teste

#include "selecteaza_chestionar_screen.moc"
