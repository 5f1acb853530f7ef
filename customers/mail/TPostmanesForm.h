// SPDX-License-Identifier: LicenseRef-Corvantis
// The bulk e-mail to the customers the customer list shows: one message written once, sent in
// messages of at most the configured number of recipients, each to the sender with the recipients as
// blind copies. A window of its own; the customer list is disabled while it is open.
#pragma once

#include "customers/mail/BulkMail.h"

#include <QDialog>
#include <QPointer>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace cv {

class TEmailBeallitasForm;

class TPostmanesForm : public QDialog {
    Q_OBJECT
public:
    explicit TPostmanesForm(QWidget* parent = nullptr);
    ~TPostmanesForm() override;

    // The customer list that opened the window (enabled again when it closes).
    QPointer<QWidget> CustomerList;

    // How a message goes out (the e-mail library) and how an attachment is chosen; tests replace
    // the file choice.
    MailSender Sender;
    std::function<QString(QWidget* owner)> ChooseFile;

    void LoadRecipients();
    void ReadSendSettings();
    SendOutcome SendAll();

    void FormShow();
    void KuldesClick();
    void TallozasClick();
    void BeallitasokClick();

    QStringList Recipients;
    int Reached = 0;
    MailSettings Settings;

    QLineEdit *edFeladoNev, *edFeladoCim, *edTargy;
    QPlainTextEdit *memoUzenet, *memoCsatolt;
    QPushButton *btnTallozas, *btnBeallitasok, *btnKuldes, *btnMegse;
    QProgressBar* ProgressBar1;
    TEmailBeallitasForm* EmailBeallitas;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace cv
