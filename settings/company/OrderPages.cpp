// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/company/OrderPages.h"

#include "settings/frame/SettingsTexts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace cv {

// Builds the numbering group and address combo that the order pages share and ties each control to
// its setting. AddNumbering takes names and keys as semicolon lists matched by position, each with
// at least four parts: opening number, prefix, copies, reprints. It remembers the opening edit,
// which ShowPage enables or disables by the derived page's NumberingLocked.
QFormLayout* TOrderSettingsPage::AddNumbering(QLineEdit*& opening, QLineEdit*& prefix, QLineEdit*& copies,
                                              QLineEdit*& reprints, const QString& names, const QString& keys,
                                              const QString& defaultPrefix) {
    const QStringList n = names.split(QLatin1Char(';'));
    const QStringList k = keys.split(QLatin1Char(';'));
    QFormLayout* form = AddGroup(QStringLiteral("gb") + n[0], QStringLiteral("Sorszámozás, példányszám"));
    opening = AddEdit(form, n[0], QStringLiteral("Nyitó iktatószám:"), 5);
    prefix = AddEdit(form, n[1], QStringLiteral("Azonosító előtag-felajánlás:"), 2);
    copies = AddEdit(form, n[2], QStringLiteral("Alapértelmezett nyomtatási példányszám"), 2);
    reprints = AddEdit(form, n[3], QStringLiteral("Másolati példányok:"), 2);
    WatchNumberEdit(opening);
    WatchNumberEdit(copies);
    WatchNumberEdit(reprints);
    // The callback is empty, so a prefix change here triggers no further step of this page.
    WatchPrefixEdit(prefix, [] {});
    m_opening = opening;
    using E = SettingEncoding;
    const QString one = QStringLiteral("1");
    Bindings.append(CompanySetting(k[0], opening, one, E::Number));
    Bindings.append(CompanySetting(k[1], prefix, defaultPrefix, E::Text));
    Bindings.append(CompanySetting(k[2], copies, one, E::Number));
    Bindings.append(CompanySetting(k[3], reprints, one, E::Number));
    return form;
}

QComboBox* TOrderSettingsPage::AddAddressCombo(QFormLayout* form, const QString& name, const QString& caption,
                                               const QString& valueName) {
    // The choice is stored per user as the item's index, so the order of the two items must not
    // change; "0" is the first one.
    m_address = AddCombo(form, name, caption,
                         {SettingsDefaultText(QStringLiteral("msgAlapcim")),
                          SettingsDefaultText(QStringLiteral("msgSzamlazasiCim"))});
    Bindings.append(UserSetting(QStringLiteral("Beállítások"), valueName, m_address, QStringLiteral("0"),
                                SettingEncoding::ItemIndex));
    return m_address;
}

// Replaces the texts in place, which keeps the selected index and so the stored value.
void TOrderSettingsPage::TranslatePage() {
    if (m_address && m_address->count() == 2) {
        m_address->setItemText(0, SettingsText(QStringLiteral("msgAlapcim")));
        m_address->setItemText(1, SettingsText(QStringLiteral("msgSzamlazasiCim")));
    }
}

// The lock is set after the base load, so the page starts with the right state.
void TOrderSettingsPage::LoadPage(SettingsContext& c) {
    TSettingsPage::LoadPage(c);
    ShowPage(c, QString());
}

// Without the company right the lock query is not run at all.
void TOrderSettingsPage::ShowPage(SettingsContext& c, const QString&) {
    if (m_opening)
        EnableIf(m_opening, c.companyRight && !NumberingLocked(c));
}

} // namespace cv
