// SPDX-License-Identifier: LicenseRef-Corvantis
// The register of serial-numbered goods (GYARISZAM): quantity per product, warehouse and serial
// number, posted by the document saves and their voiding inside their transaction, and the checks
// the line editors make before a serial-numbered line is posted.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace cv {

// Adds the quantity to the register (subtracts it for an outgoing line); a row that would come to 0
// is removed. Nothing happens for an empty serial number.
void PostSerialNumberQuantity(int productId, int warehouse, const QString& serialNumber, double quantity,
                              bool outgoing);
double GetSerialNumberQuantity(int productId, int warehouse, const QString& serialNumber);
QString GetItemSerialNumber(int itemRow);
// True to go on; with the setting "Gyari szam figyelmeztetes" on, asks when the serial number is not
// (or not fully) in stock.
bool ConfirmSerialNumberAvailability(int productId, int warehouse, const QString& serialNumber,
                                     double quantityNeeded);
// Serial-numbered lines hold one piece (or 0) unless the setting "Gyari szam egynel nagyobb
// mennyiseggel is" allows more.
bool IsSerialItemQuantityValid(double quantity);

// The dialog that asks the serial numbers of a line's units one by one ("Gyári számok megadása"),
// installed by the stock folder for the windows of the folders below it: the numbers typed for the
// product's count units (negative on a credit), nothing when cancelled or not installed.
using SerialNumberDialog =
    std::function<std::optional<QStringList>(QWidget* owner, int product, int count, bool negative)>;
void SetSerialNumberDialog(SerialNumberDialog dialog);
std::optional<QStringList> AskSerialNumbers(QWidget* owner, int product, int count, bool negative);
bool SerialNumberDialogInstalled();

} // namespace cv
