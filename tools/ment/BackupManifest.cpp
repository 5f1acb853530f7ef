// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/BackupManifest.h"

namespace cv::ment {

namespace {
// Writes and reads the list of dump sets and makes the names of the archive's entries. ToIni gives
// a head section and one numbered section for each set; FromIni reads them back and refuses the
// list at the first section that breaks a rule. The backup run takes its entry names from the
// functions here, so the names in the list and in the archive agree.
const QString kHead = QStringLiteral("Mentés");
QString setSection(int n) {
    return QStringLiteral("Halmaz %1").arg(n);
}
} // namespace

QString BackupManifest::FileName(const QString& prefix) {
    return prefix + QStringLiteral("_Mentes.sets");
}

QString BackupManifest::SetEntryName(const QString& prefix, int number) {
    return QStringLiteral("%1_Mentes_%2.pgdump").arg(prefix).arg(number);
}

// Part 1 keeps the plain name, so a set in one piece has no suffix: AB_Mentes_3.pgdump, then
// AB_Mentes_3.pgdump.002. Three digits are the least width; part 1000 gets four.
QString BackupManifest::PartEntryName(const QString& first, int part) {
    return part <= 1 ? first : first + QStringLiteral(".%1").arg(part, 3, 10, QLatin1Char('0'));
}

IniText BackupManifest::ToIni() const {
    IniText ini;
    ini.setValue(kHead, QStringLiteral("Formátum"), QString::number(kFormat));
    ini.setValue(kHead, QStringLiteral("Előtag"), prefix);
    ini.setValue(kHead, QStringLiteral("Halmazok"), QString::number(sets.size()));
    // The section number comes from the position and not from s.number, so the sets must stand in
    // the order of their numbers, counted from 1 without gaps.
    for (int i = 0; i < sets.size(); ++i) {
        const BackupSet& s = sets[i];
        const QString sec = setSection(i + 1);
        // The bar separates the names with no escape, here and in the collations, so a name must
        // not contain it.
        ini.setValue(sec, QStringLiteral("Fájlok"), s.entries.join(QLatin1Char('|')));
        ini.setValue(sec, QStringLiteral("Séma"), s.schema);
        ini.setValue(sec, QStringLiteral("Rendszer"), s.system ? QStringLiteral("1") : QStringLiteral("0"));
        ini.setValue(sec, QStringLiteral("Év"), QString::number(s.year));
        ini.setValue(sec, QStringLiteral("Cégnév"), s.company);
        ini.setValue(sec, QStringLiteral("DBBuildNo"), s.buildNo);
        ini.setValue(sec, QStringLiteral("Rendezés"), s.collation);
        ini.setValue(sec, QStringLiteral("Rendezések"), s.collations.join(QLatin1Char('|')));
        ini.setValue(sec, QStringLiteral("Méret"), QString::number(s.size));
        ini.setValue(sec, QStringLiteral("pg_dump"), s.dumpVersion);
    }
    return ini;
}

// Use the manifest only after true: a refusal in the middle leaves the sets read so far in it. The
// error is the name of the entry or section at fault, not a sentence.
bool BackupManifest::FromIni(const IniText& ini, BackupManifest& manifest, QString* error) {
    auto refuse = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Compared as text, so a missing entry is refused as well; the manifest is still untouched at
    // this point.
    if (ini.value(kHead, QStringLiteral("Formátum")) != QString::number(kFormat))
        return refuse(QStringLiteral("Formátum"));
    manifest = BackupManifest();
    manifest.prefix = ini.value(kHead, QStringLiteral("Előtag"));
    bool ok = false;
    const int count = ini.value(kHead, QStringLiteral("Halmazok")).toInt(&ok);
    // A missing or non-numeric count leaves ok false. Zero is refused too, since a finished run
    // holds at least the system schema.
    if (!ok || count < 1 || count > 100000)
        return refuse(QStringLiteral("Halmazok"));
    for (int i = 1; i <= count; ++i) {
        const QString sec = setSection(i);
        if (!ini.hasSection(sec))
            return refuse(sec);
        BackupSet s;
        s.number = i;
        // Skipping empty parts makes a missing entry an empty list, not a list with one empty
        // name, so that the isEmpty() check below catches it.
        s.entries = ini.value(sec, QStringLiteral("Fájlok")).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        s.schema = ini.value(sec, QStringLiteral("Séma"));
        s.system = ini.value(sec, QStringLiteral("Rendszer")) == QLatin1String("1");
        s.year = ini.value(sec, QStringLiteral("Év")).toInt();
        s.company = ini.value(sec, QStringLiteral("Cégnév"));
        s.buildNo = ini.value(sec, QStringLiteral("DBBuildNo"), QStringLiteral("0"));
        s.collation = ini.value(sec, QStringLiteral("Rendezés"));
        s.collations =
            ini.value(sec, QStringLiteral("Rendezések")).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        // Sets ok anew for the check below. A year that is no number becomes 0 and is caught there
        // by its range.
        s.size = ini.value(sec, QStringLiteral("Méret")).toLongLong(&ok);
        s.dumpVersion = ini.value(sec, QStringLiteral("pg_dump"));
        // Company and year are required of a company's set only; the system schema has neither.
        if (!ok || s.entries.isEmpty() || s.schema.isEmpty() ||
            (!s.system && (s.company.isEmpty() || s.year <= 0)))
            return refuse(sec);
        manifest.sets << s;
    }
    return true;
}

// Points into sets, so it is valid only until that list changes; null when no set is marked as
// system.
const BackupSet* BackupManifest::SystemSet() const {
    for (const BackupSet& s : sets)
        if (s.system)
            return &s;
    return nullptr;
}

} // namespace cv::ment
