// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/upgrade/TSystemUpgrade.h"

#include "common/Messages.h"
#include "core/datamodule/TCegesDM.h"
#include "core/upgrade/LanguageFileLoader.h"
#include "core/upgrade/TUpgradeMemok.h"
#include "core/upgrade/UpgradeHost.h"
#include "core/upgrade/UpgradeToolkit.h"
#include "platform/AppPaths.h"
#include "platform/ExceptionLog.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace cv {

namespace {

// One row of the rights catalogue's upgrade: a probe and, when its row count says so, a script memo
// or statements. A probe or action that fails is skipped.
struct RightsRow {
    const char* probe; // empty: always
    enum Condition { NoRow, FewerThanFive, ExactlyOne } when;
    const char* script; // memo name, or empty
    const char* statements;
};

const RightsRow kRightsRows[] = {
    {"SELECT * FROM engedelycsoportok WHERE id = 90", RightsRow::NoRow, "EngedelyCsoportok", ""},
    {"SELECT * FROM engedelycsoportok WHERE id = 100", RightsRow::NoRow, "BejovoEngedelyek", ""},
    {"SELECT * FROM engedelyek WHERE csoportid = 80", RightsRow::FewerThanFive, "GepfuggoEngedelyMemo", ""},
    {"SELECT * FROM engedelyek WHERE nev = 'UGYFEL_KOTELEZO_FIZMOD_VALT'", RightsRow::NoRow, "",
     "INSERT INTO engedelyek (nev, megjegyzes, csoportid) VALUES ('UGYFEL_KOTELEZO_FIZMOD_VALT', "
     "'Kötelező fizetési mód változtatása', 20)"},
    {"SELECT * FROM engedelyek WHERE nev = 'AFA_EGYENLEG'", RightsRow::NoRow, "",
     "INSERT INTO engedelyek (nev, megjegyzes, csoportid) VALUES ('AFA_EGYENLEG', 'Áfa-egyenleg lista', 70)"},
    {"SELECT * FROM engedelyek WHERE nev = 'UGYFEL_EMAIL'", RightsRow::NoRow, "",
     "INSERT INTO engedelyek (nev, megjegyzes, csoportid) VALUES ('UGYFEL_EMAIL', 'Email küldése', 20)"},
    {"SELECT * FROM engedelycsoportok WHERE id = 140", RightsRow::NoRow, "ElolegszamlaEngedelyek", ""},
    {"SELECT * FROM engedelycsoportok WHERE id = 160", RightsRow::NoRow, "GyartasEngedelyek", ""},
    {"SELECT * FROM engedelycsoportok WHERE id = 170", RightsRow::NoRow, "LeltarEngedelyek", ""},
    {"SELECT * FROM engedelycsoportok WHERE id = 180", RightsRow::NoRow, "",
     "INSERT INTO engedelycsoportok (id, megnevezes) VALUES (180, 'Fizetési felszólítás')"},
    {"SELECT * FROM engedelyek WHERE csoportid = 180", RightsRow::NoRow, "",
     "INSERT INTO engedelyek (nev, megjegyzes, csoportid) VALUES ('FIZETESI_FELSZ_KIALLITAS', "
     "'Fizetési felszólítás kiállítása', 180);"
     "INSERT INTO engedelyek (nev, megjegyzes, csoportid) VALUES ('FIZETESI_FELSZ_LISTAZASA', "
     "'Fizetési felszólítások listázása', 180)"},
    {"SELECT * FROM engedelyek WHERE nev = 'BSZAMLA_NYOMTATAS'", RightsRow::NoRow, "",
     "INSERT INTO engedelyek (nev, megjegyzes, csoportid) VALUES ('BSZAMLA_NYOMTATAS', "
     "'Számla utólagos nyomtatása', 100)"},
    {"SELECT * FROM engedelycsoportok WHERE id = 150", RightsRow::NoRow, "PBlokkEngedelyek", ""},
    {"", RightsRow::NoRow, "MegrendelesBejovoszamlaEngedely", ""},
    {"", RightsRow::NoRow, "",
     "UPDATE engedelyek SET megjegyzes = replace(megjegyzes, chr(13) || chr(10), '')"},
    {"SELECT * FROM engedelyek WHERE megjegyzes = 'Részlegszám és munkaszám módosítása'", RightsRow::NoRow,
     "",
     "INSERT INTO engedelyek (nev, megjegyzes, csoportid) VALUES ('RESZLEGSZAM_MUNKASZAM', "
     "'Részlegszám és munkaszám módosítása', 70)"},
    {"SELECT * FROM engedelyek WHERE nev = 'BVEVOFORGALOM_NYOMTATAS' AND megjegyzes = "
     "'Vevőforgalom-lista nyomtatása'",
     RightsRow::ExactlyOne, "",
     "UPDATE engedelyek SET megjegyzes = 'Szállítóforgalom-lista nyomtatása' WHERE nev = "
     "'BVEVOFORGALOM_NYOMTATAS'"},
    {"SELECT * FROM engedelyek WHERE nev = 'UGYFELENKENTIMEGKER_LISTABELEPES'", RightsRow::NoRow, "",
     "INSERT INTO engedelyek (nev, megjegyzes, csoportid) VALUES ('UGYFELENKENTIMEGKER_LISTABELEPES', "
     "'Ügyfelenkénti megkeresések listájának megtekintése', 190)"},
    {"SELECT * FROM engedelyek WHERE nev = 'UGYFELENKENTIMEGKER_LISTANYOMTATAS'", RightsRow::NoRow, "",
     "INSERT INTO engedelyek (nev, megjegyzes, csoportid) VALUES ('UGYFELENKENTIMEGKER_LISTANYOMTATAS', "
     "'Ügyfelenkénti megkeresések listájának nyomtatása', 190)"},
};

} // namespace

