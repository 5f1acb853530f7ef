// SPDX-License-Identifier: LicenseRef-Corvantis
// "Dymo Etikett nyomtatása" for products: labels with the name, the EAN-13 barcode of the product code
// and the net and gross unit price, as ticked. From the product list the current product gets the
// settings' copies; from the stock-document list every item of the current document gets copies ×
// the whole part of its quantity. All labels go in one job.
#pragma once

#include "printing/labels/DymoLabelWindow.h"

namespace cv {

class TDymoAruEtikettForm : public DymoLabelWindow {
    Q_OBJECT
public:
    explicit TDymoAruEtikettForm(QWidget* parent = nullptr);

    // Set by the caller: a product (ARU1.KOD), or a stock document's number.
    int ProductKey = 0;
    QString DocumentNumber;

    // Refuses with "Nincs nyomtató telepítve!" when no printer is installed; else shows the window.
    static int Open(QWidget* parent, int productKey, const QString& documentNumber);

protected:
    QList<DymoLabel> Labels(const DymoLabelSettings& settings) override;
};

} // namespace cv
