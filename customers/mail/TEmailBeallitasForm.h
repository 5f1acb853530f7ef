// SPDX-License-Identifier: LicenseRef-Corvantis
// "E-mail adatainak beállítása": the company's SMTP settings of the bulk e-mail.
#pragma once

#include "customers/mail/BulkMail.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace cv {

class TPostmanesForm;

class TEmailBeallitasForm : public QDialog {
    Q_OBJECT
public:
    explicit TEmailBeallitasForm(TPostmanesForm* mailWindow, QWidget* parent = nullptr);

    void LoadSettings();
    // The company settings from the fields, and the e-mail window's sender into the user's settings.
    void SaveSettings();
    MailSettings FieldSettings() const;

    void RendbenBtnClick();

    QLineEdit *edKiszolgalo, *edPort, *edIdotullepes, *edMaxCim, *edFelhasznalo, *edJelszo;
    QCheckBox* cbHitelesites;
    QPushButton *RendbenBtn, *MegsemBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void authChanged();
    TPostmanesForm* m_mailWindow;
};

} // namespace cv
