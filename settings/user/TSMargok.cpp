// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/user/TSMargok.h"

#include "common/TypedNumberSpinBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace cv {

// Builds eight millimetre spin boxes, four for invoices and four for delivery notes, and ties each
// to a user setting through the inherited Bindings list. The constructor does all of this in one
// nested loop, so layout, object names, ranges and setting names follow the same two indexes.
TSMargok::TSMargok(QWidget* parent)
    : TSettingsPage(QStringLiteral("TSMargok"), SettingsSection::User, parent) {
    // The accented texts also become part of the setting names, such as "SzámlaMargóFelső", so
    // rewording one here would lose the stored value. The plain ASCII twins only go into object
    // names, such as "UpDownSzamlaFelso".
    const char* const sides[4] = {"Felső", "Alsó", "Bal", "Jobb"};
    const char* const names[4] = {"Felso", "Also", "Bal", "Jobb"};
    const char* const documents[2] = {"Számla", "Szállítólevél"};
    const char* const documentNames[2] = {"Szamla", "Szallito"};
    for (int d = 0; d < 2; ++d) {
        QFormLayout* form = AddGroup(QStringLiteral("gbMargok%1").arg(QLatin1String(documentNames[d])),
                                     d == 0 ? QStringLiteral("Számla margói (mm)")
                                            : QStringLiteral("Szállítólevél margói (mm)"));
        for (int s = 0; s < 4; ++s) {
            auto* box = new TypedCountSpinBox(this);
            box->setObjectName(
                QStringLiteral("UpDown%1%2").arg(QLatin1String(documentNames[d]), QLatin1String(names[s])));
            // Top and bottom 0 to 50, left and right 5 to 15.
            if (s < 2)
                box->setRange(0, 50);
            else
                box->setRange(5, 15);
            form->addRow(NewCaptionLabel(QStringLiteral("lbl") + box->objectName(),
                                         QString::fromUtf8(sides[s]) + QLatin1Char(':'), this),
                         box);
            // The left margin of delivery notes has d = 1 and s = 2, so it lands at index 6.
            Margins[size_t(d * 4 + s)] = box;
            // The default of 10 lies inside both ranges.
            Bindings.append(UserSetting(QStringLiteral("Beállítások"),
                                        QString::fromUtf8(documents[d]) + QStringLiteral("Margó") +
                                            QString::fromUtf8(sides[s]),
                                        box, QStringLiteral("10"), SettingEncoding::Range));
        }
    }
}

} // namespace cv
