// SPDX-License-Identifier: LicenseRef-Corvantis
// What the archive components ask and tell the user where the host handles no event: the message
// box, the text and password prompts, and the two questions (go on after a failed file, overwrite
// an existing file). They go through the program's message presenter and modal runner, so that tests
// answer them; captions and button texts come from the shared dialog texts.
#pragma once

#include "tools/ment/archive/TMessages.h"

#include <QDateTime>
#include <QString>

namespace cv::archive {

// Button bits of the message box, tested in this order: abort/retry/ignore, yes/no/cancel, yes/no,
// retry/cancel, OK/cancel, else OK alone.
namespace BoxButton {
constexpr int Yes = 1 << 0;
constexpr int No = 1 << 1;
constexpr int Ok = 1 << 2;
constexpr int Cancel = 1 << 3;
constexpr int Abort = 1 << 4;
constexpr int Retry = 1 << 5;
constexpr int Ignore = 1 << 6;
} // namespace BoxButton

// Answers of the two questions (0 when the window was closed without a button).
namespace Answer {
constexpr int Yes = 6;
constexpr int YesToAll = 102;
constexpr int No = 101;
constexpr int Cancel = 2;
} // namespace Answer

// A path cut to at most maxLength characters for a dialog: the first and last folders kept where
// they fit, "..." for the rest.
QString ShortenPathForDisplay(const QString& path, int maxLength = 50);

// Kind 0 warning, 1 error, 3 confirmation, any other information. Returns the pressed button's
// number (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No).
int ShowArchiverMessageBox(TMsg key, const QString& text, int kind, int buttons);
// True when OK was pressed; the text takes up to 512 characters.
bool ArchiverInputQuery(const QString& title, const QString& prompt, QString& value, bool password);

// Yes, Yes to All or No (as Answer::Cancel) after a failed file.
int AskContinueAfterError(const QString& errorText, const QString& fileName, qint64 size,
                          const QDateTime& date);
// Yes, Yes to All, No or Cancel for an existing target.
int AskOverwrite(const QString& existing, qint64 existingSize, const QDateTime& existingDate,
                 const QString& archived, qint64 archivedSize, const QDateTime& archivedDate);

} // namespace cv::archive
