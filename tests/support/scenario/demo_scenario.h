#pragma once

#include "fake_backend.h"

namespace zentrix::testing {

struct DemoOptions {
    // check_versiune announces a newer build.
    bool announceUpdate = false;
    int serverBuild = 23;
};

// Demo accounts (county "bc", password "demo" for all three).
namespace demo {
inline const QString kSchoolUser = QStringLiteral("scoala1");
inline const QString kTeacherCnp = QStringLiteral("1800101040011");
inline const QString kPupilCnp = QStringLiteral("5080512040016");
inline const QString kPassword = QStringLiteral("demo");
// A stand-in for the update's disk image: some bytes and the 512-byte
// "koly" trailer every macOS disk image ends with.
inline QByteArray diskImage(const QByteArray &content = QByteArrayLiteral("demo-disk-image"))
{
    QByteArray trailer(512, '\0');
    trailer.replace(0, 4, "koly");
    return content + trailer;
}
} // namespace demo

// Installs the whole sample scenario: every action the program uses, with
// plausible in-memory data that writes change.
void installDemoScenario(FakeBackend &backend, const DemoOptions &options = {});

// One installer per area.
void installShellScenario(FakeBackend &backend, const DemoOptions &options);
// The teacher's grade book and class-master tools on the staff back end.
void installCadreScenario(FakeBackend &backend, const DemoOptions &options);

} // namespace zentrix::testing
