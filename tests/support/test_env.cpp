#include "test_env.h"

#include "await.h"
#include "core/providers/auth_provider.h"
#include "services/sign_in_work.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QJsonObject>

namespace zentrix::testing {

namespace {
GuiSetUp &guiSetUpSlot()
{
    static GuiSetUp setUp = nullptr;
    return setUp;
}
} // namespace

void setGuiSetUp(GuiSetUp setUp)
{
    guiSetUpSlot() = setUp;
}

GuiSetUp guiSetUp()
{
    return guiSetUpSlot();
}

TestEnv::TestEnv()
    : TestEnv(Options{})
{
}

TestEnv::TestEnv(Options options)
    : m_backend(std::make_unique<FakeBackend>())
{
    // The program's accessibility tree, as the window has it from start
    // (in the programs that test widgets, which set it up).
    if (guiSetUp() && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        guiSetUp()();
    m_backend->start();
    m_config.serverUrl = m_backend->baseUrl();
    m_config.serverUrl.setHost(options.serverHost);
    m_config.connectTimeoutMs = options.connectTimeoutMs;
    m_config.receiveTimeoutMs = options.receiveTimeoutMs;
    m_config.versionConnectTimeoutMs = options.connectTimeoutMs;
    m_config.versionReceiveTimeoutMs = options.receiveTimeoutMs;
    m_config.updateConnectTimeoutMs = options.connectTimeoutMs;
    m_config.updateReceiveTimeoutMs = options.receiveTimeoutMs;

    auto platform = std::make_unique<RecordingPlatform>();
    auto preferences = std::make_unique<MemoryPreferences>(
        options.preferences ? options.preferences : std::make_shared<MemoryPreferences::Store>());
    auto credentials = std::make_unique<MemoryCredentialStore>(
        options.credentials ? options.credentials : std::make_shared<MemoryCredentialStore::Store>());
    m_platform = platform.get();
    m_preferences = preferences.get();
    m_credentials = credentials.get();

    AppContextParts parts;
    parts.api = m_config;
    parts.platform = std::move(platform);
    parts.preferences = std::move(preferences);
    parts.credentials = std::move(credentials);
    m_context = std::make_unique<AppContext>(std::move(parts));
    registerSignInWork(*m_context);
}

TestEnv::~TestEnv()
{
    m_context.reset();
    m_backend.reset();
}

bool TestEnv::signIn(UserType type, const QJsonObject &user, const QString &token, const QString &judet)
{
    const QString path = type == UserType::cadre ? paths::kCadre
        : type == UserType::elev                 ? paths::kElev
                                                 : paths::kMain;
    QJsonObject u = user;
    if (u.isEmpty()) {
        u = type == UserType::zentrix3
            ? QJsonObject{{QStringLiteral("utilizator"), QStringLiteral("scoala1")},
                          {QStringLiteral("id_unitate"), 105},
                          {QStringLiteral("nume_prenume"), QStringLiteral("Secretariat Școala 1")},
                          {QStringLiteral("judet_denumire"), QStringLiteral("Bacău")}}
            : QJsonObject{{QStringLiteral("cnp"), QStringLiteral("1800101040011")},
                          {QStringLiteral("id_unitate"), 105},
                          {QStringLiteral("nume"), QStringLiteral("Popescu")},
                          {QStringLiteral("prenume"), QStringLiteral("Ana")}};
    }
    m_backend->replyOnce(path, QStringLiteral("login"),
                         FakeReply::envelope(QJsonObject{{QStringLiteral("user"), u},
                                                         {QStringLiteral("token"), token}}));
    const QString login = type == UserType::zentrix3 ? u.value(QStringLiteral("utilizator")).toString()
                                                     : u.value(QStringLiteral("cnp")).toString();
    return await(m_context->auth().loginDirect(login, QStringLiteral("parola"), judet, type));
}

} // namespace zentrix::testing
