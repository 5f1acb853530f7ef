// SPDX-License-Identifier: LicenseRef-Corvantis
// The main function of a test executable: prepares the test environment and a database of the test's
// own on the run's cluster, runs the test object, and removes the database again.
#pragma once

#include "platform/Errors.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QtTest>

#include <exception>

namespace cv::test {

// The test object as Qt Test calls it: an exception that a test function (or init, cleanup, a data
// function) lets out fails that function by name with the error's text, and the run goes on with
// the next one; out of Qt Test's own call it would end the whole program, every later function
// unrun and the database left behind.
template <class T> class GuardedTestObject : public T {
public:
    const QMetaObject* metaObject() const override {
        static const QMetaObject guarded = [] {
            QMetaObject m = T::staticMetaObject;
            m.d.static_metacall = &call;
            return m;
        }();
        return &guarded;
    }

private:
    static void call(QObject* object, QMetaObject::Call c, int id, void** arguments) {
        try {
            T::staticMetaObject.d.static_metacall(object, c, id, arguments);
        } catch (...) {
            fail(CurrentExceptionText());
        }
    }
    static void fail(const QString& what) {
        ++GuardedFailures();
        QTest::qFail(qPrintable(QStringLiteral("unexpected exception: ") + what), __FILE__, __LINE__);
    }
};

// The whole run of a test program: its database made, the test object run with the guard, the
// database removed. The exit code is not 0 when the set-up failed, when any function failed, and
// when the program ended before the last function returned.
template <class T> int RunTestProgram(const QString& name, int argc, char* argv[]) {
    if (!SetUpTestProgram(name)) {
        TestEnv::Instance().Teardown();
        return 1;
    }
    int rc;
    {
        GuardedTestObject<T> tc;
        ArmEarlyEndGuard(true);
        rc = QTest::qExec(&tc, argc, argv);
        ArmEarlyEndGuard(false);
    }
    TestEnv::Instance().Teardown();
    if (rc == 0 && GuardedFailures() > 0)
        rc = 1;
    return rc;
}

} // namespace cv::test

// CV_TEST_MAIN_WITH runs `prelude` (a statement, its objects living to the end) before the database
// is made: a cluster of the test's own (support/PrivateCluster.h).
#define CV_TEST_MAIN_WITH(TestObject, prelude)                                                               \
    int main(int argc, char* argv[]) {                                                                       \
        cv::test::TestEnv::PrepareProcess();                                                                 \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        prelude QTEST_SET_MAIN_SOURCE_PATH return cv::test::RunTestProgram<TestObject>(                      \
            QStringLiteral(#TestObject), argc, argv);                                                        \
    }
#define CV_TEST_MAIN(TestObject) CV_TEST_MAIN_WITH(TestObject, )
