// SPDX-License-Identifier: LicenseRef-Corvantis
// The module-information module: the list of the process's modules (its own file first, one entry
// per file, by file or by class id, with description and version) and its window.
#include "modules/journal/INaplozas.h"
#include "modules/sysinfo/Icv_systeminfo.h"
#include "modules/sysinfo/TCvSysModulForm.h"
#include "modules/sysinfo/TModulInfo.h"
#include "platform/FileVersion.h"
#include "platform/ModuleRegistry.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

using namespace cv;
using namespace cv::test;
using sysinfo::TModulInfo;

namespace {

// Checks the module list at two levels. The first tests and the last one work on the `TModulInfo`
// singleton and the version reader linked into the test program, while the window tests go through
// objects made by `CreateSysinfo`. `initTestCase` registers both plugins first, because the
// lookups by class id depend on it. The singleton keeps its entries between tests, so a test that
// counts entries either runs first or clears the list. The window is read from a callback while it
// is open, and the values are compared after it has closed.
const QString kSysinfo = QStringLiteral(CV_SYSINFO_PLUGIN);
const QString kJournal = QStringLiteral(CV_JOURNAL_PLUGIN);

// Keeps the order of the list, so a comparison with the result checks the order of the entries as
// well as their paths.
QStringList paths(const TModulInfo& info) {
    QStringList list;
    for (const auto& e : info.Entries())
        list << e.fullPath;
    return list;
}

// The window's rows as shown: description, file name, version, path.
QList<QStringList> shownRows(QDialog& d) {
    QList<QStringList> rows;
    auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvModulok"));
    // A window without the list widget gives no rows, so the caller's size check fails instead of
    // the loop running on a null pointer.
    for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
        QStringList row;
        for (int c = 0; c < 4; ++c)
            row << list->topLevelItem(i)->text(c);
        rows << row;
    }
    return rows;
}

} // namespace

