// SPDX-License-Identifier: LicenseRef-Corvantis
// Routines of the program and its modules that every part of the suite shares: the version check of a
// registered module, starting outside programs (the EDI converters among them), the help file of the
// language, the computer and user names, and a few small text routines.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace cv {

// The build of a module is the number after the last dot of the "FileVersion" of its registered file.
// lowest and highest bound it (0: no bound on that side; 0 and 0: no check at all). False with the
// reason in errorText; with showMessage the reason is also shown as MSG_COMLOAD_HIBA. Never raises.
bool CheckComServerVersion(const QString& classId, int lowest, int highest, QString& errorText,
                           const QString& moduleName, bool showMessage);

// Starts a program and returns at once; false when it could not be started.
bool RunProgram(const QString& program, const QStringList& arguments);
// Starts a program and waits for its end while the windows keep handling their events; false when it
// could not be started.
bool RunProgramAndWait(const QString& program, const QStringList& arguments);
// The trimmed path, between double quotes when it holds a blank and is not quoted already.
QString QuotePathIfSpaces(const QString& path);

// The outside EDI converters (order import from XML, invoice export), taken from the folder of the
// login library. They receive the login, the server and the open company-year database on their
// command line and the password in a file of their own ("-PF=", readable by this user only, removed
// afterwards), the file to read or write and a log file in the temporary folder. The log's lines are
// appended to logLines; the run succeeded when the converter ended with exit code 0 and the last
// line of its log reports success ("sikeresen"). A converter that did not start or left no log failed,
// with the reason as the log's line.
bool RunOrderImportTool(const QString& file, QStringList& logLines);
bool RunInvoiceExportTool(const QString& invoiceSelection, const QString& file, QStringList& logLines);
// The arguments of a converter run ("-I=" only with an invoice selection).
QStringList EdiToolArguments(const QString* invoiceSelection, const QString& file,
                             const QString& passwordFile, const QString& logFile);

// The help of the current language, a folder of HTML pages under the program folder ("Help/hu" for
// LAN1, "Help/en" for LAN2, "Help/de" for LAN3; other codes keep the previous choice). It becomes the
// folder that ShowHelpPage opens its pages from; the modules that exist are told through the listener
// the shell installs.
void SelectHelpFile();
QString HelpFile();
void SetHelpFileListener(std::function<void(const QString& helpFile)> listener);

// The computer and the operating-system user; "NOTAVAIL" when they cannot be read.
QString GetLocalComputerName();
QString GetLocalUserName();
// The temporary folder with a trailing separator.
QString GetTempFolder();
// Whether an existing file can be opened for reading and writing.
bool CanOpenFileForWriting(const QString& path);

// "1.0.0.1000" gives "1.0.0" and "1000"; a text without a dot gives two empty texts.
void SplitVersionBuild(const QString& versionText, QString& version, QString& build);
QString DeleteChars(const QString& text, QChar character);
// The 1-based position of the last occurrence, 0 when there is none.
int LastCharPos(QChar character, const QString& text);

} // namespace cv
