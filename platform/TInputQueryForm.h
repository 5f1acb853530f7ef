// SPDX-License-Identifier: LicenseRef-Corvantis
// The one-line input dialog: a prompt, an edit with the value selected, OK and Cancel.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cv {

class TInputQueryForm : public QDialog {
    Q_OBJECT
public:
    TInputQueryForm(const QString& caption, const QString& prompt, const QString& value, bool textMode,
                    int maxLength, QWidget* parent = nullptr);

    void setButtonCaptions(const QString& ok, const QString& cancel);
    // On OK in number mode a text that is not a whole number gives "0"; otherwise the text as typed.
    QString value() const;
    QLineEdit* edit() const { return m_edit; }
    QLabel* promptLabel() const { return m_prompt; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_textMode;
    QLabel* m_prompt;
    QLineEdit* m_edit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace cv
