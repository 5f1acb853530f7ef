// SPDX-License-Identifier: LicenseRef-Corvantis
// Workstations saving at once, each a saver program of its own (cv_document_saver) on a connection of
// its own: started together, let go together once all are connected, and read line by line while
// they save, so that a test can act in the middle of a run.
#pragma once

#include <QHash>
#include <QPair>
#include <QProcess>
#include <QStringList>
#include <memory>
#include <vector>

namespace cv::test {

class ShopFixture;

// What one workstation reported.
struct SaverReport {
    QStringList numbers;        // the documents reported saved, in order
    QList<qint64> milliseconds; // how long each of those saves took, in the same order
    QStringList failures;
    QHash<QPair<int, int>, double> moved; // (product, warehouse) -> signed quantity
};

// The company a saver works in and what its documents are made of.
struct SaverCompany {
    QString server, schema, login, password, settings;
    int partner = 0, finished = 0;
    QList<int> products;

    // The fixture's company made ready for the savers, on the test's server: the forint basics,
    // the movement codes, warehouses 1 and 2, payment by transfer (2), a partner and four products
    // every workstation shares.
    static SaverCompany SetUp(ShopFixture& fixture);
    QStringList arguments(const QString& kind, int workstation, int documents,
                          const QStringList& targets = {}) const;
};

class Workstations {
public:
    // Starts one saver per argument list and waits until each is connected.
    explicit Workstations(const QList<QStringList>& arguments);
    ~Workstations();
    Workstations(const Workstations&) = delete;
    Workstations& operator=(const Workstations&) = delete;

    // Every workstation starts at once.
    void go();
    // Waits until the workstations together reported `documents` saves, or all of them ended;
    // gives the saves reported so far.
    int waitForSaves(int documents);
    // Waits until every workstation ended and gives what each reported.
    QList<SaverReport> finish();

private:
    void readAvailable();
    int saves() const;

    std::vector<std::unique_ptr<QProcess>> m_processes;
    std::vector<QString> m_output;
};

// Starts the workstations, lets them go and gathers what they reported.
QList<SaverReport> RunWorkstations(const QList<QStringList>& arguments);
// Every failure any workstation reported.
QStringList FailuresOf(const QList<SaverReport>& reports);

} // namespace cv::test
