// SPDX-License-Identifier: LicenseRef-Corvantis
// The splash window: the program's picture with its title and release label, a progress panel that
// the company entry and the schema upgrade write their steps into, and a bottom line of text.
#pragma once

#include <QWidget>

class QLabel;
class QMovie;
class QProgressBar;

namespace cv {

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);

    // The program's picture (drawn by the program, so that no image file is needed).
    static QPixmap ProgramPicture();

    void ShowProgressPanel(bool visible);
    bool IsProgressPanelVisible() const;
    void SetProgressText(const QString& text);
    QString ProgressText() const;
    // The upgrade's line under the caption (company, year, step of steps, time) and its bar; shown
    // from the first call, painted at once.
    void SetStepProgress(const QString& text, int step, int steps);
    // Shows the window and paints it at once.
    void ShowAndPaint();

    QWidget* pnlTop;
    QLabel* imgPicture;
    QLabel* lblTitle;
    QLabel* lblVerzio;
    QWidget* pnlProgress;
    QLabel* lblProgress;
    QLabel* aniProgress;
    QLabel* lblLepes;
    QProgressBar* barLepes;
    QWidget* pnlBottom;
    QLabel* lblBottom;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void layoutPanels();

    QMovie* m_movie = nullptr;
    bool m_progressWanted = false;
    bool m_stepsWanted = false;
};

} // namespace cv
