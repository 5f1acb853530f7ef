// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/QuickButtons.h"

#include "common/SettingsStore.h"
#include "platform/Registry.h"

namespace cv {

QString QuickButtons::StoreKey() {
    return QStringLiteral("Beállítások\\LeggyakrabbanHivottFunkciok\\");
}

int QuickButtons::UseCount(const QString& actionName) {
    bool ok = false;
    const int n = ReadRegistryString(StoreKey(), actionName, QStringLiteral("0")).toInt(&ok);
    return ok ? n : 0;
}

void QuickButtons::NoteUse(const QString& actionName) {
    WriteRegistryString(StoreKey(), actionName, QString::number(UseCount(actionName) + 1));
}

QList<QuickButtonSlot> QuickButtons::Build(const std::function<bool(const QString&)>& isAction) {
    QList<QPair<QString, int>> counted;
    const QString key = RegistrySettingsPath(StoreKey());
    if (!Registry::keyExists(Hive::CurrentUser, key))
        return Fill(counted);
    for (const QString& name : Registry::valueNames(Hive::CurrentUser, key))
        if (!isAction || isAction(name))
            counted.append({name, UseCount(name)});
    return Fill(counted);
}

QList<QuickButtonSlot> QuickButtons::Fill(const QList<QPair<QString, int>>& counted) {
    QList<QuickButtonSlot> table(kSlots);
    for (const auto& [name, count] : counted) {
        bool placed = false;
        for (QuickButtonSlot& s : table)
            if (s.action.isEmpty()) {
                s = {name, count};
                placed = true;
                break;
            }
        if (placed)
            continue;
        // All eight taken: sort by count ascending, neighbours swapped only when the left one counts more.
        for (int pass = 0; pass < kSlots; ++pass)
            for (int i = 0; i + 1 < kSlots; ++i)
                if (table[i].count > table[i + 1].count)
                    std::swap(table[i], table[i + 1]);
        for (QuickButtonSlot& s : table) {
            if (s.action == name || s.count < count) {
                if (!(s.action == name && s.count >= count))
                    s = {name, count};
                break;
            }
        }
    }
    return table;
}

} // namespace cv
