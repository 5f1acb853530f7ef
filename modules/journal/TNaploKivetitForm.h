// SPDX-License-Identifier: LicenseRef-Corvantis
// One entry of the event-log list, read-only; "< Előző" and "Következő>" move the list's current row.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace cv {
class DataSet;
}

namespace journal {

class TNaploKivetitForm : public QDialog {
    Q_OBJECT
public:
    explicit TNaploKivetitForm(QWidget* parent = nullptr);

    // The list and whether its year and company columns are shown (they go into the caption).
    void Setup(cv::DataSet* list, bool withYear, bool withCompany);
    void Refresh();
    void btnElozoClick();
    void btnKovetkezoClick();

    QLabel* lblIdopont;
    QLineEdit* edtIdopont;
    QLabel* lblTipus;
    QLineEdit* edtTipus;
    QLabel* lblKod;
    QLineEdit* edtKod;
    QLabel* lblEsemeny;
    QLineEdit* edtEsemeny;
    QLabel* lblFelhasznalonev;
    QLineEdit* edtFelhasznalonev;
    QLabel* lblTeljesNev;
    QLineEdit* edtTeljesNev;
    QLabel* lblMunkaallomas;
    QLineEdit* edtMunkaallomas;
    QLabel* lblHivSzam;
    QLineEdit* edtHivSzam;
    QLabel* lblMegjegyzes;
    QPlainTextEdit* memMegjegyzes;
    QPushButton* btnElozo;
    QPushButton* btnKovetkezo;
    QPushButton* btnMegse;

protected:
    void showEvent(QShowEvent* event) override;

private:
    cv::DataSet* m_list = nullptr;
    bool m_withYear = false;
    bool m_withCompany = false;
};

} // namespace journal
