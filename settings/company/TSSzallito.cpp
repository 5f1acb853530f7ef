// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/company/TSSzallito.h"

#include "common/Dialogs.h"
#include "common/DocumentNumbering.h"
#include "common/SessionState.h"
#include "core/datamodule/TCegesDM.h"
#include "settings/company/NumberingLocks.h"
#include "settings/company/PrefixRules.h"
#include "settings/company/TSSzamla.h"
#include "settings/frame/SettingsChoices.h"
#include "settings/frame/TBeallitform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace cv {

// Builds the delivery note settings page and ties its edits, boxes and combos to stored company
// settings through the Bindings list. The constructor creates only widgets, watchers and bindings;
// the values are left to the base class, which LoadPage calls with the context. ShowPage then
// settles whether the opening serial and the prefix may still be edited. The prefix is compared
// with the one on the invoice page when its edit is left and again on OK, so both pages must exist
// in the form by then. LoadPage keeps a pointer to the context because the check on leaving the
// edit gets no argument.
TSSzallito::TSSzallito(QWidget* parent)
    : TSettingsPage(QStringLiteral("TSSzallito"), SettingsSection::Company, parent) {
    QFormLayout* numbering = AddGroup(QStringLiteral("gbSzallitoSorszam"), QStringLiteral("Sorszámozás"));
    EditNyitoSzallito = AddEdit(numbering, QStringLiteral("EditNyitoSzallito"),
                                QStringLiteral("Nyitó szállítólevél sorszám:"), 6);
    SzallitoAzonElotag = AddEdit(numbering, QStringLiteral("SzallitoAzonElotag"),
                                 QStringLiteral("Azonosító előtag felajánlás:"), 2);
    SzallitoAzonElotag->setToolTip(QStringLiteral("A szállítólevél előtagjának legalább egy karakternek kell "
                                                  "lennie,\nés nem egyezhet meg a számla előtagjával!"));
    // textEdited fires for the user's typing but not for setText, so the rewrite inside the
    // handler does not call it again. For the same reason a value set by code keeps its case until
    // the user edits it.
    connect(SzallitoAzonElotag, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper()) {
            // setText moves the cursor to the end, so the position is read first and put back
            // afterwards. With "s" typed in front of "Z" the text is "sZ" and the cursor at 1;
            // setText("SZ") would leave it at 2 and the next letter would land in the wrong place.
            const int at = SzallitoAzonElotag->cursorPosition();
            SzallitoAzonElotag->setText(text.toUpper());
            SzallitoAzonElotag->setCursorPosition(at);
        }
    });

    QFormLayout* copies = AddGroup(QStringLiteral("gbSzallitoPeldany"), QStringLiteral("Példányszám"));
    EditSzallitoPeldany =
        AddEdit(copies, QStringLiteral("EditSzallitoPeldany"), QStringLiteral("Nyomtatási példányszám:"), 2);
    EditUSzallitoPeldany = AddEdit(copies, QStringLiteral("EditUSzallitoPeldany"),
                                   QStringLiteral("Másolati példányok esetén:"), 2);
    EditBizonylatPeldany =
        AddEdit(copies, QStringLiteral("EditBizonylatPeldany"),
                QStringLiteral("Raktárbizonylatok, bejövő számlák nyomtatási példányszáma:"), 2);
    EditUBizonylatPeldany = AddEdit(copies, QStringLiteral("EditUBizonylatPeldany"),
                                    QStringLiteral("Másolati példányok esetén:"), 2);

    QFormLayout* print = AddGroup(QStringLiteral("gbSzallitoNyomtatas"), QStringLiteral("Nyomtatás"));
    CBSzallArnelkul =
        AddCheck(print, QStringLiteral("CBSzallArnelkul"), QStringLiteral("Szállítólevél ár nélkül"));
    CBSzallBovitett = AddCheck(print, QStringLiteral("CBSzallBovitett"),
                               QStringLiteral("Bővített szállítólevél nyomtatása"));
    CBSzallArukod = AddCheck(print, QStringLiteral("CBSzallArukod"),
                             QStringLiteral("Termékkód nyomtatása szállítólevélen és bizonylaton"));
    cbSzallitoDotline = AddCheck(print, QStringLiteral("cbSzallitoDotline"),
                                 QStringLiteral("Sorokat tagoló vonal nyomtatása"));
    cbSzallitoDetailSorszam =
        AddCheck(print, QStringLiteral("cbSzallitoDetailSorszam"), QStringLiteral("Sorszám nyomtatása"));
    SzallitoEgysegarCombo = AddCombo(print, QStringLiteral("SzallitoEgysegarCombo"),
                                     QStringLiteral("Egységár megjelenítése a szállítólevélen:"));

    QFormLayout* work =
        AddGroup(QStringLiteral("gbSzallitoKeszites"), QStringLiteral("Szállítólevél készítése"));
    cbSzallitoKulonbozeti = AddCheck(work, QStringLiteral("cbSzallitoKulonbozeti"),
                                     QStringLiteral("Különbözeti szállítólevél készítése"));
    // The master box is passed as a plain pointer, so cbSzallitoKulonbozeti must be created before
    // this call; until then the member holds no value.
    cbxKulonbIsmAzEngedmenySzallito =
        AddDependentCheck(work, QStringLiteral("cbxKulonbIsmAzEngedmenySzallito"),
                          QStringLiteral("Különbözeti ismérv az engedmény is"), cbSzallitoKulonbozeti);
    cbSzallitoTMegjegyzes = AddCheck(work, QStringLiteral("cbSzallitoTMegjegyzes"),
                                     QStringLiteral("Szállítólevélen tételenkénti megjegyzés-adás"));
    cbSzallitoTMegjNyomtatas = AddDependentCheck(work, QStringLiteral("cbSzallitoTMegjNyomtatas"),
                                                 QStringLiteral("és nyomtatás"), cbSzallitoTMegjegyzes);
    cbGongyolSzalllev = AddCombo(work, QStringLiteral("cbGongyolSzalllev"),
                                 QStringLiteral("Göngyölés több szállítólevélből számla esetén:"));
    CbMinkeszletfigyel = AddCheck(work, QStringLiteral("CbMinkeszletfigyel"),
                                  QStringLiteral("Minimális készletek figyelése készletcsökkenéskor"));
    // The box is hidden but stays in Bindings, so its stored setting is still handled with the
    // others. Dropping the widget means dropping its binding too.
    CbMinkeszletfigyel->hide();
    m_body->addStretch();

    WatchNumberEdit(EditNyitoSzallito);
    for (QLineEdit* e :
         {EditSzallitoPeldany, EditUSzallitoPeldany, EditBizonylatPeldany, EditUBizonylatPeldany})
        WatchNumberEdit(e);
    // The callback only captures this and reads the edit and m_context when it runs, so it can be
    // registered before a context has been loaded.
    WatchPrefixEdit(SzallitoAzonElotag, [this] { SzallitoAzonElotagExit(); });
    WatchMergingCombo(cbGongyolSzalllev);

    using E = SettingEncoding;
    const QString one = QStringLiteral("1"), zero = QStringLiteral("0");
    // The entries hold widget pointers, so the list has to come after the last control is created.
    // The first text of an entry is the name the setting is stored under: respelling it cuts the
    // page off from values already saved. A choice gives its default as a text such as "Nettó
    // egységár", not as an index, so reordering the choices does not shift it.
    Bindings = {
        CompanySetting(QStringLiteral("Nyito szallitolevel"), EditNyitoSzallito, one, E::Number),
        CompanySetting(QStringLiteral("Szallito peldany"), EditSzallitoPeldany, one, E::Number),
        CompanySetting(QStringLiteral("Utolagos szallito peldany"), EditUSzallitoPeldany, one, E::Number),
        CompanySetting(QStringLiteral("Bizonylat peldany"), EditBizonylatPeldany, one, E::Number),
        CompanySetting(QStringLiteral("Utolagos bizonylat peldany"), EditUBizonylatPeldany, one, E::Number),
        CompanySetting(QStringLiteral("Szallitolevel arnelkul"), CBSzallArnelkul, zero, E::Flag),
        CompanySetting(QStringLiteral("Szallitolevel bovitett lista nyomtatasa"), CBSzallBovitett, one,
                       E::Flag),
        CompanySetting(QStringLiteral("Szallitolevel arukod nyomtatasa"), CBSzallArukod, zero, E::Flag),
        CompanySetting(QStringLiteral("Minimalis keszletek figyelese"), CbMinkeszletfigyel, zero, E::Flag),
        CompanyChoice(QStringLiteral("Szallitolevel egysegar"), SzallitoEgysegarCombo,
                      QStringLiteral("Nettó egységár"), choices::UnitPriceKind()),
        CompanySetting(QStringLiteral("Szallitolevelen sortagolo vonal"), cbSzallitoDotline, zero, E::Flag),
        CompanySetting(QStringLiteral("Szallitolevelen sorszamozas"), cbSzallitoDetailSorszam, zero, E::Flag),
        CompanySetting(QStringLiteral("Kulonbozeti szallitolevel"), cbSzallitoKulonbozeti, zero, E::Flag),
        CompanySetting(QStringLiteral("Szalliton kulonbozeti ismerv az engedmeny"),
                       cbxKulonbIsmAzEngedmenySzallito, zero, E::Flag),
        CompanySetting(QStringLiteral("Szallitolevel teteles megjegyzes"), cbSzallitoTMegjegyzes, zero,
                       E::Flag),
        CompanySetting(QStringLiteral("Szallitolevel teteles megjegyzes nyomtatas"), cbSzallitoTMegjNyomtatas,
                       zero, E::Flag),
        CompanySetting(QStringLiteral("Szallitolevel azonosito elotag"), SzallitoAzonElotag,
                       QStringLiteral("SZ"), E::Text),
        CompanyChoice(QStringLiteral("Gongyoles szallitolevel"), cbGongyolSzalllev, QStringLiteral("Nem"),
                      choices::Merging()),
    };
}

