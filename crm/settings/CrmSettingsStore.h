// SPDX-License-Identifier: LicenseRef-Corvantis
// What the CRM settings window keeps besides its code lists: the names of the three customer groups in
// every language (company settings "Ugyfel n.csoport" and "Ugyfel n.csoport LANm"), the user's options
// of the CRM windows (registry, "1"/"0", the NoShow values inverted on screen), and the mandatory data
// of the customer data sheet (CRM_UGYFEL_KOTELEZO with its label format). The window's OK writes the
// company part in one transaction, only what changed of the settings and every mandatory row.
#pragma once

#include <QList>
#include <QString>
#include <array>

namespace cv {

class DbConnection;

// The three customer groups' names, [group - 1][language - 1].
using CustomerGroupNames = std::array<std::array<QString, 6>, 3>;

// The setting of group 1 to 3 in language 1 to 6.
QString CustomerGroupNameKey(int group, int language);
// The group's default name in the current language ("1. csoport").
QString DefaultCustomerGroupName(int group);
CustomerGroupNames LoadCustomerGroupNames();

// One option of "Modulok beállításai".
struct CrmUserOption {
    const char* control;
    QString subkey;
    QString valueName;
    QString defaultValue;
    bool inverted; // a NoShow value: the box shows its negation
};
const QList<CrmUserOption>& CrmUserOptions();
// The box's state of the stored value.
bool ReadCrmUserOption(const CrmUserOption& option);
// Writes the box's state only when it differs from the stored one; true when it wrote.
bool WriteCrmUserOption(const CrmUserOption& option, bool ticked);

// The label format of mandatory data on the customer data sheet, and whether a customer may be
// saved while some are missing.
struct MandatoryLabelFormat {
    QString font = QStringLiteral("MS Sans Serif");
    int colour = 0;
    bool bold = true;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool saveIncomplete = false;

    // "b;i;u;s;" of "1" and "0".
    QString styleText() const;
    // Flags at the characters 1, 3, 5 and 7; a short text leaves the rest cleared.
    void readStyle(const QString& text);
    bool operator==(const MandatoryLabelFormat&) const = default;
};
MandatoryLabelFormat LoadMandatoryLabelFormat();

// One datum of the sheet: its code (1 to 22), the caption its box shows and whether it is mandatory.
struct MandatoryField {
    int code = 0;
    QString caption;
    bool mandatory = false;
};
constexpr int kMandatoryFieldCount = 22;
constexpr int kMandatoryNameCode = 2; // "Név" is always mandatory

// The stored flags by code (1 to 22); codes without a row are false, the name always true.
std::array<bool, kMandatoryFieldCount> LoadMandatoryFlags(DbConnection& db);

// What the window's OK writes to the company.
struct CrmCompanySettings {
    CustomerGroupNames groupNames;
    MandatoryLabelFormat format;
    QList<MandatoryField> mandatory;
};
// In one transaction: every group name, the label settings that differ from the stored ones, the
// table emptied when it holds more rows than there are data, then each datum's row updated or inserted.
void SaveCrmCompanySettings(DbConnection& db, const CrmCompanySettings& settings);

} // namespace cv
