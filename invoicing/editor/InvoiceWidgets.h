// SPDX-License-Identifier: LicenseRef-Corvantis
// The small controls of the invoice windows: captioned buttons, check boxes and actions with their
// documented names, and the amount edit that shows a number formatted while it is not edited.
#pragma once

#include "common/NumberEntry.h"

#include <QLineEdit>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QToolButton;

namespace cv {

QPushButton* NewCaptionButton(const QString& name, const QString& text, QWidget* parent);
QToolButton* NewToolButton(const QString& name, const QString& text, QWidget* parent);
QCheckBox* NewCaptionCheckBox(const QString& name, const QString& text, QWidget* parent);
// A dialog's "OK" (the default button) and "Mégse" buttons, OKBtn and CancelBtn, at the right of a row.
QHBoxLayout* NewOkCancelRow(QWidget* dialog, QPushButton*& ok, QPushButton*& cancel);
// An action of the window with its key; its caption and hint come from the translation table.
QAction* NewCaptionAction(const QString& name, const QString& text, const QKeySequence& key, QWidget* parent);
// An action that opens a window of a later part of the program: present, disabled, and its hint
// names the window ("A funkció nem érhető el: ..."), which the property "cvWaitsFor" holds.
void DisableForLater(QAction* action, const QString& window);
void DisableForLater(QWidget* control, const QString& window);

// A number edit: shows the value formatted with its decimals and unit while it is not edited, the
// plain number while it is. Entering and leaving the edit are signalled, so that the window's enter
// and exit handlers run; a typed text that is no number (common/NumberEntry) is refused on leaving:
// the user reads why, the text stays, the edit keeps the focus and the value stays as it was.
class AmountEdit : public QLineEdit, public INumberEntry {
    Q_OBJECT
public:
    AmountEdit(const QString& name, QWidget* parent);

    double value() const;
    void setValue(double value);
    // Decimals of the display and a unit or currency shown after a blank.
    void setFormat(int decimals, const QString& unit = {});
    int decimals() const { return m_decimals; }
    // Reads a number as typed (ReadTypedNumber): 0 and false for a text that is no number.
    static double Parse(const QString& text, bool* ok = nullptr);
    // A limit of the field's numbers (a discount within 100 %): a typed number it refuses is refused
    // on leaving like a text that is no number, with its sentence.
    void setLimit(std::function<std::optional<MessageText>(double)> limit) { m_limit = std::move(limit); }
    // What taking and losing the focus do (also for code that fills the edit as a user would).
    // Leave answers false when it refused the text.
    void Enter();
    bool Leave();
    bool LeaveEntry() override { return Leave(); }

signals:
    void entered();
    void left();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refreshText();
    double m_value = 0;
    int m_decimals = 0;
    QString m_unit;
    QString m_enteredText;
    bool m_editing = false;
    std::function<std::optional<MessageText>(double)> m_limit;
};

} // namespace cv
