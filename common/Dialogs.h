// SPDX-License-Identifier: LicenseRef-Corvantis
// The message boxes every message of the program goes through, captioned in the current language,
// the input box, the serial-number progress popup and the wrapped-label measure.
#pragma once

#include "platform/MsgDlg.h"

class QLabel;

namespace cv {

int AskQuestion(const MessageText& message);
int AskQuestionWithCaption(const MessageText& message, const QString& caption);
int AskQuestionButtons(const MessageText& message, const QString& caption, quint16 buttons);
// A question whose default answer is No (questions that destroy data).
int AskQuestionDefaultNo(const MessageText& message, const QString& caption);
int ShowWarning(const MessageText& message);
int ShowWarningWithCaption(const MessageText& message, const QString& caption);
int ShowWarningButtons(const MessageText& message, const QString& caption, quint16 buttons);
int ShowError(const MessageText& message);
int ShowErrorWithCaption(const MessageText& message, const QString& caption);
int ShowErrorButtons(const MessageText& message, const QString& caption, quint16 buttons);
int ShowInformation(const MessageText& message);
int ShowInformationWithCaption(const MessageText& message, const QString& caption);
int ShowInformationButtons(const MessageText& message, const QString& caption, quint16 buttons);

// The refusal after a failed right check.
void ShowNoRightMessage();

// The message a user reads for an exception: the program's own message; for an error the database
// server reported in its own words (also the failed statement of a batch, which quotes them), the
// program's sentence in the user's language instead (the server's text belongs in the exception log).
MessageText UserMessage(const std::exception& error);
// The same as text, for a message that names the cause; the server's text is written to the
// exception log here, so that its details are kept.
QString LoggedUserMessageText(const std::exception& error);
// The message of a connection that could not be opened: MSG_CONNECT_HIBA with the cause and the
// connection's data; a refusal of the encryption asked for (IsTlsRefusal) in its own sentence alone,
// since the general one sends the user to look whether the server runs. The server's or libpq's
// words go to the exception log.
MessageText ConnectFailureMessage(const std::exception& error, const QString& server, const QString& userName,
                                  const QString& database);

// Hands the kind and button captions of the current language to the dialog unit.
void ApplyDialogCaptions();

// The input box; in number mode a text that is not a whole number is returned as "0".
bool ShowInputQuery(const QString& caption, const QString& prompt, QString& value, bool textMode,
                    int maxLength);
// The value starts as the default; cancelling gives the fall-back.
void ShowInputBox(const QString& caption, const QString& prompt, const QString& defaultValue, QString& value,
                  bool textMode, int maxLength, const QString& fallback);

QWidget* ShowProgressPopup(QWidget* owner);
void SetProgressPopupPercent(QWidget* popup, const QString& percentText);
void CloseProgressPopup(QWidget* popup);

QString ChooseString(bool flag, const QString& first, const QString& second);
int CalcLabelWrappedHeight(const QLabel* label);

} // namespace cv
