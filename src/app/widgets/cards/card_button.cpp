#include "widgets/cards/card_button.h"

#include "widgets/accessible_marks.h"
#include "widgets/action_words.h"
#include "widgets/theme/theme.h"
#include "widgets/theme/glyph_icon.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zentrix {

namespace {

// What assistive technology sees of a card: a button with its name and a
// press action.
class CardButtonAccessible : public QAccessibleWidget {
public:
    explicit CardButtonAccessible(CardButton *card)
        : QAccessibleWidget(card, QAccessible::Button)
    {
    }

    CardButton *card() const { return static_cast<CardButton *>(widget()); }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            const QString name = card()->accessibleName();
            return name.isEmpty() ? card()->visibleText() : name;
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (!card()->isClickable())
            state.disabled = true;
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (card()->isClickable() && card()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction()) {
            // The work it starts starts here: the keyboard comes back here.
            takeKeyboardForPress(card());
            card()->click();
        } else if (action == setFocusAction() && actionNames().contains(action))
            takeKeyboardFromTree(card());
        else
            QAccessibleWidget::doAction(action);
    }

    // Its press says what it does: its tool tip, else its name.
    QString localizedActionDescription(const QString &action) const override
    {
        if (action == pressAction())
            if (const QString words = pressWords(card()->toolTip(), QString(), text(QAccessible::Name)); !words.isEmpty())
                return words;
        return QAccessibleWidget::localizedActionDescription(action);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction())
            return {QStringLiteral("Space"), QStringLiteral("Return")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }
};

QAccessibleInterface *cardButtonAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("zentrix::CardButton") && object && object->isWidgetType())
        return new CardButtonAccessible(static_cast<CardButton *>(object));
    return nullptr;
}

} // namespace

CardButton::CardButton(QWidget *parent)
    : QFrame(parent)
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(cardButtonAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setObjectName(QStringLiteral("cardButton"));
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    applyStyle();
}

void CardButton::click()
{
    if (m_clickable && isEnabled())
        Q_EMIT clicked();
}

QString CardButton::visibleText() const
{
    QStringList texts;
    for (const QLabel *label : findChildren<QLabel *>()) {
        if (!label->text().isEmpty() && label->isVisibleTo(this))
            texts << label->text();
    }
    return texts.join(QStringLiteral(", "));
}

void CardButton::setCardColor(const QColor &background, int radius)
{
    m_background = background;
    m_radius = radius;
    applyStyle();
}

void CardButton::setClickable(bool clickable)
{
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(clickable ? Qt::StrongFocus : Qt::NoFocus);
    applyStyle();
}

void CardButton::applyStyle()
{
    // The theme's focus mark follows the card's corners.
    setProperty("focusRingRadius", m_radius);
    const QString hover =
        m_clickable ? QStringLiteral("zentrix--CardButton:hover { border: 1px solid %1; }").arg(AppTheme::css(AppTheme::focusHalo))
                    : QString();
    setStyleSheet(QStringLiteral("zentrix--CardButton { background: %1; border-radius: %2px; border: 1px solid %4; }"
                                 "zentrix--CardButton:focus { border: 1px solid %5; }%3")
                      .arg(m_background.name())
                      .arg(m_radius)
                      .arg(hover, AppTheme::css(AppTheme::outline), AppTheme::css(AppTheme::primary)));
}

void CardButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_clickable) {
        m_pressed = true;
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void CardButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (event->button() == Qt::LeftButton && wasPressed && m_clickable && rect().contains(event->pos())) {
        event->accept();
        click();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void CardButton::keyPressEvent(QKeyEvent *event)
{
    if (m_clickable && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                        || event->key() == Qt::Key_Space)) {
        click();
        return;
    }
    QFrame::keyPressEvent(event);
}

CardButton *CardButton::listTile(const QString &glyph, const QColor &iconColor, const QString &title,
                                 const QString &subtitle, const QColor &background, QWidget *badge,
                                 QWidget *parent)
{
    auto *card = new CardButton(parent);
    card->setCardColor(background);
    card->setAccessibleName(title);
    auto *icon = new QLabel(card);
    icon->setPixmap(glyphIcon(glyph, iconColor, 32).pixmap(32, 32));
    auto *titleLabel = plainLabel(title, card, AppTheme::textStyle(AppTheme::fontTileTitle) + QStringLiteral(" font-weight: 600;"));
    titleLabel->setObjectName(QStringLiteral("tileTitle"));
    // The badge beside the title, read after it and before the line below.
    if (badge)
        badge->setParent(card);
    auto *subtitleLabel = plainLabel(subtitle, card, AppTheme::textStyle(AppTheme::fontBody, AppTheme::textLabel));
    subtitleLabel->setObjectName(QStringLiteral("tileSubtitle"));
    subtitleLabel->setWordWrap(true);
    auto *chevron = new QLabel(card);
    chevron->setPixmap(glyphIcon(glyphs::kChevron, AppTheme::textSecondary, 24).pixmap(24, 24));

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(titleLabel);
    if (badge)
        titleRow->addWidget(badge);
    titleRow->addStretch();
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addLayout(titleRow);
    texts->addWidget(subtitleLabel);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 10, 12, 10);
    row->setSpacing(16);
    row->addWidget(icon);
    row->addLayout(texts, 1);
    row->addWidget(chevron);
    return card;
}

QWidget *makeAiBadge(QWidget *parent)
{
    auto *badge = new QFrame(parent);
    badge->setObjectName(QStringLiteral("aiBadge"));
    badge->setAttribute(Qt::WA_StyledBackground);
    badge->setStyleSheet(QStringLiteral("QFrame#aiBadge { background: %1; border-radius: 8px; }").arg(AppTheme::css(AppTheme::aiBadge)));
    auto *layout = new QHBoxLayout(badge);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(3);
    auto *icon = new QLabel(badge);
    icon->setPixmap(glyphIcon(glyphs::kSparkle, AppTheme::aiBadgeText, 10).pixmap(10, 10));
    layout->addWidget(icon);
    layout->addWidget(plainLabel(QStringLiteral("AI"), badge,
                                 AppTheme::textStyle(AppTheme::fontBadge, AppTheme::aiBadgeText, true)));
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

QFrame *makeCardFrame(QWidget *parent, const QString &objectName)
{
    auto *card = new QFrame(parent);
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 12px; border: 1px solid %3; }")
                            .arg(objectName, AppTheme::css(AppTheme::surface), AppTheme::css(AppTheme::outline)));
    return card;
}

} // namespace zentrix
