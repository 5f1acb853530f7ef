// SPDX-License-Identifier: LicenseRef-Corvantis
// The module's shared routines: rounding of amounts, the letter texts (the default upper and lower
// texts and the date placeholder) and the way to the host's event log.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class QWidget;

namespace dunning {

// Whether the host is the maker's general-ledger program ("Drk32" as written, or its English edition
// "DRK32E" in any case): only such a host is offered the balance-notice templates.
bool IsLedgerHost(const QString& programId);

// F1 on the window opens the help topic from the host's help folder (ProgramHelp).
void InstallHelpTopic(QWidget* window, const QString& topic);

// Rounds to the decimals (0 to 9), halves away from zero.
double RoundModuleAmount(int decimals, double value);

// The date as a letter of the language (1 Hungarian, 2 English, 3 German) writes it:
// "2011. augusztus 3.", "3 August 2011", "3. August 2011"; other languages write it in Hungarian.
QString LetterDate(const QDate& date, int language = 1);
// Replaces the date placeholder ("[DATUM]", "[DÁTUM]" or "[DATE]" in any case) of each paragraph of
// the rich text by the date: only the first bracketed token of a paragraph is looked at, and only
// when its closing bracket stands at least two characters after the opening one. The formatting of
// the paragraph stays. A plain text is read as plain text.
QString ReplaceLetterDatePlaceholders(const QString& richText, const QDate& date, int language = 1);
// The same rule for any placeholders (upper-case tokens with their brackets) and replacement: the
// contact person's "[UGYINTEZO]"/"[ÜGYINTÉZŐ]" of the printed letter.
QString ReplaceLetterPlaceholders(const QString& richText, const QStringList& tokens,
                                  const QString& replacement);

// The default upper and lower letter texts as rich text, in the host's default language.
QString BuildDefaultLetterHeadText();
QString BuildDefaultLetterFootText();

// Records the event through the host's event log; nothing happens while the host has handed none.
void LogModuleEvent(int eventId, const QString& documentNumber, const QString& remark, int type = 0);

} // namespace dunning
