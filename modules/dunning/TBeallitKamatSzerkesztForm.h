// SPDX-License-Identifier: LicenseRef-Corvantis
// The interest-rate editor ("Kamat felvitele"): the day from which the rate applies and the yearly
// rate in percent (0 to 999.9999, 4 decimals, through the one number parser). OK saves at once; a
// second rate on one date or a value that is no number keeps the editor open with what was typed.
#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace dunning {

class TBeallitFormDm;

class TBeallitKamatSzerkesztForm : public QDialog {
    Q_OBJECT
public:
    TBeallitKamatSzerkesztForm(TBeallitFormDm& dm, QWidget* parent = nullptr);

    // A new rate (no old date: today, empty rate) or the rate of the date.
    void Setup(const QDate& oldDate, double percent);
    // Saves; true when the rate was stored and the editor closed.
    bool btnOKClick();

    QDateEdit* edDatum;
    QLineEdit* edKamat;
    QPushButton* btnOK;
    QPushButton* btnMegse;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TBeallitFormDm& m_dm;
    QDate m_oldDate;
};

} // namespace dunning
