#pragma once

#include "widgets/theme/theme.h"

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QString>

#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QTimer;

namespace zentrix {

// A short message at the bottom of the window, as the screens use for
// success (green), errors (red) and warnings (orange). A new one replaces
// the one shown. Assistive technology is told of it as an alert.
// A window with fields of its own (a form dialog) reserves a place in its
// layout for its messages (reservePlace): there a message never covers a
// field, the window grows to hold it, and it stays until another replaces
// it or the window closes.
class SnackBar : public QFrame {
    Q_OBJECT
public:
    static constexpr QColor red = AppTheme::error;
    static constexpr QColor green = AppTheme::success;
    static constexpr QColor orange = AppTheme::warning;
    static constexpr QColor neutral = AppTheme::neutral;
    static constexpr int kDefaultDurationMs = 4000;

    // Shows text in the window that holds anchor.
    static SnackBar *show(QWidget *anchor, const QString &text, const QColor &color = neutral,
                          int durationMs = kDefaultDurationMs);
    static SnackBar *error(QWidget *anchor, const QString &text, int durationMs = kDefaultDurationMs);
    static SnackBar *success(QWidget *anchor, const QString &text, int durationMs = kDefaultDurationMs);
    static SnackBar *warning(QWidget *anchor, const QString &text, int durationMs = kDefaultDurationMs);
    // The message shown for anchor, if any: in the place its window or
    // page reserved, in a place of its page (showIn), or over its window.
    static SnackBar *current(QWidget *anchor);
    // Messages shown in window go into place, a layout of window. A page
    // whose content fills it (a long list of choices) reserves one too:
    // its messages sit there, never over its content. A message in a
    // window's place speaks of what the window holds: it goes as soon as
    // the user changes a field of the window (typing, a choice, a tick, a
    // date), as the input it was about is no longer what it judged.
    static void reservePlace(QWidget *window, QBoxLayout *place);
    // A message in place, a layout of a page (not of its window): it pushes
    // what lies below it, covers nothing, and stays until closed or the
    // page goes. The page's checks say so above its form.
    static SnackBar *showIn(QBoxLayout *place, const QString &text, const QColor &color);
    // Takes away the messages shown for anchor (current), if any: a new
    // attempt starts, or the input changed in a way no field tells (a file
    // picked).
    static void clear(QWidget *anchor);
    // Whether the message sits in its window's reserved place.
    bool inPlace() const { return m_inPlace; }
    // Places the floating message of anchor's window again, above the
    // controls that show now (a page's content came back after a reload).
    static void placeAgain(QWidget *anchor);

    // A message with one action: it stays until its button (text, in the
    // action colour) is pressed, which closes it and runs done, or until
    // another message replaces it. Escape pressed anywhere in its window
    // presses the button too, so the keyboard dismisses it. It belongs to
    // anchor's page: it goes when that page is hidden or destroyed.
    static SnackBar *withAction(QWidget *anchor, const QString &text, const QColor &color, const QString &actionText,
                                std::function<void()> done);
    // The action's button; null for a message without one.
    QPushButton *actionButton() const { return m_action; }
    // Presses the action's button (nothing for a message without one).
    void pressAction();

    // The message goes when page is hidden or destroyed: it never shows
    // over another page.
    void closeWithPage(QWidget *page);

    // How a message sits and reads when it is not the usual centred bar.
    struct Look {
        // A white icon before the text; none when empty.
        QString glyph;
        // From the window's left and right edges (the message as wide as
        // what lies between); -1: centred, at most 640 wide.
        int sideMargin = -1;
        // From the window's bottom edge; -1: the usual.
        int bottomMargin = -1;
        // The text's pixel size; 0: the usual.
        int textSize = 0;
    };
    void setLook(const Look &look);
    // The icon before the text; null without one.
    QLabel *iconLabel() const { return m_icon; }

    QString text() const;
    QColor color() const { return m_color; }
    int durationMs() const { return m_durationMs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SnackBar(QWidget *window, QBoxLayout *reserved, const QString &text, const QColor &color, int durationMs);
    void place();
    void applyStyle();

    QLabel *m_label;
    QLabel *m_icon = nullptr;
    QPushButton *m_action = nullptr;
    QPointer<QWidget> m_page;
    Look m_look;
    QColor m_ink;
    QColor m_background;
    QTimer *m_timer = nullptr;
    QColor m_color;
    QColor m_actionInk;
    int m_durationMs;
    bool m_inPlace = false;
};

} // namespace zentrix
