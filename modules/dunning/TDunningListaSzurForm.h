// SPDX-License-Identifier: LicenseRef-Corvantis
// The filter dialog of the reminder list ("Szűrés"): the three-state "Érvényben", "Rontott" and
// "Nyomtatva" boxes (grey: any), the "Kelt" and printing-date bounds (the latter only while
// "Nyomtatva" is ticked), the number bounds, the letter template, the customer and the invoice
// number. It edits the list window's filter record; "O&K" closes with mrOk, "&Teljes lista" with
// mrAll (the caller then clears the record), "&Mégse" with Cancel.
#pragma once

#include "modules/dunning/DunningListQuery.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace cv {
class DbConnection;
}

namespace dunning {

class TDunningListaSzurForm : public QDialog {
    Q_OBJECT
public:
    TDunningListaSzurForm(cv::DbConnection& connection,
                          TFizetesiFelszolitasokListaSzuresFormSzuroAdatok& record,
                          QWidget* parent = nullptr);

    // The record into the controls (the template and customer choices read again) and back.
    void FilterDataToControls();
    void ControlsToFilterData();

    QCheckBox* cbErvenyben;
    QCheckBox* cbRontott;
    QDateEdit* deKeltTol;
    QDateEdit* deKeltIg;
    QGroupBox* gbNyomtatva;
    QCheckBox* cbNyomtatva;
    QDateEdit* deNyomtatvaTol;
    QDateEdit* deNyomtatvaIg;
    QLineEdit* edSorszamTol;
    QLineEdit* edSorszamIg;
    QComboBox* lcbSablon;
    QComboBox* lcbUgyfel;
    QLineEdit* edSzamlaszam;
    QPushButton* btnOK;
    QPushButton* btnTeljesLista;
    QPushButton* btnMegse;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillChoices();
    void updatePrintDates();
    void checkNumber(QLineEdit* edit);

    cv::DbConnection& m_connection;
    TFizetesiFelszolitasokListaSzuresFormSzuroAdatok& m_record;
};

// A date edit whose lowest date shows empty ("no bound"); Delete or Backspace empties it.
QDateEdit* NewOptionalDateEdit(const QString& name, QWidget* parent);
// The date of such an edit; invalid when it is empty.
QDate OptionalDate(const QDateEdit* edit);
void SetOptionalDate(QDateEdit* edit, const QDate& date);

} // namespace dunning
