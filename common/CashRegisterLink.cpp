// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/CashRegisterLink.h"

#include "common/SettingsStore.h"
#include "platform/Registry.h"

namespace cv {

namespace {

// Stores the link as a Hungarian word in the machine hive and reads it back by comparing with the
// same CashRegisterLinkKindText that wrote it. Changing one of those words would therefore make
// settings already stored read as None.
const QString kRegisterKey = QStringLiteral("Beállítások\\Pénztárgép");
const QString kLinkValue = QStringLiteral("Pénztárgép kapcsolat");

} // namespace

QString CashRegisterLinkKindText(CashRegisterLinkKind kind) {
    switch (kind) {
    case CashRegisterLinkKind::Simulated:
        return QStringLiteral("Szimulált");
    case CashRegisterLinkKind::Serial:
        return QStringLiteral("Soros port");
    case CashRegisterLinkKind::None:
        break;
    }
    return QStringLiteral("Nincs");
}

CashRegisterLinkKind ReadCashRegisterLinkKind() {
    const QString stored = ReadRegistryString(kRegisterKey, kLinkValue, QString(), Hive::LocalMachine);
    // Case is ignored; a missing value, an unknown word and "Nincs" itself all end as None.
    for (CashRegisterLinkKind kind : {CashRegisterLinkKind::Simulated, CashRegisterLinkKind::Serial})
        if (stored.compare(CashRegisterLinkKindText(kind), Qt::CaseInsensitive) == 0)
            return kind;
    return CashRegisterLinkKind::None;
}

void WriteCashRegisterLinkKind(CashRegisterLinkKind kind) {
    // The three values are written together so that they agree: Serial gives "Soros port", "1" and
    // "0", Simulated gives "Szimulált", "1" and "1".
    WriteRegistryString(kRegisterKey, kLinkValue, CashRegisterLinkKindText(kind), Hive::LocalMachine);
    WriteRegistryString(kRegisterKey, QStringLiteral("Active"),
                        kind == CashRegisterLinkKind::None ? QStringLiteral("0") : QStringLiteral("1"),
                        Hive::LocalMachine);
    WriteRegistryString(kRegisterKey, QStringLiteral("Pénztárgép szimulál"),
                        kind == CashRegisterLinkKind::Simulated ? QStringLiteral("1") : QStringLiteral("0"),
                        Hive::LocalMachine);
}

} // namespace cv
