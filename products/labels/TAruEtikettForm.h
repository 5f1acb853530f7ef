// SPDX-License-Identifier: LicenseRef-Corvantis
// "Etikett nyomtatás": price and barcode labels of the products a list names. The page "Lapetikett"
// prints label sheets (settings in aruetikett.ini, section "Alap") on the screen or a printer; the
// page "Etikettnyomtató (ZPL)" sends ZPL labels of the named schemes of ZPLEtikett.ini to a label
// printer as one raw job. Opened modally by the product list (every listed product, a fixed number of
// labels each) and by the document lists (their products, as many labels as their quantities).
#pragma once

#include "products/labels/ProductLabelReport.h"
#include "products/labels/ZplLabels.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace cv {

class DataSet;

class TAruEtikettForm : public QDialog {
    Q_OBJECT
public:
    explicit TAruEtikettForm(QWidget* parent = nullptr);
    ~TAruEtikettForm() override;

    // Set by the caller before Run: the products (field KOD; a document list's "Etikettpeldanyszam")
    // and the sheet settings file (empty: aruetikett.ini of the current language).
    QPointer<DataSet> SourceDataset;
    QString LabelIniFile;
    QString SortField;
    int Run();

    void FormShow();
    // The label sheet of the current choices; its refused codes are shown and nothing prints while
    // there are any.
    std::unique_ptr<ProductLabelReport> BuildSheet();
    void RendbenBtnClick();
    void Button1Click();
    void btnSemaMentClick();
    void CBCikkszamClick(QCheckBox* clicked);
    void TajolasAlloClick();
    void TajolasfekvoClick();
    void UpdateStartPositionLimit();
    ProductLabelSettings ControlSettings() const;
    ZplScheme CurrentScheme() const;
    void ApplyZplScheme(const QString& name);
    void ComboChange(int row);

    QTabWidget* PageControl1;
    QComboBox *cbNyomtato, *cbHely, *HasznalandoArCombo, *VonalkodTipusCombo;
    QRadioButton *TajolasAllo, *Tajolasfekvo;
    QSpinBox *XOszlop, *XHossz, *Xoszlopszam, *Xkezdo, *XPeldany;
    QDoubleSpinBox *Xmagassag, *Xfelso, *XAlso, *Xbal, *XJobb;
    QGroupBox* gbPeldany;
    QCheckBox *CBTermekkod, *CBTermeknev, *CBCikkszam, *CBVonalkod, *CBMee, *CBNetto, *CBBrutto,
        *cbAlapertelmezett;
    QPushButton *RendbenBtn, *MegsenBtn, *Button1, *btnSemaMent;
    QComboBox* comboSema;
    QLineEdit *edtPort, *edtKarakter, *edtX, *edtY, *edtDarkness, *edtPeldany, *edtTartalek;
    struct ZplRowControls {
        QCheckBox* check;
        QComboBox* field;
        QLineEdit* fixedText;
        QComboBox* option;
        QLineEdit* x;
        QLineEdit* y;
        QComboBox* width;
        QComboBox* height;
        QCheckBox* rotate;
    };
    std::array<ZplRowControls, kZplRowCount> Rows;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString iniFile() const;
    QString zplFile() const;
    void loadSettings();
    void loadSchemes();
    bool m_shown = false;
    bool m_loadingSchemes = false;
    bool m_landscape = false;
    QString m_fontName = QStringLiteral("Arial");
    int m_fontSize = 10;
    LabelPriceChoices m_choices;
    QList<ZplScheme> m_schemes;
};

// The label actions of the lists: refuses without a real printer ("Nincs nyomtató telepítve!"),
// otherwise opens the program's label window on the source, modally.
void OpenProductLabels(DataSet* source, const QString& sortField = {});

} // namespace cv
