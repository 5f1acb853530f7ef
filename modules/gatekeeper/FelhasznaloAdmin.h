// SPDX-License-Identifier: LicenseRef-Corvantis
// What the data-security window loads and saves: the user accounts of FELHASZNALOK, the companies and
// years, the rights catalogue as a tree, the denials of one user in one company-year database, and
// the remarks of the events it records.
#pragma once

#include "modules/gatekeeper/LoginCheck.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QUuid>
#include <optional>

namespace gatekeeper {

struct FelhasznaloRow {
    QUuid id;
    QString username;
    QString fullname;
    QString createdate; // as shown
    bool canlogin = true;
    QDate expires; // null: the account does not expire
    QString lastlogindate;
    QString lastloginhost;

    // "%s (%s)" with user name and full name, or the user name alone.
    QString lUsername() const;
    QString expiresText() const;
};

struct EvRow {
    int ev = 0;
    QString adatbazis;
};

struct PenztarRow {
    int kod = 0;
    QString megnevezes;
};

struct RightNode {
    QString name;        // NEV
    QString caption;     // in the current language
    QString description; // in the default language
};

struct RightGroup {
    int id = 0;
    QString caption;
    QString description; // in the default language
    QList<RightNode> rights;
};

// One node of the rights tree in tree order, as the rights remark needs it.
struct RightSnapshot {
    QString description;
    bool before = true;
    bool after = true;
    bool isGroup = false;
};

class FelhasznaloAdmin {
public:
    FelhasznaloAdmin(TDataModule1& dm, Installation installation)
        : m_dm(dm)
        , m_inst(std::move(installation)) {}

    QList<FelhasznaloRow> Users();
    // Another row has the name (compared without regard to case).
    bool NameTaken(const QString& name, const QUuid& except = QUuid());
    // The new row and its password digest in one transaction; returns the new id.
    QUuid AddUser(const FelhasznaloRow& row, const QString& password, const QUuid& creator);
    // User name, full name, expiry and enabled flag. The administrator's row keeps its name, has no
    // expiry and stays enabled.
    void UpdateUser(const FelhasznaloRow& row, bool administrator);
    // The administrator's row is never deleted. The denial rows in company databases stay.
    void DeleteUser(const QUuid& id);
    // The administrator's own password also changes the server login's, in the same transaction.
    void SetPassword(const QUuid& id, const QString& password, bool administrator);

    QStringList Companies();
    QList<EvRow> Years(const QString& company);
    // Groups in the server's order, rights by description; captions in the language, descriptions
    // in the default language (groups of a language outside LAN1 to LAN6 are left out).
    QList<RightGroup> RightsTree(const QString& language, const QString& defaultLanguage);

    // On the company-year connection.
    QList<PenztarRow> CashDesks();
    QSet<QString> Denials(const QUuid& user, std::optional<int> cashDesk);
    // Replaces the user's denials (of the cash desk) in one transaction.
    void SaveDenials(const QUuid& user, const QStringList& denied, std::optional<int> cashDesk);

private:
    TDataModule1& m_dm;
    Installation m_inst;
};

// Labels of the remarks come from the window's texts in the default language.
QString UserDataRemark(const FelhasznaloRow& row);
QString AccountChangeRemark(const FelhasznaloRow& before, const FelhasznaloRow& after);
QString RightsRemark(const FelhasznaloRow& row, const QString& companyName, const QString& year,
                     const QList<RightSnapshot>& snapshot);

} // namespace gatekeeper
