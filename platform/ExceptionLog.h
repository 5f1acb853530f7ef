// SPDX-License-Identifier: LicenseRef-Corvantis
// The exception log: one new text file per exception in the program folder's Log/Exceptions,
// named from the user, the computer, the date and time and a counter.
#pragma once

#include <QString>
#include <exception>

namespace cv {

// Writes the report and returns the file's path. Raises ECorvantis when the file cannot be written.
QString WriteExceptionLogFile(const std::exception& error);
QString WriteExceptionLogFile(const QString& className, const QString& message);
QString ExceptionClassName(const std::exception& error);
QString ExceptionMessage(const std::exception& error);

} // namespace cv
