// SPDX-License-Identifier: LicenseRef-Corvantis
// Reading SQL text as the server does: where one statement ends and the next begins, with quoted
// texts, quoted names, dollar-quoted bodies and comments skipped.
#pragma once

#include <QString>
#include <QStringList>

namespace cv {

// The statements of a text, each without its closing semicolon; empty statements are left out.
QStringList SplitSqlStatements(const QString& text);

} // namespace cv
