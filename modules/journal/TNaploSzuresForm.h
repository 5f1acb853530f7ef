// SPDX-License-Identifier: LicenseRef-Corvantis
// The filter dialog of the event-log viewer: event types, period, events, reference, user and
// workstation. OK writes the controls into the filter record; "Teljes lista" closes with mrAll
// without writing (the viewer then resets the record); "Mégse" changes nothing.
#pragma once

#include "modules/journal/NaploSession.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace journal {

class TNaploSzuresForm : public QDialog {
    Q_OBJECT
public:
    explicit TNaploSzuresForm(QWidget* parent = nullptr);

    // The session the lists are read from and the record the dialog edits.
    void Setup(NaploSession* session, TNaploSzuresFormSzuroAdatok* record);
    void FormShow();
    void btnOKClick();
    void btnTeljesListaClick();
    // A date picked without a time: the from date starts the day, the to date ends it.
    static QDateTime FromDate(const QDate& date);
    static QDateTime ToDate(const QDate& date);

    QGroupBox* gbEsemenyTipusok;
    QCheckBox* cbSikeres;
    QCheckBox* cbSikertelen;
    QGroupBox* gbIdopont;
    QLabel* lblNyito;
    QDateEdit* dtNyito;
    QLabel* lblZaro;
    QDateEdit* dtZaro;
    QLabel* lblEsemenyek;
    QListWidget* clbEsemenyek;
    QLabel* lblHivSzam;
    QLineEdit* edtHivSzam;
    QLabel* lblFelhasznalo;
    QComboBox* cbFelhasznalo;
    QLabel* lblMunkaallomas;
    QLineEdit* edtMunkaallomas;
    QPushButton* btnOK;
    QPushButton* btnMegse;
    QPushButton* btnTeljesLista;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepOneType(QCheckBox* changed);
    NaploSession* m_session = nullptr;
    TNaploSzuresFormSzuroAdatok* m_record = nullptr;
};

} // namespace journal
