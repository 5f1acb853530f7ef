// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ProgramRoutines.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/TGetVersionInfoFromFile.h"
#include "common/WindowHelpers.h"
#include "platform/AppPaths.h"
#include "platform/ModuleRegistry.h"
#include "platform/ProcessRunner.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <pwd.h>
#include <unistd.h>

namespace cv {

namespace {

// Folder of the help pages relative to the program folder, without a closing slash. It stays empty
// until SelectHelpFile meets a language it knows.
QString g_helpFile;
// May be empty; SelectHelpFile checks that before it calls it.
std::function<void(const QString&)> g_helpListener;

// The folder of the login library: the machine setting "Gatekeeper útvonal", else the program folder.
QString gatekeeperFolder() {
    // The setting names a file, and only its folder is used: "/opt/login/module" gives
    // "/opt/login".
    const QString path =
        ReadRegistryString(QString(), QStringLiteral("Gatekeeper útvonal"), QString(), Hive::LocalMachine);
    return path.isEmpty() ? AppPaths::programFolder() : QFileInfo(path).absolutePath();
}

// Runs one converter from start to end: creates the log and password files, waits for the program,
// reads its log into `logLines` and judges the result. A null `invoiceSelection` means that the
// tool takes no selection.
bool runEdiTool(const QString& programName, const QString* invoiceSelection, const QString& file,
                QStringList& logLines) {
    // A log file of this run alone, so that runs within the same minute (a folder of files) never
    // read each other's log; it is removed once read.
    QTemporaryFile logHolder(GetTempFolder() + QStringLiteral("cv-edi-XXXXXX.log"));
    // The file gets its unique name only when it is opened, so the name can be read only after
    // this.
    if (!logHolder.open())
        return false;
    const QString logFile = logHolder.fileName();
    // Closes the handle but keeps the file and its name for the converter to write to. The file
    // goes when logHolder is destroyed at the end of the function.
    logHolder.close();

    // The password never stands on a command line: the converter reads it from a file only this
    // user can read, which is removed as soon as the converter ended.
    QTemporaryFile passwordFile(GetTempFolder() + QStringLiteral("cv-edi-XXXXXX"));
    if (!passwordFile.open())
        return false;
    // Set before the password is written, so the content is never in the file under wider
    // permissions.
    passwordFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString password = HasDataModule() ? DataModule().CompanyConnection().params().password : QString();
    passwordFile.write(password.toUtf8());
    // The file stays open during the run, so the buffered text has to be written out now or the
    // converter would read an empty file.
    passwordFile.flush();

    const QString program = gatekeeperFolder() + QLatin1Char('/') + programName;
    const int exitCode = processRunner().runAndWait(
        program, EdiToolArguments(invoiceSelection, file, passwordFile.fileName(), logFile), -1, nullptr);
    // Removed before the log is looked at, so the early return further down cannot keep it longer.
    passwordFile.remove();

    // A converter that did not start, or left no log, failed: the reason stands in the log lines.
    QFile log(logFile);
    // Empty parts are skipped, so a line break at the end of the log does not hide the last real
    // line that decides about success.
    QStringList lines;
    if (log.open(QIODevice::ReadOnly | QIODevice::Text))
        lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Covers a log that could not be opened as well as one with no text in it.
    if (lines.isEmpty()) {
        logLines << Msg::MSG_FAJL_NEM_OLVASHATO.format(logFile, log.errorString());
        return false;
    }
    for (const QString& line : std::as_const(lines))
        logLines << QString(line).remove(QLatin1Char('\r'));
    // Success needs both: the converter's exit code 0 and a last log line that says so.
    return exitCode == 0 && lines.last().contains(QLatin1String("sikeresen"));
}

} // namespace

// Finds the module's file by its class id and compares the last part of its file version with the
// limits. Each step that fails writes `errorText`, and an empty text at the end means success. A
// limit of 0 leaves that side open.
bool CheckComServerVersion(const QString& classId, int lowest, int highest, QString& errorText,
                           const QString& moduleName, bool showMessage) {
    errorText.clear();
    // Without limits the module is not looked up at all, so even an unregistered one passes.
    if (lowest == 0 && highest == 0)
        return true;
    try {
        QString id = classId.trimmed();
        // The registry is asked with braces, so an id given without them gets them here.
        if (!id.startsWith(QLatin1Char('{')))
            id = QLatin1Char('{') + id + QLatin1Char('}');
        const QString file = ModuleRegistry::moduleFile(id);
        if (file.isEmpty()) {
            errorText = Msg::MSG_MODUL_NINCS_REGISZTRALVA.format(id);
        } else {
            TGetVersionInfoFromFile reader;
            reader.setFileName(file);
            // An empty name after setFileName is taken as the sign that the file was not found.
            if (reader.fileName().isEmpty()) {
                errorText = file + QStringLiteral(": ") + Msg::MSG_FAJL_NEM_TALALHATO.text();
            } else {
                const QString version = reader.GetValue(QStringLiteral("FileVersion"));
                if (version.isEmpty()) {
                    errorText = Msg::MSG_MODUL_VER_NEM_OLVASHATO.text();
                } else {
                    bool ok = false;
                    const int build = version.mid(version.lastIndexOf(QLatin1Char('.')) + 1).toInt(&ok);
                    // Both limits are inclusive: with 300 and 400 the builds 300 and 400 pass,
                    // while 299 and 401 do not.
                    if (!ok)
                        errorText = Msg::MSG_MODUL_VER_FORM_NEM_OLVASHATO.text();
                    else if (lowest != 0 && build < lowest)
                        errorText = Msg::MSG_SZUKS_VER_JELENLEGI_VER.format(lowest, build);
                    else if (highest != 0 && build > highest)
                        errorText = Msg::MSG_ELFOG_VER_JELENLEGI_VER.format(highest, build);
                }
            }
        }
    } catch (const std::exception& e) {
        // An exception becomes an ordinary failure, so the caller sees the same kind of result and
        // text.
        errorText = QString::fromUtf8(e.what());
    }
    if (errorText.isEmpty())
        return true;
    // The flag governs only the warning; `errorText` is filled either way.
    if (showMessage)
        ShowWarning(Msg::MSG_COMLOAD_HIBA.arg(moduleName, errorText));
    return false;
}

bool RunProgram(const QString& program, const QStringList& arguments) {
    // The arguments go to the program one by one, so a path with blanks needs no quotes here.
    return processRunner().startDetached(program.trimmed(), arguments, QString());
}

// Only -1 counts as failure. A program that ran and ended with exit code 3 still gives true, so
// this does not tell whether it did its work.
bool RunProgramAndWait(const QString& program, const QStringList& arguments) {
    return processRunner().runAndWait(program.trimmed(), arguments, -1, nullptr) != -1;
}

// Text that is already in quotes comes back without a second pair, so calling this twice does no
// harm. /opt/my app/x becomes "/opt/my app/x", and a path without blanks is only trimmed.
QString QuotePathIfSpaces(const QString& path) {
    const QString trimmed = path.trimmed();
    if (!trimmed.contains(QLatin1Char(' ')))
        return trimmed;
    if (trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('"')) && trimmed.endsWith(QLatin1Char('"')))
        return trimmed;
    return QLatin1Char('"') + trimmed + QLatin1Char('"');
}

