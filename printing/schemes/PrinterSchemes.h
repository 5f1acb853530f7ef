// SPDX-License-Identifier: LicenseRef-Corvantis
// Printer schemes: named print profiles (printer, graphic or text output, paper, text quality, code
// page, printer model, margins), kept machine-wide under the program's settings key, so that every
// user of the workstation sees the same schemes; which scheme a user prints a kind of document with
// is kept per user. This unit is the one place that reads and writes the store:
//   machine  Software\Corvantis\<program>\Beállítások\PrinterSémaNevek   display name -> key name
//   machine  Software\Corvantis\<program>\Beállítások\PrinterSéma<N>     the scheme's values, N 1..101
//   user     Software\Corvantis\<program>\Beállítások\Nyomtatás          document kind -> N ("0": none)
// Names and keys compare without regard to case. "PrinterSéma0" is never written: reading it gives
// the defaults, the scheme of a user who chose none.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;
class QLockFile;

namespace cv {

struct TNyomtatoSema {
    QString Neve;
    QString Azonosito;
    bool Grafikus = true;
    QString PrinterName = QStringLiteral("Alapértelmezett");
    int Laptipus = 0;     // 0 A4, 1 A5, 2 Leporello, 3 Széles leporelló, 4 Harmadolt leporelló, 5 Egyedi
    int Minoseg = 0;      // the text engine's TPrintQuality
    int Kodlap = 0;       // 0: 852, otherwise CWI
    int Kompatibilis = 0; // the line printer's TPrinterType
    int AlsoMargo = 10;
    int FelsoMargo = 10;
    int JobbMargo = 10;
    int BalMargo = 10;
    int LapMagassag = 297;
    int LapSzelesseg = 210;
};

struct TNyomtatoSemaTable {
    QString Neve;
    QString Azonosito;
    bool Grafikus = true;
    QString PrinterName;
};
using TNyomtatoSemaTableArray = QList<TNyomtatoSemaTable>;

enum class TLapmeretOption { lmA4, lmA5, lmLeporello, lmSzelesLeporello, lmHarmadoltLeporello, lmEgyedi };

class TLapmeretOptions {
public:
    constexpr TLapmeretOptions() = default;
    constexpr TLapmeretOptions(std::initializer_list<TLapmeretOption> options) {
        for (const TLapmeretOption o : options)
            m_bits |= bit(o);
    }
    static constexpr TLapmeretOptions All() {
        return {TLapmeretOption::lmA4,
                TLapmeretOption::lmA5,
                TLapmeretOption::lmLeporello,
                TLapmeretOption::lmSzelesLeporello,
                TLapmeretOption::lmHarmadoltLeporello,
                TLapmeretOption::lmEgyedi};
    }
    constexpr bool contains(TLapmeretOption o) const { return (m_bits & bit(o)) != 0; }
    constexpr void insert(TLapmeretOption o) { m_bits |= bit(o); }
    friend constexpr bool operator==(TLapmeretOptions, TLapmeretOptions) = default;

private:
    static constexpr unsigned bit(TLapmeretOption o) { return 1u << unsigned(o); }
    unsigned m_bits = 0;
};

// The document kinds of the per-user choice.
namespace SchemeKind {
inline const QString Szamla = QStringLiteral("SzámlaNyomtatásSéma");
inline const QString Szallito = QStringLiteral("SzállítóNyomtatásSéma");
inline const QString Bizonylat = QStringLiteral("BizonylatNyomtatásSéma");
inline const QString Arajanlat = QStringLiteral("ÁrajánlatNyomtatásSéma");
inline const QString Karton = QStringLiteral("KartonNyomtatásSéma");
inline const QString HaziBizonylat = QStringLiteral("HáziBizonylatNyomtatásSéma");
inline const QString LeltarivNyomtatas = QStringLiteral("LeltárívNyomtatásSéma");
inline const QString Leltariv = QStringLiteral("LeltárívSéma");
inline const QString LeltarKulonbsegNyomtatas = QStringLiteral("LeltárKülönbségNyomtatásSéma");
inline const QString LeltarKulonbseg = QStringLiteral("LeltárKülönbségSéma");
inline const QString LeltarOsszesitoNyomtatas = QStringLiteral("LeltárösszesítőívNyomtatásSéma");
inline const QString LeltarOsszesitoKulonbsegNyomtatas =
    QStringLiteral("LeltárösszesítőKülönbségNyomtatásSéma");
} // namespace SchemeKind

inline constexpr int MaxPrinterSchemes = 101;

// A value under Software\Corvantis\<program>\ of the machine settings; the default when missing.
QString ReadSchemeRegString(const QString& programId, const QString& subkey, const QString& valueName,
                            const QString& defaultValue);
// The default-printer entry (translated) followed by the printers of the workstation.
void ListPrinterNames(QStringList& list);
void ListLinePrinterModels(QStringList& list);
void ListPrinterSchemeNames(const QString& programId, QStringList& list);
void ListPrinterSchemeKeys(const QString& programId, QStringList& list);
QString ReadPrinterSchemeName(const QString& programId, const QString& displayName);
QString PrinterSchemeKeyToName(const QString& programId, const QString& key);
bool PrinterSchemeNameExists(const QString& programId, const QString& displayName);
// A non-empty key is kept; otherwise the first free PrinterSéma1 .. PrinterSéma101, or empty when all
// are taken. Call it while holding a PrinterSchemeStoreLock up to the write.
QString NewPrinterSchemeKey(const QString& programId, const QString& key);
// A numeric value that is not a whole number reads as its default.
TNyomtatoSema ReadPrinterScheme(const QString& programId, const QString& key);
// Replaces the scheme of the previous display name (renaming keeps the key and its number).
void WritePrinterScheme(const QString& programId, const TNyomtatoSema& scheme, const QString& previousName);
void DeletePrinterScheme(const QString& programId, const QString& displayName);
// Saves a scheme as the editor does: under the store's lock, an edited scheme (previous name given)
// keeps its key, a new one takes the first free key. Returns the key, or empty when all 101 are taken
// (nothing is written then).
QString StorePrinterScheme(const QString& programId, TNyomtatoSema scheme, const QString& previousName);
TNyomtatoSemaTableArray ReadPrinterSchemeTable(const QString& programId);
// The user's scheme for a kind; a printer that is no longer installed becomes "Default".
TNyomtatoSema ReadDocumentPrinterScheme(const QString& programId, const QString& kind);
void WriteDocumentPrinterScheme(const QString& programId, const QString& kind, const QString& displayName);
// The scheme's printer as the report outputs name it: "Default" for an empty name and for the default
// entry (stored in Hungarian, or in the user's language), otherwise the name itself.
QString SchemePrinterName(const TNyomtatoSema& scheme);
void FillPrinterSchemeCombo(const QString& programId, QComboBox* combo, const QString& kind,
                            TLapmeretOptions allowedPapers, bool textAllowed);
int PrinterSchemeNumber(const QString& programId, const QString& displayName);
TLapmeretOption LaptipusToOption(int laptipus);

// Two programs of the workstation must not take the same free key: a new scheme's key is chosen and
// written while this lock, a lock file beside the machine settings, is held. Raises ESettingsError
// (MSG_NYOMTATASI_SEMAK_ZAROLVA) when another program keeps it longer than a few seconds.
class PrinterSchemeStoreLock {
public:
    explicit PrinterSchemeStoreLock(int timeoutMs = 5000);
    ~PrinterSchemeStoreLock();
    PrinterSchemeStoreLock(const PrinterSchemeStoreLock&) = delete;
    PrinterSchemeStoreLock& operator=(const PrinterSchemeStoreLock&) = delete;
    static QString LockFilePath();

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace cv
