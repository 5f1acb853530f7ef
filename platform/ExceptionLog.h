// SPDX-License-Identifier: LicenseRef-Corvantis
// The exception log: one new text file per exception in the program folder's Log/Exceptions,
// named from the user, the computer, the date and time and a counter.
#pragma once

#include "platform/MessageText.h"

#include <QString>
#include <exception>

namespace cv {

// The text with the values of password items ("Password=...", "Pwd=...", "password=...") replaced by
// "***", so that a connection string never reaches a log in full.
QString MaskSecrets(const QString& text);
// The same for a message that is shown: the key stays, the text is masked where it holds a secret.
MessageText MaskSecrets(const MessageText& message);

// Writes the report (secrets masked) and returns the file's path. Raises ECorvantis when the file
// cannot be written.
// A database error's words of the server (or of libpq) that stand beside a message of the program's
// own go into the report after the message.
QString WriteExceptionLogFile(const std::exception& error);
QString WriteExceptionLogFile(const QString& className, const QString& message);
QString ExceptionClassName(const std::exception& error);
QString ExceptionMessage(const std::exception& error);
// Whether the error holds words of the server: a database error in the server's own words, or one
// whose message is the program's own with the server's words beside it.
bool CarriesServerWords(const std::exception& error);

} // namespace cv
