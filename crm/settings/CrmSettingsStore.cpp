// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/settings/CrmSettingsStore.h"

#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv {

namespace {

const QString kFontKey = QStringLiteral("Ügyfél kötelező adat betűtípusa");
const QString kColourKey = QStringLiteral("Ügyfél kötelező adat betűszín");
// The stored key has two blanks before its last word.
const QString kStyleKey = QStringLiteral("Ügyfél kötelező adat  betűstílus");
const QString kSaveIncompleteKey = QStringLiteral("Ugyfel kotelezo adatok hianya eseten mentes");

// A setting that was never stored reads as its default, so a value equal to the default writes no
// row. The default passed here has to be the one used when loading, otherwise an untouched value
// would look changed.
void writeIfChanged(const QString& key, const QString& defaultValue, const QString& value) {
    if (ReadCompanySetting(key, defaultValue) != value)
        WriteCompanySetting(key, value);
}

} // namespace

QString CustomerGroupNameKey(int group, int language) {
    // Group 2 in language 1 gives "Ugyfel 2.csoport", and in language 3 "Ugyfel 2.csoport LAN3".
    // Language 1 and anything below it carry no suffix.
    const QString key = QStringLiteral("Ugyfel %1.csoport").arg(group);
    return language <= 1 ? key : key + QStringLiteral(" LAN%1").arg(language);
}

QString DefaultCustomerGroupName(int group) {
    switch (group) {
    case 1:
        return Msg::rsCsoport1.text();
    case 2:
        return Msg::rsCsoport2.text();
    default:
        return Msg::rsCsoport3.text();
    }
}

// A name that is not stored is filled with the group's default, so the window starts with a text
// in each of the 18 places.
CustomerGroupNames LoadCustomerGroupNames() {
    CustomerGroupNames names;
    for (int group = 1; group <= 3; ++group)
        for (int language = 1; language <= 6; ++language)
            names[size_t(group - 1)][size_t(language - 1)] =
                ReadCompanySetting(CustomerGroupNameKey(group, language), DefaultCustomerGroupName(group));
    return names;
}

const QList<CrmUserOption>& CrmUserOptions() {
    static const QString settings = QStringLiteral("Beállítások");
    static const QString noShow = QStringLiteral("Beállítások\\NoShow");
    // The order is part of the contract: the settings window pairs these entries with its captions
    // and check boxes by index, and it treats the second option as dependent on the first.
    static const QList<CrmUserOption> options{
        {"chkShowAlerts", settings, QStringLiteral("CRM riasztás"), QStringLiteral("0"), false},
        {"chkAlertConfirm", settings, QStringLiteral("CRM riasztás megerősítés"), QStringLiteral("0"), false},
        {"chkReadOnlyWarning", noShow, QStringLiteral("CRM Megkeresés csak olvasható"), QStringLiteral("0"),
         true},
        {"chkMissingContactWarning", noShow, QStringLiteral("CRM Megkeresés hiányzó kapcsolattartó"),
         QStringLiteral("0"), true},
        {"chkInquiryCloseConfirm", settings, QStringLiteral("CRM Megerősítés megkeresés kilépéskor"),
         QStringLiteral("1"), false},
        // The stored name is spelled so.
        {"chkContractCloseConfirm", settings, QStringLiteral("CRM Megerősítés szereződés kilépéskor"),
         QStringLiteral("1"), false},
        {"chkCustomerSaveConfirm", noShow, QStringLiteral("CRM Ügyfél mentés megerősítés"),
         QStringLiteral("0"), true},
    };
    return options;
}

// For an inverted option the default "0" reads as false and is returned as true, so the box of a
// warning that was never switched off starts ticked.
bool ReadCrmUserOption(const CrmUserOption& option) {
    const bool stored =
        FlagTextToBool(ReadRegistryString(option.subkey, option.valueName, option.defaultValue));
    return option.inverted ? !stored : stored;
}

bool WriteCrmUserOption(const CrmUserOption& option, bool ticked) {
    // The comparison is made in terms of the box, after the inversion, so an untouched option is
    // not written and an unstored default stays unstored.
    if (ReadCrmUserOption(option) == ticked)
        return false;
    WriteRegistryString(option.subkey, option.valueName, BoolToFlagText(option.inverted ? !ticked : ticked));
    return true;
}

// The defaults, bold alone, give "1;0;0;0;". The order of the flags must match readStyle, which
// finds them by position.
QString MandatoryLabelFormat::styleText() const {
    QString text;
    for (bool flag : {bold, italic, underline, strikeOut})
        text += (flag ? QStringLiteral("1") : QStringLiteral("0")) + QLatin1Char(';');
    return text;
}

