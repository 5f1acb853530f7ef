// SPDX-License-Identifier: LicenseRef-Corvantis
// The customer tests' company schema with the CRM data module on it, a logged-in user of the test's
// own, and the CRM tables each test empties.
#pragma once

#include "../customers/CustomersFixture.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "support/TestEnv.h"

#include <memory>

namespace cv::test {

class CrmFixture : public CustomersFixture {
public:
    explicit CrmFixture(const QString& schema)
        : CustomersFixture(schema)
        , crm(dm()) {
        dm().LoggedInUserName = QStringLiteral("teszt");
        // What the main window's language change does.
        crm.Prepare();
    }

    // The login "teszt" as the system's user 7, whose user code the CRM rights read.
    void loginIsSystemUser() {
        DbConnection& sys = dm().RendszerConnection;
        sys.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS felhasznalok (kod integer, username varchar(50), "
                                "fullname varchar(100))"));
        sys.exec(QStringLiteral("DELETE FROM felhasznalok"));
        sys.exec(QStringLiteral("INSERT INTO felhasznalok (kod, username) VALUES (7, 'teszt')"));
    }

    // Empties the customers and the CRM's rights, inquiries and their history.
    void clearCrm() {
        clear();
        shop.clear({QStringLiteral("crm_e_kapcs"), QStringLiteral("crm_e_projekt"),
                    QStringLiteral("crm_e_csoport"), QStringLiteral("crm_e_irany"),
                    QStringLiteral("crm_e_kozeg"), QStringLiteral("crm_engedelyek"),
                    QStringLiteral("crm_megkereses_log"), QStringLiteral("crm_megkereses_hiperlinkek"),
                    QStringLiteral("crm_ugyfel_kapcsolatok"), QStringLiteral("kimeno")});
    }

    // Every CRM right for the login's user 7 and for the positions (a subject without a rights row
    // may do nothing).
    void everyCrmRight(std::initializer_list<int> positions) {
        auto row = [this](const QVariant& user, const QVariant& position) {
            shop.insert(QStringLiteral("crm_engedelyek"), {{"felh_kod", user},
                                                           {"csoport_kod", position},
                                                           {"letrehozas", QStringLiteral("I")},
                                                           {"modositas", QStringLiteral("M")},
                                                           {"torles", QStringLiteral("M")},
                                                           {"rogzito", QStringLiteral("admin")},
                                                           {"rogz_datum", QDate(2026, 1, 5)}});
        };
        row(QStringLiteral("7"), QVariant());
        for (const int position : positions)
            row(QVariant(), position);
    }

    // A CRM clerk of the login with the direction, medium and status its new inquiries take.
    void clerk(int kod, const QString& login, int direction, int medium, int status, int position = 0) {
        shop.insert(QStringLiteral("crm_ugyintezo"), {{"kod", kod},
                                                      {"nev", QStringLiteral("Ügyintéző %1").arg(kod)},
                                                      {"mobiltelefon", QStringLiteral("-")},
                                                      {"telefon", QStringLiteral("-")},
                                                      {"beosztas", position},
                                                      {"email", QStringLiteral("-")},
                                                      {"alap_megkertipus", 1},
                                                      {"alap_projekt", 1},
                                                      {"loginname_id", login},
                                                      {"aktiv", 1},
                                                      {"irany", direction},
                                                      {"kozeg", medium},
                                                      {"statusz", status}});
    }

    // An inquiry of the customer recorded by the login.
    int inquiry(int customer, const QString& recorder, int clerkCode = 1) {
        return shop
            .insert(QStringLiteral("crm_megkereses"),
                    {{"ugyfelkod", customer},
                     {"kezdoidopont", QDateTime(QDate(2026, 3, 2), QTime(9, 0))},
                     {"zaroidopont", QDateTime(QDate(2026, 3, 2), QTime(9, 30))},
                     {"tipus", 1},
                     {"kozeg", 1},
                     {"irany", 1},
                     {"projekt", 1},
                     {"statusz", 1},
                     {"ugyintezo", clerkCode},
                     {"megjegyzes", QStringLiteral("Első hívás")},
                     {"rogzites_idopontja", QDateTime(QDate(2026, 3, 2), QTime(9, 0))},
                     {"rogzito", recorder},
                     {"uid", QStringLiteral("{00000000-0000-0000-0000-000000000001}")}},
                    QStringLiteral("kod"))
            .toInt();
    }

    // A connection of another workstation to the company's schema, opened.
    std::unique_ptr<DbConnection> workstation() {
        auto c = std::make_unique<DbConnection>(QStringLiteral("Workstation"));
        c->setParams(ConnectionParams{TestEnv::Instance().ServerName(), shop.schema(), shop.company().login(),
                                      shop.company().password(), "tests"});
        c->open();
        return c;
    }

    TCRM_CEGESDM crm;
};

} // namespace cv::test
