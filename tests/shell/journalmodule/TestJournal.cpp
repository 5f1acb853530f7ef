// SPDX-License-Identifier: LicenseRef-Corvantis
// A plugin that stands in for the event-log module in the start-up tests: it is found by the event
// log's class id and carries a build the main window accepts; the test's adapter records the events.
#include <QObject>

class TestJournal : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "hu.corvantis.test.Journal" FILE "cv_testjournal.json")
};

#include "TestJournal.moc"
