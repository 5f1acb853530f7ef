// SPDX-License-Identifier: LicenseRef-Corvantis
// The counted uses of the main window's actions, per user under "Beállítások\LeggyakrabbanHivottFunkciok"
// (one value per action name, the decimal number of uses), and the eight quick-button slots of the
// welcome tab filled from them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace cv {

struct QuickButtonSlot {
    QString action; // empty: no action
    int count = 0;
};

class QuickButtons {
public:
    static constexpr int kSlots = 8;
    static QString StoreKey();

    // One more use of the action.
    static void NoteUse(const QString& actionName);
    static int UseCount(const QString& actionName);

    // The slots from the store: the value names in the store's order; a name that is no action
    // (isAction false) is passed over. The first eight fill the empty slots; then the slots are
    // sorted by count (stable) and the first slot that holds the action or counts fewer uses takes it.
    static QList<QuickButtonSlot> Build(const std::function<bool(const QString&)>& isAction);
    // The same over given names and counts, in order (what Build reads from the store).
    static QList<QuickButtonSlot> Fill(const QList<QPair<QString, int>>& counted);
};

} // namespace cv
