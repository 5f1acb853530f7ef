// SPDX-License-Identifier: LicenseRef-Corvantis
// "Gyorsszámla": a main product (products of group 1 equal to 1) with the modules that belong to it
// (group 1 equal to 2 and the same group 3), the number of machines and companies, the head count, a
// campaign and its discount. The caller reads the header row and the ticked modules.
#pragma once

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace cv {

class MemDataSet;

class TGyorsszamlaForm : public QDialog {
    Q_OBJECT
public:
    explicit TGyorsszamlaForm(QWidget* parent = nullptr);

    // A product chosen before showing (ARU1.KOD); 0 for none.
    int PresetProduct = 0;
    int Run();

    // The results: one row of termekkod, gepekszama, cegekszama, letszam, kedvezmenykulcs, akciokod;
    // and the modules with Jelolt, Megnevezes, Kod.
    MemDataSet* rxmFejlec;
    MemDataSet* rxmModulok;

    QLabel* lblTermek;
    QComboBox* cbTermek;
    QLabel* lblGepekszama;
    QSpinBox* edtGepekszama;
    QLabel* lblCegekszama;
    QSpinBox* edtCegekszama;
    QLabel* lblLetszam;
    QSpinBox* edtLetszam;
    QLabel* lblAkcio;
    QComboBox* cbAkcio;
    QLabel* lblEngedmeny;
    QDoubleSpinBox* edtEngedmeny;
    QLabel* lblModulok;
    QListWidget* lstModulok;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void FormShow();
    void cbTermekChange();
    void cbAkcioChange();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void writeHeader();
};

} // namespace cv
