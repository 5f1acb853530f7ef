// SPDX-License-Identifier: LicenseRef-Corvantis
// "Árfolyam": one exchange rate: day (not later than today), currency (not the default one) and
// rate (above 0, at most 100000). The day and the currency are fixed for a saved rate. OK saves
// through CurrencyEditing.
#pragma once

#include "settings/codelists/CurrencyEditing.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace cv {

class TArfolyamEditForm : public QDialog {
    Q_OBJECT
public:
    TArfolyamEditForm(RateEntry& entry, CurrencyContext& context, QWidget* parent = nullptr);

    int Run();
    void btnOKClick();
    // Leaving the currency choice: the default currency is refused and cleared.
    void DbValutaBetukodEditExit();

    QDateEdit* DbDateedit;
    QComboBox* DbValutaBetukodEdit;
    QDoubleSpinBox* DBArfolyamEdit;
    QLabel* AlapLabel;
    QLabel* DBValutaleir;
    QPushButton* btnOK;
    QPushButton* btnMegse;

private:
    RateEntry& m_entry;
    CurrencyContext& m_context;
    QString m_defaultDescription;
};

} // namespace cv
