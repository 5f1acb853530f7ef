// SPDX-License-Identifier: LicenseRef-Corvantis
// A plugin registered under the event log's class id at a build the main window accepts, which is not
// the module: its creation fails, and the main window goes on without the event log.
#include <QObject>

class TestJournal : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "hu.corvantis.test.Journal" FILE "cv_testjournal.json")
};

#include "TestJournal.moc"
