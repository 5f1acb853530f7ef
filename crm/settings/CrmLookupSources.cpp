// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/settings/CrmLookupSources.h"

#include "common/DataModule.h"
#include "common/MultilingualFields.h"
#include "crm/settings/ClerkImport.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "platform/DbConnection.h"
#include "products/codelists/TTorzsSzerkForm.h"

#include <QPointer>
#include <QSqlQuery>

namespace cv {

namespace {

using Editor = products::TTorzsSzerkForm;
using Source = Editor::LookupSource;
using Record = Editor::RecordValue;

TCRM_CEGESDM& crm() {
    return TCRM_CEGESDM::Instance();
}

// Serves the lists keyed by KOD. The name column is chosen when the source is built, and the
// registered functions build it at lookup time, so the column follows the language in force then
// and not the one at registration.
Source codeList(SqlDataSet& list) {
    return Source{&list, QStringLiteral("KOD"), CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"))};
}

// A list bound to the CRM rights: the codes the record's user (by its system user's code, which the
// rights rows name) and its position are not denied.
Source rightsList(SqlDataSet& list, const Record& record) {
    // The position is read through the record accessor, so it is the value of the record being
    // edited. An empty position counts as 0, which means the Csoport parameter is bound to a
    // number in either case.
    const QVariant position = record(QStringLiteral("BEOSZTAS"));
    const int positionCode = position.isNull() ? 0 : position.toInt();
    // Without a data module there is no system connection to ask, so the user stays empty. An
    // empty user is bound as NULL two lines down, not as an empty text.
    const QString user = HasDataModule()
                             ? SystemUserCodeOfLogin(DataModule().SystemConnection(),
                                                     record(QStringLiteral("LOGINNAME_ID")).toString())
                             : QString();
    list.setParam(QStringLiteral("Felhasznalo"), user.isEmpty() ? QVariant() : QVariant(user));
    list.setParam(QStringLiteral("Csoport"), positionCode);
    Source source = codeList(list);
    // Both parameters were taken from the edited record, so the source is marked as dependent on
    // it. Lists that do not look at the record leave this mark unset.
    source.followsRecord = true;
    return source;
}

// The inquiry results name the documents an inquiry may lead to: offers, order confirmations and
// supplier orders.
SqlDataSet& resultDocumentKinds() {
    // The data set is a child of the CRM data module and is deleted with it. The QPointer then
    // turns null, and the next call builds a new one instead of using a dangling pointer.
    static QPointer<SqlDataSet> kinds;
    if (!kinds) {
        kinds = new SqlDataSet(QStringLiteral("CRM_BIZONYLATTIPUS_Eredmeny"), nullptr, &crm());
        kinds->setSql(QStringLiteral(
            "SELECT * FROM crm_bizonylattipus WHERE mozgas IN ('J', 'R', 'S')\nORDER BY sorszam"));
    }
    // The connection is taken over again on each call, because the data set was created without
    // one and the data module's own document kind list may have been given another connection
    // since.
    kinds->setConnection(crm().CRM_BIZONYLATTIPUS.connection());
    return *kinds;
}

} // namespace

void RegisterCrmLookupSources() {
    // Takes a function that returns the list, not the list itself, so the data module is reached
    // when a lookup box asks and not while the sources are being registered.
    const auto plain = [](SqlDataSet& (*list)()) {
        return [list](const QString&, const Record&) { return codeList(list()); };
    };
    // The media and directions of a project template or a contact source are every medium and
    // direction; a clerk's defaults are those its rights leave.
    Editor::RegisterLookupSource(QStringLiteral("KOZEG"), [](const QString& table, const Record& record) {
        // The same column name occurs in several tables, so the table decides: CRM_PROJEKT and
        // CRM_FORRAS get the full list, and another table, such as the clerks', gets the list
        // bound to rights.
        if (table == QLatin1String("CRM_PROJEKT") || table == QLatin1String("CRM_FORRAS"))
            return codeList(crm().CRM_KOZEG);
        return rightsList(crm().CRM_KozegJogok, record);
    });
    Editor::RegisterLookupSource(QStringLiteral("IRANY"), [](const QString& table, const Record& record) {
        if (table == QLatin1String("CRM_PROJEKT"))
            return codeList(crm().CRM_IRANY);
        return rightsList(crm().CRM_IranyJogok, record);
    });
    Editor::RegisterLookupSource(QStringLiteral("CSOPORT"),
                                 plain([]() -> SqlDataSet& { return crm().CRM_PROJECTCSOPORT; }));
    Editor::RegisterLookupSource(QStringLiteral("STATUSZ"), [](const QString&, const Record& record) {
        const QVariant position = record(QStringLiteral("BEOSZTAS"));
        // This query is bound by the position alone, under its own parameter name Beosztas, so
        // rightsList, which sets Felhasznalo and Csoport, does not fit here.
        crm().CRM_StatuszJogok.setParam(QStringLiteral("Beosztas"), position.isNull() ? 0 : position.toInt());
        Source source = codeList(crm().CRM_StatuszJogok);
        source.followsRecord = true;
        return source;
    });
    Editor::RegisterLookupSource(
        QStringLiteral("ALAP_MEGKERTIPUS"),
        [](const QString&, const Record& record) { return rightsList(crm().CRM_MegkertipusJogok, record); });
    Editor::RegisterLookupSource(QStringLiteral("ALAP_PROJEKT"), [](const QString&, const Record& record) {
        return rightsList(crm().CRM_ProjektJogok, record);
    });
    Editor::RegisterLookupSource(QStringLiteral("RESZLEGSZAM"), [](const QString&, const Record&) {
        return Source{&crm().RESZLEG, QStringLiteral("RESZKOD"),
                      CurrentLanguageColumn(QStringLiteral("RESZNEV"))};
    });
    Editor::RegisterLookupSource(QStringLiteral("MUNKASZAM"), [](const QString&, const Record&) {
        return Source{&crm().MUNKASZAM, QStringLiteral("MUNKOD"),
                      CurrentLanguageColumn(QStringLiteral("MUNMEGNEV"))};
    });
    // A clerk's position brings its department and job.
    Editor::RegisterLookupSource(QStringLiteral("BEOSZTAS"), [](const QString&, const Record&) {
        Source source = codeList(crm().CRM_BEOSZTAS);
        // Called with the chosen position's code, it returns field names of the edited record with
        // their new values. For a position whose row holds department 4 and job 7 the result is
        // RESZLEGSZAM 4 and MUNKASZAM 7.
        source.carried = [](const QVariant& position) {
            QSqlQuery q = crm().CRM_BEOSZTAS.connection()->exec(
                QStringLiteral("SELECT reszlegszam, munkaszam FROM crm_beosztas WHERE kod = ?"), {position});
            // An empty map means that nothing is carried over when the position has no row.
            if (!q.next())
                return QVariantMap();
            return QVariantMap{{QStringLiteral("RESZLEGSZAM"), q.value(0)},
                               {QStringLiteral("MUNKASZAM"), q.value(1)}};
        };
        return source;
    });
    Editor::RegisterLookupSource(QStringLiteral("LOGINNAME_ID"), [](const QString&, const Record&) {
        // USERNAME is both key and shown text here, so the record stores the login name itself.
        // rightsList relies on that when it turns LOGINNAME_ID into a system user's code.
        return Source{&crm().FELHASZNALOK, QStringLiteral("USERNAME"), QStringLiteral("USERNAME"),
                      QStringLiteral("USERNAME ASC")};
    });
    Editor::RegisterLookupSource(QStringLiteral("ALAP_BIZONYLATTIPUS"), [](const QString&, const Record&) {
        return Source{&resultDocumentKinds(), QStringLiteral("SORSZAM"),
                      CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"))};
    });
    Editor::RegisterLookupSource(QStringLiteral("NYOMT_SABLON_AJANLAT"), [](const QString&, const Record&) {
        return Source{&crm().qryNyomtSablonAjanlat, QStringLiteral("SORSZAM"), QStringLiteral("MEGNEVEZES")};
    });
    Editor::RegisterLookupSource(QStringLiteral("NYOMT_SABLON_VISSZAIG"), [](const QString&, const Record&) {
        return Source{&crm().qryNyomtSablonVisszaig, QStringLiteral("SORSZAM"), QStringLiteral("MEGNEVEZES")};
    });
    Editor::RegisterLookupSource(QStringLiteral("SZERZODES_TETEL_STATUSZ"),
                                 plain([]() -> SqlDataSet& { return crm().qrySzerzodesTetelStatusz; }));
}

} // namespace cv
