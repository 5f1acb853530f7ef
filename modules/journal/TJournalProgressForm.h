// SPDX-License-Identifier: LicenseRef-Corvantis
// The progress window of the event-log viewer: a text and "Mégse". While it is shown the list window
// is disabled; "Mégse" hides it, which tells the running work to stop, and enables the list again.
#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

namespace journal {

class TJournalProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TJournalProgressForm(QWidget* parent = nullptr);

    // Shows the text, disables the list window and handles pending window events.
    void ShowProgress(const QString& text, QWidget* listWindow);
    void btnMegseClick();

    QLabel* lblUzenet;
    QPushButton* btnMegse;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QPointer<QWidget> m_list;
};

} // namespace journal
