// SPDX-License-Identifier: LicenseRef-Corvantis
// A company schema with the settings table and the payment-reminder tables, lent to the module as a
// host lends its connections, and an event log that keeps what the module recorded.
#pragma once

#include "modules/journal/INaplozas.h"
#include "support/CompanyFixture.h"

#include <QList>
#include <QString>
#include <memory>

namespace cv::test {

struct RecordedEvent {
    int id;
    QString documentNumber;
    QString remark;
    int type;
};

// Keeps the events; the rest of the interface is not used by the module.
class RecordingJournal : public INaplozas {
public:
    QList<RecordedEvent> events;
    void NaplozasAblak(QWidget*, const QString&, const QString&) override {}
    void EsemenyRogzit(QWidget*, int id, const QString& doc, const QString& remark, int type) override {
        events.append({id, doc, remark, type});
    }
    void SetSzamitogepnev(const QString&) override {}
    void SetConnection(cv::DbConnection*) override {}
    void SetFelhasznalo(const QUuid&) override {}
    void SetDBID(const QString&) override {}
    void SetRendszerDb(const QString&) override {}
    void SetProgramId(const QString&) override {}
    void SetJelszo(const QString&) override {}
    bool RendszerDbKellUpgrade(cv::DbConnection&) override { return false; }
    void UpgradeRendszerDb(cv::DbConnection&) override {}
    void SetAdatokUtvonal(const QString&) override {}
    void SetProgramHelp(const QString&) override {}
    void SetFelhasznaloNev(const QString&) override {}
    void SetUseFelhasznaloNev(bool) override {}
    void SetRendszerConnection(cv::DbConnection*) override {}
    void SetKellNyelvUpgrade(bool) override {}
    void InitLang() override {}
    QString ProgramLanguage() const override { return QStringLiteral("LAN1"); }
    void SetProgramLanguage(const QString&) override {}
    QString ProgramDEFLanguage() const override { return QStringLiteral("LAN1"); }
    void SetProgramDEFLanguage(const QString&) override {}
};

class DunningFixture {
public:
    // A fresh company schema of its own name, lent to the module; withTables runs the module's
    // upgrade, so that the reminder tables and the default templates exist.
    explicit DunningFixture(const QString& schema, bool withTables = true);
    ~DunningFixture();

    DbConnection& db() { return m_company->dm().ADOConnection1; }
    const QString& schema() const { return m_company->companySchema(); }
    RecordingJournal journal;

    // The host's input table with the rows, each "number;customer code (empty: none);name;due date
    // (yyyy-MM-dd);unpaid" and the rest filled in.
    QString FillInput(const QStringList& rows);
    int Count(const QString& sql);
    // LANGUAGE holds the module's rows of the language source (Hungarian, English, German).
    void LoadLanguage();

private:
    std::unique_ptr<CompanyFixture> m_company;
};

} // namespace cv::test
