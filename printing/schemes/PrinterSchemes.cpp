// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/schemes/PrinterSchemes.h"

#include "common/Messages.h"
#include "platform/Errors.h"
#include "platform/PrinterCatalog.h"
#include "platform/Registry.h"
#include "printing/textmode/TLinePrinterCV.h"

#include <QComboBox>
#include <QDir>
#include <QLockFile>

namespace cv {

namespace {

// Keeps a program's printer schemes in the registry and finds the one to use for a kind of
// document. Each scheme has two entries under the local machine: a value linking its display name
// to its key, and a subkey with its settings. Reads go from name to key to settings, and
// PrinterSchemeKeyToName goes the other way. A user's choice is stored under the current user as
// the key's number. StorePrinterScheme holds the lock while it picks a key and writes;
// WritePrinterScheme and DeletePrinterScheme take no lock themselves.
const QString kSettings = QStringLiteral("Beállítások");
// The value names here are the display names and their data the scheme keys, such as
// "PrinterSéma3".
const QString kNames = QStringLiteral("Beállítások\\PrinterSémaNevek");
const QString kUserChoice = QStringLiteral("Beállítások\\Nyomtatás");
const QString kKeyPrefix = QStringLiteral("PrinterSéma");
// Read when the user has made no choice. NewPrinterSchemeKey counts from 1, so its numbering does
// not reach this key.
const QString kDefaultKey = QStringLiteral("PrinterSéma0");

QString programKey(const QString& programId, const QString& subkey) {
    return QStringLiteral("Software\\Corvantis\\") + programId + QLatin1Char('\\') + subkey;
}

QString boolText(bool flag) {
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

// The stored value name that equals the name without regard to case, as the registry compares them.
QString storedName(const QStringList& names, const QString& name) {
    // An exact match wins over one that differs in case; no match gives a null string, which
    // callers test with isEmpty.
    if (names.contains(name))
        return name;
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return {};
}

int readNumber(const QString& programId, const QString& subkey, const QString& valueName, int defaultValue) {
    bool ok = false;
    const int n =
        ReadSchemeRegString(programId, subkey, valueName, QString::number(defaultValue)).trimmed().toInt(&ok);
    // Text that is not a whole number counts as missing: " 12 " reads as 12, "10,5" as the
    // default.
    return ok ? n : defaultValue;
}

} // namespace

QString ReadSchemeRegString(const QString& programId, const QString& subkey, const QString& valueName,
                            const QString& defaultValue) {
    return Registry::read(Hive::LocalMachine, programKey(programId, subkey), valueName)
        .value_or(defaultValue);
}

void ListPrinterNames(QStringList& list) {
    list.clear();
    try {
        // The entries are complete before any is added, so a failing catalog leaves the list
        // empty.
        const QStringList entries =
            QStringList{QStringLiteral("Default"), QStringLiteral("Screen")} + PrinterCatalog::PrinterNames();
        for (const QString& entry : entries) {
            // The default printer appears under its message text, and "Screen" is left out in any
            // casing because it is not offered as a choice.
            if (entry == QLatin1String("Default") || entry == QStringLiteral("Alapértelmezett"))
                list << Msg::rsAlapertelmezett.text();
            else if (entry.compare(QLatin1String("SCREEN"), Qt::CaseInsensitive) != 0)
                list << entry;
        }
    } catch (const std::exception&) {
    }
}

void ListLinePrinterModels(QStringList& list) {
    list.clear();
    for (int i = 0; i < TLinePrinterCV::ModelCount; ++i)
        list << TLinePrinterCV::GetPrinterTypeName(i);
}

void ListPrinterSchemeNames(const QString& programId, QStringList& list) {
    list.clear();
    try {
        list = Registry::valueNames(Hive::LocalMachine, programKey(programId, kNames));
    } catch (const std::exception&) {
    }
}

void ListPrinterSchemeKeys(const QString& programId, QStringList& list) {
    list.clear();
    try {
        QStringList names;
        ListPrinterSchemeNames(programId, names);
        // One key is added per name, an empty one included, so that keys and names match by
        // position; PrinterSchemeKeyToName depends on this.
        for (const QString& name : names)
            list << ReadPrinterSchemeName(programId, name);
    } catch (const std::exception&) {
    }
}

QString ReadPrinterSchemeName(const QString& programId, const QString& displayName) {
    const QString path = programKey(programId, kNames);
    const QString name = storedName(Registry::valueNames(Hive::LocalMachine, path), displayName);
    // An unknown name gives an empty key, which callers take as "no such scheme".
    if (name.isEmpty())
        return {};
    return Registry::read(Hive::LocalMachine, path, name).value_or(QString());
}

QString PrinterSchemeKeyToName(const QString& programId, const QString& key) {
    try {
        QStringList keys;
        QStringList names;
        ListPrinterSchemeKeys(programId, keys);
        ListPrinterSchemeNames(programId, names);
        // Both sizes bound the loop because the two lists are read separately and either may be
        // short after a failed read. An empty key matches no scheme, even where a name is stored
        // with empty data.
        for (qsizetype i = 0; i < keys.size() && i < names.size(); ++i)
            if (!key.isEmpty() && keys[i].compare(key, Qt::CaseInsensitive) == 0)
                return names[i];
    } catch (const std::exception&) {
    }
    return {};
}

bool PrinterSchemeNameExists(const QString& programId, const QString& displayName) {
    try {
        return !storedName(Registry::valueNames(Hive::LocalMachine, programKey(programId, kNames)),
                           displayName)
                    .isEmpty();
    } catch (const std::exception&) {
        // If the names cannot be read, the name counts as taken, so a caller does not mistake it
        // for free.
        return true;
    }
}

QString NewPrinterSchemeKey(const QString& programId, const QString& key) {
    // An existing scheme keeps its key when it is stored again, so user choices that hold its
    // number stay valid.
    if (!key.isEmpty())
        return key;
    try {
        QStringList used;
        ListPrinterSchemeKeys(programId, used);
        // The lowest free number is taken: with 1 and 3 in use the new key ends in 2. When all
        // numbers up to MaxPrinterSchemes are used, the result is empty.
        for (int n = 1; n <= MaxPrinterSchemes; ++n) {
            const QString candidate = kKeyPrefix + QString::number(n);
            if (!used.contains(candidate, Qt::CaseInsensitive))
                return candidate;
        }
    } catch (const std::exception&) {
    }
    return {};
}

TNyomtatoSema ReadPrinterScheme(const QString& programId, const QString& key) {
    TNyomtatoSema s;
    s.Neve = PrinterSchemeKeyToName(programId, key);
    s.Azonosito = key;
    // An empty key reads the settings of the default scheme, while Azonosito stays empty.
    const QString subkey = kSettings + QLatin1Char('\\') + (key.isEmpty() ? kDefaultKey : key);
    s.Grafikus = ReadSchemeRegString(programId, subkey, QStringLiteral("Grafikus"), QStringLiteral("1"))
                     .startsWith(QLatin1Char('1'));
    // Each missing value has its own default, so a key without settings still gives a complete
    // graphic scheme. SchemePrinterName turns this default name into "Default".
    s.PrinterName = ReadSchemeRegString(programId, subkey, QStringLiteral("PrinterName"),
                                        QStringLiteral("Alapértelmezett"));
    s.Laptipus = readNumber(programId, subkey, QStringLiteral("Laptipus"), 0);
    s.Minoseg = readNumber(programId, subkey, QStringLiteral("Minőség"), 0);
    s.Kodlap = readNumber(programId, subkey, QStringLiteral("Kódlap"), 0);
    s.Kompatibilis = readNumber(programId, subkey, QStringLiteral("Kompatibilis"), 0);
    s.AlsoMargo = readNumber(programId, subkey, QStringLiteral("AlsóMargó"), 10);
    s.FelsoMargo = readNumber(programId, subkey, QStringLiteral("FelsőMargó"), 10);
    s.JobbMargo = readNumber(programId, subkey, QStringLiteral("JobbMargó"), 10);
    s.BalMargo = readNumber(programId, subkey, QStringLiteral("BalMargó"), 10);
    s.LapMagassag = readNumber(programId, subkey, QStringLiteral("LapMagasság"), 297);
    s.LapSzelesseg = readNumber(programId, subkey, QStringLiteral("LapSzélesség"), 210);
    return s;
}

// Replaces the scheme called previousName, or adds one when that is empty. The old entries go
// first, because a renamed scheme usually keeps its key and deleting afterwards would remove the
// new settings.
void WritePrinterScheme(const QString& programId, const TNyomtatoSema& scheme, const QString& previousName) {
    if (!previousName.isEmpty())
        DeletePrinterScheme(programId, previousName);
    const QString names = programKey(programId, kNames);
    // A name stored in another casing is removed before writing, so the new spelling is the one
    // that remains.
    const QString existing = storedName(Registry::valueNames(Hive::LocalMachine, names), scheme.Neve);
    if (!existing.isEmpty())
        Registry::removeValue(Hive::LocalMachine, names, existing);
    Registry::write(Hive::LocalMachine, names, scheme.Neve, scheme.Azonosito);
    const QString key = programKey(programId, kSettings + QLatin1Char('\\') + scheme.Azonosito);
    Registry::writeValues(Hive::LocalMachine, key,
                          {{QStringLiteral("AlsóMargó"), QString::number(scheme.AlsoMargo)},
                           {QStringLiteral("FelsőMargó"), QString::number(scheme.FelsoMargo)},
                           {QStringLiteral("JobbMargó"), QString::number(scheme.JobbMargo)},
                           {QStringLiteral("BalMargó"), QString::number(scheme.BalMargo)},
                           {QStringLiteral("Grafikus"), boolText(scheme.Grafikus)},
                           {QStringLiteral("Kódlap"), QString::number(scheme.Kodlap)},
                           {QStringLiteral("Kompatibilis"), QString::number(scheme.Kompatibilis)},
                           {QStringLiteral("Laptipus"), QString::number(scheme.Laptipus)},
                           {QStringLiteral("Minőség"), QString::number(scheme.Minoseg)},
                           {QStringLiteral("PrinterName"), scheme.PrinterName},
                           {QStringLiteral("LapMagasság"), QString::number(scheme.LapMagassag)},
                           {QStringLiteral("LapSzélesség"), QString::number(scheme.LapSzelesseg)}});
}

void DeletePrinterScheme(const QString& programId, const QString& displayName) {
    // The key has to be read before the name is removed, as the name entry is the only link to it.
    const QString key = ReadPrinterSchemeName(programId, displayName);
    // With an empty key the path would point at the parent of all schemes' settings, so nothing is
    // removed then.
    if (!key.isEmpty())
        Registry::removeKey(Hive::LocalMachine, programKey(programId, kSettings + QLatin1Char('\\') + key));
    const QString names = programKey(programId, kNames);
    const QString stored = storedName(Registry::valueNames(Hive::LocalMachine, names), displayName);
    if (!stored.isEmpty())
        Registry::removeValue(Hive::LocalMachine, names, stored);
}

QString StorePrinterScheme(const QString& programId, TNyomtatoSema scheme, const QString& previousName) {
    // Held until the function returns, so that two programs storing through here cannot pick the
    // same free number.
    PrinterSchemeStoreLock lock;
    // The old key is looked up before WritePrinterScheme deletes the entry of previousName. A
    // previous name that is not found gets a new key.
    const QString key = NewPrinterSchemeKey(
        programId, previousName.isEmpty() ? QString() : ReadPrinterSchemeName(programId, previousName));
    // No free key: nothing has been written yet, and the empty result tells the caller so.
    if (key.isEmpty())
        return {};
    scheme.Azonosito = key;
    WritePrinterScheme(programId, scheme, previousName);
    return key;
}

TNyomtatoSemaTableArray ReadPrinterSchemeTable(const QString& programId) {
    TNyomtatoSemaTableArray table;
    try {
        QStringList names;
        ListPrinterSchemeNames(programId, names);
        for (const QString& name : names) {
            const QString key = ReadPrinterSchemeName(programId, name);
            // A name without a key has no settings of its own; reading on would show the default
            // scheme's under it.
            if (key.isEmpty())
                continue;
            const TNyomtatoSema s = ReadPrinterScheme(programId, key);
            table.append({name, key, s.Grafikus, s.PrinterName});
        }
    } catch (const std::exception&) {
    }
    return table;
}

// Maps an empty name, the stored Hungarian word and the translated text to "Default", the name
// PrintReport understands.
QString SchemePrinterName(const TNyomtatoSema& scheme) {
    const QString& name = scheme.PrinterName;
    if (name.isEmpty() || name.compare(QStringLiteral("Alapértelmezett"), Qt::CaseInsensitive) == 0 ||
        name == Msg::rsAlapertelmezett.text())
        return QStringLiteral("Default");
    return name;
}

TNyomtatoSema ReadDocumentPrinterScheme(const QString& programId, const QString& kind) {
    QStringList printers;
    ListPrinterNames(printers);
    const std::optional<QString> chosen =
        Registry::read(Hive::CurrentUser, programKey(programId, kUserChoice), kind);
    // The stored choice is only a number: "3" selects "PrinterSéma3".
    TNyomtatoSema s = ReadPrinterScheme(programId, chosen ? kKeyPrefix + chosen->trimmed() : kDefaultKey);
    // A printer that has been removed since prints to the default printer; a device or file stays.
    if (!printers.contains(s.PrinterName, Qt::CaseInsensitive) &&
        !PrinterCatalog::IsDevicePath(s.PrinterName))
        s.PrinterName = QStringLiteral("Default");
    return s;
}

// A display name that is not found is stored as 0, which reads back as the default scheme.
void WriteDocumentPrinterScheme(const QString& programId, const QString& kind, const QString& displayName) {
    Registry::write(Hive::CurrentUser, programKey(programId, kUserChoice), kind,
                    QString::number(PrinterSchemeNumber(programId, displayName)));
}

void FillPrinterSchemeCombo(const QString& programId, QComboBox* combo, const QString& kind,
                            TLapmeretOptions allowedPapers, bool textAllowed) {
    combo->clear();
    try {
        QStringList keys;
        ListPrinterSchemeKeys(programId, keys);
        for (const QString& key : keys) {
            if (key.isEmpty())
                continue;
            const TNyomtatoSema s = ReadPrinterScheme(programId, key);
            // Text-mode schemes are listed only where the caller allows them, and each scheme's
            // paper must be among the allowed ones.
            if (allowedPapers.contains(LaptipusToOption(s.Laptipus)) && (s.Grafikus || textAllowed))
                combo->addItem(s.Neve);
        }
        const TNyomtatoSema current = ReadDocumentPrinterScheme(programId, kind);
        const QString name = PrinterSchemeKeyToName(programId, current.Azonosito);
        // Nothing is selected when the current scheme has no name or was filtered out above, since
        // findText then returns -1.
        combo->setCurrentIndex(name.isEmpty() ? -1 : combo->findText(name, Qt::MatchFixedString));
    } catch (const std::exception&) {
    }
}

int PrinterSchemeNumber(const QString& programId, const QString& displayName) {
    const QString key = ReadPrinterSchemeName(programId, displayName);
    // "PrinterSéma12" gives 12; a key without the prefix or with other text after it gives 0.
    if (!key.startsWith(kKeyPrefix, Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    const int n = key.mid(kKeyPrefix.size()).toInt(&ok);
    return ok ? n : 0;
}

// Values outside 1 to 5, including the 0 read for a missing value, count as lmA4.
TLapmeretOption LaptipusToOption(int laptipus) {
    return laptipus >= 1 && laptipus <= 5 ? TLapmeretOption(laptipus) : TLapmeretOption::lmA4;
}

QString PrinterSchemeStoreLock::LockFilePath() {
    return Registry::settingsRoot() + QStringLiteral("/PrinterSchemes.lock");
}

PrinterSchemeStoreLock::PrinterSchemeStoreLock(int timeoutMs) {
    // The folder must exist before locking, because QLockFile creates its file but not the
    // directories above it.
    QDir().mkpath(Registry::settingsRoot());
    m_lock = std::make_unique<QLockFile>(LockFilePath());
    // Throwing from the constructor keeps the caller's protected code from running without the
    // lock.
    if (!m_lock->tryLock(timeoutMs))
        throw ESettingsError(Msg::MSG_NYOMTATASI_SEMAK_ZAROLVA.arg(LockFilePath()));
}

// Defined here, where QLockFile is a complete type, as deleting it through m_lock requires.
// Destroying the QLockFile releases the lock.
PrinterSchemeStoreLock::~PrinterSchemeStoreLock() = default;

} // namespace cv