// Takes login, server and database from the company connection; without a data module the options
// stay in the list with empty values. For the password only the name of the file that holds it is
// passed.
QStringList EdiToolArguments(const QString* invoiceSelection, const QString& file,
                             const QString& passwordFile, const QString& logFile) {
    QString login, server, database;
    if (HasDataModule()) {
        const ConnectionParams& p = DataModule().CompanyConnection().params();
        login = p.userName;
        server = p.server;
        database = p.database;
    }
    QStringList args = {QStringLiteral("-U=") + login, QStringLiteral("-PF=") + passwordFile,
                        QStringLiteral("-S=") + server, QStringLiteral("-D=") + database};
    // Tests the pointer and not the text, so an empty selection still gives the option -I=.
    if (invoiceSelection)
        args << QStringLiteral("-I=") + *invoiceSelection;
    args << QStringLiteral("-F=") + file << QStringLiteral("-L=") + logFile;
    return args;
}

bool RunOrderImportTool(const QString& file, QStringList& logLines) {
    return runEdiTool(QStringLiteral("OrderImportfromXML"), nullptr, file, logLines);
}

// The address of the parameter may be passed on because runEdiTool waits for the converter and
// does not keep it.
bool RunInvoiceExportTool(const QString& invoiceSelection, const QString& file, QStringList& logLines) {
    return runEdiTool(QStringLiteral("papyrex"), &invoiceSelection, file, logLines);
}

