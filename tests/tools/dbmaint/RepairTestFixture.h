// SPDX-License-Identifier: LicenseRef-Corvantis
// What the repair tests share: a company of the test's own (dropped first, so each test starts from
// an empty one) with its movement codes, the repair log in a temporary folder, the context a repair
// runs with, and the log's text.
#pragma once

#include "common/ShopFixture.h"
#include "support/TestEnv.h"
#include "tools/dbmaint/RepairContext.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace cv::test {

class RepairTestFixture {
public:
    explicit RepairTestFixture(const QString& schema = QStringLiteral("cv_szamla_bolt_2026")) {
        TestEnv::Instance().Admin().exec(
            QStringLiteral("SET client_min_messages = warning; DROP SCHEMA IF EXISTS %1 CASCADE; RESET "
                           "client_min_messages")
                .arg(schema));
        m_shop = std::make_unique<ShopFixture>(schema);
        m_shop->movementCodes();
        m_log = std::make_unique<dbmaint::RepairLog>(m_folder.path());
        m_log->OpenRepairLog();
    }

    ShopFixture& shop() { return *m_shop; }
    DbConnection& db() { return m_shop->db(); }
    dbmaint::RepairLog& log() { return *m_log; }
    dbmaint::RepairContext context(DbConnection* source = nullptr) {
        return dbmaint::RepairContext{db(), source, *m_log, {}, {}, {}, {}, false};
    }
    // A context whose user confirms the cancel at the `at`-th cancel check.
    dbmaint::RepairContext cancelledAt(int at, DbConnection* source = nullptr) {
        dbmaint::RepairContext c = context(source);
        c.cancelCheck = [asked = 0, at]() mutable { return ++asked >= at; };
        return c;
    }
    // Closes the log and gives its text.
    QString logText() {
        m_log->CloseRepairLog(false);
        QFile file(m_log->path());
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

private:
    std::unique_ptr<ShopFixture> m_shop;
    QTemporaryDir m_folder;
    std::unique_ptr<dbmaint::RepairLog> m_log;
};

} // namespace cv::test
