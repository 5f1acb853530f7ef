// SPDX-License-Identifier: LicenseRef-Corvantis
// The one date and number notation of each program language, whatever the workstation's locale:
//   Hungarian (LAN1, and LAN4 to LAN6)  2026.12.28.   10 000,50
//   English   (LAN2)                    28/12/2026    10,000.50
//   German    (LAN3)                    28.12.2026    10.000,50
// Editors, grids, lists and prints show dates and numbers through these routines, and every number
// the user types is read with the same separators, so a screen, its print and its entry agree.
// SetCurrentLanguage makes the language's locale the default QLocale of the process.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

class QDateTimeEdit;

namespace cv {

// The locale of a language code ("LAN1" ... "LAN6"); of the current language without one.
QLocale LanguageLocale(const QString& languageCode);
QLocale ProgramLocale();

// The date pattern in Qt's notation ("yyyy.MM.dd.") and with the time of day ("yyyy.MM.dd. HH:mm").
QString ShortDatePattern(const QString& languageCode = QString());
QString ShortDateTimePattern(const QString& languageCode = QString());

// The same patterns in the house notation of fields' display formats ("yyyy.mm.dd. hh:nn:ss").
QString DateDisplayFormat(bool withTime = false, bool withSeconds = false);

// Empty for an invalid (or null) value; a date and time at midnight is written as its date. A date
// takes the notation of a language code when one is given (a document in its own language).
QString DateText(const QDate& date, const QString& languageCode = QString());
QString DateTimeText(const QDateTime& value);
QString TimeText(const QTime& time);
// A number with the language's group and decimal separators and exactly the given decimals.
QString NumberText(double value, int decimals);

// A date or date-time edit in the program's notation, its calendar in the program's language.
void SetDateEditFormat(QDateTimeEdit* edit);
// After a language switch: every open date edit shown in a language's notation takes the current
// one (edits with a notation of their own keep it).
void ReformatOpenDateEdits();

// The default QLocale of the process becomes the current language's one.
void ApplyProgramLocale();

// While it lives, what is written through the default QLocale (the amounts and quantities of a print)
// follows the notation of a document's own language ("LAN1" ... "LAN6"): a Hungarian invoice reads
// "38 100 Ft" whichever language the program shows. The program's notation comes back at its end.
class DocumentLanguageNotation {
public:
    explicit DocumentLanguageNotation(const QString& languageCode);
    ~DocumentLanguageNotation();
    DocumentLanguageNotation(const DocumentLanguageNotation&) = delete;
    DocumentLanguageNotation& operator=(const DocumentLanguageNotation&) = delete;

private:
    QLocale m_previous;
};

} // namespace cv
