// SPDX-License-Identifier: LicenseRef-Corvantis
// The register of serial-numbered goods (GYARISZAM): quantity per product, warehouse and serial
// number, posted by the document saves and their voiding inside their transaction, and the checks
// the line editors make before a serial-numbered line is posted.
#pragma once

#include <QString>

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

} // namespace cv
