#pragma once

#include <QPushButton>
#include <QString>

class QTimer;

namespace zentrix {

// A button with a second action on press-and-hold (about half a second):
// held() instead of clicked(). The keyboard reaches the second action by
// Shift+Return (or Shift+Enter), holding Space down, or the context menu
// key (Shift+F10); the accessibility tree offers it as an action of its own
// beside the press, named by holdName (setHoldName).
class HoldButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kHoldMs = 500;
    // The keys of the second action, as the tree reads them.
    static const QStringList &holdKeys();

    explicit HoldButton(const QString &text, QWidget *parent = nullptr);

    // What the hold does, in words ("Trimite cu mesaj"): the name of its
    // accessible action. Empty: "Ținut apăsat".
    void setHoldName(const QString &name);
    QString holdName() const;

Q_SIGNALS:
    void held();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTimer *m_timer;
    QString m_holdName;
};

} // namespace zentrix
