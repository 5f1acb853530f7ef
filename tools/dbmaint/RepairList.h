// SPDX-License-Identifier: LicenseRef-Corvantis
// The repair list of the maintenance program: repair.ini of the scripts folder names the repairs the
// wizard offers, for which programs, with which text, and what runs (a built-in routine by its name,
// or a script when the section's name begins with "SQL"). The list is read once and only read.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace cv::dbmaint {

struct TPatch {
    QString section;       // the key of [Javitas] naming the repair's section
    QString programIds[4]; // Programazonosito1..4; an empty 2..4 takes the first
    QString text;          // Megnevezes: the line of the wizard's choice, by which the run finds it
    QString englishText;   // MegnevezesEN: the line in English (-L2); empty: none of the list's own
    QString germanText;    // MegnevezesDE: the line in German (-L3)
    QString program;       // Program: the script's or the routine's name
    bool progress = false; // PBar "VAN": the progress panel shows while a routine runs
    bool script = false;   // the section's name begins with "SQL"

    bool offeredFor(const QString& programId) const;
};

// What reading the list gave: the repairs in [Javitas] order and, for each fault of the file, the
// sentence that tells the administrator what is wrong (the faulty lines and sections are left out).
struct RepairListFile {
    QList<TPatch> patches;
    QStringList problems;
};

class RepairList {
public:
    static QString FileName() { return QStringLiteral("repair.ini"); }

    // Reads <scriptsFolder>/repair.ini (UTF-8, else code page 1250; any line breaks). A missing or
    // empty file, or one without [Javitas], gives an empty list with its problem.
    static RepairListFile IniBeolvas(const QString& scriptsFolder);
    static RepairListFile Parse(const QByteArray& bytes, const QString& fileName = FileName());

    // The texts of the repairs offered for the program, in list order (equal texts both listed).
    static QStringList PatchFeltolt(const QList<TPatch>& patches, const QString& programId);
    // Whether some repair names the program in one of its four identifiers (letter case aside).
    static bool IsProgramInRepairList(const QList<TPatch>& patches, const QString& programId);
    // The chosen line's repair: the last of those with that text (letter case aside) offered for the
    // program; nullptr when there is none.
    static const TPatch* FindRepair(const QList<TPatch>& patches, const QString& text,
                                    const QString& programId);
};

// The built-in routines, as the dispatcher tells them from a repair's Program value.
enum class Routine {
    Missing,              // no routine of that name: "Hiányzó rutin!"
    StockRecount,         // RakkeszUjraszamitas
    SerialStockRecount,   // GyariszamosRakkeszUjraszamitas
    OrderStockRecount,    // MegrendelesModulRakkeszUjraszamitas
    MarginRecount,        // ...ArresUjraSzamitas..."<method>"
    DeliveryNoteExport,   // ...Szallevfeladas...
    DeliveryNoteImport,   // ...Szallevfogadas...
    OpeningStock,         // ...NyitoBevetJavitas...
    StornoReversalRepair, // ...SzallitoSzamlaStornoRakkeszJavit...
    ComponentRowRebuild,  // ...SzallitoRecepturaPotlas...
    DocumentLinkRebuild,  // ...BizonylatKapcsolatFeltolt...
    Vacuum,               // Karbantartas
    Reindex,              // Ujraindexeles
    IntegrityCheck,       // IntegritasEllenorzes
};

// The first rule that fits: exact names first, then the names contained in the value.
Routine DispatchRoutine(const QString& program);
// The margin recount's method: the text after the value's first double quote, less its last
// character; empty without a quote.
QString MarginMethodOf(const QString& program);

} // namespace cv::dbmaint
