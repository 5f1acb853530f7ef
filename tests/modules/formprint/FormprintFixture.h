// SPDX-License-Identifier: LicenseRef-Corvantis
// A company schema lent to the official-forms module as a host lends its connections, a data folder
// of its own holding the definition file written as cp1250 bytes, and the host's document table.
#pragma once

#include "support/CompanyFixture.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace cv::test {

// One document row of the host's table: "number;customer code;name;gross;gross less postage;unpaid",
// the rest filled in (Budapest addresses, the sender "Minta Kft.").
QString FormDocumentRow(const QString& number, int code, const QString& name, double gross, double net,
                        double unpaid);

class FormprintFixture {
public:
    explicit FormprintFixture(const QString& schema);
    ~FormprintFixture();

    DbConnection& db() { return m_company->dm().ADOConnection1; }
    QString dataFolder() const { return m_folder.path(); }
    // Writes nyomtatvany.ini in code page 1250.
    void WriteDefinition(const QString& text);
    // The host's document table made by the module with the rows (FormDocumentRow).
    QString FillDocuments(const QStringList& rows);
    int Count(const QString& sql);
    // LANGUAGE holds the module's rows of the language source (Hungarian, English, German).
    void LoadLanguage();

private:
    std::unique_ptr<CompanyFixture> m_company;
    QTemporaryDir m_folder;
};

// A definition of a few forms used by the tests.
QString SampleDefinition();

} // namespace cv::test
