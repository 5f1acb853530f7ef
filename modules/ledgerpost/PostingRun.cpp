// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/ledgerpost/PostingRun.h"

#include "common/XmlDatapacket.h"
#include "modules/ledgerpost/LedgerPostHelpers.h"
#include "modules/ledgerpost/LedgerPostTexts.h"
#include "platform/RunInTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ledgerpost {

namespace {

// Written by writeFiles and packed by Run under these same names.
const char* const kSystemFile = "SYSTEM.XML";
const char* const kMetaFile = "METAFILE.XML";

// The table of contents: data file, property file, kind, subkind, mandatory.
struct MetaEntry {
    const char* file;
    const char* prop;
    const char* tipus;
    const char* altipus;
    bool kotelezo;
};
// Feeds both the rows of METAFILE.XML and the list of files Run packs. writeFiles repeats the
// names as literals, so an entry added or renamed here needs its data and property file written
// there too, or the packing fails on a missing file.
const MetaEntry kMeta[] = {
    {"szamlak-a01.xml", "szamlak-a01_prop.xml", "ADAT", "KOMBINALT-SZAMLA-FEJLEC", true},
    {"szamlak-b01.xml", "szamlak-b01_prop.xml", "ADAT", "KOMBINALT-SZAMLA-TETEL", true},
    {"beallitas-01.xml", "beallitas-01_prop.xml", "BEALLITAS", "ALAPBEALLITAS", false},
};

} // namespace

// The data module is held by reference and must outlive this object.
PostingRun::PostingRun(TdmCegadat& dm, PostingSender sender)
    : m_dm(dm)
    , m_sender(std::move(sender)) {
    // The host's program identifier of the related firm's older program travels as its successor's.
    if (m_sender.prgId == QLatin1String("BRENVIK-TARVIX32"))
        m_sender.prgId = QStringLiteral("BRENVIK-GRIVO32");
}

// 5 March 2024, 14:07:09.042 gives Feladas_20240305_140709_042.zip, so names sort by time and two
// packages differ if they are at least a millisecond apart.
QString PostingRun::PackageName(const QDateTime& time) {
    return QStringLiteral("Feladas_") + time.toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")) +
           QStringLiteral(".zip");
}

// The callback is optional; without one the run goes on silently.
void PostingRun::step(const QString& status, int percent) {
    if (progress)
        progress(status, percent);
}

// Comes before Run, which takes this outcome for its progress total and for the posting record.
// The counts are indexed by the kind's enum value, and the filter goes to the data module here, as
// Run passes it on only to the record.
PostingOutcome PostingRun::Select(const PostingChoice& choice) {
    PostingOutcome outcome;
    for (InvoiceKind kind : choice.kinds)
        outcome.selected[int(kind)] = m_dm.SelectInvoices(kind, choice.filter);
    return outcome;
}

