// SPDX-License-Identifier: LicenseRef-Corvantis
// Small routines of the ledger-posting module: the scratch folder of a posting's loose files, the
// zip archive of the package (libzip), the module's workstation setting and the yes/no texts.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class QDateEdit;
class QWidget;

namespace ledgerpost {

// "ledgerpost.<n>" inside the given folder (the user's temporary folder by default) with the first n
// from 1 to 999 that is free, created; empty when all 999 are taken. Raises ELedgerPostError when the
// folder cannot be created.
QString CreateScratchFolder(const QString& parent = {});

// Packs the files into a zip archive at `archive`: entries without folder names, in the order given,
// deflated at level 9, no comment, no encryption. Returns an empty text on success, else why it failed
// (the archive then does not exist).
QString ZipFiles(const QString& archive, const QStringList& files);

// The workstation setting of the module (user scope: Ledgerpost/<subkey>/<name>).
QString ReadModuleSetting(const QString& subkey, const QString& name, const QString& defaultValue);
void WriteModuleSetting(const QString& subkey, const QString& name, const QString& value);

// A date field of the module's windows: "yyyy.MM.dd." with a calendar, and one that may be left
// empty (shown blank, read as no date).
QDateEdit* OptionalDateEdit(const QString& name, QWidget* parent);
std::optional<QDate> DateOf(const QDateEdit* edit);
void SetDate(QDateEdit* edit, const std::optional<QDate>& date);

inline QString YesNoText(bool flag, const QString& yes, const QString& no) {
    return flag ? yes : no;
}

} // namespace ledgerpost