TSystemUpgrade::TSystemUpgrade(TCegesDM& dm, TUpgradeHost& host, TUpgradeMemok& memo)
    : m_dm(dm)
    , m_host(host)
    , m_memo(memo) {}

void TSystemUpgrade::showStep(const QString& text) {
    m_host.ShowStep(text, m_dm.BulkUpgrade);
}

void TSystemUpgrade::showDefaultStep() {
    showStep(Msg::MSG_DB_FRISSITES_HOSSZADALMAS.text());
}

void TSystemUpgrade::logException(const std::exception& error) {
    if (m_failure.isEmpty())
        m_failure = ExceptionMessage(error);
    m_host.ReportException(error, m_dm);
}

QString TSystemUpgrade::ReadSystemDBBuildNo() {
    try {
        return TUpgradeToolkit(m_dm.RendszerConnection).ReadBuildNo();
    } catch (const EDbError&) {
        return QStringLiteral("0");
    }
}

void TSystemUpgrade::WriteSystemDBBuildNo(const QString& build) {
    TUpgradeToolkit(m_dm.RendszerConnection).WriteBuildNo(build);
}

void TSystemUpgrade::UpgradeSystemSettingsTable() {
    TUpgradeToolkit sys(m_dm.RendszerConnection);
    bool created = false;
    if (!sys.TableExists(QStringLiteral("beallit"))) {
        showDefaultStep();
        sys.Exec(QStringLiteral(
            "CREATE TABLE beallit (cim varchar(50) NOT NULL PRIMARY KEY, ertek varchar(255) NULL)"));
        created = true;
    }
    const QList<QPair<QString, QString>> names = {{QStringLiteral("Nyelv0"), QStringLiteral("Magyar")},
                                                  {QStringLiteral("Nyelv1"), QStringLiteral("English")}};
    for (const auto& [key, value] : names) {
        if (created ||
            sys.Count(QStringLiteral("SELECT * FROM beallit WHERE lower(cim) = lower(?)"), {key}) < 1) {
            showDefaultStep();
            sys.Exec(QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES (?, ?)"), {key, value});
        }
    }
}

void TSystemUpgrade::UpgradeSystemRights() {
    DbConnection& c = m_dm.RendszerConnection;
    TUpgradeToolkit sys(c);
    for (const RightsRow& row : kRightsRows) {
        try {
            if (*row.probe) {
                const qint64 n = sys.Count(QString::fromUtf8(row.probe));
                const bool act = row.when == RightsRow::NoRow           ? n == 0
                                 : row.when == RightsRow::FewerThanFive ? n < 5
                                                                        : n == 1;
                if (!act)
                    continue;
            }
            showDefaultStep();
            if (*row.script) {
                // Scripts run in one transaction; a failure is logged and rolled back.
                RunMemoSqlScriptEx(m_memo.Script(QString::fromLatin1(row.script)), m_dm.RendszerCmdUpgrade,
                                   true, false);
            } else {
                c.exec(QString::fromUtf8(row.statements));
            }
        } catch (const std::exception&) {
            // A probe or action that fails is skipped; the next row goes on.
        }
    }
}

bool TSystemUpgrade::NeedLanguageReload(int storedBuild, int programBuild) {
    if (storedBuild < programBuild)
        return true;
    try {
        return m_dm.RendszerConnection
                   .scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM language LIMIT 10) q"))
                   .toLongLong() == 0;
    } catch (const EDbError&) {
        return true;
    }
}

