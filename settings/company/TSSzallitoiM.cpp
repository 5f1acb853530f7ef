// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/company/TSSzallitoiM.h"

#include "core/datamodule/TCegesDM.h"
#include "settings/company/NumberingLocks.h"
#include "settings/frame/SettingsChoices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace cv {

// Builds the settings page for supplier orders on top of TOrderSettingsPage. The base class
// helpers AddNumbering and AddAddressCombo create the parts this page has in common with the
// customer order page, and the constructor adds its own boxes and combos and appends their
// bindings. The page's one further task is to answer, through NumberingLocked, whether the order
// numbering is closed; when that is asked and what follows from it is left to the base class.
TSSzallitoiM::TSSzallitoiM(QWidget* parent)
    : TOrderSettingsPage(QStringLiteral("TSSzallitoiM"), SettingsSection::Company, parent) {
    // The four edit members have no value yet and are filled by this call. The object names and
    // the setting names are two semicolon lists in the same order as the members: the third name,
    // EditSZMPeldszam, goes with "Szallitoi megrendeles peldany". Adding or moving an entry means
    // changing all three in step. The blank before the break in the second list belongs to the
    // setting name, since adjacent literals are joined as they stand.
    QFormLayout* numbering = AddNumbering(
        EditNyitoSZMIktato, EditSZMElotag, EditSZMPeldszam, EditSZMUPeldszam,
        QStringLiteral("EditNyitoSZMIktato;EditSZMElotag;EditSZMPeldszam;EditSZMUPeldszam"),
        QStringLiteral(
            "Nyito szallitoi megrendeles iktato;Szallitoi megrendeles elotag;Szallitoi megrendeles "
            "peldany;Utolagos szallitoi megrendeles peldany"),
        QStringLiteral("KM"));
    CBAutomataAkt = AddCheck(numbering, QStringLiteral("CBAutomataAkt"),
                             QStringLiteral("Automatikus aktiválás felajánlása"));
    QFormLayout* print =
        AddGroup(QStringLiteral("gbSzallitoiMNyomtatas"), QStringLiteral("Nyomtatás és feldolgozás"));
    cbSZMFelsoMegjegyOldal = AddCombo(print, QStringLiteral("cbSZMFelsoMegjegyOldal"),
                                      QStringLiteral("Felső megjegyzés nyomtatása:"));
    cbSzallitoimDotline = AddCheck(print, QStringLiteral("cbSzallitoimDotline"),
                                   QStringLiteral("Sorokat tagoló vonal nyomtatása"));
    cbSzallMegrAktiv =
        AddCheck(print, QStringLiteral("cbSzallMegrAktiv"),
                 QStringLiteral("Szállítói megrendelés aktiválásánál korlátozás nélküli dátum"));
    cbSzallitoIMKulonbozeti = AddCheck(print, QStringLiteral("cbSzallitoIMKulonbozeti"),
                                       QStringLiteral("Különbözeti megrendelés készítése"));
    // cbSzallitoIMKulonbozeti must already exist here, because the dependent box is tied to the
    // pointer passed in.
    cbxKulonbIsmAzEngedmenyMegrend =
        AddDependentCheck(print, QStringLiteral("cbxKulonbIsmAzEngedmenyMegrend"),
                          QStringLiteral("Különbözeti ismérv az engedmény is"), cbSzallitoIMKulonbozeti);
    cbGongyolSzallitoIM = AddCombo(print, QStringLiteral("cbGongyolSzallitoIM"),
                                   QStringLiteral("Göngyölés több megrendelésből bevét esetén:"));
    cbMegrendGongyolBejovonel =
        AddCombo(print, QStringLiteral("cbMegrendGongyolBejovonel"),
                 QStringLiteral("Göngyölés több megrendelésből bejövő számla esetén:"));
    // This combo has no entry in the list below; the last text is handed to AddAddressCombo
    // instead. Adding a binding for it there as well would handle the same control twice.
    cbSzallitoiM = AddAddressCombo(print, QStringLiteral("cbSzallitoiM"),
                                   QStringLiteral("Szállítói megrendelésnél felkínált ügyfélcím:"),
                                   QStringLiteral("Szállítói megrend. ügyfélcím"));
    m_body->addStretch();
    WatchMergingCombo(cbGongyolSzallitoIM);
    WatchMergingCombo(cbMegrendGongyolBejovonel);

    using E = SettingEncoding;
    const QString zero = QStringLiteral("0"), no = QStringLiteral("Nem");
    // The list is appended to, not assigned as on the invoice and delivery note pages: an
    // assignment would drop whatever the base class helpers have already put in. It must follow
    // the creation of the widgets, whose pointers it copies.
    Bindings += {
        CompanySetting(QStringLiteral("Automata aktivalas"), CBAutomataAkt, QStringLiteral("1"), E::Flag),
        CompanyChoice(QStringLiteral("Megrendelesen felso megjegyzes megjelenitese"), cbSZMFelsoMegjegyOldal,
                      QStringLiteral("Minden oldalon"), choices::PagePrintMode()),
        CompanySetting(QStringLiteral("Megrendelesen sortagolo vonal"), cbSzallitoimDotline, zero, E::Flag),
        CompanySetting(QStringLiteral("Szallmegrend aktivalasa korlatozott datum"), cbSzallMegrAktiv, zero,
                       E::Flag),
        CompanySetting(QStringLiteral("Kulonbozeti megrendeles keszitese"), cbSzallitoIMKulonbozeti,
                       QStringLiteral("1"), E::Flag),
        CompanySetting(QStringLiteral("Megrendelesen kulonbozeti ismerv az engedmeny"),
                       cbxKulonbIsmAzEngedmenyMegrend, zero, E::Flag),
        CompanyChoice(QStringLiteral("Gongyoles megrendeles"), cbGongyolSzallitoIM, no, choices::Merging()),
        CompanyChoice(QStringLiteral("Gongyoles megrendeles bejovo"), cbMegrendGongyolBejovonel, no,
                      choices::Merging()),
    };
}

// Only the connection is passed, so the page supplies no year for this lock, whereas the delivery
// note lock gets both the current year and the company year of the session.
bool TSSzallitoiM::NumberingLocked(SettingsContext& c) const {
    return SupplierOrderNumberingLocked(c.dm.ADOConnection1);
}

} // namespace cv
