// SPDX-License-Identifier: LicenseRef-Corvantis
// The backup tool's shared routines: its message boxes (the in-house dialog with the looked-up
// caption of the kind), the name and text conversions, the dates of its files.
#pragma once

#include "platform/MessageText.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace cv::ment {

// Button sets the tool uses: 16 OK, 48 OK and Cancel, 5 Yes and No. Each routine returns the modal
// result; an empty caption takes the kind's.
int AskQuestionButtons(const MessageText& text, const QString& caption, int buttons);
int ShowWarning(const MessageText& text);
int ShowWarningWithCaption(const MessageText& text, const QString& caption);
int ShowWarningButtons(const MessageText& text, const QString& caption, int buttons);
int ShowError(const MessageText& text);
int ShowErrorWithCaption(const MessageText& text, const QString& caption);
int ShowErrorButtons(const MessageText& text, const QString& caption, int buttons);
int ShowInformation(const MessageText& text);
int ShowInformationWithCaption(const MessageText& text, const QString& caption);
int ShowInformationButtons(const MessageText& text, const QString& caption, int buttons);
// The in-house dialog's kind and button captions in the run's language.
void ApplyDialogCaptions();

// Every "á", "é", "í", "ó", "ö", "ő", "ü", "ű", "ú" of either case becomes the plain lower-case vowel.
QString RemoveAccents(const QString& text);
// Lower case, then the accented vowels plain; other characters unchanged.
QString ToPlainLowerCase(const QString& text);
QString DoubleApostrophes(const QString& text);
QString RemoveTrailingBackslash(const QString& text);
// One leading and one trailing double quote dropped.
QString StripQuotes(const QString& text);
// Year, ". ", two-digit month, ". ", two-digit day, ".".
QString FormatDottedDate(const QDate& date);
// The date and, when it is not midnight, the time (hours, minutes and seconds).
QString FormatDottedDateTime(const QDateTime& moment);
QString PadLeftChar(QChar character, int width, const QString& text);

} // namespace cv::ment
