// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/offers/OrderEdiImport.h"

#include "common/Dialogs.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/ProgramRoutines.h"
#include "common/SettingsStore.h"
#include "common/TProgressBarForm.h"
#include "common/WaitCursor.h"
#include "platform/AppPaths.h"
#include "platform/MessageService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

namespace cv {

namespace {

// Runs the order converter on one XML file or on a folder of them and tells the user the outcome.
// The two action methods ask for the path, starting in the folder remembered under this key, and
// hand it to ImportFile or ImportFolder, which remember the new folder. The main window is
// disabled only for the time of the conversion, by a guard object whose scope ends before the
// result is shown.
const QString kSubkey = QStringLiteral("Beállítások");
const QString kValue = QStringLiteral("EDIDIR");

void storeFolder(const QString& folder) {
    QString f = QDir::toNativeSeparators(folder);
    // The stored folder ends in one separator, like the default "C:\": on Windows "D:/orders" is
    // saved as "D:\orders\", and "D:/" as "D:\".
    if (!f.endsWith(QDir::separator()))
        f += QDir::separator();
    WriteRegistryString(kSubkey, kValue, f);
}

// The main window stays disabled while the converter works.
struct MainWindowDisabled {
    QWidget* window = nullptr;
    MainWindowDisabled() {
        if (IMainWindowServices* s = MainWindowServices())
            window = s->MainWindow();
        if (window)
            window->setEnabled(false);
    }
    // The destructor enables the window on every way out, an exception included. It does not
    // remember an earlier disabled state, so two guards should not be nested: the inner one would
    // enable the window too soon.
    ~MainWindowDisabled() {
        if (window)
            window->setEnabled(true);
    }
};

} // namespace

QString OrderEdiImport::LastFolder() {
    return ReadRegistryString(kSubkey, kValue, QStringLiteral("C:\\"));
}

QString OrderEdiImport::VisibleLog(const QStringList& logLines) {
    QString out;
    for (const QString& line : logLines)
        if (!line.contains(QLatin1Char('#')))
            out += line + QStringLiteral("\n\r");
    return out;
}

bool OrderEdiImport::ImportFile(const QString& file) {
    QStringList log;
    bool ok = false;
    {
        // The block ends the guard's life before the message is shown, so the user answers it with
        // the main window enabled again.
        MainWindowDisabled disabled;
        WaitCursor wait;
        ok = RunOrderImportTool(file, log);
    }
    storeFolder(QFileInfo(file).absolutePath());
    if (ok)
        ShowInformation(Msg::MSG_EDI_IMPORT_SIKERES.arg(VisibleLog(log)));
    else
        ShowWarning(Msg::MSG_EDI_IMPORT_HIBA.arg(VisibleLog(log)));
    return ok;
}

OrderEdiImport::FolderResult OrderEdiImport::ImportFolder(const QString& folder,
                                                          const std::function<bool()>& cancelled,
                                                          const std::function<void(int, int)>& step) {
    storeFolder(folder);
    FolderResult result;
    QDir dir(folder);
    // The names are collected before the first conversion, so files that appear in the folder
    // during the run are not picked up and the total given to step stays fixed.
    const QStringList files = dir.entryList(QDir::Files, QDir::Unsorted);
    QStringList xml;
    for (const QString& f : files)
        if (f.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
            xml << dir.absoluteFilePath(f);
    int done = 0;
    try {
        for (const QString& file : std::as_const(xml)) {
            // The path goes into the log ahead of the converter's own lines, which shows what file
            // they belong to.
            result.log << file;
            if (RunOrderImportTool(file, result.log))
                ++result.received;
            else
                ++result.failed;
            ++done;
            if (step)
                step(done, int(xml.size()));
            // Cancelling is asked after the file has been counted and reported, so the counts
            // match the files handled so far.
            if (cancelled && cancelled())
                break;
        }
    } catch (...) {
        // The log of what was done is kept and summarised all the same.
        result.failed += 1;
    }
    result.logFile = QDir(AppPaths::dataFolder()).filePath(QStringLiteral("edi.log"));
    // QSaveFile replaces the earlier log only at commit, so a write that breaks off leaves the old
    // one in place.
    QSaveFile out(result.logFile);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        out.write(result.log.join(QStringLiteral("\r\n")).toUtf8());
        if (!result.log.isEmpty())
            out.write("\r\n");
        out.commit();
    }
    return result;
}

QString OrderEdiImport::Summary(const FolderResult& result) {
    // The path is put together here again and not taken from result.logFile, so the name "edi.log"
    // must be changed in both places.
    const QString link = QStringLiteral("file://") +
                         QString(AppPaths::dataFolder()).replace(QLatin1Char('\\'), QLatin1Char('/')) +
                         QStringLiteral("/edi.log");
    return Msg::MSG_EDI_KOTEGELT_OSSZEGZES.format(result.received, result.failed, link);
}

void OrderEdiImport::actEdiimportExecute(QWidget* parent) {
    QFileDialog dialog(parent, Msg::MSG_EDI_ALLOMANY_VALASZTASA.text(), LastFolder(),
                       Msg::MSG_EDI_XML_ALLOMANYOK.text() + QStringLiteral(" (*.xml)"));
    dialog.setObjectName(QStringLiteral("EDIOD"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    if (modalRunner().runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ImportFile(dialog.selectedFiles().first());
}

void OrderEdiImport::actEdiKotegeltExecute(QWidget* parent) {
    QFileDialog dialog(parent, Msg::MSG_EDI_KONYVTAR_VALASZTASA.text(), LastFolder());
    dialog.setObjectName(QStringLiteral("EdiFolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (modalRunner().runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    TProgressBarForm& progress = ProgressBarForm();
    // The progress form is shared, so title, position and above all the Cancelled flag are reset
    // first; a flag left from an earlier run would stop this one after its first file.
    progress.setWindowTitle(Msg::MSG_EDI_ADATOK_BEOLVASASA.text());
    progress.SetPosition(0);
    progress.Cancelled = false;
    progress.KeepOpen = true;
    FolderResult result;
    {
        MainWindowDisabled disabled;
        progress.show();
        result = ImportFolder(
            dialog.selectedFiles().first(),
            [&progress] {
                // The import runs on the interface thread, so the click on cancel only arrives
                // when events are processed here. The disabled main window keeps the user from
                // starting another action from it meanwhile.
                QCoreApplication::processEvents();
                return progress.Cancelled;
            },
            [&progress](int done, int total) {
                progress.SetMax(total);
                progress.SetPosition(done);
            });
        progress.KeepOpen = false;
        progress.hide();
    }
    ShowInformation(MessageText::keyedText(Msg::MSG_EDI_KOTEGELT_OSSZEGZES.key(), Summary(result)));
}

} // namespace cv