// The pointer is set before the base class loads, so a handler triggered by loading already finds
// it. The page does not own the context, which must outlive its use here. Until the first load the
// pointer is null.
void TSSzallito::LoadPage(SettingsContext& c) {
    m_context = &c;
    TSettingsPage::LoadPage(c);
}

// The lock is worked out when the page is shown rather than when it is loaded, so a delivery note
// created in between is taken into account. The page key plays no part.
void TSSzallito::ShowPage(SettingsContext& c, const QString&) {
    SzallitoSorszamAtirasCheck(c);
}

// Both edits are switched off first, so a state left by an earlier showing cannot survive. The
// serial opens only with the company right and no lock: with the right but a delivery note already
// in the year, both edits stay closed.
void TSSzallito::SzallitoSorszamAtirasCheck(SettingsContext& c) {
    EditNyitoSzallito->setEnabled(false);
    SzallitoAzonElotag->setEnabled(false);
    const bool locked =
        DeliveryNoteNumberingLocked(c.dm.ADOConnection1, CurrentYear(), Session().CompanyYear);
    EnableIf(EditNyitoSzallito, c.companyRight && !locked);
    // The prefix copies the state of the serial instead of repeating the condition, which keeps
    // the two in step. isEnabled() also counts disabled parents, so the result depends on the page
    // itself being enabled at this moment.
    SzallitoAzonElotag->setEnabled(EditNyitoSzallito->isEnabled());
}

