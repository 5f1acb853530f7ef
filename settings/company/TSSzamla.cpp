// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/company/TSSzamla.h"

#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/TextHelpers.h"
#include "common/TypedNumberSpinBox.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/MessageService.h"
#include "settings/basetexts/TSzamlaalapSzovegForm.h"
#include "settings/company/PrefixRules.h"
#include "settings/company/TSSzallito.h"
#include "settings/frame/SettingsChoices.h"
#include "settings/frame/SettingsModel.h"
#include "settings/frame/SettingsTexts.h"
#include "settings/frame/TBeallitform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace cv {

// Builds the invoice settings page and binds its controls to stored settings. LoadPage first fills
// the currency combo from the database and then lets the base class apply the stored values, an
// order the currency setting depends on. ShowPage has the form work out the numbering lock, and
// AcceptOk relies on the enabled state of the prefix edit. The prefix is checked against the
// delivery note page on leaving the edit and on OK. SavePage also passes the daily interest rate
// to the data module, but not before the commit.
TSSzamla::TSSzamla(QWidget* parent)
    : TSettingsPage(QStringLiteral("TSSzamla"), SettingsSection::Company, parent) {
    QFormLayout* numbering = AddGroup(QStringLiteral("gbSzamlaSorszam"), QStringLiteral("Sorszámozás"));
    EditNyitoSzamla =
        AddEdit(numbering, QStringLiteral("EditNyitoSzamla"), QStringLiteral("Nyitó számlasorszám:"), 5);
    SzlaElotag = AddEdit(numbering, QStringLiteral("SzlaElotag"), QStringLiteral("Számlaszám előtag:"), 2);
    SzlaElotag->setToolTip(QStringLiteral("Megadására csak az első számla kiállítása előtt van lehetőség."));
    SzlaUtotag = AddEdit(numbering, QStringLiteral("SzlaUtotag"),
                         QStringLiteral("Számlaszám utótag nem alapértelmezett\nvalutában történő "
                                        "számlakiállítás esetén:"),
                         2);
    chkIlletoseg = AddCheck(numbering, QStringLiteral("chkIlletoseg"), QStringLiteral("Magyar illetőség"));

    QFormLayout* copies = AddGroup(QStringLiteral("gbSzamlaPeldany"), QStringLiteral("Példányszám"));
    EditSzamlaPeldany =
        AddEdit(copies, QStringLiteral("EditSzamlaPeldany"), QStringLiteral("Nyomtatási példányszám:"), 2);
    EditUSzamlaPeldany = AddEdit(copies, QStringLiteral("EditUSzamlaPeldany"),
                                 QStringLiteral("Másolati példányok esetén:"), 2);

    QFormLayout* print = AddGroup(QStringLiteral("gbSzamlaNyomtatas"), QStringLiteral("Nyomtatás"));
    CBSzamlaArukod =
        AddCheck(print, QStringLiteral("CBSzamlaArukod"), QStringLiteral("Termékkód nyomtatása"));
    CBSzamlaUgyfelkod = AddCheck(print, QStringLiteral("CBSzamlaUgyfelkod"),
                                 QStringLiteral("Ügyfélkód megjelenítése a számlán"));
    cbSzamlaDetailSorszam = AddCheck(print, QStringLiteral("cbSzamlaDetailSorszam"),
                                     QStringLiteral("Tételek sorszámának nyomtatása"));
    cbSzamlaDotline =
        AddCheck(print, QStringLiteral("cbSzamlaDotline"), QStringLiteral("Sorokat tagoló vonal nyomtatása"));
    CBSzamlaEmail =
        AddCheck(print, QStringLiteral("CBSzamlaEmail"), QStringLiteral("Vevő email címének nyomtatása"));
    cbSzamlaFelsomegjegyOldal = AddCombo(print, QStringLiteral("cbSzamlaFelsomegjegyOldal"),
                                         QStringLiteral("Felső megjegyzés nyomtatása:"));
    // Created by hand because it is a font combo and not the plain one AddCombo returns. The
    // object name, the caption label and the row therefore have to be set up here too. Being
    // editable, it can show a font name that is not installed on this machine.
    SzamlaFontCombo = new QFontComboBox(this);
    SzamlaFontCombo->setObjectName(QStringLiteral("SzamlaFontCombo"));
    SzamlaFontCombo->setEditable(true);
    // The width follows the 18 characters set below and not the longest installed font name, which
    // could otherwise stretch the whole page.
    SzamlaFontCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    SzamlaFontCombo->setMinimumContentsLength(18);
    print->addRow(
        NewCaptionLabel(QStringLiteral("lblSzamlaFontCombo"), QStringLiteral("Fejléc betűtípusa:"), this),
        SzamlaFontCombo);
    // The check box stands in the label column of the row, with the currency combo as its field.
    // That is why it is built without AddCheck and needs its object name and text kind declared
    // here.
    cbOpcAFA = new QCheckBox(QStringLiteral("Áfaérték feltüntetése ebben a valutában is:"), this);
    cbOpcAFA->setObjectName(QStringLiteral("cbOpcAFA"));
    DeclareTextKind(cbOpcAFA, TextKind::Caption);
    // Stays empty until LoadPage reads the currencies; the constructor has no database connection
    // to ask.
    OpcAFACombo = new QComboBox(this);
    OpcAFACombo->setObjectName(QStringLiteral("OpcAFACombo"));
    print->addRow(cbOpcAFA, OpcAFACombo);

    QFormLayout* work = AddGroup(QStringLiteral("gbSzamlazas"), QStringLiteral("Számlázás"));
    CBSzamlaSzallito = AddCheck(work, QStringLiteral("CBSzamlaSzallito"),
                                QStringLiteral("Automatikus szállítólevél készítés számlázáskor"));
    CBSzamlaMegjegyzes = AddCheck(work, QStringLiteral("CBSzamlaMegjegyzes"),
                                  QStringLiteral("Számlázáskor tételenkénti megjegyzés-adás"));
    // CBSzamlaMegjegyzes is the master and has to be created before this line, since its pointer
    // is passed on.
    CBSzamlaTetelNyomt = AddDependentCheck(work, QStringLiteral("CBSzamlaTetelNyomt"),
                                           QStringLiteral("és nyomtatás"), CBSzamlaMegjegyzes);
    // The caption comes from the message texts, not from a literal, and starts with the default
    // wording; TranslatePage replaces it using the same key.
    CBBevetKivet = AddCheck(work, QStringLiteral("CBBevetKivet"),
                            SettingsDefaultText(QStringLiteral("msgKeszlMozgBeKiKeziSzamla")));
    CBJoteljesites = AddCheck(work, QStringLiteral("CBJoteljesites"),
                              QStringLiteral("Garanciális és jóteljesítési visszatartás kezelése"));
    EsedekessegCombo =
        AddCombo(work, QStringLiteral("EsedekessegCombo"), QStringLiteral("Esedékesség számítása:"));
    KamatLabEdit = new TypedNumberSpinBox(this);
    KamatLabEdit->setObjectName(QStringLiteral("KamatLabEdit"));
    // Three decimals are needed for rates of this size: with the spin box's usual two, the default
    // 0.026 would be rounded to 0.03. The rate is per day, so 0.026 % comes to about 9.49 % over
    // 365 days.
    KamatLabEdit->setDecimals(3);
    KamatLabEdit->setSingleStep(0.001);
    // The spin box keeps its value within these limits, so a stored rate above 100 would appear as
    // 100 and a negative one as 0.
    KamatLabEdit->setRange(0, 100);
    KamatLabEdit->setSuffix(QStringLiteral(" %/nap"));
    work->addRow(NewCaptionLabel(QStringLiteral("lblKamatLabEdit"),
                                 QStringLiteral("Napi kamatláb késedelmes fizetés esetén:"), this),
                 KamatLabEdit);
    fcShapeBtn7 = NewButton(QStringLiteral("fcShapeBtn7"), QStringLiteral("&Alsó megjegyzés alapszövegei"));
    // The invoice's lower remarks for settlement at once and later (the base text of code 0).
    connect(fcShapeBtn7, &QPushButton::clicked, this, [this] {
        // The context is missing until the page has been loaded, and the base texts belong to the
        // company settings. Without either, the click does nothing and gives no message.
        if (!m_context || !m_context->companyRight)
            return;
        // The editor counts languages from 0 while the current number counts from 1, so the number
        // is first held between 1 and 6 and then lowered by one: language 3 gives 2, 0 gives 0 and
        // 9 gives 5. The mode key must be one that FindBaseTextMode knows, as its result is
        // dereferenced on the spot.
        TSzamlaalapSzovegForm editor(m_context->dm.ADOConnection1,
                                     *FindBaseTextMode(QStringLiteral("BeallitFormNulla")),
                                     std::clamp(CurrentLanguageNumber(), 1, 6) - 1, 0, {}, this);
        editor.Run();
    });
    work->addRow(fcShapeBtn7);
    // This edit is in no layout and is never shown; it only gives the path setting a control to be
    // bound to. It has to be hidden because a child widget without a layout would otherwise appear
    // in the corner of the page.
    XMLEdit = new QLineEdit(this);
    XMLEdit->setObjectName(QStringLiteral("XMLEdit"));
    XMLEdit->hide();
    m_body->addStretch();

    WatchNumberEdit(EditNyitoSzamla);
    WatchNumberEdit(EditSzamlaPeldany);
    WatchNumberEdit(EditUSzamlaPeldany);
    WatchPrefixEdit(SzlaElotag, [this] { SzlaElotagExit(); });

    using E = SettingEncoding;
    // The rate is prepared apart from the list because it needs a different right. The default is
    // written with a decimal comma, in the form its DecimalNumber encoding is given here.
    SettingBinding interest = CompanySetting(QStringLiteral("Napi kamatlab"), KamatLabEdit,
                                             QStringLiteral("0,026"), E::DecimalNumber);
    // Must be set before the entry is copied into Bindings; a later change to this local variable
    // would not reach the list. SavePage tests the same right before it passes the rate on.
    interest.right = SettingRight::User;
    // Assigned after all controls exist, since the entries copy their pointers. The default of the
    // path is the documents folder of the user running the program, so it can differ between
    // machines. The currency is bound by item text and not as a choice, because its entries come
    // from a table and not from a fixed list.
    Bindings = {
        CompanySetting(QStringLiteral("Nyito szamlaszam"), EditNyitoSzamla, QStringLiteral("1"), E::Number),
        CompanySetting(QStringLiteral("Szamlaszam elotag"), SzlaElotag, QString(), E::Text),
        CompanySetting(QStringLiteral("Szamlaszam utotag"), SzlaUtotag, QStringLiteral("/V"), E::Text),
        CompanySetting(QStringLiteral("Szamla peldany"), EditSzamlaPeldany, QStringLiteral("1"), E::Number),
        CompanySetting(QStringLiteral("Utolagos szamla peldany"), EditUSzamlaPeldany, QStringLiteral("1"),
                       E::Number),
        CompanySetting(QStringLiteral("Szamla arukod nyomtatasa"), CBSzamlaArukod, QStringLiteral("0"),
                       E::Flag),
        CompanySetting(QStringLiteral("Szamla melle szallitolevel"), CBSzamlaSzallito, QStringLiteral("0"),
                       E::Flag),
        CompanySetting(QStringLiteral("Szamlamegjegyzes"), CBSzamlaMegjegyzes, QStringLiteral("0"), E::Flag),
        CompanySetting(QStringLiteral("Szamlamegjegyzes nyomtatas"), CBSzamlaTetelNyomt, QStringLiteral("0"),
                       E::Flag),
        interest,
        CompanyChoice(QStringLiteral("Szamlan felso megjegyzes megjelenitese"), cbSzamlaFelsomegjegyOldal,
                      QStringLiteral("Minden oldalon"), choices::PagePrintMode()),
        CompanySetting(QStringLiteral("Szamlan sortagolo vonal"), cbSzamlaDotline, QStringLiteral("1"),
                       E::Flag),
        CompanySetting(QStringLiteral("Ugyfelkod megjelenitese a szamlan"), CBSzamlaUgyfelkod,
                       QStringLiteral("0"), E::Flag),
        CompanySetting(QStringLiteral("Szamlan sorszamozas"), cbSzamlaDetailSorszam, QStringLiteral("0"),
                       E::Flag),
        CompanySetting(QStringLiteral("Szamla betutipus"), SzamlaFontCombo, QStringLiteral("Tahoma"),
                       E::Text),
        CompanySetting(QStringLiteral("Rozorereza utvonal"), XMLEdit,
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), E::Text),
        CompanySetting(QStringLiteral("Garancialis visszatartas"), CBJoteljesites, QStringLiteral("0"),
                       E::Flag),
        CompanyChoice(QStringLiteral("Esedekesseg szamitasa"), EsedekessegCombo,
                      QStringLiteral("Teljesítéshez"), choices::DueDateBasis()),
        CompanySetting(QStringLiteral("Magyar illetoseg"), chkIlletoseg, QStringLiteral("1"), E::Flag),
        CompanySetting(QStringLiteral("Opcionalis AFA feltuntetese szamlan"), cbOpcAFA, QStringLiteral("1"),
                       E::Flag),
        CompanySetting(QStringLiteral("Opcionalis AFA valutaneme"), OpcAFACombo, QStringLiteral("Ft"),
                       E::ItemText),
        CompanySetting(QStringLiteral("Szamlan email"), CBSzamlaEmail, QStringLiteral("0"), E::Flag),
        CompanySetting(QStringLiteral("BEVETKIVETAJANL"), CBBevetKivet, QStringLiteral("0"), E::Flag),
    };
}

