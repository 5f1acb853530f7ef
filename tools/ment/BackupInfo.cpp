// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/BackupInfo.h"

#include "common/LanguageFormats.h"
#include "tools/ment/MentRoutines.h"

#include <QRegularExpression>

namespace cv::ment {

namespace {
// Converts the description of a backup to INI text and back, and formats its date. ToIni and
// FromIni use the same four sections, so a changed section or entry name must change in both, and
// files already written keep the old one. A company is spread over three sections: the numbered
// list gives order and name, and the name is the key to its years and previous backup.
const QString kInfo = QStringLiteral("Információ");
const QString kYears = QStringLiteral("Cégek-évek");
const QString kPrevious = QStringLiteral("Előző mentések");
const QString kCompanies = QStringLiteral("Cégek");
// The default of a missing entry of "Cégek": the list ends there.
const QString kNoCompany = QStringLiteral("QWERTZUIOPASDFGHJKLYXCVBNM");
} // namespace

// The text ends at the minute, so two backups within one minute carry the same date text.
QString BackupInfo::FormatBackupDate(const QDateTime& start) {
    return FormatDottedDate(start.date()) + QLatin1Char(' ') + start.time().toString(QStringLiteral("HH:mm"));
}

QString BackupInfo::ShownBackupDate(const QString& stored, const QString& languageCode) {
    // The spaces, the last dot and the time are optional. "2026. 12. 31. 11:02" gives 2026, 12,
    // 31, 11 and 02; "2026.12.31." leaves the fourth group empty, which means a date without time.
    static const QRegularExpression dotted(QStringLiteral(
        "^\\s*(\\d{4})\\.\\s*(\\d{1,2})\\.\\s*(\\d{1,2})\\.?(?:\\s+(\\d{1,2}):(\\d{2}))?\\s*$"));
    const QRegularExpressionMatch m = dotted.match(stored);
    if (!m.hasMatch())
        return stored;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks digits and not ranges: "2026.13.01." matches but is no date, so it is
    // returned unchanged.
    if (!date.isValid())
        return stored;
    const QLocale locale = LanguageLocale(languageCode);
    if (m.captured(4).isEmpty())
        return locale.toString(date, ShortDatePattern(languageCode));
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt());
    // With an impossible time such as 25:10 the whole text stays as stored, date included.
    if (!time.isValid())
        return stored;
    return locale.toString(QDateTime(date, time), ShortDateTimePattern(languageCode));
}

IniText BackupInfo::ToIni() const {
    IniText ini;
    ini.setValue(kInfo, QStringLiteral("Fejlesztő"), developer);
    ini.setValue(kInfo, QStringLiteral("Programnév"), programName);
    ini.setValue(kInfo, QStringLiteral("Programazonosító"), programId);
    ini.setValue(kInfo, QStringLiteral("Programverzió"), programVersion);
    ini.setValue(kInfo, QStringLiteral("Mentés dátuma"), backupDate);
    ini.setValue(kInfo, QStringLiteral("Fájlméret"), QString::number(archiveSize));
    ini.setValue(kInfo, QStringLiteral("Tömörítetlen fájlméret"), QString::number(dumpSize));
    ini.setValue(kInfo, QStringLiteral("Megjegyzés"), comment);
    // FromIni keeps this number in declaredCompanies and does not use it to read the list.
    ini.setValue(kInfo, QStringLiteral("Cégek száma"), QString::number(companies.size()));
    // The name is the key here and in the next section, so the names must differ for their values
    // to be told apart.
    for (const Company& c : companies)
        ini.setValue(kYears, c.name, QString::number(c.years));
    for (const Company& c : companies)
        ini.setValue(kPrevious, c.name, c.previousBackup);
    // Numbered from 1 without gaps, as the reading loop in FromIni expects.
    for (int i = 0; i < companies.size(); ++i)
        ini.setValue(kCompanies, QString::number(i + 1), companies[i].name);
    return ini;
}

// Reports no failure: missing entries take the defaults given here, some of which differ from the
// initial values of the struct.
BackupInfo BackupInfo::FromIni(const IniText& ini) {
    BackupInfo info;
    info.developer =
        ini.value(kInfo, QStringLiteral("Fejlesztő"), QStringLiteral("Brenvik-Soft Számítástechnika Zrt."));
    info.programName = ini.value(kInfo, QStringLiteral("Programnév"));
    info.programId = ini.value(kInfo, QStringLiteral("Programazonosító"));
    info.programVersion = ini.value(kInfo, QStringLiteral("Programverzió"), QStringLiteral("1.0"));
    info.backupDate = ini.value(kInfo, QStringLiteral("Mentés dátuma"), QStringLiteral("1990.01.01."));
    // 64-bit, since sizes can pass 2 GiB; a text that is no number gives 0.
    info.archiveSize = ini.value(kInfo, QStringLiteral("Fájlméret"), QStringLiteral("0")).toLongLong();
    info.dumpSize =
        ini.value(kInfo, QStringLiteral("Tömörítetlen fájlméret"), QStringLiteral("0")).toLongLong();
    info.comment = ini.value(kInfo, QStringLiteral("Megjegyzés"));
    info.declaredCompanies = ini.value(kInfo, QStringLiteral("Cégek száma"), QStringLiteral("0")).toInt();
    // Ends at the first missing number: with entries 1, 2 and 4 the companies 1 and 2 are read and
    // 4 is not.
    for (int n = 1;; ++n) {
        const QString name = ini.value(kCompanies, QString::number(n), kNoCompany);
        if (name == kNoCompany)
            break;
        Company c;
        c.name = name;
        c.years = ini.value(kYears, name, QStringLiteral("0")).toInt();
        c.previousBackup = ini.value(kPrevious, name);
        info.companies << c;
    }
    return info;
}

} // namespace cv::ment
