#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace zentrix {
class AppContext;
class PageWork;
} // namespace zentrix

namespace zentrix::contracte {

class DashboardScreen;

// The page of /contracte: exchanges the main sign-in for the module's own
// ("Conectare la serviciul Contracte..."), then shows the dashboard; a
// failure shows its text with "Reîncearcă" and a way back to the main menu.
// A module sign-in already held opens the dashboard at once. At its start
// the edit copies an interrupted editing cycle left are deleted.
class ContracteModuleEntry : public QWidget {
    Q_OBJECT
public:
    static inline const QString kConectare = QStringLiteral("Conectare la serviciul Contracte...");
    static inline const QString kEsec = QStringLiteral("Nu m-am putut conecta la serviciul Contracte");

    explicit ContracteModuleEntry(AppContext &context, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    QString errorText() const { return m_error; }
    // The dashboard, once shown.
    DashboardScreen *dashboard() const { return m_dashboard; }

    void bridgeLogin();

private:
    void showError(const QString &text);
    void showDashboard();

    AppContext &m_context;
    PageWork *m_work;
    bool m_loading = true;
    QString m_error;
    QStackedWidget *m_stack;
    QWidget *m_loadingPage;
    QWidget *m_errorPage;
    QLabel *m_errorText;
    DashboardScreen *m_dashboard = nullptr;
};

} // namespace zentrix::contracte
