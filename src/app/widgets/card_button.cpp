#include "widgets/card_button.h"

#include "widgets/glyph_icon.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zentrix {

CardButton::CardButton(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("cardButton"));
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleDescription(QStringLiteral("button"));
    applyStyle();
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
    const QString hover = m_clickable ? QStringLiteral("zentrix--CardButton:hover { border: 1px solid #90CAF9; }")
                                      : QString();
    setStyleSheet(QStringLiteral("zentrix--CardButton { background: %1; border-radius: %2px; border: 1px solid #E0E0E0; }"
                                 "zentrix--CardButton:focus { border: 1px solid #1565C0; }%3")
                      .arg(m_background.name())
                      .arg(m_radius)
                      .arg(hover));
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
        Q_EMIT clicked();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void CardButton::keyPressEvent(QKeyEvent *event)
{
    if (m_clickable && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                        || event->key() == Qt::Key_Space)) {
        Q_EMIT clicked();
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
    auto *titleLabel = plainLabel(title, card, QStringLiteral("font-size: 15px; font-weight: 600;"));
    titleLabel->setObjectName(QStringLiteral("tileTitle"));
    auto *subtitleLabel = plainLabel(subtitle, card, QStringLiteral("font-size: 13px; color: #616161;"));
    subtitleLabel->setObjectName(QStringLiteral("tileSubtitle"));
    subtitleLabel->setWordWrap(true);
    auto *chevron = new QLabel(card);
    chevron->setPixmap(glyphIcon(glyphs::kChevron, QColor(0x75, 0x75, 0x75), 24).pixmap(24, 24));

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(titleLabel);
    if (badge) {
        badge->setParent(card);
        titleRow->addWidget(badge);
    }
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
    badge->setStyleSheet(QStringLiteral("QFrame#aiBadge { background: #CE93D8; border-radius: 8px; }"));
    auto *layout = new QHBoxLayout(badge);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(3);
    auto *icon = new QLabel(badge);
    icon->setPixmap(glyphIcon(glyphs::kSparkle, QColor(0x6A, 0x1B, 0x9A), 10).pixmap(10, 10));
    layout->addWidget(icon);
    layout->addWidget(plainLabel(QStringLiteral("AI"), badge,
                                 QStringLiteral("font-size: 10px; font-weight: bold; color: #6A1B9A;")));
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

QFrame *makeCardFrame(QWidget *parent, const QString &objectName)
{
    auto *card = new QFrame(parent);
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("QFrame#%1 { background: #FFFFFF; border-radius: 12px; "
                                       "border: 1px solid #E0E0E0; }")
                            .arg(objectName));
    return card;
}

} // namespace zentrix
