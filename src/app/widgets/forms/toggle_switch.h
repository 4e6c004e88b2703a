#pragma once

#include "widgets/theme/theme.h"

#include <QCheckBox>
#include <QColor>

namespace zentrix {

// An on/off switch with its text at the right: a check box (role, name,
// Space and the "Toggle" action as such) drawn as a switch, filled with
// onColor when on. A label that names it (its buddy, whose words its name
// reads) is drawn beside it but left out of the accessibility tree, so a
// screen reader reads the switch once, not the label and then the switch.
class ToggleSwitch : public QCheckBox {
    Q_OBJECT
public:
    explicit ToggleSwitch(const QString &text, QWidget *parent = nullptr);

    void setOnColor(const QColor &color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QColor m_onColor = AppTheme::primary;
};

} // namespace zentrix
