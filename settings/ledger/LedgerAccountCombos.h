// SPDX-License-Identifier: LicenseRef-Corvantis
// The ledger-account choices of the settings window and its ledger dialogs: the lowest-level accounts
// of the chart of accounts (number and name), with an empty entry for "no account". A stored number
// that the chart no longer holds stays as an entry of its own, so that it is not lost.
#pragma once

#include <QString>

class QComboBox;

namespace cv {

class TCegesDM;

void FillAccountCombo(QComboBox* combo, TCegesDM& dm);
void SelectAccount(QComboBox* combo, const QString& account);
QString ChosenAccount(const QComboBox* combo);

} // namespace cv
