#pragma once

#include "demo_school.h"
#include "fake_backend.h"

#include <memory>

namespace zentrix::testing {

struct DemoOptions {
    // check_versiune announces a newer build.
    bool announceUpdate = false;
    int serverBuild = 23;
};

// Installs the whole sample scenario over one demo school: every action the
// program uses, answered from the school's data, which writes change.
// Answers the school (tests may read or seed it).
std::shared_ptr<DemoSchool> installDemoScenario(FakeBackend &backend, const DemoOptions &options = {});
void installDemoScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school,
                         const DemoOptions &options = {});

namespace demo {
// A stand-in for the update's disk image: some bytes and the 512-byte
// "koly" trailer every macOS disk image ends with.
inline QByteArray diskImage(const QByteArray &content = QByteArrayLiteral("demo-disk-image"))
{
    QByteArray trailer(512, '\0');
    trailer.replace(0, 4, "koly");
    return content + trailer;
}
} // namespace demo

// One installer per area, all over the same school.
// Sign-in, version check, update, school years, contact message.
void installShellScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school,
                          const DemoOptions &options = {});
// The teacher's grade book and class-master tools on the staff back end.
void installCadreScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school);
// Tests and questionnaires: the questionnaire, picture and satisfaction
// scripts of the staff back end.
void installTesteScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school);
// Classes, pupils and their secretariat data, structures, levels, the
// register PDFs and the pupils' digital files on the main back end.
void installSecretariatScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school);
// The pupil portal on the student back end.
void installElevScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school);
// The contact message through the staff portfolio script.
void installContactScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school);
// Record sheets and study certificates (fm_*) on the main back end.
void installFmScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school);
// The contracts module's server (/contracte_admin/api/), its bridge sign-in
// and the main back end's actions it calls.
void installContracteScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school);
// The SCIM template catalogue (scim_*) on the main back end.
void installScimScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school);
// The class forum script (teachers and pupils alike).
void installForumScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school);
// The teacher portfolio's script (documents, types, generation, uploads).
void installPortofoliuScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school);
// Data-collection works (lucrari, lucrare_structura, listele, lucrare_date)
// on the main back end.
void installLucrariScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school);

} // namespace zentrix::testing
