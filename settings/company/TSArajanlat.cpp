// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/company/TSArajanlat.h"

#include "core/datamodule/TCegesDM.h"
#include "settings/company/NumberingLocks.h"
#include "settings/frame/SettingsChoices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace cv {

// Lays out the offers page in two groups, numbering and printing, and binds its controls to their
// settings. The shared base creates the first four edits and the address combo and binds them
// itself, so only the remaining controls are bound here. NumberingLocked supplies the test by
// which the base's ShowPage decides whether the opening number can be edited.
TSArajanlat::TSArajanlat(QWidget* parent)
    : TOrderSettingsPage(QStringLiteral("TSArajanlat"), SettingsSection::Company, parent) {
    // The two lists pair up by position: the third edit, EditAAPeldszam, is kept under the third
    // key, "Arajanlat peldany". Reordering one list alone would store values under the wrong keys.
    QFormLayout* numbering = AddNumbering(
        EditAANyitoIktato, EditAAElotag, EditAAPeldszam, EditAAUPeldszam,
        QStringLiteral("EditAANyitoIktato;EditAAElotag;EditAAPeldszam;EditAAUPeldszam"),
        QStringLiteral(
            "Nyito arajanlat iktato;Arajanlat elotag;Arajanlat peldany;Utolagos arajanlat peldany"),
        QStringLiteral("AA"));
    // Added to the form that AddNumbering returned, so the validity stands in the numbering group.
    EditAAErvHat = AddEdit(numbering, QStringLiteral("EditAAErvHat"),
                           QStringLiteral("Alapértelmezett érvényességi határidő (nap):"), 3);
    WatchNumberEdit(EditAAErvHat, 0);
    QFormLayout* print =
        AddGroup(QStringLiteral("gbArajanlatNyomtatas"), QStringLiteral("Nyomtatás és feldolgozás"));
    cbAAFelsomegjegyOldal = AddCombo(print, QStringLiteral("cbAAFelsomegjegyOldal"),
                                     QStringLiteral("Felső megjegyzés nyomtatása:"));
    cbAjanlatDotline = AddCheck(print, QStringLiteral("cbAjanlatDotline"),
                                QStringLiteral("Sorokat tagoló vonal nyomtatása"));
    cbGongyolArajanlat = AddCombo(print, QStringLiteral("cbGongyolArajanlat"),
                                  QStringLiteral("Göngyölés több árajánlatból visszaigazolás esetén:"));
    WatchMergingCombo(cbGongyolArajanlat);
    // The one value of this page kept per user; its binding is already appended by this call.
    cbArajanlatBekinalCim = AddAddressCombo(print, QStringLiteral("cbArajanlatBekinalCim"),
                                            QStringLiteral("Árajánlat készítésénél felkínált ügyfélcím:"),
                                            QStringLiteral("Árajánlat bekínál cím ügyfélcím"));
    // The stretch comes after the groups and takes up the spare height below them.
    m_body->addStretch();
    Bindings.append(CompanySetting(QStringLiteral("Arajanlat ervenyessegi nap"), EditAAErvHat,
                                   QStringLiteral("0"), SettingEncoding::Number));
    // The default is a stored text of the choice set, not an index or a translated caption.
    Bindings.append(CompanyChoice(QStringLiteral("Arajanlaton felso megjegyzes megjelenitese"),
                                  cbAAFelsomegjegyOldal, QStringLiteral("Minden oldalon"),
                                  choices::PagePrintMode()));
    Bindings.append(CompanySetting(QStringLiteral("Arajanlaton sortagolo vonal"), cbAjanlatDotline,
                                   QStringLiteral("0"), SettingEncoding::Flag));
    Bindings.append(CompanyChoice(QStringLiteral("Gongyoles arajanlat"), cbGongyolArajanlat,
                                  QStringLiteral("Nem"), choices::Merging()));
}

// A single offer of any year is enough to lock the opening number.
bool TSArajanlat::NumberingLocked(SettingsContext& c) const {
    return OfferNumberingLocked(c.dm.ADOConnection1);
}

} // namespace cv
