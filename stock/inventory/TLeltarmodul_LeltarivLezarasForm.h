// SPDX-License-Identifier: LicenseRef-Corvantis
// "Lezárás": the closing date of a count sheet; OK closes the sheet and posts its differences to
// stock (CountSheetClosing). A refusal is shown and the dialog stays, nothing written.
#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace cv {

class TLeltarmodul_LeltarivLezarasForm : public QDialog {
    Q_OBJECT
public:
    explicit TLeltarmodul_LeltarivLezarasForm(QWidget* parent = nullptr);

    QDateEdit* dtpKeltZaro;
    QPushButton* btnOK;
    QPushButton* btnMegse;

    // True when the sheet exists, is open and not voided.
    bool Prepare(int number, int year);
    void OKExecute();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_number = 0;
    int m_year = 0;
};

} // namespace cv
