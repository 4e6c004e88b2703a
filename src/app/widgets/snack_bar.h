#pragma once

#include "widgets/theme.h"

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;
class QTimer;

namespace zentrix {

// A short message at the bottom of the window, as the screens use for
// success (green), errors (red) and warnings (orange). A new one replaces
// the one shown. Assistive technology is told of it as an alert.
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
    // The message shown in anchor's window, if any.
    static SnackBar *current(QWidget *anchor);

    QString text() const;
    QColor color() const { return m_color; }
    int durationMs() const { return m_durationMs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SnackBar(QWidget *window, const QString &text, const QColor &color, int durationMs);
    void place();

    QLabel *m_label;
    QColor m_color;
    int m_durationMs;
};

} // namespace zentrix
