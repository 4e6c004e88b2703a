#pragma once

#include <QMenu>

class QStyleOptionMenuItem;

namespace zentrix {

// A pop-up menu whose destructive entries ("Șterge") are written in red,
// with the red delete icon.
class ActionMenu : public QMenu {
    Q_OBJECT
public:
    explicit ActionMenu(QWidget *parent = nullptr);

    // Adds a destructive entry.
    QAction *addDangerAction(const QString &text);
    static bool isDanger(const QAction *action);

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};

} // namespace zentrix
