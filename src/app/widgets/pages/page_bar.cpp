#include "widgets/pages/page_bar.h"

#include "widgets/behaviour/keyboard_keeper.h"

#include "widgets/accessible_marks.h"
#include "core/app_context.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/tab_chain.h"
#include "widgets/theme/theme.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrix {

namespace {

// The bar's colour of a button that cannot be pressed: its ink, faded.
constexpr double kDisabledInkAlpha = 0.45;

// The glyph in ink, and faded while its button is disabled.
QIcon barIcon(const QString &glyph, const QColor &ink)
{
    QIcon icon = glyphIcon(glyph, ink, 24);
    const QIcon faded = glyphIcon(glyph, AppTheme::translucent(ink, kDisabledInkAlpha), 24);
    for (const qreal ratio : {1.0, 2.0})
        icon.addPixmap(faded.pixmap(QSize(24, 24), ratio), QIcon::Disabled);
    return icon;
}

// A button's hover under its ink: white words (on the blue bar) on a
// shade of the bar, so they keep reading at 4.5:1; dark words (on a light
// tint) on a light veil.
QColor hoverOf(const QColor &ink)
{
    return ink == AppTheme::onPrimary ? AppTheme::barHoverShade : AppTheme::translucent(AppTheme::onPrimary, 0.15);
}

QString barButtonStyle(const QColor &ink)
{
    return QStringLiteral("QToolButton { border: none; padding: 8px; border-radius: 20px; color: %1; }"
                          "QToolButton:hover { background: %2; }"
                          "QToolButton:disabled { color: %3; }")
        .arg(AppTheme::css(ink), AppTheme::css(hoverOf(ink)),
             AppTheme::css(AppTheme::translucent(ink, kDisabledInkAlpha)));
}

QToolButton *makeBarButton(QWidget *parent, const QString &glyph, const QString &toolTip, const QColor &ink)
{
    auto *button = new QToolButton(parent);
    button->setIcon(barIcon(glyph, ink));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(barButtonStyle(ink));
    return button;
}

} // namespace

PageBar::PageBar(QWidget *parent)
    : QWidget(parent), m_back(makeBarButton(this, glyphs::kBack, QStringLiteral("Înapoi"), AppTheme::onPrimary)),
      m_title(new QLabel(this)), m_subtitle(new QLabel(this)), m_actions(new QHBoxLayout), m_ink(AppTheme::onPrimary)
{
    setObjectName(QStringLiteral("appBar"));
    // The look goes with the variant, so a bar renamed by its page keeps it.
    setVariant(this, variant::kTitleBar);
    setMinimumHeight(56);
    m_back->setObjectName(QStringLiteral("backButton"));
    setWayOut(m_back);
    m_back->hide();
    connect(m_back, &QToolButton::clicked, this, &PageBar::backRequested);

    m_title->setObjectName(QStringLiteral("pageTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(AppTheme::textStyle(AppTheme::fontAppBar, QColor(), true));
    m_subtitle->setObjectName(QStringLiteral("pageSubtitle"));
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setStyleSheet(AppTheme::textStyle(AppTheme::fontCaption));
    m_subtitle->hide();

    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(m_back);
    layout->addSpacing(8);
    layout->addLayout(titles, 1);
    m_actions->setSpacing(2);
    layout->addLayout(m_actions);
}

void PageBar::setTitle(const QString &title)
{
    m_title->setText(title);
}

void PageBar::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
}

QString PageBar::title() const
{
    return m_title->text();
}

QString PageBar::subtitle() const
{
    return m_subtitle->text();
}

void PageBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_ledTabChain) {
        m_ledTabChain = true;
        leadTabChain();
    }
}

