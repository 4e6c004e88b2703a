#pragma once

#include <QJsonObject>
#include <QMainWindow>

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

Q_SIGNALS:
    void modeChanged();

private:
    void showUpdate(int versiuneServer, const QString &mesaj);
    void startRouted();

    AppContext &m_context;
    PageWork *m_work;
    Mode m_mode = Mode::checking;
    QStackedWidget *m_pages;
    Router *m_router = nullptr;
    update::UpdateScreen *m_updateScreen = nullptr;
};

} // namespace zentrix
