// SPDX-License-Identifier: LicenseRef-Corvantis
// A spin box whose typed text is read by the one number reading of the program (the program
// language's notation: "1 234,5" in Hungarian): the arrows and the wheel step its value, and a text
// that is no number is refused when the box is left, with the sentence of the number entries, the
// text kept and the focus given back. A number beyond the box's range takes the nearest bound.
#pragma once

#include "common/NumberEntry.h"

#include <QDoubleSpinBox>

namespace cv {

class TypedNumberSpinBox : public QDoubleSpinBox, public INumberEntry {
    Q_OBJECT
public:
    explicit TypedNumberSpinBox(QWidget* parent = nullptr);

    // Takes the typed text as the value, or refuses it at the box and answers false.
    bool LeaveEntry() override;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The typed number without the box's prefix and suffix.
    QString typedPart(const QString& text) const;
};

} // namespace cv
