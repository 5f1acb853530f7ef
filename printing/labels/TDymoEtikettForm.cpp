// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/labels/TDymoEtikettForm.h"

#include "common/DataModule.h"

namespace cv {

// Supplies the shared label window with customer address labels, for the list the caller sets or,
// through PrintCustomer, for a single customer.
TDymoEtikettForm::TDymoEtikettForm(QWidget* parent)
    : DymoLabelWindow(parent, DymoLabelKind::Customer, QStringLiteral("DymoEtikettForm")) {}

QList<DymoLabel> TDymoEtikettForm::Labels(const DymoLabelSettings& settings) {
    // Copies of a customer stay side by side, and a count below 1 still gives one label: {7, 9}
    // with 2 copies becomes 7, 7, 9, 9.
    QList<int> customers;
    for (const int customer : Customers)
        for (int n = 0; n < std::max(1, settings.copies); ++n)
            customers << customer;
    return CustomerDymoLabels(DataModule().CompanyConnection(), customers);
}

bool TDymoEtikettForm::PrintCustomer(int customer, const QString& iniFile) {
    TDymoEtikettForm form;
    form.IniFile = iniFile;
    form.IniBeolvas();
    form.Customers = {customer};
    return form.PrintLabels(form.ControlSettings());
}

} // namespace cv
