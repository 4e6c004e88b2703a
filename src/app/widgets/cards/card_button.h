#pragma once

#include "widgets/theme/theme.h"
#include "widgets/theme/plain_label.h"

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;

namespace zentrix {

// A card that reacts to a click (mouse, Enter or Space) like a button.
// Assistive technology sees a button (role Button, a press action) named
// by its accessible name, or else by the texts it shows.
class CardButton : public QFrame {
    Q_OBJECT
public:
    explicit CardButton(QWidget *parent = nullptr);

    // Emits clicked() when the card is clickable.
    void click();
    // The texts of the card's labels, in reading order.
    QString visibleText() const;

    // Background and corner radius of the card.
    void setCardColor(const QColor &background, int radius = 12);
    // A disabled card ignores clicks.
    void setClickable(bool clickable);
    bool isClickable() const { return m_clickable; }

    // A card laid out as a list row: icon, title, subtitle and a chevron.
    // badge, when given, follows the title.
    static CardButton *listTile(const QString &glyph, const QColor &iconColor, const QString &title,
                                const QString &subtitle, const QColor &background,
                                QWidget *badge = nullptr, QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_clickable = true;
    bool m_pressed = false;
    QColor m_background = AppTheme::surface;
    int m_radius = 12;
    void applyStyle();
};

// The small purple "AI" badge of the AI-assisted modules.
QWidget *makeAiBadge(QWidget *parent = nullptr);

// A plain white card (rounded, thin border) named objectName.
QFrame *makeCardFrame(QWidget *parent, const QString &objectName);


} // namespace zentrix
