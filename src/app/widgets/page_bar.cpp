#include "widgets/page_bar.h"

#include "core/app_context.h"
#include "widgets/glyph_icon.h"
#include "widgets/look.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix {

namespace {

QToolButton *makeBarButton(QWidget *parent, const QString &glyph, const QString &toolTip, const QColor &ink)
{
    auto *button = new QToolButton(parent);
    button->setIcon(glyphIcon(glyph, ink, 24));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 8px; border-radius: 20px; }"
                                         "QToolButton:hover { background: %1; }")
                              .arg(AppTheme::css(AppTheme::onPrimary, 0.15)));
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

void PageBar::setTint(const QColor &background, const QColor &ink)
{
    m_ink = ink;
    setStyleSheet(QStringLiteral("QWidget[variant=\"titleBar\"] { background: %1; }"
                                 " QWidget[variant=\"titleBar\"] QLabel { color: %2; }")
                      .arg(AppTheme::css(background), AppTheme::css(ink)));
    m_back->setIcon(glyphIcon(glyphs::kBack, ink, 24));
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
    refreshOnF5(std::move(reload));
    return button;
}

void reloadOnF5(QWidget *page, std::function<void()> reload)
{
    auto *key = new QShortcut(QKeySequence::Refresh, page);
    key->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(key, &QShortcut::activated, page, std::move(reload));
}

void PageBar::refreshOnF5(std::function<void()> reload)
{
    reloadOnF5(parentWidget() ? parentWidget() : this, std::move(reload));
}

} // namespace zentrix
