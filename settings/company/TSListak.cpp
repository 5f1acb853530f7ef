// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/company/TSListak.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace cv {

// Builds the page for the header of printed lists and ties its four controls to company settings;
// it overrides neither loading nor saving, so that work rests on the base page and the Bindings
// table.
TSListak::TSListak(QWidget* parent)
    : TSettingsPage(QStringLiteral("TSListak"), SettingsSection::Company, parent) {
    QFormLayout* form = AddGroup(QStringLiteral("gbListaFejlec"), QStringLiteral("Listák fejléce"));
    ElsoSor = AddEdit(form, QStringLiteral("ElsoSor"), QStringLiteral("Első sor:"), 40);
    MasodikSor = AddEdit(form, QStringLiteral("MasodikSor"), QStringLiteral("Második sor:"), 40);
    CBCegnevNyomt = AddCheck(form, QStringLiteral("CBCegnevNyomt"), QStringLiteral("Cégnév nyomtatása"));
    CBDatumNyomt =
        AddCheck(form, QStringLiteral("CBDatumNyomt"), QStringLiteral("Lista dátumának nyomtatása"));
    m_body->addStretch();
    using E = SettingEncoding;
    // The table takes the control pointers by value, so it has to be filled after the controls are
    // created. The keys name stored settings and are independent of the visible labels: a label
    // may be reworded, but a changed key would no longer find the values already stored.
    Bindings = {
        CompanySetting(QStringLiteral("Listara irando elso sor"), ElsoSor, QString(), E::Text),
        CompanySetting(QStringLiteral("Listara irando masodik sor"), MasodikSor, QString(), E::Text),
        CompanySetting(QStringLiteral("Cegnev nyomtatasa"), CBCegnevNyomt, QStringLiteral("1"), E::Flag),
        CompanySetting(QStringLiteral("Lista datumanak nyomtatasa"), CBDatumNyomt, QStringLiteral("1"),
                       E::Flag),
    };
}

} // namespace cv
