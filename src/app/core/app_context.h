#pragma once

#include "core/api_config.h"

#include <QObject>
#include <QUrl>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <concepts>
#include <memory>
#include <typeindex>
#include <unordered_map>

class QWidget;

namespace zentrix {

class AnScolarNotifier;
class ApiService;
class AuthNotifier;
class CredentialStore;
class HttpTransport;
class Navigator;
class Platform;
class Preferences;
class RefusedWords;
class WritesOnTheirWay;

struct AppContextParts {
    ApiConfig api;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<CredentialStore> credentials;
};

// The one object that owns the program's state: the transport, the sign-in
// state, the preferences, the credential store, the platform layer and the
// feature services. Screens receive it and take what they need from it.
// The program builds its own with createDefaultContext() (app_setup.h).
class AppContext : public QObject {
    Q_OBJECT
public:
    explicit AppContext(AppContextParts parts, QObject *parent = nullptr);
    ~AppContext() override;

    HttpTransport &network() { return *m_network; }
    ApiService &api() { return *m_api; }
    // The server the program speaks to (its base address).
    QUrl serverUrl() const;
    AuthNotifier &auth() { return *m_auth; }
    // The school years of a school account and the selected one.
    AnScolarNotifier &anScolar() { return *m_anScolar; }
    Platform &platform() { return *m_platform; }
    Preferences &preferences() { return *m_preferences; }
    CredentialStore &credentials() { return *m_credentials; }
    // The writes sent and not answered yet, wherever they were started.
    WritesOnTheirWay &writes() { return *m_writes; }
    // The words of writes refused once their form was gone, until the form
    // is opened again (forgotten at sign-out).
    RefusedWords &refusedWords() { return *m_refusedWords; }
    // The window's navigator; null until the window sets it.
    Navigator *navigator() const { return m_navigator; }
    void setNavigator(Navigator *navigator) { m_navigator = navigator; }
    // Navigation through the window's navigator (Navigator::go, push, pop);
    // nothing happens before the window set one.
    void go(const QString &location, const QVariantMap &extra = {});
    void push(const QString &location, const QVariantMap &extra = {});
    // Pushes a plain page (Navigator::pushPage), which the navigator owns
    // from then on, and answers true; before the window set a navigator the
    // page is deleted and the answer is false.
    template <typename Page>
        requires std::derived_from<Page, QWidget>
    bool push(Page *page)
    {
        if (pushPage(page))
            return true;
        delete page;
        return false;
    }
    void pop();
    // Back to the page of location on the stack as it was left, or to
    // location (Navigator::returnTo).
    void returnTo(const QString &location);
    // A route's page for a page of another area to hold (Navigator::page);
    // null before the window set a navigator.
    QWidget *page(const QString &location, const QVariantMap &extra = {});

    // Signs out and shows the sign-in page (the router usually gets there
    // first, on the sign-in change).
    QCoro::Task<> signOut();

    // A feature service built from the current sign-in state by
    // T::create(AppContext &) -> std::shared_ptr<T>. Services are rebuilt
    // after every change of the sign-in state; callers keep the shared
    // pointer for the length of one operation, never longer.
    template <typename T>
    std::shared_ptr<T> service()
    {
        const std::type_index key(typeid(T));
        auto it = m_services.find(key);
        if (it != m_services.end())
            return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> created = T::create(*this);
        m_services.emplace(key, created);
        return created;
    }

    // A fresh instance of a feature service whose requests are tied to owner:
    // destroying owner aborts them. Not shared with other callers.
    template <typename T>
    std::shared_ptr<T> service(QObject *owner)
    {
        std::shared_ptr<T> created = T::create(*this);
        created->setRequestOwner(owner);
        return created;
    }

Q_SIGNALS:
    // The feature services were dropped and will be rebuilt on next use.
    void servicesReset();

private:
    void resetServices();

    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<CredentialStore> m_credentials;
    std::unique_ptr<HttpTransport> m_network;
    std::unique_ptr<ApiService> m_api;
    std::unique_ptr<AuthNotifier> m_auth;
    std::unique_ptr<AnScolarNotifier> m_anScolar;
    // Navigator::pushPage; false before the window set a navigator.
    bool pushPage(QWidget *page);

    Navigator *m_navigator = nullptr;
    WritesOnTheirWay *m_writes;
    RefusedWords *m_refusedWords;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_services;
};

} // namespace zentrix
