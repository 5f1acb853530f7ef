// SPDX-License-Identifier: LicenseRef-Corvantis
// The in-house message dialog: the kind's icon, the message as rich text (links open only for http,
// https and mailto), one button per bit of the button set in the order of the button kinds, Enter on
// the default button, Escape on the cancel button, Ctrl+C copies the message's source text.
#pragma once

#include "platform/MessageService.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace cv {

class TMsgForm : public QDialog {
    Q_OBJECT
public:
    TMsgForm(const MessageText& message, const QString& caption, DialogKind kind, quint16 buttons,
             QWidget* parent = nullptr);

    void setHelpContext(int context) { m_helpContext = context; }
    // Makes the button of this kind the default one (where the dialog has it).
    void setDefaultButtonKind(int kind);
    int helpContext() const { return m_helpContext; }
    DialogKind kind() const { return m_kind; }
    quint16 buttonSet() const { return m_buttons; }
    // The message as rich text (escaped as MessageHtml does).
    QString messageHtml() const { return m_html; }
    // What Ctrl+C copies: the label's source with its font tag.
    QString labelSource() const;
    QLabel* messageLabel() const { return labMsg; }
    QPushButton* button(int buttonKind) const;
    QPushButton* defaultButton() const { return m_default; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The common width of the buttons.
    int buttonWidth() const { return m_buttonWidth; }

    // Opens a link of the message when its scheme is http, https or mailto; false otherwise.
    static bool OpenMessageLink(const QString& link);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layoutDialog();

    DialogKind m_kind;
    quint16 m_buttons;
    int m_helpContext = 0;
    int m_buttonWidth = 75;
    QString m_html;
    QWidget* panTop = nullptr;
    QWidget* panBottom = nullptr;
    QWidget* panLine = nullptr;
    QLabel* labMsg = nullptr;
    QLabel* imgIcon = nullptr;
    QList<QPushButton*> m_buttonsShown; // left to right
    QPushButton* m_byKind[MsgButton::Count] = {};
    QPushButton* m_default = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace cv
