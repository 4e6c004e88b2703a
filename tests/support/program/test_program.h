#pragma once

// Put ahead of every tests/<folder>/**/tst_*.cpp by the build (-include).
// The test files of one folder form one program; QTEST_MAIN,
// QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN, written as usual at the end
// of a file, register its class with that program instead of defining
// main(). The program runs the one class named on its command line (by
// class or by file name), with the same application object and start-up
// QTEST_MAIN gives it; CTest has one entry per test file.
//
// The files of a program compile in batches, several files to one
// translation unit. So that one file's names (helpers, fixtures, `using
// namespace` lines) never meet another's, each file puts everything between
// its includes and its moc include in a namespace of its own:
//
//     #include ...
//
//     namespace ZENTRIX_TEST_FILE_ID {
//     using namespace zentrix;
//     ... the test class, its helpers, QTEST_MAIN(TestX) ...
//     } // namespace ZENTRIX_TEST_FILE_ID
//
//     #include "tst_x.moc"
//
// The build gives ZENTRIX_TEST_FILE_ID a value of its own in each file.
// Q_DECLARE_METATYPE stays outside it, naming ZENTRIX_TEST_FILE_ID::Type.

#include <QtTest/qtest.h> // defines QTEST_MAIN_WRAPPER first, so the one below stays

namespace zentrix::testing {

using TestClassRunner = int (*)(int argc, char *argv[]);

// Records a test class of the program; `file` is its source file.
bool registerTestClass(const char *className, const char *file, TestClassRunner run);

} // namespace zentrix::testing

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                  \
    [[maybe_unused]] static const bool zentrixTestClassRegistered_##TestObject =             \
        ::zentrix::testing::registerTestClass(#TestObject, __FILE__,                         \
            [](int argc, char *argv[]) -> int {                                              \
                QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();           \
                __VA_ARGS__                                                                  \
                TestObject tc;                                                               \
                QTEST_SET_MAIN_SOURCE_PATH                                                   \
                return QTest::qExec(&tc, argc, argv);                                        \
            });

#include "../event_wait.h"

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, ::zentrix::testing::kEventWaitMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, ::zentrix::testing::kEventWaitMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, ::zentrix::testing::kEventWaitMs)
