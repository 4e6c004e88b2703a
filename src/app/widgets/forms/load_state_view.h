#pragma once

#include <QColor>
#include <QPointer>
#include <QFont>
#include <QStackedWidget>
#include <QString>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zentrix {

// The body of a page that loads from a server: a busy indicator while
// loading, an error with a "Reîncearcă" button, an empty-list text, or the
// content. The error and empty texts are shown as plain text; the error is
// an alert, told to a screen reader each time it comes up.
// The keyboard on the content stays with it while the content is read
// again: while loading counts as the page's work, it waits on the window
// (no key acts there) and comes back to the control it was on when the
// content shows again, or to "Reîncearcă" when the reading failed
// (installKeyboardKeeper, widgets/behaviour/keyboard_keeper.h).
class LoadStateView : public QStackedWidget {
    Q_OBJECT
public:
    enum class State { Loading, Error, Empty, Content };

    explicit LoadStateView(QWidget *parent = nullptr);

    // The widget shown in the content state (the view takes ownership).
    void setContent(QWidget *content);
    // Colour and size of the error icon.
    void setErrorIcon(const QColor &color, int size);
    // An icon above the empty text (none unless set): glyph in colour, size
    // pixels, then a gap of 12.
    void setEmptyIcon(const QString &glyph, const QColor &color, int size);
    // The empty text's first line stands as its heading (in weight, darker),
    // the lines after it below in a smaller grey; the text reads the same
    // in the accessibility tree. Off unless set; std::nullopt turns it off.
    void setEmptyHeading(std::optional<QFont::Weight> weight);

    // The error's button text; "Reîncearcă" when empty.
    void setRetryText(const QString &text);

    void showLoading(const QString &text = {});
    void showError(const QString &text);
    void showEmpty(const QString &text);
    void showContent();

    State state() const { return m_state; }
    QString errorText() const;
    QString emptyText() const;

Q_SIGNALS:
    void retryRequested();

private:
    // Loading counts as work of the view for the keyboard's keeper.
    void setLoading(bool loading);

    State m_state = State::Loading;
    bool m_loading = false;
    QWidget *m_loadingPage;
    QLabel *m_loadingText;
    QWidget *m_errorPage;
    QLabel *m_errorIcon;
    QLabel *m_errorText;
    QPushButton *m_retry;
    QWidget *m_emptyPage;
    QLabel *m_emptyIcon;
    QLabel *m_emptyText;
    QString m_emptyPlain;
    std::optional<QFont::Weight> m_emptyHeading;
    QWidget *m_content = nullptr;
};

} // namespace zentrix
