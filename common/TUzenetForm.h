// SPDX-License-Identifier: LicenseRef-Corvantis
// The message window of the main program: a message with a "don't show again" check box. The
// user's answer is remembered per message key in the user's settings (Beállítások\NoShow): "0" asks
// again, "1" shows no more, any other number is the remembered answer (6 Yes, 7 No, 2 Cancel). The
// window is created once and reused; it runs through the modal runner, so tests answer it by name.
#pragma once

#include "platform/MessageService.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace cv {

class TUzenetForm : public QDialog {
    Q_OBJECT
public:
    explicit TUzenetForm(QWidget* parent = nullptr);

    // Button kinds: 0 OK; 1 OK and Cancel; 3 Yes, No and Cancel; 4 Yes and No. Icon kinds are the
    // message kinds (0 warning ... 4 none).
    int Execute(const MessageText& message, const QString& caption, const QString& checkCaption,
                const QString& messageKey, int buttonKind, bool showIcon, int iconKind, bool rememberAnswer);
    int ShowInfo(const MessageText& message, const QString& caption, const QString& checkCaption,
                 const QString& messageKey, int buttonKind);
    int ShowMessageBox(const MessageText& message, const QString& caption, const QString& checkCaption,
                       const QString& messageKey, int buttonKind, bool showIcon, int iconKind);
    int Ask(const MessageText& message, const QString& checkCaption, const QString& messageKey,
            bool rememberAnswer);

    // Reading sets the check box from the stored value; writing stores the answer of Button1Click.
    void StoreNoShow(const QString& messageKey, bool write);
    static QString ReadNoShow(const QString& messageKey);

    void FormShow();
    void Button1Click(QPushButton* clicked);

    QLabel* lblMsg;
    QLabel* imgIcon;
    QCheckBox* cbNoshow;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setButton(QPushButton* button, const QString& caption, int result);
    QString m_messageKey;
    bool m_remember = false;
};

// The one message window of the program, created on first use.
TUzenetForm& UzenetForm();

} // namespace cv
