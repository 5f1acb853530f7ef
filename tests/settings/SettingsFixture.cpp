// SPDX-License-Identifier: LicenseRef-Corvantis
#include "SettingsFixture.h"

#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "core/schema/CompanySchema.h"
#include "platform/BuildConstants.h"
#include "platform/PrinterCatalog.h"
#include "platform/Registry.h"
#include "support/TestEnv.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace cv::test {

// Prepares a company schema and the system tables for tests of the settings form, then lets each
// test seed, drive and inspect them. A test usually clears state with Reset, seeds company
// settings or registry values, and passes Run a script that works on the open form. What the form
// left behind is then read back from the database, the registry and the Events list. Company data
// goes through db(), while language rows and the system tables go through RendszerConnection,
// which Reset does not clear.
SettingsFixture::SettingsFixture(const QString& schema)
    : m_company(std::make_unique<CompanyFixture>(schema)) {
    // Needs m_company already built, because the schema is created for its login.
    CompanySchema::Create(TestEnv::Instance().Admin(), schema, SchemaMarket::Hungarian, m_company->login());
    m_company->CreateSettingsTables();
    m_company->CreateLanguageTable();
    dm().RendszerConnection.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS evek (adatbazis varchar(250))"));
    WriteSystemSetting(QStringLiteral("Nyelv0"), QStringLiteral("Magyar"));
    WriteSystemSetting(QStringLiteral("Nyelv1"), QStringLiteral("Angol"));
    WriteSystemSetting(QStringLiteral("Nyelv2"), QStringLiteral("Német"));
    // No workstation printers: the scheme lists need none, and no scheduler is asked.
    PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{});
}

SettingsFixture::~SettingsFixture() = default;

void SettingsFixture::Reset() {
    // Every other named setting goes, but the DBBuildNo row stays, so the company keeps its
    // recorded build number between tests. The language table is not touched here; LeaveLanguage
    // empties it.
    db().exec(QStringLiteral(
        "DELETE FROM beallit WHERE cim <> 'DBBuildNo'; DELETE FROM kimeno; DELETE FROM bejovo; DELETE FROM "
        "kszallito;"
        " DELETE FROM konyv; DELETE FROM arajanlat; DELETE FROM vmegrendeles; DELETE FROM szmegrendeles;"
        " DELETE FROM crm_szerzodes; DELETE FROM logo; DELETE FROM arufokszam; DELETE FROM valuta;"
        " DELETE FROM aru2; DELETE FROM aru1; DELETE FROM ugyfel2; DELETE FROM ugyfel1; DELETE FROM "
        "szamlatukor;"
        " DELETE FROM arucsop; DELETE FROM raktar; DELETE FROM szallitotorzs; DELETE FROM fizmod"));
    Registry::removeKey(Hive::CurrentUser, build::RegistryRoot());
    Registry::removeKey(Hive::LocalMachine, build::RegistryRoot());
    SetCurrentLanguage(QStringLiteral("LAN1"));
    // With this list empty, the HasRight callback set in Run grants every right.
    DeniedRights.clear();
    Events.clear();
    Session().CompanyYear = 0;
}

void SettingsFixture::SetSetting(const QString& key, const QString& value) {
    WriteCompanySetting(key, value);
}

QString SettingsFixture::Setting(const QString& key) {
    // Both sides are lowered, so the case of the key does not matter. A missing row gives
    // "<nincs>", which a test can tell apart from a setting stored as empty text.
    const QVariant v =
        db().scalar(QStringLiteral("SELECT ertek FROM beallit WHERE lower(cim) = lower(?)"), {key});
    return v.isValid() ? v.toString() : QStringLiteral("<nincs>");
}

QString SettingsFixture::UserValue(const QString& subkey, const QString& name) {
    return Registry::read(Hive::CurrentUser, RegistrySettingsPath(subkey), name)
        .value_or(QStringLiteral("<nincs>"));
}

void SettingsFixture::SetUserValue(const QString& subkey, const QString& name, const QString& value) {
    WriteRegistryString(subkey, name, value);
}

int SettingsFixture::Count(const QString& sql) {
    return db().scalar(sql).toInt();
}

int SettingsFixture::Run(ScriptedDialogs& dialogs, const std::function<void(TBeallitform&)>& work, int tag) {
    TBeallitform form(dm());
    form.Tag = tag;
    // The list is looked up at each call, so a script can add or remove a denied right while the
    // form is open.
    form.HasRight = [this](const QString& right) { return !DeniedRights.contains(right); };
    form.LogEvent = [this](int id, const QString& remark) { Events.append({id, remark}); };
    form.LogDocumentEvent = [this](int id, const QString& document, const QString& remark) {
        Events.append({id, remark, document});
    };
    // Registered before Run opens the form. The lambda holds form and work by reference, so it is
    // valid only until this function returns.
    dialogs.whenShown(QStringLiteral("Beallitform"), [&](QDialog&) { work(form); });
    return form.Run();
}

// Undoes LoadLanguageSource. The messages are loaded last, so that they reflect the emptied table
// and LAN1.
void SettingsFixture::LeaveLanguage() {
    dm().RendszerConnection.exec(QStringLiteral("DELETE FROM language"));
    CloseLanguageQueries();
    SetCurrentLanguage(QStringLiteral("LAN1"));
    LoadTranslatedMessages();
}

void SettingsFixture::LoadLanguageSource() {
    DbConnection& system = dm().RendszerConnection;
    system.exec(QStringLiteral("DELETE FROM language"));
    QDir folder(QStringLiteral(CV_LANG_DIR));
    for (const QString& file : folder.entryList({QStringLiteral("*.tsv")})) {
        QFile f(folder.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Blank lines are already dropped, so mid(1) skips the first non-empty line of the file as
        // its header.
        for (const QString& line : lines.mid(1)) {
            QStringList cells = line.split(QLatin1Char('\t'));
            // Escapes are decoded only after the split; otherwise a written \t inside a text would
            // become a column separator.
            for (QString& cell : cells)
                cell.replace(QLatin1String("\\n"), QLatin1String("\n"))
                    .replace(QLatin1String("\\r"), QLatin1String("\r"))
                    .replace(QLatin1String("\\t"), QLatin1String("\t"));
            // Short rows are padded so that cells[5] exists: a line with three cells gets three
            // empty ones. Cells past the sixth are ignored.
            while (cells.size() < 6)
                cells.append(QString());
            system.exec(QStringLiteral("INSERT INTO language (o_type, frm, str_key, lan1, lan2, lan3) "
                                       "VALUES (?, ?, ?, ?, ?, ?)"),
                        {cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]});
        }
    }
    CloseLanguageQueries();
}

// Reduces a control to one comparable string by its first matching type. A null pointer or any
// other widget gives an empty string.
QString ShownText(const QWidget* control) {
    if (const auto* box = qobject_cast<const QCheckBox*>(control))
        return box->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]");
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return spin->text();
    // A label yields its text colour rather than its caption, so pure red reads as "#ff0000".
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->palette().color(QPalette::WindowText).name();
    return QString();
}

} // namespace cv::test
