// SPDX-License-Identifier: LicenseRef-Corvantis
// The blocking-session window of a restore: a session of the server works in a database to be
// restored. "Várakozás" waits a minute (the window's timer) and then checks again, "Folyamat
// megszüntetése" ends the session, "Ismét" checks again at once, "Kihagy" (also Escape and the close
// box) passes the database over, "Kilép" stops the restore.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace cv {
class Timer;
}

namespace cv::ment {

class TKillWait : public QDialog {
    Q_OBJECT
public:
    TKillWait(const QString& display, const QString& session, QWidget* parent = nullptr);

    void FormShow();
    // The documented results: ignore (waited), abort (end the session), retry, cancel (skip), no
    // (stop).
    void Button1Click();

    QLabel* Label1;
    QLabel* AdatbazisLabel;
    QLabel* FolyamatLabel;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    Timer* Timer1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_display;
    QString m_session;
};

} // namespace cv::ment