class TestSysinfo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Qt Test runs this before the other slots. Without the journal's registration its class
        // id would lead to no file, and the adds by class id would leave the list unchanged.
        ModuleRegistry::selfRegister(kSysinfo);
        ModuleRegistry::selfRegister(kJournal);
    }

    void aNewOrClearedListHoldsTheModulesOwnFile() {
        // This test must stay the first one to use the singleton: its first check expects a list
        // that nothing has been added to, and there is no `Clear` before it.
        TModulInfo& info = TModulInfo::Instance();
        QCOMPARE(paths(info), QStringList{QFileInfo(kSysinfo).canonicalFilePath()});
        info.AddFileName(kJournal);
        QCOMPARE(info.Entries().size(), 2);
        // Clearing does not leave the list empty: entry 0 is the module's own file again, which is
        // why the other tests count from one.
        info.Clear();
        QCOMPARE(paths(info), QStringList{QFileInfo(kSysinfo).canonicalFilePath()});
        const auto& own = info.Entries()[0];
        QCOMPARE(own.fileName, QStringLiteral("sysinfo.so"));
        QCOMPARE(own.description, QStringLiteral("Modul verzió-információ"));
        QCOMPARE(own.version, build::Version().toString());
    }

    void eachFileIsListedOnce() {
        TModulInfo& info = TModulInfo::Instance();
        info.Clear();
        const QString link = TestEnv::Instance().TempFolder() + QStringLiteral("/naplo-link.so");
        // The link lies in the test's temporary folder and points to the journal plugin, so the
        // same file can be offered under a second path.
        QVERIFY(QFile::link(kJournal, link));
        info.AddFileName(kJournal);
        info.AddFileName(kJournal);
        // The class id leads to the journal's file, which is listed by now, so this adds nothing.
        info.AddComClass(QUuid::fromString(QLatin1String(journal::kNaplozasClassId)));
        // A path through a link is listed in its long form.
        info.AddFileName(link);
        // Four adds have been made (twice by path, once by class, once through the link), yet
        // there are only two entries: the module's own file and the journal.
        QCOMPARE(info.Entries().size(), 2);
        QCOMPARE(info.Entries()[1].fullPath, QFileInfo(kJournal).canonicalFilePath());
        QCOMPARE(info.Entries()[1].description, QStringLiteral("Eseménynapló modul"));
        // A class without a registered file adds nothing; a missing file is listed without a version.
        info.AddComClass(QUuid::createUuid());
        // The random id belongs to no registered class, so the count is still two.
        QCOMPARE(info.Entries().size(), 2);
        info.AddFileName(QStringLiteral("/nincs/ilyen.so"));
        QCOMPARE(info.Entries().size(), 3);
        // The file name is taken from the path alone, as there is no file to read; version and
        // description stay empty strings.
        QCOMPARE(info.Entries()[2].fileName, QStringLiteral("ilyen.so"));
        QCOMPARE(info.Entries()[2].version, QString());
        QCOMPARE(info.Entries()[2].description, QString());
    }

    void theWindowShowsTheModulesByDescription() {
        // Through the plugin, as the main program uses it; its list is the plugin's own.
        auto module = sysinfo::CreateSysinfo(build::Version(), build::Version());
        // One file is added through this second object and the window is opened through the first,
        // so a list kept per object would show one row too few.
        auto second = sysinfo::CreateSysinfo(build::Version(), build::Version());
        module->ClearModulInfo();
        module->AddModulCOMClass(QUuid::fromString(QLatin1String(journal::kNaplozasClassId)));
        second->AddModulFileName(QCoreApplication::applicationFilePath());
        ScriptedDialogs dialogs;
        QList<QStringList> rows;
        QStringList titles;
        QString caption;
        // The handler has to be in place before `ShowModulWindow`, which returns only when the
        // window is done. It copies the texts out, because the dialog belongs to that call.
        dialogs.onWindow(QStringLiteral("TCvSysModulForm"), [&](QDialog& d) {
            rows = shownRows(d);
            auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvModulok"));
            for (int c = 0; c < 4; ++c)
                titles << list->headerItem()->text(c);
            caption = d.windowTitle();
            return int(mrOk);
        });
        module->ShowModulWindow(nullptr);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(caption, QStringLiteral("Brenvik-Soft modul verzió-információ"));
        QCOMPARE(titles, (QStringList{"Modul", "Fájlnév", "Verzió", "Teljes útvonal"}));
        // Every object of the process shares the list; rows sort by description (the test program
        // has none).
        QCOMPARE(rows.size(), 3);
        // The test program's description is empty and sorts before both others, so its row comes
        // first although it was added last.
        QCOMPARE(rows[0][1], QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        QCOMPARE(rows[1], (QStringList{"Eseménynapló modul", "journal.so", QStringLiteral(CV_JOURNAL_VERSION),
                                       QFileInfo(kJournal).canonicalFilePath()}));
        QCOMPARE(rows[2][0], QStringLiteral("Modul verzió-információ"));
        QCOMPARE(rows[2][2], build::Version().toString());
    }

    void theWindowSpeaksTheHostsLanguage() {
        TestEnv& env = TestEnv::Instance();
        env.CreateSchema(QStringLiteral("cv_szamla_rendszer"));
        // Three texts have a translation in `lan3`: the first column's title, the window title and
        // the button. The second column's title has no row, which lets the test see what happens
        // to an untranslated text.
        env.Admin().exec(QStringLiteral(
            "CREATE TABLE cv_szamla_rendszer.language (id int GENERATED BY DEFAULT AS IDENTITY, str_key "
            "varchar(50), o_type char(1), frm varchar(50), lan1 text, lan2 text, lan3 text, lan4 text, lan5 "
            "text, lan6 text); INSERT INTO cv_szamla_rendszer.language (str_key, o_type, frm, lan3) VALUES "
            "('msgModul', 'D', 'TCvSysModulForm', 'Modul (de)'), ('TCvSysModulForm', 'N', 'TCvSysModulForm', "
            "'Modulversionen'), ('btnOK', 'N', 'TCvSysModulForm', 'Gut')"));
        // Declared before the module that borrows it, so at the end of the test the module is
        // released first and never holds a dead connection.
        DbConnection host(QStringLiteral("RendszerConnection"));
        host.setParams({env.ServerName(), QStringLiteral("cv_szamla_rendszer"), TestEnv::Superuser(),
                        QString(), QStringLiteral("tests")});
        host.open();
        auto module = sysinfo::CreateSysinfo(build::Version(), build::Version());
        module->SetRendszerConnection(&host);
        module->SetProgramLanguage(QStringLiteral("LAN3"));
        // A failed comparison returns from the test at once; the guard still sets the language
        // back. It is declared after `module`, so it runs while the module exists.
        const test::Finally language([&module] { module->SetProgramLanguage(QString()); });
        ScriptedDialogs dialogs;
        QStringList texts;
        dialogs.onWindow(QStringLiteral("TCvSysModulForm"), [&](QDialog& d) {
            texts << d.windowTitle()
                  << d.findChild<QTreeWidget*>(QStringLiteral("lvModulok"))->headerItem()->text(0)
                  << d.findChild<QTreeWidget*>(QStringLiteral("lvModulok"))->headerItem()->text(1)
                  << d.findChild<QPushButton*>(QStringLiteral("btnOK"))->text();
            return int(mrOk);
        });
        module->ShowModulWindow(nullptr);
        // The second title, "Fájlnév", has no row in the language table and keeps its built-in
        // text.
        QCOMPARE(texts, (QStringList{"Modulversionen", "Modul (de)", "Fájlnév", "Gut"}));
        // The host's connection is only borrowed.
        QVERIFY(host.isOpen());
    }

    void theVersionReaderFindsTheTagsNotItsOwnMarker() {
        // The test program carries no tags but holds the reader, whose markers are no tags.
        QVERIFY(!ReadFileVersion(QCoreApplication::applicationFilePath()));
        QCOMPARE(ReadFileDescription(QCoreApplication::applicationFilePath()), QString());
        // The plugin does carry the tags, so the same reader that finds nothing in the test
        // program gives a description here.
        QCOMPARE(ReadFileDescription(kSysinfo), QStringLiteral("Modul verzió-információ"));
    }
};

CV_TEST_MAIN(TestSysinfo)
#include "test_sysinfo.moc"