// Sets the one caption that the constructor took from the message texts. The key must stay the
// same in both places, or the box would change its meaning with the language.
void TSSzamla::TranslatePage() {
    CBBevetKivet->setText(SettingsText(QStringLiteral("msgKeszlMozgBeKiKeziSzamla")));
}

// The combo is emptied before it is filled, so loading the page a second time does not list the
// currencies twice. The context is stored first, as the button and the prefix check depend on it.
void TSSzamla::LoadPage(SettingsContext& c) {
    m_context = &c;
    // The currencies' letter codes, read once.
    OpcAFACombo->clear();
    // Sorted by code, so the order on screen is stable. If the query fails, next() returns false
    // at once and the combo is left empty.
    QSqlQuery q = c.dm.ADOConnection1.exec(QStringLiteral("SELECT valutanem FROM valuta ORDER BY valutakod"));
    // Trimming matters for the match with the stored setting: a fixed-width column may return "Ft"
    // padded with blanks, which would not equal the default "Ft".
    while (q.next())
        OpcAFACombo->addItem(q.value(0).toString().trimmed());
    // The dependent box takes its state from the loaded master.
    TSettingsPage::LoadPage(c);
}

// The lock check for invoices is a method of the form, whereas the delivery note page has its own.
// It runs when the page is shown and not on load, so the result is fresh.
void TSSzamla::ShowPage(SettingsContext& c, const QString&) {
    c.form.SzamlaSorszamAtirasCheck();
}