void TSystemUpgrade::LoadLanguageTable() {
    DbConnection& c = m_dm.RendszerConnection;
    TUpgradeToolkit sys(c);
    if (!sys.TableExists(QStringLiteral("language")))
        sys.Exec(
            QStringLiteral("CREATE TABLE language (id int GENERATED BY DEFAULT AS IDENTITY NOT NULL, "
                           "str_key varchar(50) NULL, o_type char(1) NULL, frm varchar(50) NULL, "
                           "lan1 text NULL, lan2 text NULL, lan3 text NULL, lan4 text NULL, lan5 text NULL, "
                           "lan6 text NULL)"));
    const QString path = AppPaths::dataFolder() + QLatin1Char('/') + LanguageFileName();
    if (!QFileInfo::exists(path))
        return;
    showStep(Msg::MSG_NYELV_FRISSITES_HOSSZADALMAS.text());
    LoadLanguageFile(c, path);
    m_dm.DynamicLanguageQuery.close();
    m_dm.MessageLanguageQuery.close();
    m_dm.EmptyRendszerQuery.close();
}

void TSystemUpgrade::CreateLanguageScriptForm() {
    m_languageScript = m_memo.Script(QStringLiteral("qrmemEndegelyekLang"));
}

void TSystemUpgrade::FreeLanguageScriptForm() {
    m_languageScript.reset();
}

void TSystemUpgrade::UpgradeSystemLanguageColumns() {
    showStep(Msg::MSG_NYELV_FRISSITES_HOSSZADALMAS.text());
    TUpgradeToolkit sys(m_dm.RendszerConnection);
    for (const QString& table : {QStringLiteral("engedelyek"), QStringLiteral("engedelycsoportok"),
                                 QStringLiteral("enaplokategoria"), QStringLiteral("enaploesemenyek")}) {
        if (sys.TableExists(table) && !sys.HasColumn(table, QStringLiteral("lan2")))
            sys.Exec(QStringLiteral("ALTER TABLE %1 ADD lan2 varchar(300), ADD lan3 varchar(300), ADD lan4 "
                                    "varchar(300), ADD lan5 varchar(300), ADD lan6 varchar(300)")
                         .arg(table));
    }
    m_dm.RendszerUpgrade.close();
    if (!m_languageScript)
        CreateLanguageScriptForm();
    RunReportMemoSqlScript(*m_languageScript, m_dm.RendszerCmdUpgrade);
}

void TSystemUpgrade::Run() {
    m_failure.clear();
    const int programBuild = m_host.ProgramBuild();
    const bool firstRun = m_host.FirstRunSetupRunning && m_host.FirstRunSetupRunning();
    int storedBuild = 0;
    if (!firstRun) {
        bool ok = false;
        storedBuild = ReadSystemDBBuildNo().toInt(&ok);
        if (!ok)
            storedBuild = 0;
    }
    bool available = false;
    bool failed = false;
    try {
        available =
            DatabaseObjectExists(QStringLiteral("beallit"), QStringLiteral("U"), m_dm.RendszerConnection) &&
            DatabaseObjectExists(QStringLiteral("language"), QStringLiteral("U"), m_dm.RendszerConnection);
        const bool admin = m_host.IsAdministrator();
        if (admin) {
            if (firstRun || storedBuild < programBuild) {
                try {
                    UpgradeSystemSettingsTable();
                    UpgradeSystemRights();
                    if (m_host.eventLogCreated()) {
                        if (m_host.EventLogKellNyelvUpgrade)
                            m_host.EventLogKellNyelvUpgrade(true);
                        if (m_host.EventLogRendszerDbKellUpgrade &&
                            m_host.EventLogRendszerDbKellUpgrade(m_dm.RendszerConnection)) {
                            showDefaultStep();
                            if (m_host.EventLogUpgradeRendszerDb)
                                m_host.EventLogUpgradeRendszerDb(m_dm.RendszerConnection);
                        }
                    }
                } catch (const std::exception& e) {
                    logException(e);
                    failed = true;
                }
            }
            const bool reload = NeedLanguageReload(storedBuild, programBuild);
            available = true;
            if (reload) {
                const QString status =
                    m_host.GetCompanyCreationStatus ? m_host.GetCompanyCreationStatus() : QString();
                if (m_host.SetCompanyCreationStatus)
                    m_host.SetCompanyCreationStatus(Msg::rsNyelvUpgradeFolyamatban.text());
                try {
                    CreateLanguageScriptForm();
                    LoadLanguageTable();
                    UpgradeSystemLanguageColumns();
                } catch (const std::exception& e) {
                    available = false;
                    logException(e);
                }
                FreeLanguageScriptForm();
                if (m_host.SetCompanyCreationStatus)
                    m_host.SetCompanyCreationStatus(status);
            }
        }
    } catch (const std::exception& e) {
        failed = true;
        logException(e);
    }
    if (available && m_host.ApplyLanguage)
        m_host.ApplyLanguage();
    m_dm.UpgradeSucceeded = available && !failed;
    if (!m_dm.UpgradeSucceeded && m_failure.isEmpty())
        m_failure = Msg::MSG_RENDSZER_TABLAK_HIANYOZNAK.text();
    if (m_dm.UpgradeSucceeded && m_host.IsAdministrator())
        WriteSystemDBBuildNo(QString::number(programBuild));
}

} // namespace cv
