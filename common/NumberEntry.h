// SPDX-License-Identifier: LicenseRef-Corvantis
// The one reading of a number a user typed, for every amount, quantity and percentage field of every
// editor: digits in the workstation's number format (its decimal separator; a point or a comma as
// decimals where it is not the group separator, either of them in the C locale; blanks and the
// locale's group separator between groups of three digits; one leading sign). No exponent, no "nan"
// or "inf", nothing beyond what a document can store. A text that is refused stays in its field and
// the user reads why.
#pragma once

#include "platform/MessageText.h"

#include <QLocale>
#include <QString>

class QLineEdit;

namespace cv {

// The largest magnitude a typed number may have: every amount and quantity column of the documents
// holds less (numeric(19,4) stops below 10^15, the gross limit of a line is 9 * 10^11).
inline constexpr double kLargestTypedNumber = 1e15;

struct TypedNumber {
    enum class State { Number, Empty, NotANumber, TooLarge };
    State state = State::Empty;
    double value = 0; // 0 unless Number; never -0

    bool ok() const { return state == State::Number || state == State::Empty; }
};

TypedNumber ReadTypedNumber(const QString& text, const QLocale& locale);
// In the program language's notation (not the process default, which a document's print changes for
// as long as its preview is open).
TypedNumber ReadTypedNumber(const QString& text);
// The number, or false for a text that is no number; an empty text is 0.
bool ParseTypedNumber(const QString& text, double& value);
// A whole number typed into a field of counts or serial numbers, or the fallback for a text that is
// empty, no number, or has a fraction (the field keeps the designed value then).
int TypedWholeNumber(const QString& text, int fallback);
// The sentence that refuses the text (a number too large, or no number at all).
MessageText TypedNumberRefusal(const QString& text, TypedNumber::State state);

// A finite number whose magnitude a document can store.
bool IsStorableNumber(double value);

// Reads the edit's number. A text that is no number is refused at the field: the warning names it,
// the field keeps the text and takes the focus back with the text selected, and false comes back.
// An empty edit is 0.
bool TakeTypedNumber(QLineEdit* edit, double& value);
// A discount (or a surcharge, negative) typed in percent: a number from `lowest` to 100, refused at
// the field like a text that is no number (MSG_TUL_NAGY_ENGEDMENY) when beyond.
bool TakeTypedDiscount(QLineEdit* edit, double& percent, double lowest = -100);
// The same refusal for a number read elsewhere (a text already known to be bad).
void RefuseTypedNumberAt(QLineEdit* edit, const MessageText& message);

// A number entry of its own kind (the editors' amount edits): leaving it takes its text, or refuses
// it at the entry and answers false.
class INumberEntry {
public:
    virtual bool LeaveEntry() = 0;

protected:
    ~INumberEntry() = default;
};
// The edit holds the text it refused last, unchanged since (a button pressed right after the refusal
// acts on it without telling it again).
bool RefusedAsItStands(const QLineEdit* edit);
// A plain line edit that holds a typed number.
void MarkNumberEntry(QLineEdit* edit);
// What leaving the window's focused number entry does, before a button acts on the values (a key
// may press the button while the focus stays in the entry): false when its text was refused.
bool LeaveFocusedNumberEntry(const QWidget* window);

} // namespace cv