// Writes the loose files of the package into the scratch folder: sender, table of contents, then
// settings, invoice headers and invoice items, each of these three with its property file. The
// memory tables of the data module must be filled already.
void PostingRun::writeFiles(const QString& scratch, const QString& remark) {
    const QDateTime now = clock();
    // A caller passes its own packet only when it has to set field details first; otherwise a
    // fresh one is used for the file.
    auto save = [&](cv::DataSet& ds, const QString& name, cv::XmlDatapacket* packet = nullptr) {
        cv::XmlDatapacket own;
        cv::XmlDatapacket& p = packet ? *packet : own;
        p.setDataSet(&ds);
        // The time taken at the start is handed to each packet, so the files agree with one
        // another and with the sender row however long the writing takes.
        p.clock = [now] { return now; };
        p.saveToFile(QDir(scratch).filePath(name));
    };
    // Builds an empty in-memory table; the fields are added before it is opened for appending.
    auto table = [](const QString& name,
                    std::initializer_list<std::tuple<const char*, cv::FieldType, int>> fields) {
        auto ds = std::make_unique<cv::MemDataSet>(name);
        for (const auto& [field, type, size] : fields)
            ds->addField(QString::fromLatin1(field), type, size);
        ds->open();
        return ds;
    };
    using cv::FieldType;

    auto system = table(QStringLiteral("mSystemXML"), {{"kuldo", FieldType::String, 50},
                                                       {"verzio", FieldType::String, 20},
                                                       {"datum", FieldType::DateTime, 0},
                                                       {"cimzett", FieldType::String, 50},
                                                       {"felhasznalo", FieldType::String, 100},
                                                       {"megjegyzes", FieldType::String, 255}});
    system->append();
    system->fieldByName(QStringLiteral("kuldo")).setValue(m_sender.prgId);
    system->fieldByName(QStringLiteral("verzio")).setValue(m_sender.prgVer);
    system->fieldByName(QStringLiteral("datum")).setValue(now);
    system->fieldByName(QStringLiteral("cimzett")).setValue(QStringLiteral("BRENVIK-DRK32"));
    system->fieldByName(QStringLiteral("felhasznalo")).setValue(m_sender.user);
    system->fieldByName(QStringLiteral("megjegyzes")).setValue(remark);
    system->post();
    save(*system, QString::fromLatin1(kSystemFile));

    auto meta = table(QStringLiteral("mMetafileXML"), {{"filenev", FieldType::String, 255},
                                                       {"propfile", FieldType::String, 255},
                                                       {"tipus", FieldType::String, 30},
                                                       {"altipus", FieldType::String, 30},
                                                       {"kotelezo", FieldType::Boolean, 0},
                                                       {"verzio", FieldType::Integer, 0}});
    for (const MetaEntry& m : kMeta) {
        meta->append();
        meta->fieldByName(QStringLiteral("filenev")).setValue(QString::fromLatin1(m.file));
        meta->fieldByName(QStringLiteral("propfile")).setValue(QString::fromLatin1(m.prop));
        meta->fieldByName(QStringLiteral("tipus")).setValue(QString::fromLatin1(m.tipus));
        meta->fieldByName(QStringLiteral("altipus")).setValue(QString::fromLatin1(m.altipus));
        meta->fieldByName(QStringLiteral("kotelezo")).setValue(m.kotelezo);
        meta->fieldByName(QStringLiteral("verzio")).setValue(1);
        meta->post();
    }
    save(*meta, QString::fromLatin1(kMetaFile));

    // Takes the name without extension: "szamlak-a01" is written to szamlak-a01_prop.xml, which
    // must match the prop column of kMeta. The filenev row holds the bare name as well.
    auto writeProp = [&](const QString& name, const QString& version) {
        auto prop = table(QStringLiteral("mPropfileXML"),
                          {{"cim", FieldType::String, 50}, {"ertek", FieldType::String, 255}});
        const QList<QPair<QString, QString>> rows = {{QStringLiteral("filenev"), name},
                                                     {QStringLiteral("cegnev"), m_sender.company},
                                                     {QStringLiteral("ev"), m_sender.year},
                                                     {QStringLiteral("verzioszam"), version}};
        for (const auto& [cim, ertek] : rows) {
            prop->append();
            prop->fieldByName(QStringLiteral("cim")).setValue(cim);
            prop->fieldByName(QStringLiteral("ertek")).setValue(ertek);
            prop->post();
        }
        save(*prop, name + QStringLiteral("_prop.xml"));
    };

    auto settings = table(QStringLiteral("mBeallitas"),
                          {{"CIM", FieldType::String, 50}, {"ERTEK", FieldType::String, 255}});
    for (const auto& [cim, ertek] : m_dm.SettingsRows()) {
        settings->append();
        settings->fieldByName(QStringLiteral("CIM")).setValue(cim);
        settings->fieldByName(QStringLiteral("ERTEK")).setValue(ertek);
        settings->post();
    }
    save(*settings, QStringLiteral("beallitas-01.xml"));
    writeProp(QStringLiteral("beallitas-01"), QStringLiteral("1"));
    step(Text(QStringLiteral("MSG_LP_BIZONYLATFEJLECEK")), 80);

    cv::XmlDatapacket headers;
    // The header table alone needs a field described differently in the packet, so its packet is
    // prepared before the save.
    headers.setFieldInfo(QStringLiteral("rid"), {cv::PacketFieldType::AutoInc, QStringLiteral("data"), {}});
    save(m_dm.mFejlec(), QStringLiteral("szamlak-a01.xml"), &headers);
    writeProp(QStringLiteral("szamlak-a01"), QStringLiteral("2"));
    step(Text(QStringLiteral("MSG_LP_BIZONYLATTETELEK")), 85);
    save(m_dm.mTetel(), QStringLiteral("szamlak-b01.xml"));
    writeProp(QStringLiteral("szamlak-b01"), QStringLiteral("2"));
}

