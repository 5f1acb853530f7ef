// SPDX-License-Identifier: LicenseRef-Corvantis
// "Valuta": one currency: letter code (fixed once saved), description in the interface language, the
// decimals of its amounts, the default invoice language and "Számlázás áfa nélkül". The base currency
// (code 1) keeps only its unit-price decimals, description and language editable. OK saves through
// CurrencyEditing; a refusal focuses its field.
#pragma once

#include "settings/codelists/CurrencyEditing.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace cv {

class TValutaeditform : public QDialog {
    Q_OBJECT
public:
    TValutaeditform(QVariantMap& row, bool isNew, CurrencyContext& context, QWidget* parent = nullptr);

    int Run();
    void btnOKClick();

    QLineEdit* DBValutaNem;
    QLineEdit* DBVLeiras;
    QComboBox* DBVKegysegar;
    QComboBox* DBVKNetto;
    QComboBox* DBVKafaertek;
    QComboBox* DBVKBrutto;
    QComboBox* DBVKVBrutto;
    QComboBox* NyelvCombo;
    QCheckBox* DBAfanelkulCBX;
    QPushButton* btnOK;
    QPushButton* btnMegse;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVariantMap& m_row;
    bool m_isNew;
    CurrencyContext& m_context;
};

} // namespace cv
