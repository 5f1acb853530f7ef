// SPDX-License-Identifier: LicenseRef-Corvantis
// The main function of a test executable: prepares the test environment and a database of the test's
// own on the run's cluster, runs the test object, and removes the database again.
#pragma once

#include "support/TestEnv.h"

#include <QApplication>
#include <QtTest>

#define CV_TEST_MAIN(TestObject)                                                                             \
    int main(int argc, char* argv[]) {                                                                       \
        cv::test::TestEnv::PrepareProcess();                                                                 \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        cv::test::TestEnv::Instance().Setup(QStringLiteral(#TestObject));                                    \
        int rc;                                                                                              \
        {                                                                                                    \
            TestObject tc;                                                                                   \
            QTEST_SET_MAIN_SOURCE_PATH                                                                       \
            rc = QTest::qExec(&tc, argc, argv);                                                              \
        }                                                                                                    \
        cv::test::TestEnv::Instance().Teardown();                                                            \
        return rc;                                                                                           \
    }
