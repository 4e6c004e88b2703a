#pragma once

#include "core/api_config.h"
#include "core/app_context.h"
#include "core/constants.h"
#include "fake_backend.h"
#include "memory_stores.h"
#include "recording_platform.h"

#include <memory>

namespace zentrix::testing {

// What every TestEnv made in a GUI application sets up first, in the
// programs that test widgets (the program's accessibility tree, as the
// window has it from start): set by tests/support/program/gui_set_up.cpp,
// which those programs carry. The core, model and service programs link no
// widgets and set none.
using GuiSetUp = void (*)();
void setGuiSetUp(GuiSetUp setUp);
GuiSetUp guiSetUp();

// A fake back end on 127.0.0.1 and an application context pointed at it,
// with a recording platform and in-memory stores. Time-outs are short so a
// silent server fails a test in seconds.
class TestEnv {
public:
    struct Options {
        int connectTimeoutMs = 3000;
        int receiveTimeoutMs = 5000;
        // Shared stores: pass the ones of an earlier TestEnv to "restart".
        std::shared_ptr<MemoryPreferences::Store> preferences;
        std::shared_ptr<MemoryCredentialStore::Store> credentials;
        // The name the program reaches the back end by ("localhost" reaches
        // it as a proxy in front of it would: by another address).
        QString serverHost = QStringLiteral("127.0.0.1");
    };

    TestEnv();
    explicit TestEnv(Options options);
    ~TestEnv();

    FakeBackend &backend() { return *m_backend; }
    AppContext &context() { return *m_context; }
    RecordingPlatform &platform() { return *m_platform; }
    MemoryPreferences &preferences() { return *m_preferences; }
    MemoryCredentialStore &credentials() { return *m_credentials; }
    ApiConfig apiConfig() const { return m_config; }

    // Signs in through the real sign-in state with a scripted reply for the
    // account type. Answers whether it worked.
    bool signIn(UserType type, const QJsonObject &user = {}, const QString &token = QStringLiteral("tok-123"),
                const QString &judet = QStringLiteral("bc"));

private:
    std::unique_ptr<FakeBackend> m_backend;
    RecordingPlatform *m_platform = nullptr;
    MemoryPreferences *m_preferences = nullptr;
    MemoryCredentialStore *m_credentials = nullptr;
    ApiConfig m_config;
    std::unique_ptr<AppContext> m_context;
};

} // namespace zentrix::testing
