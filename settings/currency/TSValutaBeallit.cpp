// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/currency/TSValutaBeallit.h"

#include "common/ExchangeRates.h"
#include "common/Language.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/Prices.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "settings/company/TSEgyeb.h"
#include "settings/currency/CurrencyUse.h"
#include "settings/frame/SettingsModel.h"
#include "settings/frame/SettingsTexts.h"
#include "settings/frame/TBeallitform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

namespace cv {

namespace {

// Lets the user set the default and product currencies, the names of four currency selling prices,
// and how unit prices and exchange rates are handled. LoadPage has to run before the other steps:
// it keeps the context and puts the stored default in m_storedDefault, which filters the product
// list and tells SavePage whether the default changed. SavePage sets plain values on the model and
// queues database work plus a step for after the commit. These share one currency code, so the
// work must run in the order it was queued.
const QString kDefaultCurrency = QStringLiteral("Alapertelmezett valuta");
const QString kProductCurrency = QStringLiteral("Termek alapvaluta");
const QString kRatePrecision = QStringLiteral("Arfolyam pontossag");

// Text that is not a whole number gives 4, the normal precision; " 8 " gives 8.
int storedPrecision(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 4;
}

// The first language has no number in its column name: language 1 reads leiras, language 3 reads
// leiras3. The name is inserted into the SQL text, since a column cannot be a bound parameter.
QString descriptionColumn() {
    const int n = CurrentLanguageNumber();
    return n > 1 ? QStringLiteral("leiras%1").arg(n) : QStringLiteral("leiras");
}

} // namespace

TSValutaBeallit::TSValutaBeallit(QWidget* parent)
    : TSettingsPage(QStringLiteral("TSValutaBeallit"), SettingsSection::Company, parent) {
    QFormLayout* currency = AddGroup(QStringLiteral("gbValuta"), QStringLiteral("Valuták"));
    AlapValutaCombo =
        AddCombo(currency, QStringLiteral("AlapValutaCombo"), QStringLiteral("Alapértelmezett valuta:"));
    ComboTermekValuta = AddCombo(currency, QStringLiteral("ComboTermekValuta"),
                                 QStringLiteral("Termék valutás árainak rögzítésekor valutanem felajánlás:"));
    QFormLayout* prices = AddGroup(QStringLiteral("gbValutasAr"), QStringLiteral("Valutás eladási árak"));
    // Pointers to the members let the loop below create the four fields and store each in its own
    // member.
    QLineEdit** edits[] = {&EditVeladar1, &EditVeladar2, &EditVeladar3, &EditVeladar4};
    for (int k = 1; k <= 4; ++k) {
        *edits[k - 1] = AddEdit(prices, QStringLiteral("EditVeladar%1").arg(k),
                                QStringLiteral("%1. valutás eladási ár:").arg(k), 30);
        // LoadPage reaches these four as Bindings[0] to Bindings[3] to set their defaults, so they
        // must stay the first ones appended.
        Bindings.append(CompanySetting(QStringLiteral("Valutas eladasi ar %1").arg(k), *edits[k - 1],
                                       Msg::rsValutasEladAr.defaultText() + QStringLiteral(" %1").arg(k),
                                       SettingEncoding::Text));
    }
    QFormLayout* unit = AddGroup(QStringLiteral("gbEgysegar"), QStringLiteral("Egységárak és árfolyamok"));
    Fixarascombo =
        AddCombo(unit, QStringLiteral("Fixarascombo"), QStringLiteral("Egységár számításának módja:"),
                 {QStringLiteral("Átszámítás az alapértelmezett valutából"),
                  QStringLiteral("Letárolt valutás egységárak felajánlása")});
    cbFixarSzamit = AddCheck(unit, QStringLiteral("cbFixarSzamit"),
                             SettingsDefaultText(QStringLiteral("msgFixArSzamitSzamlaEsMegrend")));
    cbSzallevFixarSzamit = AddCheck(unit, QStringLiteral("cbSzallevFixarSzamit"),
                                    SettingsDefaultText(QStringLiteral("msgSzallLevDevizasArCRM")));
    ComboFormatArfolyam =
        AddCombo(unit, QStringLiteral("ComboFormatArfolyam"), QStringLiteral("Árfolyam megadásának módja:"),
                 {QStringLiteral("Normál"), QStringLiteral("Nagy pontosságú")});
    cbArfolyamRogzites = AddCheck(unit, QStringLiteral("cbArfolyamRogzites"),
                                  QStringLiteral("Új árfolyam rögzítésének felajánlása"));
    chkArfolyamMegjSzamlan = AddCheck(unit, QStringLiteral("chkArfolyamMegjSzamlan"),
                                      QStringLiteral("Számlán árfolyam megjelenítése"));
    m_body->addStretch();

    connect(Fixarascombo, &QComboBox::currentIndexChanged, this, [this] { FixarascomboChange(); });
    // activated fires on a choice by the user, not on setCurrentIndex. LoadPage can therefore
    // select an entry without this handler replacing the stored precision with 4 or 8.
    connect(ComboFormatArfolyam, &QComboBox::activated, this, [this] { ComboFormatArfolyamChange(); });
    using E = SettingEncoding;
    // The currencies, the rate precision and the two stored-price flags are not bound here,
    // because LoadPage and SavePage handle them by hand under their own conditions.
    Bindings += {
        CompanySetting(QStringLiteral("Fixaras"), Fixarascombo, QStringLiteral("0"), E::ItemIndex),
        CompanySetting(QStringLiteral("ArfolyamRogzites"), cbArfolyamRogzites, QStringLiteral("1"), E::Flag),
        CompanySetting(QStringLiteral("Arfolyam megjelenitese szamlan"), chkArfolyamMegjSzamlan,
                       QStringLiteral("0"), E::Flag),
    };
}

void TSValutaBeallit::TranslatePage() {
    // The texts are replaced in place, so the chosen index, which decides what is stored, does not
    // move.
    Fixarascombo->setItemText(0, SettingsText(QStringLiteral("msgFixaras0")));
    Fixarascombo->setItemText(1, SettingsText(QStringLiteral("msgFixaras1")));
    ComboFormatArfolyam->setItemText(0, SettingsText(QStringLiteral("msgArfolyamNormal")));
    ComboFormatArfolyam->setItemText(1, SettingsText(QStringLiteral("msgArfolyamNagyPontossagu")));
    cbFixarSzamit->setText(SettingsText(QStringLiteral("msgFixArSzamitSzamlaEsMegrend")));
    cbSzallevFixarSzamit->setText(SettingsText(QStringLiteral("msgSzallLevDevizasArCRM")));
}

void TSValutaBeallit::LoadPage(SettingsContext& c) {
    // Kept for ComboFormatArfolyamChange, which gets no context of its own, so the context must
    // live as long as the page can react to the user.
    m_context = &c;
    // The names of the currency selling prices default to the word of the current language.
    for (int k = 1; k <= 4; ++k)
        Bindings[k - 1].defaultValue = DefaultCurrencyPriceName(k);
    TSettingsPage::LoadPage(c);
    // A name left at the program's default reads in the current language.
    QLineEdit* const names[] = {EditVeladar1, EditVeladar2, EditVeladar3, EditVeladar4};
    for (int k = 1; k <= 4; ++k)
        names[k - 1]->setText(CurrencyPriceName(k));
    // This has to come before both currency lists are filled: the first selects this code and the
    // second leaves it out. Without a stored setting the code is 1.
    m_storedDefault = c.model.Company(kDefaultCurrency, QStringLiteral("1")).trimmed().toInt();
    LoadDefaultCurrency(c);
    cbFixarSzamit->setChecked(
        FlagTextToBool(c.model.Company(QStringLiteral("FixarSzamitas"), QStringLiteral("0"))));
    cbSzallevFixarSzamit->setChecked(
        FlagTextToBool(c.model.Company(QStringLiteral("SzallevFixarSzamitas"), QStringLiteral("0"))));
    // Called directly because the change signal stays silent when the loaded index equals the one
    // already shown, and the two check boxes still need their visibility set.
    FixarascomboChange();
    const QString precision = c.model.Company(kRatePrecision, QStringLiteral("4"));
    // Text other than "4" selects the high-precision entry, but the formats below take the stored
    // number itself. A stored 6 shows as high precision and formats the rates with 6 until a
    // choice in the combo or a save brings 4 or 8.
    ComboFormatArfolyam->setCurrentIndex(precision.trimmed() == QLatin1String("4") ? 0 : 1);
    applyRateFormats(c, storedPrecision(precision));
    LoadProductCurrencies(c, c.model.Company(kProductCurrency, QStringLiteral("2")).trimmed().toInt());
}

void TSValutaBeallit::LoadDefaultCurrency(SettingsContext& c) {
    AlapValutaCombo->clear();
    QSqlQuery q = c.dm.ADOConnection1.exec(
        QStringLiteral("SELECT valutakod, %1 FROM valuta ORDER BY valutakod").arg(descriptionColumn()));
    while (q.next())
        AlapValutaCombo->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
    // A stored code missing from the table gives index -1, so nothing is selected;
    // ChosenDefaultCurrency then returns 0 and SavePage leaves the setting alone.
    AlapValutaCombo->setCurrentIndex(AlapValutaCombo->findData(m_storedDefault));
    // Besides the right, the choice needs a database in which IsCurrencyUsed finds no use of any
    // currency. SavePage repeats the check, as documents may be issued while the page is open.
    EnableIf(AlapValutaCombo, c.companyRight && !IsCurrencyUsed(c.dm.ADOConnection1, QStringLiteral("*")));
}

// The list leaves out the stored default, not a default just chosen on the page: with codes 1, 2
// and 3 and a stored default of 1 it offers 2 and 3. A selectedCode that is not in the list leaves
// the combo without a selection.
void TSValutaBeallit::LoadProductCurrencies(SettingsContext& c, int selectedCode) {
    ComboTermekValuta->clear();
    QSqlQuery q = c.dm.ADOConnection1.exec(
        QStringLiteral("SELECT valutakod, %1 FROM valuta WHERE valutakod <> ? ORDER BY valutakod")
            .arg(descriptionColumn()),
        {m_storedDefault});
    while (q.next())
        ComboTermekValuta->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
    ComboTermekValuta->setCurrentIndex(ComboTermekValuta->findData(selectedCode));
    EnableIf(ComboTermekValuta, ComboTermekValuta->count() > 0 && c.companyRight);
}

void TSValutaBeallit::CurrencySaved(SettingsContext& c) {
    // Both choices are read before the lists are rebuilt, because clearing a combo loses its
    // selection.
    const int chosenDefault = ChosenDefaultCurrency();
    const int chosenProduct = ChosenProductCurrency();
    if (AlapValutaCombo->isEnabled()) {
        LoadDefaultCurrency(c);
        // LoadDefaultCurrency has selected the stored default again, so a choice not yet saved is
        // put back; 0 means there was none and the stored one stays.
        if (chosenDefault > 0)
            AlapValutaCombo->setCurrentIndex(AlapValutaCombo->findData(chosenDefault));
    }
    LoadProductCurrencies(c, chosenProduct);
}

int TSValutaBeallit::ChosenDefaultCurrency() const {
    // Returns 0 when nothing is selected, which is why callers test for a code above 0.
    return AlapValutaCombo->currentIndex() < 0 ? 0 : AlapValutaCombo->currentData().toInt();
}

int TSValutaBeallit::ChosenProductCurrency() const {
    return ComboTermekValuta->currentIndex() < 0 ? 0 : ComboTermekValuta->currentData().toInt();
}

void TSValutaBeallit::FixarascomboChange() {
    // Both check boxes refine the second entry, the stored currency prices, and are hidden with
    // the first. SavePage uses that visibility to decide whether to write their flags.
    const bool stored = Fixarascombo->currentIndex() == 1;
    cbFixarSzamit->setVisible(stored);
    cbSzallevFixarSzamit->setVisible(stored);
}

void TSValutaBeallit::ComboFormatArfolyamChange() {
    // m_context is null until LoadPage has run, and a choice made before that changes nothing.
    // Afterwards the new format applies at once, without waiting for OK.
    if (m_context)
        applyRateFormats(*m_context, ComboFormatArfolyam->currentIndex() == 1 ? 8 : 4);
}

void TSValutaBeallit::applyRateFormats(SettingsContext& c, int precision) {
    // The precision is set before the display format is read, so that the format fetched next
    // belongs to the new precision.
    SetExchangeRatePrecision(precision);
    const QString format = GetRateDisplayFormat();
    // A data set without an ARFOLYAM field is skipped. Display and edit format are set alike, so a
    // rate keeps its decimals when its cell is opened for editing.
    for (SqlDataSet* list : {&c.dm.Arfolyam, &c.dm.UtolsoArfolyamQuery, &c.dm.Valuta})
        if (Field* rate = list->findField(QStringLiteral("ARFOLYAM"))) {
            rate->displayFormat = format;
            rate->editFormat = format;
        }
}

void TSValutaBeallit::SavePage(SettingsContext& c) {
    // The default currency's decimals follow the decimals of the base currency on every OK; the rest of
    // the page, and the product currencies it fills, only with the company-settings right.
    const QString unitDecimals = c.form.pgEgyeb->ETizedCombo->currentText();
    const QString netDecimals = c.form.pgEgyeb->NTizedCombo->currentText();
    // The code is shared because the queued steps outlive this call. It starts as the stored
    // default and changes only if the check below lets the new currency through; the decimals
    // update and the after-commit step then read the result.
    auto effective = std::make_shared<int>(m_storedDefault);
    if (c.companyRight) {
        TSettingsPage::SavePage(c);
        // A name kept at the default of the language it is shown in is stored as no name, so that
        // every language shows its own default.
        QLineEdit* const names[] = {EditVeladar1, EditVeladar2, EditVeladar3, EditVeladar4};
        // This must follow the page's own save, which would otherwise write the shown default text
        // over the empty name.
        for (int k = 1; k <= 4; ++k)
            if (names[k - 1]->text().trimmed() == DefaultCurrencyPriceName(k))
                c.model.SetCompany(QStringLiteral("Valutas eladasi ar %1").arg(k), QString());
        c.model.SetCompany(kRatePrecision, ComboFormatArfolyam->currentIndex() != 0 ? QStringLiteral("8")
                                                                                    : QStringLiteral("4"));
        // isVisibleTo ignores whether the page itself is in front; isVisible would be false on a
        // page behind another and the flags would be lost. When the boxes are hidden, the stored
        // flags stay as they are.
        if (cbFixarSzamit->isVisibleTo(this)) {
            c.model.SetCompany(QStringLiteral("FixarSzamitas"), BoolToFlagText(cbFixarSzamit->isChecked()));
            c.model.SetCompany(QStringLiteral("SzallevFixarSzamitas"),
                               BoolToFlagText(cbSzallevFixarSzamit->isChecked()));
        }
        const int chosen = ChosenDefaultCurrency();
        SettingsModel& model = c.model;
        // No selection, or the stored default chosen again, queues no work, so the tables are not
        // locked without need.
        if (chosen > 0 && chosen != m_storedDefault) {
            // The check runs in the transaction, after every document in flight is in: a document issued
            // meanwhile on another workstation keeps the old default currency.
            c.model.AddCompanyWork([&model, chosen, effective](DbConnection& db) {
                // The five tables are the ones IsCurrencyUsed reads for "*". SHARE mode waits for
                // running writers and holds off new ones until the transaction ends, while plain
                // reads go on, so the answer of the check stays true until the commit.
                db.exec(QStringLiteral(
                    "LOCK TABLE kimeno, bejovo, kszallito, konyv, crm_szerzodes IN SHARE MODE"));
                if (IsCurrencyUsed(db, QStringLiteral("*"))) {
                    // A refused change is reported as a notice and not thrown, so the other
                    // settings are still saved and the shared code keeps the old default.
                    model.AddNotice(Msg::MSG_NINCS_ALAPVALTAS);
                    return;
                }
                // Written here and not through SetCompany above, because the outcome is known only
                // once the check has run under the lock.
                WriteCompanySetting(kDefaultCurrency, QString::number(chosen));
                *effective = chosen;
            });
        }
        const int product = ChosenProductCurrency();
        if (product > 0) {
            c.model.SetCompany(kProductCurrency, QString::number(product));
            c.model.AddCompanyWork([product](DbConnection& db) {
                // Each of the four price slots has its own column, valutakod1 to valutakod4. Only
                // rows with 0 in that slot get the product currency, so a currency already set on
                // a product is kept.
                for (int slot = 1; slot <= 4; ++slot)
                    db.exec(QStringLiteral("UPDATE aru2 SET valutakod%1 = ? WHERE valutakod%1 = 0").arg(slot),
                            {product});
            });
        }
    }
    // Queued after the change of default so that it reads the final code: if the change from 1 to
    // 3 was refused, currency 1 gets the decimals. The texts are copied into the step, which
    // therefore needs no widget when it runs.
    c.model.AddCompanyWork([effective, unitDecimals, netDecimals](DbConnection& db) {
        db.exec(QStringLiteral("UPDATE valuta SET kegysegar = ?, knetto = ? WHERE valutakod = ?"),
                {unitDecimals.toInt(), netDecimals.toInt(), *effective});
    });
    if (!c.companyRight)
        return;
    TCegesDM* dm = &c.dm;
    const bool highPrecision = ComboFormatArfolyam->currentIndex() != 0;
    SettingsContext* context = &c;
    // The session and the main window change after the commit, so a save that fails leaves them on
    // the old currency. The step holds plain pointers to the page, the data module and the
    // context, which must all still exist when it runs.
    c.model.AddAfterCommit([this, dm, effective, highPrecision, context] {
        Session().BaseCurrencyCode = *effective;
        const QString name =
            dm->ADOConnection1
                .scalar(QStringLiteral("SELECT valutanem FROM valuta WHERE valutakod = ?"), {*effective})
                .toString()
                .trimmed();
        // An empty name means the currency has no row or no name; the main window then keeps what
        // it shows, although the session code is already set.
        if (IMainWindowServices* services = MainWindowServices(); services && !name.isEmpty())
            services->SetBaseCurrency(name);
        applyRateFormats(*context, highPrecision ? 8 : 4);
    });
}

} // namespace cv
