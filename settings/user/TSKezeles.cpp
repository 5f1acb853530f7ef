// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/user/TSKezeles.h"

#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "settings/frame/SettingsChoices.h"
#include "settings/frame/SettingsModel.h"
#include "settings/frame/SettingsTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Runs the settings page for handling: which columns and fields are offered, the backup on exit,
// the languages, and buttons for saving or resetting window layouts. Most values travel through
// Bindings, which the constructor fills and the base class works with. The two languages are
// handled by hand: LoadPage remembers the loaded indexes and SavePage writes a language only if
// its index differs from them. The layout buttons act at once and do not wait for the page to be
// saved.
const QString kSettings = QStringLiteral("Beállítások");
const QString kLanguageKey = QStringLiteral("Beállítások\\Nyelv");
const QString kLanguageValue = QStringLiteral("Aktuális nyelv");
// The order is fixed: entry i belongs to code i of the customer binding in the constructor, and
// TranslatePage writes the texts back by the same index.
const QStringList kCustomerColumns = {QStringLiteral("msgOszlopSorszam"), QStringLiteral("msgOszlopNev"),
                                      QStringLiteral("msgOszlopUgyfelkod")};
// Same rule as for the customer columns, here with the codes of the product binding.
const QStringList kProductColumns = {QStringLiteral("msgOszlopTermekkod"),
                                     QStringLiteral("msgOszlopMegnevezes"),
                                     QStringLiteral("msgOszlopCikkszam")};

// Turns the message keys into their default texts, so the boxes have their entries from the start;
// TranslatePage replaces the texts later.
QStringList defaults(const QStringList& keys) {
    QStringList texts;
    for (const QString& k : keys)
        texts << SettingsDefaultText(k);
    return texts;
}

} // namespace