// Collects the chosen invoices, writes and zips the files under a temporary name, then records the
// posting and gives the package its final name in one transaction. Failures are raised as
// exceptions; when nothing was collected it returns early with zero headers, leaving no package
// and no record.
PostingOutcome PostingRun::Run(const PostingChoice& choice, PostingOutcome outcome) {
    m_dm.ResetMemoryTables();
    // At least 1, as the total is a divisor below.
    const int total = qMax(outcome.total(), 1);
    int collected = 0;
    for (InvoiceKind kind : choice.kinds) {
        step(Text(kind == InvoiceKind::Kim    ? QStringLiteral("MSG_LP_GEPI_GYUJTES")
                  : kind == InvoiceKind::Kezi ? QStringLiteral("MSG_LP_KEZI_GYUJTES")
                                              : QStringLiteral("MSG_LP_BEJOVO_GYUJTES")),
             collected * 70 / total);
        m_dm.CollectInvoices(kind, [&] {
            collected += 10;
            // Counts in tens but is capped at the total: with 25 invoices the calls report 28, 56
            // and 70 percent. The empty text comes with a new percentage only.
            step(QString(), qMin(collected, total) * 70 / total);
        });
    }
    outcome.headers = m_dm.HeaderCount();
    if (outcome.headers == 0)
        return outcome;

    step(Text(QStringLiteral("MSG_LP_FEJLECADATOK")), 70);
    const QString scratch = CreateScratchFolder(scratchParent);
    // Empty means that all 999 names are taken; a folder that could not be created has raised
    // already.
    if (scratch.isEmpty())
        throw ELedgerPostError(Message(QStringLiteral("MSG_LP_NINCS_IDEIGLENES")));
    // Removes the scratch folder on every way out from here, exceptions included. It must stay a
    // named variable, since a temporary would delete the folder at once.
    struct RemoveScratch {
        QString path;
        ~RemoveScratch() { QDir(path).removeRecursively(); }
    } removeScratch{scratch};

    const QDir folder(choice.folder);
    // The empty name is tested separately because QDir takes it as the current folder, which
    // exists.
    if (choice.folder.isEmpty() || !folder.exists())
        throw ELedgerPostError(
            Message(QStringLiteral("MSG_LP_NINCS_MAPPA"), {QDir::toNativeSeparators(choice.folder)}));
    writeFiles(scratch, choice.remark);

    step(Text(QStringLiteral("MSG_LP_TOMORITES")), 90);
    // The order here is the order of the entries in the archive: the two fixed files first, then
    // each data file followed by its property file.
    QStringList files = {QDir(scratch).filePath(QString::fromLatin1(kSystemFile)),
                         QDir(scratch).filePath(QString::fromLatin1(kMetaFile))};
    for (const MetaEntry& m : kMeta)
        files << QDir(scratch).filePath(QString::fromLatin1(m.file))
              << QDir(scratch).filePath(QString::fromLatin1(m.prop));
    QDateTime time = clock();
    QString name = PackageName(time);
    // The temporary name counts as taken too, as another run may still be writing under it.
    while (QFileInfo::exists(folder.filePath(name)) ||
           QFileInfo::exists(folder.filePath(QLatin1Char('.') + name + QStringLiteral(".tmp")))) {
        // Two packages within one millisecond: the later one takes the next millisecond's name.
        const QDateTime again = clock();
        // Moves forward even if the clock stands still or steps back: with ..._042 taken and the
        // same time read again, ..._043 is tried next.
        time = again > time ? again : time.addMSecs(1);
        name = PackageName(time);
    }
    // Lies in the target folder itself, so the later rename does not cross file systems, and a
    // half-written package never bears its final name.
    const QString temporary = folder.filePath(QLatin1Char('.') + name + QStringLiteral(".tmp"));
    const QString final = folder.filePath(name);
    const QString zipError = ZipFiles(temporary, files);
    // ZipFiles has removed its partial archive by now and nothing is recorded yet, so there is
    // nothing to undo.
    if (!zipError.isEmpty())
        throw ELedgerPostError(Message(QStringLiteral("MSG_LP_FAJL_HIBA_OK"), {zipError}));

    step(Text(QStringLiteral("MSG_LP_ROGZITES")), 95);
    bool renamed = false;
    try {
        cv::RunInTransaction(m_dm.CegConn(), [&] {
            PostingRecord record;
            record.user = m_sender.user;
            record.kinds = choice.kinds;
            for (int i = 0; i < 3; ++i)
                record.selected[i] = outcome.selected[i];
            record.filter = choice.filter;
            record.remark = choice.remark;
            // The items are stored under this number, so the posting itself is recorded first.
            const int id = m_dm.RecordPosting(record);
            for (InvoiceKind kind : choice.kinds)
                m_dm.RecordPostedItems(id, kind);
            // Last step of the transaction, so the final name appears only after the records are
            // written. QFile::rename does not overwrite: a file that took the name meanwhile makes
            // it fail, and the exception leaves the transaction.
            if (!QFile::rename(temporary, final))
                throw ELedgerPostError(Message(QStringLiteral("MSG_LP_FAJL_HIBA")));
            // Tells the handler below which name the file bears, as the transaction can still fail
            // after the rename, while it is being completed.
            renamed = true;
        });
    } catch (...) {
        // After a rename this finds no file and does nothing; the package is then removed under
        // its final name, so none stays behind without its posting.
        QFile::remove(temporary);
        if (renamed)
            QFile::remove(final);
        throw;
    }
    // Set only after the transaction has ended without an exception, so the path stands for a
    // package that is in place and recorded.
    outcome.packagePath = final;
    step(Text(QStringLiteral("MSG_LP_KESZ")), 100);
    return outcome;
}

} // namespace ledgerpost
