// SPDX-License-Identifier: LicenseRef-Corvantis
// The backup tool's own message table in Hungarian (1), English (2) and German (3), compiled in and
// chosen by the -L switch, and the messages built from it: every message carries its key with the
// text already looked up, so that tests see the key and the user the sentence.
#pragma once

#include "platform/MessageText.h"

#include <QString>
#include <QVariantList>

namespace cv::ment {

// The language of the run (1 by default); languages 4 to 6, which the switch accepts, read the
// English texts.
int Language();
void SetLanguage(int language);
// "LAN" followed by the language number.
QString LanguageCode();

// The text of the key in the language; a key the table does not hold leaves the text as it came
// in (callers pass an empty one).
void LookupMessage(const QString& key, int language, QString& text);
// The text of the key in the run's language; empty for an unknown key.
QString Text(const QString& key);
// The name of an installed program as the tool shows it: the suite's name as its installer writes it
// reads in the run's language; any other name as it is.
QString ProgramDisplayName(const QString& programName);
// The text with %s and %d filled in order.
QString Format(const QString& key, const QVariantList& args);
// Fills %s and %d of a text in order (a %% stays a percent sign).
QString FillPlaceholders(const QString& text, const QVariantList& args);
// The keyed message of the key with its arguments filled.
MessageText Message(const QString& key, const QVariantList& args = {});
// A message of the key followed by more text (a server's words, a file name).
MessageText MessageWith(const QString& key, const QString& tail, const QVariantList& args = {});

// Every key of the table, in its order.
QStringList Keys();

} // namespace cv::ment
