#include "screens/contracte/dashboard_screen.h"

#include "core/app_context.h"
#include "screens/contracte/contracte_help_dialog.h"
#include "screens/contracte/contracte_pages.h"
#include "screens/contracte/date_unitate_screen.h"
#include "screens/contracte/record_write_back_kit.h"
#include "screens/contracte/semnatura_stampila_dialog.h"
#include "services/contracte/contracte_admin_service.h"
#include "widgets/accessibility/plain_widget_accessible.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QFontMetrics>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix::contracte {

namespace {

constexpr int kContracteRailWidth = 108;

// Room for a rail label: the rail less its margins and the button's padding.
constexpr int kContracteRailText = kContracteRailWidth - 8 - 4 - 4;

// A label too wide for the rail goes on two lines, broken at the last blank
// that lets the first line fit (a tool button does not wrap by itself).
QString contracteRailLabel(const QString &label, const QFont &font)
{
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(label) <= kContracteRailText)
        return label;
    for (qsizetype blank = label.lastIndexOf(QLatin1Char(' ')); blank > 0;
         blank = label.lastIndexOf(QLatin1Char(' '), blank - 1)) {
        if (metrics.horizontalAdvance(label.left(blank)) <= kContracteRailText) {
            QString twoLines = label;
            twoLines[blank] = QLatin1Char('\n');
            return twoLines;
        }
    }
    return label;
}

QToolButton *contracteNavButton(int index, const QString &name, QWidget *parent, int iconSize)
{
    const ContractePageItem &item = contractePageItems().at(index);
    auto *button = new QToolButton(parent);
    button->setObjectName(name + QString::number(index));
    button->setText(item.label);
    button->setAccessibleName(item.label);
    button->setIcon(glyphIcon(item.glyph, AppTheme::indigo, AppTheme::schoolAccount, iconSize));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCheckable(true);
    // It chooses the page shown: a page tab, selected or not.
    setAccessiblePageTab(button);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    ButtonLook look;
    look.fill = AppTheme::indigoSurface;
    look.ink = AppTheme::indigoDeep;
    look.checkedFill = AppTheme::indigoLight;
    look.checkedInk = AppTheme::indigo;
    look.radius = 8;
    look.fontSize = AppTheme::fontHint;
    look.padding = QStringLiteral("6px 2px");
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setButtonLook(button, look);
    return button;
}

// The unit's name at the right of the top bar, before its buttons: one
// line, cut with an ellipsis when the title and the buttons leave it less
// room than it needs; the accessibility tree reads it whole.
class UnitNameLabel : public QLabel {
public:
    UnitNameLabel(const QString &name, QWidget *parent) : QLabel(parent), m_name(name)
    {
        setObjectName(QStringLiteral("dashboardUnit"));
        setTextFormat(Qt::PlainText);
        setTextStyle(this, AppTheme::fontBody);
        setContentsMargins(8, 0, 8, 0);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setAccessibleName(name);
        setText(name);
    }

    QSize sizeHint() const override
    {
        return QSize(fontMetrics().horizontalAdvance(m_name) + 16 + 2, QLabel::sizeHint().height());
    }
    QSize minimumSizeHint() const override
    {
        return QSize(fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) + 16 + 2,
                     QLabel::minimumSizeHint().height());
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(m_name, Qt::ElideRight, contentsRect().width()));
    }

private:
    QString m_name;
};

} // namespace

DashboardScreen::DashboardScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_bar(new PageBar(this)),
      m_railButtons(new QButtonGroup(this)), m_barButtons(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("contracteDashboard"));
    // A write-back refused while none of the module's pages that speak for
    // it lives (another of its pages chosen): said here, over that page.
    speakForWriteBacks(context, m_work);
    const std::optional<Abonat> unit = m_work->service<ContracteAdminService>()->abonat();
    m_school = unit && unit->esteUnitateScolara;

    m_bar->setTint(AppTheme::schoolAccount, AppTheme::onPrimary);
    m_bar->titleLabel()->setObjectName(QStringLiteral("dashboardTitle"));
    if (unit && !unit->denumire.isEmpty())
        m_bar->addWidget(new UnitNameLabel(unit->denumire, m_bar));
    connect(m_bar->addAction(QStringLiteral("?"), QStringLiteral("Ajutor — ce conține modulul"),
                             QStringLiteral("contracteHelp")),
            &QToolButton::clicked, this, &DashboardScreen::showHelp);
    connect(m_bar->addAction(glyphs::kHome, QStringLiteral("Date unitate (denumire, CIF, adresă, director, etc.)"),
                             QStringLiteral("contracteDateUnitate")),
            &QToolButton::clicked, this, &DashboardScreen::openDateUnitate);
    connect(m_bar->addAction(QStringLiteral("\u270D"), QStringLiteral("Semnătură & Ștampilă"),
                             QStringLiteral("contracteSemnatura")),
            &QToolButton::clicked, this, &DashboardScreen::openSemnaturaStampila);
    connect(m_bar->addAction(glyphs::kLogout, QStringLiteral("Înapoi la meniu ZENTRIX3"),
                             QStringLiteral("contracteExit")),
            &QToolButton::clicked, this, &DashboardScreen::logout);

    auto *body = new QWidget(this);
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildRail());
    auto *pageHost = new QWidget(body);
    m_pageSlot = new QVBoxLayout(pageHost);
    m_pageSlot->setContentsMargins(0, 0, 0, 0);
    row->addWidget(pageHost, 1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bar);
    column->addWidget(body, 1);
    column->addWidget(buildBottomBar());

    connect(m_railButtons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            select(id);
    });
    connect(m_barButtons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            select(id);
    });

    select(0);
    // A school never starts on a page it cannot see.
    QTimer::singleShot(0, this, [this] {
        if (m_school && m_selected < int(ContractePage::Clienti))
            select(int(ContractePage::Clienti));
    });
    updateLayout();
}

