#pragma once

#include <QJsonObject>
#include <QMainWindow>

class QCloseEvent;
class QLabel;
class QStackedWidget;

namespace zentrix {

class AppContext;
class PageWork;
class Router;
namespace update {
class UpdateScreen;
} // namespace update

// The program's single window. It first asks the main back end whether
// this build is current ("Se verifică versiunea..."), then shows either the
// update screen as its only page or the routed application at /login.
// Closing it (Alt+F4, the title bar's button) ends the program, but not
// under a write on its way (AppContext::writes): the window says
// "Se salvează…", on screen and to the tree, and closes once the last one
// ended, or after closeWait() at most.
class AppWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class Mode { checking, update, routed };

    explicit AppWindow(AppContext &context, QWidget *parent = nullptr);
    ~AppWindow() override;

    Mode mode() const { return m_mode; }
    // The router once the routed application runs; null before.
    Router *router() const { return m_router; }
    update::UpdateScreen *updateScreen() const;

    // Shows the window maximised and gives it the focus.
    void showAndFocus();

    // The outcome of the version check; the first one decides, later
    // answers change nothing.
    void applyVersionAnswer(const QJsonObject &answer);

    // The longest a close waits for the writes on their way.
    static constexpr int kCloseWaitMs = 20000;
    int closeWait() const { return m_closeWaitMs; }
    void setCloseWait(int ms) { m_closeWaitMs = ms; }
    // Whether a close waits for writes on their way now.
    bool isClosingAfterWrites() const { return m_closingAfterWrites; }

protected:
    void closeEvent(QCloseEvent *event) override;

Q_SIGNALS:
    void modeChanged();

private:
    void showUpdate(int versiuneServer, const QString &mesaj);
    void startRouted();
    // Closes the window now, whatever still runs.
    void closeNow();

    AppContext &m_context;
    PageWork *m_work;
    Mode m_mode = Mode::checking;
    QStackedWidget *m_pages;
    Router *m_router = nullptr;
    update::UpdateScreen *m_updateScreen = nullptr;
    int m_closeWaitMs = kCloseWaitMs;
    bool m_closingAfterWrites = false;
    bool m_closeNow = false;
    QLabel *m_saving = nullptr;
};

} // namespace zentrix
