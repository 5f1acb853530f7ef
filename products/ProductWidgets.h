// SPDX-License-Identifier: LicenseRef-Corvantis
// The small building blocks of the product windows: buttons, labels, check boxes and group boxes
// with their documented names and translation kind, the amount entry that shows its number in the
// house format and takes only what the one number reading takes, the texts a window sets from code,
// and the help page on F1.
#pragma once

#include "common/NumberEntry.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QString>
#include <QVariant>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace cv::products {

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption);
// The dialog's OK (the default button) and Cancel buttons, "OKBtn" and "CancelBtn".
void NewOkCancel(QWidget* dialog, QPushButton*& ok, QPushButton*& cancel);
// The same in a row of their own, at its right edge.
QHBoxLayout* NewOkCancelRow(QWidget* dialog, QPushButton*& ok, QPushButton*& cancel);
QLabel* NewLabel(QWidget* parent, const QString& name, const QString& caption);
QCheckBox* NewCheckBox(QWidget* parent, const QString& name, const QString& caption);
QRadioButton* NewRadioButton(QWidget* parent, const QString& name, const QString& caption);
QGroupBox* NewGroupBox(QWidget* parent, const QString& name, const QString& caption);
QLineEdit* NewEdit(QWidget* parent, const QString& name, int maxLength = 0);
QComboBox* NewCombo(QWidget* parent, const QString& name);
// The window's menu bar "MainMenu", at the top of its layout.
QMenuBar* NewMainMenu(QWidget* window, QVBoxLayout* layout);
// Names a menu of a menu bar and declares its title a caption.
QMenu* NamedMenu(QMenu* menu, const QString& name);
// A combo of codes from a statement of (code, name) rows, after an empty entry of code 0; the
// current code chosen.
void FillCodeCombo(QComboBox* combo, const QString& sql, int current);
// An action of a list window's menu: named, captioned, its shortcut working inside the window.
QAction* NewMenuAction(QWidget* window, QMenu* menu, const QString& name, const QString& caption,
                       const QKeySequence& key = {});

// A hook that waits for a window of a later issue: disabled, with the hint that names the window
// (MSG_FUNKCIO_NEM_ELERHETO); the property "cvWaitsFor" holds the name. An action or a widget.
void WaitingFor(QObject* component, const QString& window);
// A print through the generic list printer: enabled when allowed and the printer is installed;
// without the printer the action waits for its window (TUgyfelListaNyomtForm).
void OfferListPrint(QObject* action, bool allowed);
// A text the window sets from code: its 'D' row in the current language, else the Hungarian text.
QString FormText(const QObject* window, const QString& key, const QString& hungarian);
// F1 opens the page.
void InstallHelp(QWidget* window, const QString& page);
// A Windows colour value (0x00BBGGRR) of the user's settings under "Beállítások\".
qint64 SettingColor(const QString& valueName, qint64 defaultValue);

// An entry of a number: shown in the display format ("###,###0.00 Ft") while it is not being edited,
// in the edit format while it is; empty is a null value. The typed text is read by the one number
// reading (common/NumberEntry): a text that is no number is refused on leaving and stays.
class AmountEdit : public QLineEdit, public INumberEntry {
    Q_OBJECT
public:
    AmountEdit(const QString& name, QWidget* parent);
    void setDecimals(int decimals, const QString& suffix = {});
    int decimals() const { return m_decimals; }
    // No negative numbers: a negative one is refused on leaving.
    void setUnsigned(bool on) { m_unsigned = on; }
    QVariant value() const;
    double number() const { return value().toDouble(); }
    void setValue(const QVariant& value);
    // What leaving the entry does: the typed text becomes the value, and left() is emitted; false,
    // and nothing more, when the text was refused.
    bool leave();
    bool LeaveEntry() override { return leave(); }
    // The typed number, or a null value for an empty text and for a text that is no number.
    static QVariant Parse(const QString& text);

signals:
    void entered();
    void left();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showValue(bool editing);
    QVariant m_value;
    int m_decimals = 2;
    QString m_suffix;
    QString m_shownText;
    bool m_unsigned = false;
};

} // namespace cv::products