QWidget *DashboardScreen::buildRail()
{
    m_rail = new QScrollArea(this);
    m_rail->setObjectName(QStringLiteral("contracteRail"));
    // The rail's own width, plus room for its scroll bar so no label is cut.
    m_rail->setFixedWidth(kContracteRailWidth + m_rail->verticalScrollBar()->sizeHint().width());
    m_rail->setWidgetResizable(true);
    m_rail->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rail->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(m_rail);
    setSurface(content, Surface{AppTheme::indigoSurface, AppTheme::indigoLight});
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(4, 0, 4, 12);
    column->setSpacing(4);
    for (const ContractePageGroup &group : contractePageGroups(m_school)) {
        column->addSpacing(10);
        auto *header = plainLabel(group.glyph + QLatin1Char(' ') + group.title, content);
        header->setAlignment(Qt::AlignCenter);
        setTextStyle(header, 9, QFont::Bold, AppTheme::schoolAccount);
        column->addWidget(header);
        auto *line = new QFrame(content);
        line->setFrameShape(QFrame::HLine);
        setVariant(line, variant::kDivider);
        column->addWidget(line);
        for (int index : group.items) {
            QToolButton *button = contracteNavButton(index, QStringLiteral("rail_"), content, 24);
            // Measured in bold, as the chosen item shows it.
            QFont bold = button->font();
            bold.setPixelSize(AppTheme::fontHint);
            bold.setBold(true);
            button->setText(contracteRailLabel(contractePageItems().at(index).label, bold));
            m_railButtons->addButton(button, index);
            column->addWidget(button);
        }
    }
    column->addStretch(1);
    m_rail->setWidget(content);
    return m_rail;
}

QWidget *DashboardScreen::buildBottomBar()
{
    // Twelve destinations do not fit a narrow window: the bar scrolls sideways.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("contracteBottomBar"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    setSurface(content, Surface{AppTheme::indigoSurface, AppTheme::indigoLight, 0, 0, true});
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(2);
    for (int index : contracteVisiblePages(m_school)) {
        QToolButton *button = contracteNavButton(index, QStringLiteral("tab_"), content, 20);
        m_barButtons->addButton(button, index);
        row->addWidget(button, 1);
    }
    scroll->setWidget(content);
    scroll->setFixedHeight(content->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height());
    m_bottomBar = scroll;
    return m_bottomBar;
}

bool DashboardScreen::isWide() const
{
    return width() > kNarrowWidth;
}

void DashboardScreen::select(int index)
{
    if (index < 0 || index >= kContractePageCount)
        return;
    const bool changed = index != m_selected || !m_page;
    m_selected = index;
    for (QButtonGroup *group : {m_railButtons, m_barButtons}) {
        if (QAbstractButton *button = group->button(index)) {
            const QSignalBlocker block(group);
            button->setChecked(true);
        } else if (QAbstractButton *checked = group->checkedButton()) {
            // The chosen page is not offered here: no item stays lit.
            const QSignalBlocker block(group);
            group->setExclusive(false);
            checked->setChecked(false);
            group->setExclusive(true);
        }
    }
    if (auto *bar = qobject_cast<QScrollArea *>(m_bottomBar); bar && m_barButtons->button(index))
        bar->ensureWidgetVisible(m_barButtons->button(index));
    m_bar->setTitle(contractePageItems().at(index).label);
    if (!changed)
        return;
    if (m_page) {
        m_pageSlot->removeWidget(m_page);
        m_page->deleteLater();
    }
    m_page = makeContractePage(m_context, ContractePage(index), m_pageSlot->parentWidget());
    m_pageSlot->addWidget(m_page);
    m_page->show();
}

void DashboardScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateLayout();
}

void DashboardScreen::updateLayout()
{
    const bool wide = isWide();
    m_rail->setVisible(wide);
    m_bottomBar->setVisible(!wide);
}

void DashboardScreen::showHelp()
{
    auto *guide = new ContracteHelpDialog(this);
    guide->setAttribute(Qt::WA_DeleteOnClose);
    guide->open();
}

void DashboardScreen::openDateUnitate()
{
    m_context.push(new DateUnitateScreen(m_context));
}

void DashboardScreen::openSemnaturaStampila()
{
    auto *dialog = new SemnaturaStampilaDialog(m_context, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void DashboardScreen::logout()
{
    m_work->service<ContracteAdminService>()->clearAuth();
    m_context.go(QStringLiteral("/meniu"));
}

} // namespace zentrix::contracte
