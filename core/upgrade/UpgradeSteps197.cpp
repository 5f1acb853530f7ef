// SPDX-License-Identifier: LicenseRef-Corvantis
// The program's own closing steps after the 196 of the series: what the earlier steps leave
// different from a schema made in the current form (columns no step adds, types and defaults the
// steps give otherwise, a view no step creates), and the rights of the installation's logins in the
// company schema.
#include "core/datamodule/TCegesDM.h"
#include "core/upgrade/TUpgradeContext.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/SystemSchema.h"

namespace cv {

namespace {

using Nullability = TUpgradeToolkit::Nullability;

void ensureType(TUpgradeContext& c, const QString& table, const QString& column, const QString& type) {
    const ColumnInfo info = c.db.Column(table, column);
    if (info.exists && info.formatType != type)
        c.db.AlterColumn(table, column, type);
}

void ensureDefault(TUpgradeContext& c, const QString& table, const QString& column, const QString& value) {
    const ColumnInfo info = c.db.Column(table, column);
    if (info.exists && info.defaultExpr.isEmpty())
        c.db.SetDefault(table, column, value);
}

// 197. The current form of the columns and views that the earlier steps leave otherwise.
void step197(TUpgradeContext& c) {
    auto& db = c.db;
    db.AddColumn(QStringLiteral("ARUCSOM"), QStringLiteral("TERMEKDIJSZOVEGESEN"),
                 QStringLiteral("text NOT NULL DEFAULT '0'"));
    db.AddColumn(QStringLiteral("GYARTAS_TETEL"), QStringLiteral("KULKESZLETERTEK"),
                 QStringLiteral("double precision NOT NULL DEFAULT 0"));
    db.AddColumn(QStringLiteral("KONYV_KTKOD"), QStringLiteral("KT_INFO_TETELES"),
                 QStringLiteral("smallint NOT NULL DEFAULT 0"));
    if (db.TableExists(QStringLiteral("tevekenysegek")))
        db.AddColumns(QStringLiteral("TEVEKENYSEGEK"),
                      {{QStringLiteral("LAN3"), QStringLiteral("varchar(300)")},
                       {QStringLiteral("LAN4"), QStringLiteral("varchar(300)")},
                       {QStringLiteral("LAN5"), QStringLiteral("varchar(300)")},
                       {QStringLiteral("LAN6"), QStringLiteral("varchar(300)")}});
    // The steps write float(8), a single-precision number; the list prices are double precision.
    for (const char* column : {"vnetto1", "vnetto2", "vnetto3", "vnetto4"})
        ensureType(c, QStringLiteral("aru2p"), QString::fromLatin1(column),
                   QStringLiteral("double precision"));
    // A CRM right records the day it was given; the language of a base text is a small number.
    ensureType(c, QStringLiteral("crm_engedelyek"), QStringLiteral("rogz_datum"), QStringLiteral("date"));
    ensureType(c, QStringLiteral("szoalap"), QStringLiteral("nyelvkod"), QStringLiteral("smallint"));
    ensureDefault(c, QStringLiteral("arajanlat"), QStringLiteral("megrendeles"), QStringLiteral("0"));
    ensureDefault(c, QStringLiteral("gyartas_fejlec"), QStringLiteral("rontott"), QStringLiteral("0"));
    ensureDefault(c, QStringLiteral("gyartas_fejlec"), QStringLiteral("torolt"), QStringLiteral("0"));
    ensureDefault(c, QStringLiteral("penztargep_blokk"), QStringLiteral("rontott"), QStringLiteral("0"));
    if (!db.ViewExists(QStringLiteral("view1")))
        c.RunServerObject(QStringLiteral("view1"));
}

// 198. The rights of the installation's logins: the ordinary login reads ENGEDELYEK and adds to the
// company's event log but changes neither, and the schema's routines run for the installation's
// logins only (a schema made before these rights were given keeps them otherwise).
void step198(TUpgradeContext& c) {
    const QString prefix = InstallationPrefix(c.dm);
    if (prefix.isEmpty())
        return;
    // A schema outside an installation (no roles of the prefix) keeps its rights.
    if (c.db.Count(
            QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname IN (?, ?, ?)"),
            {gatekeeper::UserRole(prefix), gatekeeper::OwnerRole(prefix), gatekeeper::AdminRole(prefix)}) < 3)
        return;
    c.db.beforeChange();
    gatekeeper::GrantCompanyRights(c.dm.ADOConnection1, prefix, c.dm.ADOConnection1.schema());
}

// 199. The right of voiding a stock document, which the catalogue lacked; an installation made
// before it gets it here (a new one with its group).
void step199(TUpgradeContext& c) {
    c.AddCatalogueRights({QStringLiteral("KONYVELES_RONTAS")});
}

} // namespace

QList<TUpgradeStep> UpgradeSteps197() {
    return {{197, step197}, {198, step198}, {199, step199}};
}

} // namespace cv
