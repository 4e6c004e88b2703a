// main() of a test program: runs the one registered test class named by the
// first argument (its class name, e.g. TestRouter, or its file name, e.g.
// tst_router); the other arguments go to QtTest (test functions, -o, ...).

#include "test_program.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace zentrix::testing {
namespace {

struct TestClass {
    std::string className;
    std::string fileName; // base name without extension: tst_router
    TestClassRunner run;
};

std::vector<TestClass> &registry()
{
    static std::vector<TestClass> classes;
    return classes;
}

std::string baseName(const char *path)
{
    std::string name(path);
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const auto dot = name.find('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

int usage(const char *program)
{
    std::fprintf(stderr, "Usage: %s <test class or file> [QtTest arguments]\nTest classes:\n",
                 program);
    for (const auto &entry : registry())
        std::fprintf(stderr, "  %s (%s)\n", entry.className.c_str(), entry.fileName.c_str());
    return 2;
}

} // namespace

bool registerTestClass(const char *className, const char *file, TestClassRunner run)
{
    registry().push_back({className, baseName(file), run});
    return true;
}

} // namespace zentrix::testing

int main(int argc, char *argv[])
{
    using namespace zentrix::testing;
    if (argc < 2 || std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)
        return usage(argv[0]);
    for (const auto &entry : registry()) {
        if (entry.className != argv[1] && entry.fileName != argv[1])
            continue;
        // The class runs as if it were its own program named after its file
        // (tst_router): the application name, and so its settings and data
        // folders, stay apart from those of classes running beside it.
        std::string program(argv[0]);
        const auto slash = program.find_last_of('/');
        program = (slash == std::string::npos ? std::string() : program.substr(0, slash + 1))
                  + entry.fileName;
        std::vector<char *> args;
        args.push_back(program.data());
        for (int i = 2; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        return entry.run(static_cast<int>(args.size()) - 1, args.data());
    }
    std::fprintf(stderr, "%s: no test class %s\n", argv[0], argv[1]);
    return usage(argv[0]);
}
