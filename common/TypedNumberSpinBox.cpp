// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TypedNumberSpinBox.h"

#include "common/LanguageFormats.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace cv {

TypedNumberSpinBox::TypedNumberSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    lineEdit()->setProperty("cvNumberEntry", true);
}

QString TypedNumberSpinBox::typedPart(const QString& text) const {
    QString t = text;
    if (!prefix().isEmpty() && t.startsWith(prefix()))
        t.remove(0, prefix().size());
    if (!suffix().isEmpty() && t.endsWith(suffix()))
        t.chop(suffix().size());
    return t.trimmed();
}

QValidator::State TypedNumberSpinBox::validate(QString& input, int&) const {
    // Anything may be typed: a text that is no number is told when the box is left.
    const TypedNumber n = ReadTypedNumber(typedPart(input));
    if (n.state == TypedNumber::State::Number && n.value >= minimum() && n.value <= maximum())
        return QValidator::Acceptable;
    return QValidator::Intermediate;
}

double TypedNumberSpinBox::valueFromText(const QString& text) const {
    return ReadTypedNumber(typedPart(text)).value;
}

QString TypedNumberSpinBox::textFromValue(double value) const {
    QString text = ProgramLocale().toString(value, 'f', decimals());
    if (!isGroupSeparatorShown())
        text.remove(ProgramLocale().groupSeparator());
    return text;
}

bool TypedNumberSpinBox::LeaveEntry() {
    QLineEdit* edit = lineEdit();
    const QString typed = typedPart(edit->text());
    const TypedNumber n = ReadTypedNumber(typed);
    if (n.state == TypedNumber::State::Number) {
        setValue(n.value);
        return true;
    }
    if (n.state == TypedNumber::State::Empty) {
        setValue(std::max(minimum(), std::min(0.0, maximum())));
        return true;
    }
    if (!RefusedAsItStands(edit))
        RefuseTypedNumberAt(edit, TypedNumberRefusal(typed, n.state));
    return false;
}

void TypedNumberSpinBox::focusOutEvent(QFocusEvent* event) {
    // A refused text stays in the box (the base would put the last value back).
    if (!LeaveEntry())
        return;
    QDoubleSpinBox::focusOutEvent(event);
}

} // namespace cv
