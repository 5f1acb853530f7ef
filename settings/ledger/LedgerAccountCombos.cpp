// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/ledger/LedgerAccountCombos.h"

#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"

#include <QComboBox>

namespace cv {

// Fills, selects and reads account combos whose item text is number plus name and whose item data
// is the trimmed number alone; filling clears the list and puts the empty entry first, so it has
// to come before SelectAccount.
void FillAccountCombo(QComboBox* combo, TCegesDM& dm) {
    combo->clear();
    combo->addItem(QString(), QString());
    SqlDataSet& chart = dm.addSZAMLATUKOR;
    const bool wasOpen = chart.isActive();
    if (!wasOpen)
        chart.open();
    const Field& number = chart.fieldByName(QStringLiteral("FOKSZAM"));
    const Field& name = chart.fieldByName(QStringLiteral("MEGNEVEZES1"));
    for (int row = 0; row < chart.recordCount(); ++row) {
        const QString account = chart.valueAt(row, number).toString().trimmed();
        combo->addItem(account + QStringLiteral("  ") + chart.valueAt(row, name).toString().trimmed(),
                       account);
    }
    // The chart belongs to the data module, so it is closed again only if this call opened it.
    if (!wasOpen)
        chart.close();
}

void SelectAccount(QComboBox* combo, const QString& account) {
    const QString value = account.trimmed();
    int index = combo->findData(value);
    if (index < 0) {
        combo->addItem(value, value);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

QString ChosenAccount(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
}

} // namespace cv
