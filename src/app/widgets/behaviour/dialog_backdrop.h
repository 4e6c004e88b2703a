#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QApplication;

namespace zentrix {

// Dialogs stand out from the page behind them: while a modal dialog shows
// (a form, a date picker, a question, Qt's file dialog), the window it
// belongs to lies under a dark translucent layer (AppTheme::dialogScrim),
// which takes no input and has no place in the accessibility tree, and
// goes with the dialog. A dialog over another dialog dims that one. When
// the dialog goes, the keyboard goes back to the window behind it, to the
// control that had it (activating the window where no window manager
// does). One filter for the whole program, installed by startWidgets.
class DialogBackdrop : public QObject {
    Q_OBJECT
public:
    // Installs the filter on app once.
    static void install(QApplication &app);
    // The object name of the layer over a window behind a dialog.
    static inline const char *const kScrimName = "dialogScrim";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window behind a showing dialog and its control that had the
    // keyboard when the dialog opened.
    struct Opened {
        QPointer<QWidget> behind;
        QPointer<QWidget> focus;
    };

    explicit DialogBackdrop(QObject *parent);
    void giveKeyboardBack(const Opened &opened, bool hadKeyboard);

    QHash<const QObject *, Opened> m_opened;
};

} // namespace zentrix
