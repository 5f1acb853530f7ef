// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/SerialNumbers.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"

#include <cmath>

namespace cv {

namespace {

DbConnection& company() {
    return DataModule().CompanyConnection();
}

// Its three placeholders end each statement that uses it, so product, warehouse and serial number
// come last in the values, in that order.
const QString kRow = QStringLiteral(" WHERE arukod = ? AND raktarkod = ? AND gyariszam = ?");

} // namespace

// Reads the row first and then inserts, updates or deletes it. The advisory lock lasts until the
// transaction ends, so it covers both steps only within one.
void PostSerialNumberQuantity(int productId, int warehouse, const QString& serial, double quantity,
                              bool outgoing) {
    if (serial.isEmpty())
        return;
    DbConnection& db = company();
    // Inside a document's save two workstations posting the same product wait for each other, so that
    // the register keeps one row per serial number.
    if (db.inTransaction())
        db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(current_schema() || '.gyariszam'), ?)"),
                {productId});
    // The register holds quantities with the quantity decimals, as the documents show them.
    const double delta = RoundOnServer(Session().QuantityDecimals, outgoing ? -quantity : quantity);
    const QVariant current =
        db.scalar(QStringLiteral("SELECT mennyiseg FROM gyariszam") + kRow, {productId, warehouse, serial});
    // No row yet: the quantity is stored with its sign, so an outgoing 1 posted first leaves -1,
    // and a later receipt of 1 brings it to 0 and removes the row.
    if (!current.isValid()) {
        db.exec(QStringLiteral(
                    "INSERT INTO gyariszam (arukod, raktarkod, gyariszam, mennyiseg) VALUES (?, ?, ?, ?)"),
                {productId, warehouse, serial, delta});
        return;
    }
    // Sums of rounded quantities are compared without the binary fractions' remainders.
    if (!SameFloatValue(delta + current.toDouble(), 0))
        db.exec(QStringLiteral("UPDATE gyariszam SET mennyiseg = mennyiseg + ?") + kRow,
                {delta, productId, warehouse, serial});
    else
        db.exec(QStringLiteral("DELETE FROM gyariszam") + kRow, {productId, warehouse, serial});
}

// A serial number without a row reads as 0, because an invalid value converts to 0.
double GetSerialNumberQuantity(int productId, int warehouse, const QString& serial) {
    return company()
        .scalar(QStringLiteral("SELECT mennyiseg FROM gyariszam") + kRow, {productId, warehouse, serial})
        .toDouble();
}

QString GetItemSerialNumber(int itemRow) {
    return company()
        .scalar(QStringLiteral("SELECT gyariszam FROM konyv2 WHERE sorszam = ?"), {itemRow})
        .toString();
}

bool ConfirmSerialNumberAvailability(int productId, int warehouse, const QString& serial, double needed) {
    if (!ReadCompanySettingBool(QStringLiteral("Gyari szam figyelmeztetes"), QStringLiteral("0")))
        return true;
    const double onHand = GetSerialNumberQuantity(productId, warehouse, serial);
    // With nothing on hand, a need of 0 or less raises no question. With 2 on hand and 3 needed,
    // the second question is asked and shows the 2.
    if (onHand == 0 && needed > 0)
        return AskQuestion(Msg::MSG_GYARISZAM_NINCSBEVETELEZVE.arg(serial)) == mrYes;
    if (onHand >= needed)
        return true;
    return AskQuestion(Msg::MSG_GYARISZAM_KEVESEBB.arg(
               serial, FormatAmount(Session().QuantityDecimals, onHand))) == mrYes;
}

bool IsSerialItemQuantityValid(double quantity) {
    if (ReadCompanySettingBool(QStringLiteral("Gyari szam egynel nagyobb mennyiseggel is"),
                               QStringLiteral("0")))
        return true;
    // Tested before rounding: with two decimals 0 passes here, while 0.001 rounds to 0 below and
    // is refused.
    if (quantity == 0)
        return true;
    // Either sign passes, so a credit may hold -1. With two decimals 1.004 counts as 1, but 0.99
    // does not.
    return std::fabs(RoundOnServer(Session().QuantityDecimals, quantity)) == 1;
}

namespace {
// The holder is created at its first use, so a dialog can be installed at any point of the
// start-up. Until then it is an empty function.
SerialNumberDialog& serialNumberDialog() {
    static SerialNumberDialog dialog;
    return dialog;
}
} // namespace

void SetSerialNumberDialog(SerialNumberDialog dialog) {
    serialNumberDialog() = std::move(dialog);
}

std::optional<QStringList> AskSerialNumbers(QWidget* owner, int product, int count, bool negative) {
    // Calling an empty std::function would throw. The caller gets the same empty result as for a
    // cancelled dialog; SerialNumberDialogInstalled() tells the two apart.
    if (!serialNumberDialog())
        return std::nullopt;
    return serialNumberDialog()(owner, product, count, negative);
}

bool SerialNumberDialogInstalled() {
    return bool(serialNumberDialog());
}

} // namespace cv
