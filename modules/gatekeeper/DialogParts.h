// SPDX-License-Identifier: LicenseRef-Corvantis
// The parts the library's small dialogs share: labels and password boxes with their declared kinds,
// and the OK and Cancel buttons at the bottom right.
#pragma once

class QDialog;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace gatekeeper {

// A label with the library's own text of `key`.
QLabel* OwnLabel(QWidget* parent, const char* name, const char* key);
// A box whose input is hidden.
QLineEdit* NewPasswordEdit(QWidget* parent, const char* name);
// The dialog's OK (the default button) and Cancel buttons, their texts those of "<form>.OKBtn" and
// "<form>.CancelBtn"; Cancel rejects.
void AddOkCancel(QDialog* dialog, const QString& form, QPushButton*& ok, QPushButton*& cancel);
// The dialog's layout: the content over the two buttons at the right, the dialog as large as it needs.
void LayOutDialog(QDialog* dialog, QLayout* content, QPushButton* ok, QPushButton* cancel);
void LayOutDialog(QDialog* dialog, QWidget* content, QPushButton* ok, QPushButton* cancel);

} // namespace gatekeeper
