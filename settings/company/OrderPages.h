// SPDX-License-Identifier: LicenseRef-Corvantis
// What the offer, order-confirmation and supplier-order pages share: the numbering group (opening
// filing number, locked once the document table holds any row, identifier prefix, copies) and the
// customer address offered when a document is made.
#pragma once

#include "settings/frame/TSettingsPage.h"

namespace cv {

// A page with the numbering of one kind of order document.
class TOrderSettingsPage : public TSettingsPage {
    Q_OBJECT
public:
    using TSettingsPage::TSettingsPage;

    void LoadPage(SettingsContext& c) override;
    void ShowPage(SettingsContext& c, const QString& pageKey) override;

protected:
    // The numbering group: the opening filing number, the prefix and the two copies edits, with their
    // settings (the keys of the three document kinds).
    QFormLayout* AddNumbering(QLineEdit*& opening, QLineEdit*& prefix, QLineEdit*& copies,
                              QLineEdit*& reprints, const QString& names, const QString& keys,
                              const QString& defaultPrefix);
    // The address combo ("Alapcím", "Számlázási cím") under its user value.
    QComboBox* AddAddressCombo(QFormLayout* form, const QString& name, const QString& caption,
                               const QString& valueName);
    // Whether the document table holds a row (the opening filing number cannot change then).
    virtual bool NumberingLocked(SettingsContext& c) const = 0;
    void TranslatePage() override;

    QLineEdit* m_opening = nullptr;
    QComboBox* m_address = nullptr;
};

} // namespace cv
