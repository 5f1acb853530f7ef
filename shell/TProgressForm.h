// SPDX-License-Identifier: LicenseRef-Corvantis
// The upgrade progress window: one line of text (the first-run set-up, the schema upgrade), or, while
// every company database is upgraded, the status, the company, the year and the count. Escape sets
// its cancel flag, which the all-databases upgrade reads between databases.
#pragma once

#include <QDialog>

class QLabel;
class QMovie;

namespace cv {

class TProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* owner = nullptr);

    void SetText(const QString& text);
    QString Text() const;
    void ShowBulk(const QString& status, const QString& company, const QString& year, const QString& counter);
    bool IsBulkVisible() const;
    // Shows the window without waiting and paints it at once.
    void ShowNow();

    bool Cancelled = false;

    QWidget* Panel1;
    QLabel* lblText;
    QWidget* Panel2;
    QLabel* lblStatus;
    QLabel* Label1;
    QLabel* lblCeg;
    QLabel* Label2;
    QLabel* lblEv;
    QLabel* lblSzamlalo;
    QLabel* aniProgress;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layoutPanels();
    int layoutBulkPanel();
    QMovie* m_movie = nullptr;
};

} // namespace cv
