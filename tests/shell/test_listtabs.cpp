// SPDX-License-Identifier: LicenseRef-Corvantis
// Every list of the main window's tabs on an installation the first run made, with the windows of
// every folder behind the actions: each list opened, closed and opened again, then again after a
// restart of the program, shows the same columns (the stored layout is applied once the list's
// fields exist and never saved without the list's own columns).
#include "StartupFixture.h"
#include "common/DataGrid.h"
#include "common/RibbonButton.h"
#include "common/RibbonPage.h"
#include "common/RibbonToolBar.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "shell/MainActionTable.h"
#include "shell/TMainFormStartup.h"
#include "shell/TabHost.h"
#include "shell/program/ProgramWindows.h"
#include "support/TestMain.h"

#include <QAction>
#include <QHash>
#include <QMenuBar>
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

// A list that shows its filter on every use gets it answered with OK.
void answerFilterFirst(ScriptedDialogs& dialogs, const QString& action) {
    static const QHash<QString, QString> filterFirst{
        {QStringLiteral("actTetelesBizLekerd"), QStringLiteral("frmTetelesBizSzures")}};
    if (filterFirst.contains(action))
        dialogs.onWindow(filterFirst.value(action), [](QDialog&) { return 1; });
}

// The first grid the list shows.
DataGrid* shownGrid(QWidget* list) {
    for (DataGrid* grid : list->findChildren<DataGrid*>())
        if (grid->isVisibleTo(list))
            return grid;
    return nullptr;
}

// What the open list tab says, by where it stands: its tab, its column titles, its menus and the
// groups and buttons of the list tools ribbon page.
QMap<QString, QString> listTexts(TMainForm& form) {
    QMap<QString, QString> texts;
    texts.insert(QStringLiteral("tab"), form.PageControl1->tabText(form.PageControl1->currentIndex()));
    QWidget* list = TabHost::DockedForm(form.PageControl1->currentWidget());
    if (!list)
        return texts;
    if (DataGrid* grid = shownGrid(list)) {
        const QAbstractItemModel* m = grid->model();
        for (int c = 0; c < m->columnCount(); ++c)
            texts.insert(QStringLiteral("column %1").arg(c, 2, 10, QLatin1Char('0')),
                         m->headerData(c, Qt::Horizontal).toString());
    }
    for (QMenuBar* bar : list->findChildren<QMenuBar*>())
        for (QAction* top : bar->actions())
            if (top->menu())
                for (QAction* item : top->menu()->actions())
                    if (!item->isSeparator())
                        texts.insert(
                            QStringLiteral("menu %1 %2").arg(top->menu()->objectName(), item->objectName()),
                            top->text() + QStringLiteral(" > ") + item->text());
    for (RibbonToolBar* group : form.advPageListaEszkozok->toolBars()) {
        texts.insert(QStringLiteral("group ") + group->objectName(), group->caption());
        for (RibbonButton* button : group->buttons())
            texts.insert(QStringLiteral("button ") + button->objectName(), button->text());
    }
    return texts;
}

