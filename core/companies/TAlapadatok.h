// SPDX-License-Identifier: LicenseRef-Corvantis
// The initial data wizard ("Induló adatok megadása"): the settings a business year cannot change once
// documents exist (opening numbers and prefixes of invoices and delivery notes, stock valuation, base
// currency), the company's information text of the supplier box, the program language and residency.
// The main window runs it after a company entry while the company setting "Varazslo" is "Nem"; both
// buttons set it to "Igen", so it is shown once per company-year schema.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace cv {

class MemDataSet;
class SqlDataSet;
class TCegesDM;

class TAlapadatok : public QDialog {
    Q_OBJECT
public:
    explicit TAlapadatok(TCegesDM& dm, QWidget* parent = nullptr);

    // Components with their documented names.
    QLabel* lblUdv;
    QGroupBox* gbxSzamlaBeallit;
    QLabel* lblMagyarazat;
    QPlainTextEdit* DBMemo;
    QLabel* lblSzlaElotag;
    QLineEdit* SzlaElotag;
    QLabel* lblNyitoSzamla;
    QLineEdit* EditNyitoSzamla;
    QGroupBox* gbxValutaBeallit;
    QLabel* lblValutanemek;
    QComboBox* cbxValutanemek;
    QGroupBox* gbxSzallevBeallit;
    QLabel* lblSzallElotag;
    QLineEdit* SzallElotag;
    QLabel* lblNyitoSzallito;
    QLineEdit* EditNyitoSzallito;
    QGroupBox* gbxKeszlKonyvBeallit;
    QLabel* lblSzamit;
    QComboBox* SzamitCombo;
    QGroupBox* gbxNyelvBeallit;
    QLabel* lblNyelv;
    QComboBox* cbxNyelv;
    QLabel* lblDBNyelv;
    QComboBox* cbxDBNyelv;
    QCheckBox* chkMagyarIlletoseg;
    QPushButton* btnRendben;
    QPushButton* btnMegsem;
    SqlDataSet* qryAlapValuta;
    MemDataSet* SegedMemory;

    // The right check of the logged-in user and whether the user is the administrator; by default the
    // main window's.
    std::function<bool(const QString& rightName)> HasRight;
    std::function<bool()> IsAdministrator;

    // The window's texts in the current language.
    QString msgElotagHiba, msgElotagKarakterHiba, msgUdvVUD, msgKezdetVUD, msgInfoVUD, msgBeallitVUD;

    // Handlers.
    void FormShow();
    void LoadTexts();
    void btnRendbenClick();
    void btnMegsemClick();
    void EditNyitoSzamlaExit();
    void EditNyitoSzallitoExit();
    void DBMemoChange();
    void cbxValutanemekPropertiesChange();
    void FormHelp();
    void FormClose();

    // Whether a key typed into a prefix box is kept: backspace, blank, "-", "_" and the letters A to Z.
    static bool PrefixKeyAccepted(const QString& typed);
    // The opening number as stored: the number the text holds when it is above 0, else "1".
    static QString OpeningNumberText(const QString& text);
    // The information text cut to seven lines: the first empty line of the first seven goes, or the
    // eighth line when none of them is empty, until seven remain.
    static QString KeepSevenLines(const QString& text);
    // No invoice, incoming invoice or stock receipt exists yet.
    bool NoDocumentsYet() const;
    // The chosen base currency's code (0 when none is chosen).
    int ChosenCurrency() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutGroups();
    void prepareSupplierInformation(bool mayEdit);
    bool exists(const QString& sql) const;
    void store();

    TCegesDM& m_dm;
    bool m_trimmingMemo = false;
};

// Runs the wizard modally and returns its result.
int RunInitialDataWizard(TCegesDM& dm, QWidget* parent = nullptr);

} // namespace cv
