// SPDX-License-Identifier: LicenseRef-Corvantis
// Every list of the main window's tabs on an installation the first run made, with the windows of
// every folder behind the actions: each list opened, closed and opened again, then again after a
// restart of the program, shows the same columns (the stored layout is applied once the list's
// fields exist and never saved without the list's own columns).
#include "StartupFixture.h"
#include "common/DataGrid.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "shell/MainActionTable.h"
#include "shell/TMainFormStartup.h"
#include "shell/TabHost.h"
#include "shell/program/ProgramWindows.h"
#include "support/TestMain.h"

#include <QAction>
#include <QHash>
#include <QTabWidget>

using namespace cv;
using namespace cv::test;

namespace {

// The lists docked as tabs that are built, one action for each window.
QStringList tabActions() {
    QStringList names;
    QStringList windows;
    for (const ActionSpec& spec : MainActionTable())
        if (spec.kind == ActionKind::Tab && ActionTargets().target(spec.name) &&
            !windows.contains(spec.window)) {
            windows << spec.window;
            names << spec.name;
        }
    return names;
}

} // namespace

class TestListTabs : public QObject {
    Q_OBJECT
    std::unique_ptr<StartupFixture> fx;

    void start() {
        ScriptedDialogs dialogs;
        fx->ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx->adminPassword);
        fx->Start();
        QVERIFY(fx->form->Startup()->SessionStarted());
        // The lists show themselves with the main window; the initial data are taken as they are.
        WriteCompanySetting(QStringLiteral("Varazslo"), QStringLiteral("Igen"));
        fx->form->show();
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
    // The fields of the columns the tab's list shows, in order; empty when the action made no tab.
    QStringList openedColumns(const QString& action) {
        TMainForm& form = *fx->form;
        ScriptedDialogs dialogs;
        // A list that shows its filter on every use gets it answered with OK.
        static const QHash<QString, QString> filterFirst{
            {QStringLiteral("actTetelesBizLekerd"), QStringLiteral("frmTetelesBizSzures")}};
        if (filterFirst.contains(action))
            dialogs.onWindow(filterFirst.value(action), [](QDialog&) { return 1; });
        if (form.Trigger(action) != ActionOutcome::Done)
            return {QStringLiteral("<not opened>")};
        QWidget* list = TabHost::DockedForm(form.PageControl1->currentWidget());
        if (!list)
            return {QStringLiteral("<no tab>")};
        QStringList fields;
        for (DataGrid* grid : list->findChildren<DataGrid*>())
            if (grid->isVisibleTo(list)) {
                for (const GridColumn& c : grid->columns())
                    fields << c.fieldName;
                break;
            }
        form.Bezrs1->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        return fields;
    }

private slots:
    void initTestCase() {
        RegisterProgramWindows();
        fx = std::make_unique<StartupFixture>();
        fx->SetUpInstallation(QStringLiteral("l"));
    }
    void cleanupTestCase() { fx.reset(); }

    void everyListKeepsItsColumns_data() {
        QTest::addColumn<QString>("action");
        for (const QString& name : tabActions())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyListKeepsItsColumns() {
        QFETCH(QString, action);
        start();
        const QStringList first = openedColumns(action);
        QVERIFY2(!first.isEmpty() && !first.first().startsWith(QLatin1Char('<')),
                 qPrintable(first.join(' ')));
        QCOMPARE(openedColumns(action), first);
        // The layouts are written when the program ends and read when it starts.
        fx->Stop();
        start();
        QCOMPARE(openedColumns(action), first);
        fx->Stop();
    }
};

CV_TEST_MAIN(TestListTabs)
#include "test_listtabs.moc"