void MandatoryLabelFormat::readStyle(const QString& text) {
    bool* flags[] = {&bold, &italic, &underline, &strikeOut};
    // The flags sit at the even indexes 0, 2, 4 and 6. "1;0;1" has five characters, so bold and
    // underline are set, italic is cleared, and the strike-out flag at index 6 is cleared by the
    // length check without reading past the end.
    for (int i = 0; i < 4; ++i)
        *flags[i] = text.size() > 2 * i && text.at(2 * i) == QLatin1Char('1');
}

MandatoryLabelFormat LoadMandatoryLabelFormat() {
    MandatoryLabelFormat f;
    const MandatoryLabelFormat defaults;
    f.font = ReadCompanySetting(kFontKey, defaults.font);
    f.colour = ReadCompanySetting(kColourKey, QStringLiteral("0")).toInt();
    f.readStyle(ReadCompanySetting(kStyleKey, defaults.styleText()));
    f.saveIncomplete = ReadCompanySetting(kSaveIncompleteKey, QStringLiteral("0")) == QLatin1String("1");
    return f;
}

std::array<bool, kMandatoryFieldCount> LoadMandatoryFlags(DbConnection& db) {
    std::array<bool, kMandatoryFieldCount> flags{};
    QSqlQuery q = db.exec(QStringLiteral("SELECT kod, ertek FROM crm_ugyfel_kotelezo ORDER BY kod"));
    while (q.next()) {
        const int code = q.value(0).toInt();
        // A row with a code outside 1 to 22 is skipped, since it would index past the array.
        if (code >= 1 && code <= kMandatoryFieldCount)
            flags[size_t(code - 1)] = q.value(1).toInt() != 0;
    }
    // Set after the loop so that a stored 0 for the name cannot win over the rule.
    flags[kMandatoryNameCode - 1] = true;
    return flags;
}

void SaveCrmCompanySettings(DbConnection& db, const CrmCompanySettings& s) {
    const MandatoryLabelFormat defaults;
    RunInTransaction(db, [&] {
        for (int group = 1; group <= 3; ++group)
            for (int language = 1; language <= 6; ++language) {
                const QString name = s.groupNames[size_t(group - 1)][size_t(language - 1)];
                // An emptied name is replaced by the group's default before the comparison, so an
                // empty text is not stored as a group name.
                writeIfChanged(CustomerGroupNameKey(group, language), DefaultCustomerGroupName(group),
                               name.isEmpty() ? DefaultCustomerGroupName(group) : name);
            }
        writeIfChanged(kFontKey, defaults.font, s.format.font);
        writeIfChanged(kColourKey, QStringLiteral("0"), QString::number(s.format.colour));
        writeIfChanged(kStyleKey, defaults.styleText(), s.format.styleText());
        writeIfChanged(kSaveIncompleteKey, QStringLiteral("0"),
                       s.format.saveIncomplete ? QStringLiteral("1") : QStringLiteral("0"));
        // The table serializes the workstations that save it.
        db.exec(QStringLiteral("LOCK TABLE crm_ugyfel_kotelezo IN SHARE ROW EXCLUSIVE MODE"));
        // More rows than data means leftovers or duplicates. With 23 rows and 22 data the table is
        // emptied, each update below finds nothing, and 22 fresh rows are inserted.
        if (db.scalar(QStringLiteral("SELECT count(*) FROM crm_ugyfel_kotelezo")).toInt() >
            s.mandatory.size())
            db.exec(QStringLiteral("DELETE FROM crm_ugyfel_kotelezo"));
        for (const MandatoryField& f : s.mandatory) {
            // The name's code is forced to 1 whatever the caller passed, the same rule that
            // LoadMandatoryFlags applies on reading.
            const int ertek = f.mandatory || f.code == kMandatoryNameCode ? 1 : 0;
            // RETURNING hands back the code of an updated row, so an empty result tells that the
            // row does not exist yet and has to be inserted. The caption is cut to 50 characters
            // in both statements.
            QSqlQuery updated =
                db.exec(QStringLiteral("UPDATE crm_ugyfel_kotelezo SET ertek = ?, megnevezes = ? "
                                       "WHERE kod = ? RETURNING kod"),
                        {ertek, f.caption.left(50), f.code});
            if (!updated.next())
                db.exec(QStringLiteral(
                            "INSERT INTO crm_ugyfel_kotelezo (kod, megnevezes, ertek) VALUES (?, ?, ?)"),
                        {f.code, f.caption.left(50), ertek});
        }
    });
}

} // namespace cv
