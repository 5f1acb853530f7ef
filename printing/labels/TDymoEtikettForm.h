// SPDX-License-Identifier: LicenseRef-Corvantis
// "Dymo Etikett nyomtatása" for customers: an address label per customer of the list (name, contact,
// postcode, city, street, phone as ticked), each as many times as the settings' copies, in one job.
#pragma once

#include "printing/labels/DymoLabelWindow.h"

namespace cv {

class DbConnection;

class TDymoEtikettForm : public DymoLabelWindow {
    Q_OBJECT
public:
    explicit TDymoEtikettForm(QWidget* parent = nullptr);

    // Set by the caller: the customers of the list (UGYFEL1.KOD) in its order.
    QList<int> Customers;

    // One customer's label with the stored defaults, without showing the window.
    static bool PrintCustomer(int customer, const QString& iniFile = {});

protected:
    QList<DymoLabel> Labels(const DymoLabelSettings& settings) override;
};

} // namespace cv