// An unknown language code leaves the earlier choice in place. If there was none, the function
// ends without setting a handler or calling the listener.
void SelectHelpFile() {
    const QString code = CurrentLanguage();
    if (code == QLatin1String("LAN1"))
        g_helpFile = QStringLiteral("Help/hu");
    else if (code == QLatin1String("LAN2"))
        g_helpFile = QStringLiteral("Help/en");
    else if (code == QLatin1String("LAN3"))
        g_helpFile = QStringLiteral("Help/de");
    if (g_helpFile.isEmpty())
        return;
    // The handler reads g_helpFile when a page is opened, so it follows a later change of
    // language. Page names may use backslashes: "a\b.html" under Help/en opens Help/en/a/b.html in
    // the program folder.
    SetHelpPageHandler([](const QString& page) {
        QString relative = page;
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        processRunner().openUrl(QUrl::fromLocalFile(AppPaths::programFolder() + QLatin1Char('/') +
                                                    g_helpFile + QLatin1Char('/') + relative));
    });
    if (g_helpListener)
        g_helpListener(g_helpFile);
}

QString HelpFile() {
    return g_helpFile;
}

// Holds one listener, and a new one replaces the old. It is not told the present value, so it must
// be set before SelectHelpFile to hear of that choice.
void SetHelpFileListener(std::function<void(const QString&)> listener) {
    g_helpListener = std::move(listener);
}

QString GetLocalComputerName() {
    const QString name = QSysInfo::machineHostName().left(254);
    return name.isEmpty() ? QStringLiteral("NOTAVAIL") : name;
}

// Asks the user database for the effective user first; USER is the fallback when there is no
// entry. The result of getpwuid lies in storage that later calls may overwrite, so the name is
// copied at once.
QString GetLocalUserName() {
    if (const passwd* pw = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(pw->pw_name).left(254);
    const QString env = qEnvironmentVariable("USER");
    return env.isEmpty() ? QStringLiteral("NOTAVAIL") : env.left(254);
}

// The closing slash lets callers append a file name directly, as runEdiTool does.
QString GetTempFolder() {
    QString folder = QDir::tempPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool CanOpenFileForWriting(const QString& path) {
    QFile f(path);
    // Opening for reading and writing would create a missing file, so existence is tested first.
    // The test does not shorten or change an existing file.
    if (!f.exists())
        return false;
    const bool ok = f.open(QIODevice::ReadWrite);
    f.close();
    return ok;
}

void SplitVersionBuild(const QString& versionText, QString& version, QString& build) {
    const int dot = versionText.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        version.clear();
        build.clear();
        return;
    }
    version = versionText.left(dot);
    build = versionText.mid(dot + 1);
}

// Works on a copy, because remove() changes the string it is called on.
QString DeleteChars(const QString& text, QChar character) {
    return QString(text).remove(character);
}

// Counts from 1, and 0 means not found: 'a' in "banana" gives 6.
int LastCharPos(QChar character, const QString& text) {
    return int(text.lastIndexOf(character)) + 1;
}

} // namespace cv
