// SPDX-License-Identifier: LicenseRef-Corvantis
// "Figyelmeztetés!": the customer editor's reminder that the customer's billing addresses keep the old
// name and address when the base ones change. Ticking "Ez az üzenet ne jelenjen meg többet" switches
// the reminder off for the user at once (the value "NINCS" of the user's setting); clearing the tick
// again writes nothing.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace cv {

class TCimvaltozasUzenetForm : public QDialog {
    Q_OBJECT
public:
    explicit TCimvaltozasUzenetForm(QWidget* parent = nullptr);

    // The user's setting (under "Beállítások") that switches the reminder off with "NINCS".
    static QString SettingName();
    // False once the user asked not to see the reminder again.
    static bool IsSwitchedOn();

    int Run();
    void FormShow();
    void Button1Click();
    void CheckBox1Click();

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Button1;
    QCheckBox* CheckBox1;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cv