TSKezeles::TSKezeles(QWidget* parent)
    : TSettingsPage(QStringLiteral("TSKezeles"), SettingsSection::User, parent) {
    QFormLayout* offers = AddGroup(QStringLiteral("gbKezeles"), QStringLiteral("Felajánlások"));
    ComboUgyfelAjanlo = AddCombo(offers, QStringLiteral("ComboUgyfelAjanlo"),
                                 QStringLiteral("Ügyfél oszlop felajánlás:"), defaults(kCustomerColumns));
    ComboAruAjanlo = AddCombo(offers, QStringLiteral("ComboAruAjanlo"),
                              QStringLiteral("Termék oszlop felajánlás:"), defaults(kProductColumns));
    ComboSzamlaAjanlo = AddCombo(offers, QStringLiteral("ComboSzamlaAjanlo"),
                                 QStringLiteral("Számlázáskor mező felajánlás:"));
    ComboDatumTolIg =
        AddCombo(offers, QStringLiteral("ComboDatumTolIg"), QStringLiteral("Időszakok felajánlása:"));
    ComboUgyfelTorzsIndul = AddCombo(offers, QStringLiteral("ComboUgyfelTorzsIndul"),
                                     QStringLiteral("Ügyfelek lista hívásakor:"));
    ComboAruTorzsIndul =
        AddCombo(offers, QStringLiteral("ComboAruTorzsIndul"), QStringLiteral("Termékek lista hívásakor:"));
    // Hidden together with their labels, yet still bound below, so their settings stay part of the
    // page.
    for (QComboBox* hidden : {ComboUgyfelTorzsIndul, ComboAruTorzsIndul}) {
        hidden->hide();
        LabelOf(hidden)->hide();
    }
    CBAutomatikusMentes =
        AddCheck(offers, QStringLiteral("CBAutomatikusMentes"),
                 QStringLiteral("Adatmentő és visszatöltő alkalmazás elindítása kilépéskor"));
    QFormLayout* languages =
        AddGroup(QStringLiteral("gbNyelviBeallitasok"), QStringLiteral("Nyelvi beállítások"));
    cbxPrgNyelv = AddCombo(languages, QStringLiteral("cbxPrgNyelv"), QStringLiteral("Program nyelv:"));
    cbxPrgAlapNyelv =
        AddCombo(languages, QStringLiteral("cbxPrgAlapNyelv"), QStringLiteral("Adatbázis nyelv:"));
    // Not shown, but LoadPage still fills it and SavePage still compares it.
    cbxPrgAlapNyelv->hide();
    LabelOf(cbxPrgAlapNyelv)->hide();
    QFormLayout* layouts = AddGroup(QStringLiteral("gbMezoparameterek"), QStringLiteral("Mezőparaméterek"));
    fcShapeBtn30 = NewButton(QStringLiteral("fcShapeBtn30"), QStringLiteral("Mezőparaméterek menté&se"));
    fcShapeBtn3 =
        NewButton(QStringLiteral("fcShapeBtn3"), QStringLiteral("&Alapértelmezett mezőparaméterek"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fcShapeBtn30);
    buttons->addWidget(fcShapeBtn3);
    buttons->addStretch();
    layouts->addRow(buttons);
    m_body->addStretch();
    connect(fcShapeBtn30, &QPushButton::clicked, this, [this] { fcShapeBtn30Click(); });
    connect(fcShapeBtn3, &QPushButton::clicked, this, [this] { fcShapeBtn3Click(); });

    using E = SettingEncoding;
    SettingBinding customer = UserSetting(kSettings, QStringLiteral("Ügyfél oszlop felajánlás"),
                                          ComboUgyfelAjanlo, QStringLiteral("Nev"), E::Code);
    // One code for each entry of kCustomerColumns. The default "Nev" is the second code and so
    // belongs to the second entry, msgOszlopNev.
    customer.codes = {QStringLiteral("Kod"), QStringLiteral("Nev"), QStringLiteral("Ugyfeltermekkod")};
    SettingBinding product = UserSetting(kSettings, QStringLiteral("Áru oszlop felajánlás"), ComboAruAjanlo,
                                         QStringLiteral("Megnevezes"), E::Code);
    product.codes = {QStringLiteral("Arukod"), QStringLiteral("Megnevezes"), QStringLiteral("Cikkszam")};
    // Assigns the whole list, so it has to come after the boxes it points to have been created.
    // The language boxes are left out because their entries exist only after LoadPage.
    Bindings = {
        UserChoice(kSettings, QStringLiteral("Ügyféltörzs indul"), ComboUgyfelTorzsIndul,
                   QStringLiteral("Teljes lista"), choices::ListOpenMode()),
        UserChoice(kSettings, QStringLiteral("Árutörzs indul"), ComboAruTorzsIndul,
                   QStringLiteral("Teljes lista"), choices::ListOpenMode()),
        customer,
        product,
        UserChoice(kSettings, QStringLiteral("Számlamezőfelajánlás"), ComboSzamlaAjanlo,
                   QStringLiteral("Termékmegnevezés"), choices::InvoiceFieldOffer()),
        UserChoice(kSettings, QStringLiteral("Időszakfelajánlás"), ComboDatumTolIg,
                   QStringLiteral("Rendszerdátum szerint"), choices::PeriodOffer()),
        UserSetting(kSettings, QStringLiteral("Adatmentes"), CBAutomatikusMentes, QStringLiteral("0"),
                    E::Flag),
    };
}

void TSKezeles::TranslatePage() {
    // Three is the length of both column lists. setItemText changes an entry in place, so the
    // selection and the match with the codes survive a change of language.
    for (int i = 0; i < 3; ++i) {
        ComboUgyfelAjanlo->setItemText(i, SettingsText(kCustomerColumns[i]));
        ComboAruAjanlo->setItemText(i, SettingsText(kProductColumns[i]));
    }
}

void TSKezeles::LoadPage(SettingsContext& c) {
    TSettingsPage::LoadPage(c);
    // The backup on exit is offered only on the workstations of a network installation of kind 0 or 1.
    const QString network =
        ReadRegistryString(QString(), QStringLiteral("Hálózat"), QStringLiteral("0"), Hive::LocalMachine);
    EnableIf(CBAutomatikusMentes, network == QLatin1String("0") || network == QLatin1String("1"));
    // Emptied first so that loading the page again starts from empty lists.
    cbxPrgNyelv->clear();
    cbxPrgAlapNyelv->clear();
    FillLanguageCombo(cbxPrgNyelv);
    FillLanguageCombo(cbxPrgAlapNyelv);
    EnableIf(cbxPrgAlapNyelv, CountRowsInAllCompanyYears());
    // The program language is a user setting, the database language a system setting; both default
    // to "LAN1". The indexes are kept as the reference for SavePage.
    m_programLanguage = GetLanguageIndex(c.model.User(kLanguageKey, kLanguageValue, QStringLiteral("LAN1")));
    m_databaseLanguage =
        GetLanguageIndex(ReadSystemSetting(QStringLiteral("Alapert_nyelv"), QStringLiteral("LAN1")));
    // An index beyond the list selects nothing: with three languages, index 3 gives -1, and
    // SavePage then leaves the stored language alone.
    cbxPrgNyelv->setCurrentIndex(m_programLanguage < cbxPrgNyelv->count() ? m_programLanguage : -1);
    cbxPrgAlapNyelv->setCurrentIndex(m_databaseLanguage < cbxPrgAlapNyelv->count() ? m_databaseLanguage : -1);
}

void TSKezeles::SavePage(SettingsContext& c) {
    TSettingsPage::SavePage(c);
    // Without the user right neither language is written, the database language included.
    if (!c.userRight)
        return;
    // A language is stored only when another one was chosen; no choice stores nothing.
    if (cbxPrgNyelv->currentIndex() >= 0 && cbxPrgNyelv->currentIndex() != m_programLanguage)
        c.model.SetUser(kLanguageKey, kLanguageValue, MakeLanguageCode(cbxPrgNyelv->currentIndex()));
    // Same comparison, but the value goes to the system settings.
    if (cbxPrgAlapNyelv->currentIndex() >= 0 && cbxPrgAlapNyelv->currentIndex() != m_databaseLanguage)
        c.model.SetSystem(QStringLiteral("Alapert_nyelv"), MakeLanguageCode(cbxPrgAlapNyelv->currentIndex()));
}

void TSKezeles::fcShapeBtn30Click() {
    TAblakParamRoutines& layouts = AblakParamRoutines();
    TAblakParamSettings settings;
    // The stored entry is read first, so what ReadFormBounds does not set keeps its value when the
    // entry is put back.
    layouts.GetSettings(QStringLiteral("Főablak"), settings);
    // Without main window services or a main window the entry goes back as it was read, and the
    // layouts are saved all the same.
    if (IMainWindowServices* services = MainWindowServices(); services && services->MainWindow())
        TAblakParamRoutines::ReadFormBounds(services->MainWindow(), settings);
    layouts.PutSettings(QStringLiteral("Főablak"), settings);
    // Has to follow PutSettings, so that the new bounds are among what is saved.
    layouts.Save();
    ShowInformation(Msg::MSG_ABLAKPARAMETEREKET_MENTETTEM);
}

void TSKezeles::fcShapeBtn3Click() {
    // The message appears only if ResetAll reports success; otherwise the click ends without one.
    if (AblakParamRoutines().ResetAll())
        ShowInformation(Msg::MSG_ABLAKPARAMETEREK_TORLESE);
}

} // namespace cv
