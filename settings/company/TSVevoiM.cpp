// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/company/TSVevoiM.h"

#include "core/datamodule/TCegesDM.h"
#include "settings/company/NumberingLocks.h"
#include "settings/frame/SettingsChoices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace cv {

// Builds the settings page for customer orders and their confirmations on top of
// TOrderSettingsPage. The numbering group and the address combo come from base class helpers,
// while the remaining controls are created here and their bindings appended to the inherited list.
// Like the supplier order page, it overrides NumberingLocked to supply the lock condition and
// leaves its use to the base class.
TSVevoiM::TSVevoiM(QWidget* parent)
    : TOrderSettingsPage(QStringLiteral("TSVevoiM"), SettingsSection::Company, parent) {
    // Creates the four edits and fills the members passed in. Members, object names and setting
    // names must keep the same order: the fourth member, EditVMUPeldszam, belongs to "Utolagos
    // vevoi megrendeles peldany". The semicolon separates the entries, so a setting name cannot
    // contain one.
    QFormLayout* numbering = AddNumbering(
        EditVMNyitoIktato, EditVMElotaG, EditVMPeldszam, EditVMUPeldszam,
        QStringLiteral("EditVMNyitoIktato;EditVMElotaG;EditVMPeldszam;EditVMUPeldszam"),
        QStringLiteral("Nyito vevoi megrendeles iktato;Vevoi megrendeles elotag;Vevoi megrendeles peldany;"
                       "Utolagos vevoi megrendeles peldany"),
        QStringLiteral("BM"));
    // AddNumbering returns the layout of its group, which lets this combo join the same box. It is
    // not one of the four edits handled there, so it needs its own entry in the list below.
    VisszaigSzamlaRangsorBox = AddCombo(numbering, QStringLiteral("VisszaigSzamlaRangsorBox"),
                                        QStringLiteral("Visszaigazolások számlázási rangsora:"));
    QFormLayout* print =
        AddGroup(QStringLiteral("gbVevoiMNyomtatas"), QStringLiteral("Nyomtatás és feldolgozás"));
    cbVMFelsoMegjegyOldal = AddCombo(print, QStringLiteral("cbVMFelsoMegjegyOldal"),
                                     QStringLiteral("Felső megjegyzés nyomtatása:"));
    cbVevoimDotline =
        AddCheck(print, QStringLiteral("cbVevoimDotline"), QStringLiteral("Sorokat tagoló vonal nyomtatása"));
    cbVevoiMKeszletEll = AddCheck(
        print, QStringLiteral("cbVevoiMKeszletEll"),
        QStringLiteral("Önálló számla / szállítólevél készítésekor a rendelt készletek korlátozása"));
    cbVevoiMSzabadkeszlet = AddCheck(print, QStringLiteral("cbVevoiMSzabadkeszlet"),
                                     QStringLiteral("Szabad készlet megjelenítése bizonylatok rögzítésénél"));
    cbVevoIMKulonbozeti = AddCheck(print, QStringLiteral("cbVevoIMKulonbozeti"),
                                   QStringLiteral("Különbözeti visszaigazolás készítése"));
    // Tied to cbVevoIMKulonbozeti, which therefore has to be created first.
    cbxKulonbIsmAzEngedmenyVisszaig =
        AddDependentCheck(print, QStringLiteral("cbxKulonbIsmAzEngedmenyVisszaig"),
                          QStringLiteral("Különbözeti ismérv az engedmény is"), cbVevoIMKulonbozeti);
    cbGongyolVevoIMSzalllev =
        AddCombo(print, QStringLiteral("cbGongyolVevoIMSzalllev"),
                 QStringLiteral("Göngyölés több visszaigazolásból szállítólevél esetén:"));
    cbGongyolVevoIMSzamla = AddCombo(print, QStringLiteral("cbGongyolVevoIMSzamla"),
                                     QStringLiteral("Göngyölés több visszaigazolásból számla esetén:"));
    cbGongyolVevoIMMegrendeles =
        AddCombo(print, QStringLiteral("cbGongyolVevoIMMegrendeles"),
                 QStringLiteral("Göngyölés több visszaigazolásból megrendelés esetén:"));
    // Takes its last text in place of an entry in Bindings, so the combo is deliberately absent
    // from the list below.
    cbVisszaigCim = AddAddressCombo(print, QStringLiteral("cbVisszaigCim"),
                                    QStringLiteral("Visszaigazolásnál felkínált ügyfélcím:"),
                                    QStringLiteral("Visszaigazolásnál ügyfélcím"));
    m_body->addStretch();
    // The loop list copies the three pointers when it starts, so it must stay below the calls that
    // create these combos. A further merging combo on this page has to be added here as well as to
    // the bindings.
    for (QComboBox* combo : {cbGongyolVevoIMSzalllev, cbGongyolVevoIMSzamla, cbGongyolVevoIMMegrendeles})
        WatchMergingCombo(combo);

    using E = SettingEncoding;
    // Shared defaults: "0" leaves a box unticked, and "Nem" is the text, not the index, that the
    // three merging choices start from.
    const QString zero = QStringLiteral("0"), no = QStringLiteral("Nem");
    // Appending keeps the entries the base class helpers may already have made; assigning would
    // lose them. The slash in "Szamla/szallitolevel foglalt keszlet korlatozas" is part of the
    // setting's name and must stay. Difference confirmations start switched on with "1", unlike
    // difference delivery notes, which start with "0".
    Bindings += {
        CompanyChoice(QStringLiteral("Visszaigazolas szamla rangsor"), VisszaigSzamlaRangsorBox,
                      QStringLiteral("Visszaigazolás kiadásának dátuma"), choices::OrderDateBasis()),
        CompanyChoice(QStringLiteral("Visszaigazolason felso megjegyzes megjelenitese"),
                      cbVMFelsoMegjegyOldal, QStringLiteral("Minden oldalon"), choices::PagePrintMode()),
        CompanySetting(QStringLiteral("Visszaigazolason sortagolo vonal"), cbVevoimDotline, zero, E::Flag),
        CompanySetting(QStringLiteral("Szamla/szallitolevel foglalt keszlet korlatozas"), cbVevoiMKeszletEll,
                       zero, E::Flag),
        CompanySetting(QStringLiteral("Szabad keszlet megjelenitese"), cbVevoiMSzabadkeszlet, zero, E::Flag),
        CompanySetting(QStringLiteral("Kulonbozeti visszaigazolas keszitese"), cbVevoIMKulonbozeti,
                       QStringLiteral("1"), E::Flag),
        CompanySetting(QStringLiteral("Visszaigen kulonbozeti ismerv az engedmeny"),
                       cbxKulonbIsmAzEngedmenyVisszaig, zero, E::Flag),
        CompanyChoice(QStringLiteral("Gongyoles visszaigazolas szallito"), cbGongyolVevoIMSzalllev, no,
                      choices::Merging()),
        CompanyChoice(QStringLiteral("Gongyoles visszaigazolas szamla"), cbGongyolVevoIMSzamla, no,
                      choices::Merging()),
        CompanyChoice(QStringLiteral("Gongyoles visszaigazolas megrendeles"), cbGongyolVevoIMMegrendeles, no,
                      choices::Merging()),
    };
}

// Asks about confirmations, not about supplier orders, so the two order pages can be locked
// independently of each other. No year is passed, only the connection.
bool TSVevoiM::NumberingLocked(SettingsContext& c) const {
    return ConfirmationNumberingLocked(c.dm.ADOConnection1);
}

} // namespace cv