// Warns when the edit is left but does not hold the user's value back; AcceptOk is what stops it
// from being saved. Without a loaded context there is no invoice page to compare with, so it
// returns at once.
void TSSzallito::SzallitoAzonElotagExit() {
    if (!m_context)
        return;
    // The other prefix is read from the invoice page's edit, not from the stored setting, so a
    // change not yet saved there counts. An empty result means the prefix passes.
    const QString rule =
        DeliveryPrefixRule(SzallitoAzonElotag->text(), m_context->form.pgSzamla->SzlaElotag->text());
    if (rule.isEmpty())
        return;
    ShowWarning(PrefixRuleMessage(rule));
    // This runs while the focus is on its way to another control, so the return to the edit is put
    // off; a focus set right now could be overridden by the move in progress.
    m_context->form.RefocusLater(QStringLiteral("SZALLEVHELY"), SzallitoAzonElotag);
}

// True lets OK go on, false keeps the form open. A locked prefix is skipped, because the user
// could not correct it and an old value that breaks the rule would block OK for good.
bool TSSzallito::AcceptOk(SettingsContext& c) {
    if (!SzallitoAzonElotag->isEnabled())
        return true;
    // The check on leaving the edit is not enough: the user may have ignored its warning, or
    // changed the invoice prefix afterwards. "SZ" here may pass against "A" and clash once the
    // invoice page also says "SZ".
    const QString rule = DeliveryPrefixRule(SzallitoAzonElotag->text(), c.form.pgSzamla->SzlaElotag->text());
    if (rule.isEmpty())
        return true;
    ShowWarning(PrefixRuleMessage(rule));
    // No focus change is under way on OK, so the focus can go to the edit directly, unlike in
    // SzallitoAzonElotagExit.
    c.form.Refocus(QStringLiteral("SZALLEVHELY"), SzallitoAzonElotag);
    return false;
}

} // namespace cv
