// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/DunningSettings.h"

#include "common/ModuleSettings.h"
#include "common/SettingsStore.h"
#include "modules/dunning/DunningRoutines.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/ModuleTransaction.h"
#include "modules/dunning/TKonfig.h"
#include "platform/DbConnection.h"
#include "platform/Registry.h"
#include "printing/schemes/PrinterSchemes.h"

namespace dunning {

namespace {

// These texts are the stored keys themselves, accents included. Changing a letter would cut the
// program off from the values already saved under them.
const QString kInterestKey = QStringLiteral("Fizetési felszólítás kamatszámítás");
const QString kAddressKey = QStringLiteral("Fizetési felszólítás szállítócím");
const QString kBalanceAddressKey = QStringLiteral("Egyenlegközlő szállítócím");
const QString kPrintKey = QStringLiteral("Beállítások\\Nyomtatás\\Fizetési felszólítás");

// The cv::Registry functions get this path from RegistrySettingsPath, whereas ReadRegistryString
// and WriteRegistryString are handed the bare kPrintKey.
QString columnsKey() {
    return cv::RegistrySettingsPath(kPrintKey + QStringLiteral("\\Oszlopok"));
}

} // namespace

// The order here is the order ReadReminderSettings returns. The first member names the column's
// registry subkey, the second is the key of its caption, and the last says whether it is shown
// while the user has stored no choice.
QList<LetterColumnChoice> DefaultLetterColumns() {
    return {{QStringLiteral("SZAMLASZAM"), QStringLiteral("rsSzamlaszam"), true},
            {QStringLiteral("KELT"), QStringLiteral("rsKelt"), true},
            {QStringLiteral("ESEDEKESSEG"), QStringLiteral("rsOszlopEsedekesseg"), true},
            {QStringLiteral("TELJESITES"), QStringLiteral("rsTeljesites"), false},
            {QStringLiteral("OSSZEG"), QStringLiteral("rsBruttoOsszeg"), true},
            {QStringLiteral("FENNMARADO"), QStringLiteral("rsFennmaradoOsszeg"), true},
            {QStringLiteral("KAMAT"), QStringLiteral("rsKesedelmikamat"), true},
            {QStringLiteral("FIZMOD"), QStringLiteral("rsfizetesimod"), false},
            {QStringLiteral("FIZETENDO"), QStringLiteral("rsfizetendoosszeg"), true}};
}

// Interest and the two addresses are the company's and come from the database; the status label
// and the column choice are the user's and come from the registry. Without stored values interest
// and status label are off and the addresses empty.
ReminderSettings ReadReminderSettings(cv::DbConnection& connection) {
    ReminderSettings s;
    const QString schema = Konfig().DBID;
    s.interest = cv::ModuleFlagTextToBool(
        cv::ReadModuleSetting(&connection, schema, kInterestKey, QStringLiteral("0")));
    s.senderAddress = cv::ReadModuleSetting(&connection, schema, kAddressKey, QString());
    s.balanceSenderAddress = cv::ReadModuleSetting(&connection, schema, kBalanceAddressKey, QString());
    s.statusLabel = cv::FlagTextToBool(
        cv::ReadRegistryString(kPrintKey, QStringLiteral("ÁllapotCímke"), QStringLiteral("0")));
    // Starts from the full default list and lets the registry change only the visibility. The
    // stored index and caption are not read back.
    s.columns = DefaultLetterColumns();
    const QString key = columnsKey();
    if (cv::Registry::keyExists(cv::Hive::CurrentUser, key)) {
        for (LetterColumnChoice& c : s.columns) {
            const auto shown = cv::Registry::read(cv::Hive::CurrentUser, key + QLatin1Char('\\') + c.code,
                                                  QStringLiteral("Látható"));
            // An absent value is not the same as "0": without a stored choice KAMAT stays shown
            // and TELJESITES hidden.
            if (shown)
                c.shown = cv::FlagTextToBool(*shown);
        }
    }
    return s;
}

// The two flags say which parts of s may be stored: listPageVisited the interest setting,
// printPageLoaded the sender address and all registry values. The balance address goes by
// s.balanceBranch, which ReadReminderSettings does not set, so the caller has to.
void WriteReminderSettings(cv::DbConnection& connection, const ReminderSettings& s, bool listPageVisited,
                           bool printPageLoaded) {
    const QString schema = Konfig().DBID;
    // The company's keys together, so that a failure leaves none of them half written.
    InModuleTransaction(connection, [&] {
        if (listPageVisited) {
            // Must be read before the write below; afterwards it would equal the new value and no
            // change would ever be noticed.
            const bool stored = cv::ModuleFlagTextToBool(
                cv::ReadModuleSetting(&connection, schema, kInterestKey, QStringLiteral("0")));
            cv::WriteModuleSetting(&connection, schema, kInterestKey, cv::BoolToModuleFlagText(s.interest));
            // Only a real change is logged: stored "0" and a new true record event 18001 with the
            // text for yes, while saving the same value again records none.
            if (stored != s.interest)
                LogModuleEvent(
                    18001, QString(),
                    DefaultText(QStringLiteral("rsdunningkamatszamitas")) + QStringLiteral(": ") +
                        DefaultText(s.interest ? QStringLiteral("rsIgen") : QStringLiteral("rsNem")));
        }
        if (printPageLoaded)
            cv::WriteModuleSetting(&connection, schema, kAddressKey, s.senderAddress);
        if (s.balanceBranch)
            cv::WriteModuleSetting(&connection, schema, kBalanceAddressKey, s.balanceSenderAddress);
    });
    if (!printPageLoaded)
        return;
    // This user's print settings, after the commit.
    const QString key = columnsKey();
    // The removal has to come before the writes, or it would take the new values with it.
    cv::Registry::removeKey(cv::Hive::CurrentUser, key);
    cv::Registry::write(cv::Hive::CurrentUser, key, QStringLiteral("Verzió"), QStringLiteral("1"));
    // The position in the list is stored as Index, so the caller's order of s.columns counts. The
    // caption is stored as resolved text, in the language of the moment, not as its key.
    for (int i = 0; i < s.columns.size(); ++i) {
        const LetterColumnChoice& c = s.columns[i];
        cv::Registry::writeValues(
            cv::Hive::CurrentUser, key + QLatin1Char('\\') + c.code,
            {{QStringLiteral("Index"), QString::number(i)},
             {QStringLiteral("Látható"), c.shown ? QStringLiteral("1") : QStringLiteral("0")},
             {QStringLiteral("Címke"), Text(c.captionKey)}});
    }
    // A copy for this user; ReadReminderSettings takes the address from the company's settings and
    // not from here.
    cv::WriteRegistryString(kPrintKey, QStringLiteral("SzállítóCím"), s.senderAddress);
    cv::WriteRegistryString(kPrintKey, QStringLiteral("ÁllapotCímke"),
                            s.statusLabel ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace dunning