// A page often makes its fields and lists before its bar, and Tab goes as
// widgets were made: the bar's buttons, at the top, came after the
// content. Once the page shows, the bar's stops move before the first
// stop of its page (what the page makes later comes after them anyway).
void PageBar::leadTabChain()
{
    QWidget *firstOfPage = nullptr;
    QList<QWidget *> own;
    bool ownAfterPage = false;
    for (QWidget *w : tabEntriesIn(parentWidget(), window())) {
        if (isAncestorOf(w)) {
            own << w;
            ownAfterPage = ownAfterPage || firstOfPage;
        } else if (!firstOfPage) {
            firstOfPage = w;
        }
    }
    // The bar's stops after that first one, in their order (some of them,
    // made before the page's content, may stand before it already); then
    // that one after them.
    if (firstOfPage && ownAfterPage)
        reachBefore(own, firstOfPage);
}

void PageBar::setTint(const QColor &background, const QColor &ink)
{
    m_ink = ink;
    setStyleSheet(QStringLiteral("QWidget[variant=\"titleBar\"] { background: %1; }"
                                 " QWidget[variant=\"titleBar\"] QLabel { color: %2; }")
                      .arg(AppTheme::css(background), AppTheme::css(ink)));
    m_back->setIcon(barIcon(glyphs::kBack, ink));
    m_back->setStyleSheet(barButtonStyle(ink));
}

void PageBar::setBackVisible(bool visible)
{
    m_back->setVisible(visible);
}

QToolButton *PageBar::addAction(const QString &glyph, const QString &toolTip, const QString &objectName)
{
    QToolButton *button = makeBarButton(this, glyph, toolTip, m_ink);
    button->setObjectName(objectName);
    m_actions->addWidget(button);
    return button;
}

void PageBar::addWidget(QWidget *widget)
{
    widget->setParent(this);
    m_actions->addWidget(widget);
}

void PageBar::setBackPops(AppContext &context)
{
    setBackVisible(true);
    connect(this, &PageBar::backRequested, this, [&context] { context.pop(); });
}

QToolButton *PageBar::addRefresh(const QString &toolTip, const QString &objectName, std::function<void()> reload)
{
    QToolButton *button = addAction(glyphs::kRefresh, toolTip, objectName);
    connect(button, &QToolButton::clicked, this, reload);
    reloadOnF5(parentWidget() ? parentWidget() : this, std::move(reload), button);
    return button;
}

void PageBar::setLeadingIcon(const QString &glyph)
{
    // The icon's 24 pixels and, with the row's own spacing, the 8 before the
    // title in one label, so a hidden icon leaves no gap.
    constexpr int kLeadingIcon = 24;
    constexpr int kLeadingGap = 8;
    if (!m_leadingIcon) {
        auto *row = qobject_cast<QHBoxLayout *>(layout());
        if (!row)
            return;
        m_leadingIcon = new QLabel(this);
        m_leadingIcon->setObjectName(QStringLiteral("pageLeadingIcon"));
        m_leadingIcon->setFixedSize(kLeadingIcon + std::max(0, kLeadingGap - std::max(0, row->spacing())), kLeadingIcon);
        m_leadingIcon->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setAccessibleHidden(m_leadingIcon);
        // Just before the title.
        int at = row->count();
        for (int i = 0; i < row->count(); ++i)
            if (QLayout *inner = row->itemAt(i)->layout(); inner && inner->indexOf(m_title) >= 0)
                at = i;
        row->insertWidget(at, m_leadingIcon, 0, Qt::AlignVCenter);
    }
    if (!glyph.isEmpty())
        m_leadingIcon->setPixmap(glyphIcon(glyph, m_ink, kLeadingIcon).pixmap(kLeadingIcon, kLeadingIcon));
    m_leadingIcon->setVisible(!glyph.isEmpty());
}

void reloadOnF5(QWidget *page, std::function<void()> reload, QAbstractButton *button)
{
    auto *key = new QShortcut(QKeySequence::Refresh, page);
    key->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(key, &QShortcut::activated, page, std::move(reload));
    if (button)
        setAccessibleKey(button, key->key());
}

void PageBar::refreshOnF5(std::function<void()> reload)
{
    reloadOnF5(parentWidget() ? parentWidget() : this, std::move(reload));
}

} // namespace zentrix
