// SPDX-License-Identifier: LicenseRef-Corvantis
// Spin boxes whose typed text is read by the one number reading of the program (the program
// language's notation: "1 234,5" in Hungarian): the arrows and the wheel step the value, and a text
// that is no number (or, in a box of whole numbers, has a fraction) is refused when the box is left,
// with the sentence of the number entries, the text kept and the focus given back. A number beyond
// the box's range takes the nearest bound, or, in a box that refuses beyond its maximum, is refused
// as too large.
#pragma once

#include "common/NumberEntry.h"
#include "platform/MessageText.h"

#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <type_traits>

class QLineEdit;

namespace cv {

namespace spinbox {
// The typed number without the box's prefix and suffix.
QString TypedPart(const QString& text, const QString& prefix, const QString& suffix);
// A value in the program's notation, with the group separator or without.
QString ValueText(double value, int decimals, bool grouped);
// Refuses the edit's text with the sentence, once while it stands unchanged.
void Refuse(QLineEdit* edit, const MessageText& message);
// "The number is too large."
MessageText TooLarge();
// "The value is not a whole number."
MessageText NotWhole(const QString& typed);
} // namespace spinbox

template <class Base, class Value> class TypedSpinBox : public Base, public INumberEntry {
public:
    explicit TypedSpinBox(QWidget* parent = nullptr)
        : Base(parent) {
        this->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    }

    // A number typed above the maximum is refused as too large instead of taking the maximum.
    void setRefusedBeyondMaximum(bool refused) { m_refuseBeyond = refused; }

    // Takes the typed text as the value, or refuses it at the box and answers false.
    bool LeaveEntry() override {
        const QString typed = typedPart(this->lineEdit()->text());
        const TypedNumber n = ReadTypedNumber(typed);
        if (n.state == TypedNumber::State::Empty) {
            this->setValue(std::max(this->minimum(), std::min(Value(0), this->maximum())));
            return true;
        }
        if (n.state != TypedNumber::State::Number) {
            spinbox::Refuse(this->lineEdit(), TypedNumberRefusal(typed, n.state));
            return false;
        }
        if (!whole(n.value)) {
            spinbox::Refuse(this->lineEdit(), spinbox::NotWhole(typed));
            return false;
        }
        if (m_refuseBeyond && n.value > this->maximum()) {
            spinbox::Refuse(this->lineEdit(), spinbox::TooLarge());
            return false;
        }
        // Bounded before it becomes a count: a number beyond what the count holds takes a bound too.
        this->setValue(Value(std::clamp(n.value, double(this->minimum()), double(this->maximum()))));
        return true;
    }

protected:
    QValidator::State validate(QString& input, int&) const override {
        // Anything may be typed: a text that is no number is told when the box is left.
        const TypedNumber n = ReadTypedNumber(typedPart(input));
        if (n.state == TypedNumber::State::Number && whole(n.value) && n.value >= this->minimum() &&
            n.value <= this->maximum())
            return QValidator::Acceptable;
        return QValidator::Intermediate;
    }
    Value valueFromText(const QString& text) const override {
        return Value(std::clamp(ReadTypedNumber(typedPart(text)).value, double(this->minimum()),
                                double(this->maximum())));
    }
    QString textFromValue(Value value) const override {
        return spinbox::ValueText(double(value), decimals(), this->isGroupSeparatorShown());
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Enter reads the typed text as leaving the box does; a refused text keeps the key from the
        // window's default button (the base would put the bounded zero in its place).
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !LeaveEntry()) {
            event->accept();
            return;
        }
        Base::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        // A refused text stays in the box (the base would put the last value back).
        if (!LeaveEntry())
            return;
        Base::focusOutEvent(event);
    }

private:
    static constexpr bool kWhole = std::is_integral_v<Value>;
    bool m_refuseBeyond = false;
    int decimals() const {
        if constexpr (kWhole)
            return 0;
        else
            return Base::decimals();
    }
    static bool whole(double value) { return !kWhole || std::floor(value) == value; }
    QString typedPart(const QString& text) const {
        return spinbox::TypedPart(text, this->prefix(), this->suffix());
    }
};

// A box of amounts, rates and percentages.
using TypedNumberSpinBox = TypedSpinBox<QDoubleSpinBox, double>;
// A box of counts.
using TypedCountSpinBox = TypedSpinBox<QSpinBox, int>;

} // namespace cv
