// SPDX-License-Identifier: LicenseRef-Corvantis
// The main function of a test executable: prepares the test environment and a database of the test's
// own on the run's cluster, runs the test object, and removes the database again.
#pragma once

#include "support/TestEnv.h"

#include <QApplication>
#include <QtTest>

// CV_TEST_MAIN_WITH runs `prelude` (a statement, its objects living to the end) before the database
// is made: a cluster of the test's own (support/PrivateCluster.h).
#define CV_TEST_MAIN_WITH(TestObject, prelude)                                                               \
    int main(int argc, char* argv[]) {                                                                       \
        cv::test::TestEnv::PrepareProcess();                                                                 \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        prelude cv::test::TestEnv::Instance().Setup(QStringLiteral(#TestObject));                            \
        int rc;                                                                                              \
        {                                                                                                    \
            TestObject tc;                                                                                   \
            QTEST_SET_MAIN_SOURCE_PATH                                                                       \
            rc = QTest::qExec(&tc, argc, argv);                                                              \
        }                                                                                                    \
        cv::test::TestEnv::Instance().Teardown();                                                            \
        return rc;                                                                                           \
    }
#define CV_TEST_MAIN(TestObject) CV_TEST_MAIN_WITH(TestObject, )