// Counterpart of SzallitoAzonElotagExit on the delivery note page. It warns and brings the focus
// back but leaves the typed text alone, so AcceptOk has to check again.
void TSSzamla::SzlaElotagExit() {
    if (!m_context)
        return;
    // Compares the two edits as they stand on screen, saved or not. An empty text means that no
    // rule is broken.
    const QString rule =
        InvoicePrefixRule(SzlaElotag->text(), m_context->form.pgSzallito->SzallitoAzonElotag->text());
    if (rule.isEmpty())
        return;
    ShowWarning(PrefixRuleMessage(rule));
    // Put off until the current focus change is over, which might otherwise take the focus away
    // from the edit again.
    m_context->form.RefocusLater(QStringLiteral("SZAMLAKHELY"), SzlaElotag);
}

bool TSSzamla::AcceptOk(SettingsContext& c) {
    // The prefix rules hold on OK as well while the prefix can still change.
    if (!SzlaElotag->isEnabled())
        return true;
    // Each page checks its own prefix against the other's text, even if the other edit is locked.
    // With invoice numbering closed on "A", this page lets OK pass, and it falls to the delivery
    // note page to refuse an "A" there.
    const QString rule = InvoicePrefixRule(SzlaElotag->text(), c.form.pgSzallito->SzallitoAzonElotag->text());
    if (rule.isEmpty())
        return true;
    ShowWarning(PrefixRuleMessage(rule));
    c.form.Refocus(QStringLiteral("SZAMLAKHELY"), SzlaElotag);
    return false;
}

// The new rate reaches the data module only through the after-commit callback, so a save that is
// not committed leaves the running rate as it was. The rate is copied when the callback is made,
// so later changes in the spin box do not matter; the data module is held by reference and must
// still exist when it runs. Without the user right the rate is not passed on, in line with the
// right set on its binding.
void TSSzamla::SavePage(SettingsContext& c) {
    TSettingsPage::SavePage(c);
    // The main window's late-payment interest takes the stored value at once.
    if (c.userRight)
        c.model.AddAfterCommit([&dm = c.dm, rate = KamatLabEdit->value()] { dm.DailyInterestRate = rate; });
}

} // namespace cv
