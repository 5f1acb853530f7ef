// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/company/TSEdi.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace cv {

namespace {

// BEALLIT keeps values of up to 255 characters.
constexpr int kValueLength = 255;

} // namespace

// Two tables describe the page, and each row becomes an edit, an entry in Edits and a setting. A
// new field therefore needs only a new row.
TSEdi::TSEdi(QWidget* parent)
    : TSettingsPage(QStringLiteral("TSEdi"), SettingsSection::Company, parent) {
    struct Row {
        const char* name;
        const char* caption;
    };
    static const Row company[] = {
        {"txtEDIGLN", "GLN:"},
        {"txtEDIBuyerSellerID", "Vevő/eladó azonosító:"},
        {"txtEDITaxID", "Adószám:"},
        {"txtEDIBankAccount", "Bankszámlaszám:"},
        {"txtEDIBankAccountOwner", "Bankszámla tulajdonosa:"},
        {"txtEDIBankName", "Bank neve:"},
        {"txtEDIName", "Név:"},
        {"txtEDIStreet", "Utca:"},
        {"txtEDIHouseNumber", "Házszám:"},
        {"txtEDIPostalCode", "Irányítószám:"},
        {"txtEDICity", "Város:"},
        {"txtEDICountry", "Ország:"},
    };
    static const Row shipFrom[] = {
        {"txtEDIShipFromCountry", "Ország:"},
        {"txtEDIShipFromCity", "Város:"},
        {"txtEDIShipFromPostalCode", "Irányítószám:"},
        {"txtEDIShipFromHouseNumber", "Házszám:"},
        {"txtEDIShipFromStreet", "Utca:"},
        {"txtEDIShipFromName", "Név:"},
        {"txtEDIShipFromGLN", "GLN:"},
    };
    // Called in table order, which fixes the order of Edits: the twelve company fields take
    // indexes 0 to 11, and txtEDIShipFromCountry is at 12.
    auto add = [this](QFormLayout* form, const Row& row) {
        // Captions hold accented letters and are read as UTF-8; the names are plain ASCII.
        QLineEdit* e =
            AddEdit(form, QString::fromLatin1(row.name), QString::fromUtf8(row.caption), kValueLength);
        Edits.append(e);
        // The object name is also the settings key, so renaming an edit would leave its stored
        // value behind under the old name.
        Bindings.append(CompanySetting(e->objectName(), e, QString(), SettingEncoding::Text));
    };
    QFormLayout* companyForm = AddGroup(QStringLiteral("gbEdiCeg"), QStringLiteral("A cég adatai"));
    for (const Row& row : company)
        add(companyForm, row);
    QFormLayout* shipForm = AddGroup(QStringLiteral("gbEdiFeladas"), QStringLiteral("Feladási hely"));
    for (const Row& row : shipFrom)
        add(shipForm, row);
    m_body->addStretch();
}

// Looks for the exact object name, since captions such as "GLN:" occur in both groups. An unknown
// name gives nullptr, which the caller must expect.
QLineEdit* TSEdi::edit(const QString& name) const {
    for (QLineEdit* e : Edits)
        if (e->objectName() == name)
            return e;
    return nullptr;
}

} // namespace cv
