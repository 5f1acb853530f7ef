// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/VoidedRowColors.h"

#include "common/DataSet.h"
#include "common/SettingsStore.h"
#include "common/WindowHelpers.h"

namespace cv {

// Turns two stored colour numbers into the colours of voided rows, which a flag field then picks
// row by row. The default background 8421631 is 0x8080FF with red in the low byte: red 255, green
// 128, blue 128.
VoidedRowColors VoidedRowColors::Read() {
    const auto color = [](const char* name, const char* fallback) {
        return WindowsColor(ReadRegistryString(QStringLiteral("Beállítások\\"), QString::fromUtf8(name),
                                               QString::fromLatin1(fallback))
                                .toLongLong());
    };
    return {color("RontottHáttérColor", "8421631"), color("RontottFontColor", "0")};
}

RowColors VoidedRowColors::of(const DataSet& ds, int row, const QString& field) const {
    // A data set without the field shows no row as voided.
    const Field* f = ds.findField(field);
    if (f && ds.valueAt(row, *f).toInt() != 0)
        return {background, foreground};
    return {};
}

} // namespace cv
