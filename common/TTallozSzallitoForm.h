// SPDX-License-Identifier: LicenseRef-Corvantis
// The picker of the issuer profile printed on documents ("Szállítói profil kiválasztása"): the
// profile names in the user's language on the left, the chosen profile's text on the right. Tag
// holds the chosen profile's number after OK and stays as it was on cancel.
#pragma once

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace cv {

class DataGrid;
class DataSet;
class DataSource;

class TTallozSzallitoForm : public QDialog {
    Q_OBJECT
public:
    explicit TTallozSzallitoForm(QWidget* parent = nullptr);

    // The issuer profiles ("select * from szallitotorzs").
    void SetProfiles(DataSet* profiles);
    // What the callers do: centre the picker, stand the profiles on the current number (Tag becomes
    // it when found), show the picker modally; the result is Tag.
    int Choose(int currentNumber);

    int Tag = 0;
    // True while the invoice window exists: the help page is the invoice one then.
    static std::function<bool()> InvoiceWindowExists;
    QString HelpPage() const;

    void FormShow();
    void OKBtnClick();
    void ProfilesAfterScroll();

    DataSource* DataSource1;
    DataGrid* ProfilList;
    QPlainTextEdit* LeirasMemo;
    QPushButton* OKBtn;
    QPushButton* MegsemBtn;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace cv