void switchLanguage(TMainForm& form, const QString& code) {
    WriteRegistryString(QStringLiteral("Beállítások\\Nyelv"), QStringLiteral("Aktuális nyelv"), code);
    form.ApplyLanguage();
    QCoreApplication::processEvents();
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
        answerFilterFirst(dialogs, action);
        if (form.Trigger(action) != ActionOutcome::Done)
            return {QStringLiteral("<not opened>")};
        QWidget* list = TabHost::DockedForm(form.PageControl1->currentWidget());
        if (!list)
            return {QStringLiteral("<no tab>")};
        QStringList fields;
        if (DataGrid* grid = shownGrid(list))
            for (const GridColumn& c : grid->columns())
                fields << c.fieldName;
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
    // A failed case leaves the next one the program in Hungarian and ended.
    void cleanup() {
        WriteRegistryString(QStringLiteral("Beállítások\\Nyelv"), QStringLiteral("Aktuális nyelv"),
                            QStringLiteral("LAN1"));
        fx->Stop();
    }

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

    // A list open while the language changes says at once what it says when it is opened in the new
    // language: its tab, column titles, menus and ribbon page; and again its first texts on the way back.
    void everyOpenListSwitchesWithTheLanguage_data() { everyListKeepsItsColumns_data(); }
    void everyOpenListSwitchesWithTheLanguage() {
        QFETCH(QString, action);
        start();
        TMainForm& form = *fx->form;
        ScriptedDialogs dialogs;
        answerFilterFirst(dialogs, action);
        QCOMPARE(form.Trigger(action), ActionOutcome::Done);
        const QMap<QString, QString> hungarian = listTexts(form);
        switchLanguage(form, QStringLiteral("LAN2"));
        const QMap<QString, QString> switched = listTexts(form);
        form.Bezrs1->trigger();
        answerFilterFirst(dialogs, action);
        QCOMPARE(form.Trigger(action), ActionOutcome::Done);
        const QMap<QString, QString> opened = listTexts(form);
        QStringList differ;
        for (const QString& key : QSet<QString>(switched.keyBegin(), switched.keyEnd()) +
                                      QSet<QString>(opened.keyBegin(), opened.keyEnd()))
            if (switched.value(key) != opened.value(key))
                differ << QStringLiteral("%1: \"%2\" where a new list says \"%3\"")
                              .arg(key, switched.value(key), opened.value(key));
        differ.sort();
        for (const QString& d : std::as_const(differ))
            qWarning().noquote() << action << d;
        QVERIFY2(differ.isEmpty(), qPrintable(differ.value(0)));
        QVERIFY(opened.value(QStringLiteral("tab")) != hungarian.value(QStringLiteral("tab")));
        switchLanguage(form, QStringLiteral("LAN1"));
        QCOMPARE(listTexts(form), hungarian);
        form.Bezrs1->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        fx->Stop();
    }

    // The status bar names the program one way: after the start and on the welcome tab a list left.
    void theStatusBarNamesTheProgramOneWay() {
        start();
        TMainForm& form = *fx->form;
        QCOMPARE(form.StatusText(0), QStringLiteral("Corvantis"));
        QCOMPARE(form.Trigger(QStringLiteral("UgyfelMeghiv")), ActionOutcome::Done);
        QCOMPARE(form.StatusText(0), QStringLiteral("Ügyfelek listája"));
        form.Bezrs1->trigger();
        QCOMPARE(form.StatusText(0), QStringLiteral("Corvantis"));
    }

    // The customer list open during a switch to English: its column titles, its menus and its ribbon
    // page read English.
    void theCustomerListSwitchesToEnglish() {
        start();
        TMainForm& form = *fx->form;
        QCOMPARE(form.Trigger(QStringLiteral("UgyfelMeghiv")), ActionOutcome::Done);
        switchLanguage(form, QStringLiteral("LAN2"));
        const QMap<QString, QString> texts = listTexts(form);
        QCOMPARE(texts.value(QStringLiteral("tab")), QStringLiteral("Customer list"));
        QCOMPARE(
            (QStringList{texts.value(QStringLiteral("column 01")), texts.value(QStringLiteral("column 02")),
                         texts.value(QStringLiteral("column 03")), texts.value(QStringLiteral("column 05"))}),
            (QStringList{QStringLiteral("No."), QStringLiteral("Customer code"), QStringLiteral("Name"),
                         QStringLiteral("City")}));
        QCOMPARE(texts.value(QStringLiteral("menu mnUgyfel UjUgyfel")),
                 QStringLiteral("&Customer > &New customer..."));
        QCOMPARE(texts.value(QStringLiteral("group advtbmnUgyfel")), QStringLiteral("Customer"));
        QCOMPARE(texts.value(QStringLiteral("button UjUgyfelbutton")), QStringLiteral("New customer..."));
        switchLanguage(form, QStringLiteral("LAN1"));
        form.Bezrs1->trigger();
        fx->Stop();
    }
};

CV_TEST_MAIN(TestListTabs)
#include "test_listtabs.moc"
