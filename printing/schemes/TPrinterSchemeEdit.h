// SPDX-License-Identifier: LicenseRef-Corvantis
// The editor of one printer scheme ("Új séma felvitele" / "Séma módosítása"): name, printer, graphic
// or text output, paper type with a custom size, text quality, code page, printer model and margins.
// It refuses a blank name and a name that another scheme has (without regard to case), and saves
// through the scheme store; a new scheme takes the first free key.
#pragma once

#include "printing/schemes/PrinterSchemes.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace cv {

class TPrinterSchemeEdit : public QDialog {
    Q_OBJECT
public:
    explicit TPrinterSchemeEdit(QWidget* parent = nullptr);
    ~TPrinterSchemeEdit() override;

    // The paper types offered.
    TLapmeretOptions Lapmeretek = TLapmeretOptions::All();
    QString ProgramAzonosito;

    // Fills the lists; with a name shows that scheme for editing, without one a new scheme.
    void PrepareEdit(const QString& displayName);
    int Run();
    // The key of the scheme saved last.
    const QString& LastSavedKey() const { return m_lastSavedKey; }
    bool Editing() const { return m_editing; }

    QLabel* SemaNevLabel;
    QLineEdit* SemaNevEdit;
    QLabel* PrinterLabel;
    QComboBox* PrinterCombo;
    QGroupBox* ModGroup;
    QRadioButton* GrafikusRb;
    QRadioButton* SzovegesRb;
    QGroupBox* LapmeretGroup;
    QRadioButton* RbA4;
    QRadioButton* RbA5;
    QRadioButton* RbLeporello;
    QRadioButton* RbSzeles;
    QRadioButton* RbHarmadolt;
    QRadioButton* RbEgyedi;
    QLineEdit* EgyediEdit;
    QToolButton* EgyediBtn;
    QLabel* Image0;
    QLabel* Image1a;
    QLabel* Image1b;
    QLabel* Image2;
    QLabel* Image3;
    QLabel* Image4;
    QLabel* Image5;
    QLabel* MinosegLabel;
    QComboBox* MinosegCombo;
    QLabel* KodlapLabel;
    QComboBox* KodlapCombo;
    QLabel* KompatibilisLabel;
    QComboBox* KompatibilisCombo;
    QGroupBox* MargoGroup;
    QLabel* FelsoLabel;
    QLineEdit* FelsoEdit;
    QSpinBox* UpDownF;
    QLabel* AlsoLabel;
    QLineEdit* AlsoEdit;
    QSpinBox* UpDownA;
    QLabel* BalLabel;
    QLineEdit* BalEdit;
    QSpinBox* UpDownB;
    QLabel* JobbLabel;
    QLineEdit* JobbEdit;
    QSpinBox* UpDownJ;
    QFrame* LapmeretPanel;
    QLabel* HeightLabel;
    QLineEdit* HeightEdit;
    QSpinBox* HeightUpDown;
    QLabel* WidthLabel;
    QLineEdit* WidthEdit;
    QSpinBox* WidthUpDown;
    QPushButton* OKButton;
    QPushButton* MegseButton;

    void FormShow();
    void OKButtonClick();
    void MegseButtonClick();
    void EgyediBtnClick();
    // Esc: closes the custom-size panel when it is open, else "Mégse".
    void KilepActionExecute();
    // Enter: closes the custom-size panel when it is open, else OK.
    void Action1Execute();
    bool CustomSizePanelOpen() const { return m_panelOpen; }
    int CustomWidth() const { return m_customWidth; }
    int CustomHeight() const { return m_customHeight; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void loadTexts();
    void showScheme(const TNyomtatoSema& scheme);
    void applyRules();
    void selectPaper(int laptipus);
    int selectedPaper() const;
    void leaveBox(QLineEdit* edit, QSpinBox* upDown);
    void setBox(QSpinBox* upDown, int value);
    QLineEdit* boxOf(const QSpinBox* upDown) const;
    // The boxes with their arrows: the four margins, then height and width.
    QList<QPair<QLineEdit*, QSpinBox*>> boxes() const;
    void openSizePanel();
    void closeSizePanel(bool keep);
    void showCustomSize();
    bool checkName();
    bool save();
    void warn(const QString& text);

    TNyomtatoSema m_scheme;
    bool m_editing = false;
    QString m_previousName;
    QString m_lastSavedKey;
    int m_customWidth = 210;
    int m_customHeight = 297;
    int m_panelWidth = 210;
    int m_panelHeight = 297;
    bool m_panelOpen = false;
    bool m_closingPanel = false;

    QString msgHianyzoSemanev;
    QString msgLetezoSemanev;
    QString msgNemKeszithetTobbSemat;
    QString msgSemaModositas;
    QString msgSemaFelvitel;
};

} // namespace cv
