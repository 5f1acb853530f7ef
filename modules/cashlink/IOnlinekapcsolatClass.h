// SPDX-License-Identifier: LicenseRef-Corvantis
// The petty-cash link module "cashlink": the interface its host (the main program) programs against.
// The module writes the cash receipts and payments of settled invoices straight into the companion
// petty-cash program's company-year schema (its cash book PENZTAR with the program's own numbering,
// running balance, cash rounding, exchange rate and VAT breakdown) and prints the petty-cash voucher
// of such a row.
//
// The host hands the object its company and system connections; the module borrows them and never
// opens, closes or commits them. It opens a connection of its own to the petty-cash schema for each
// recording and each print. The settings are kept process-wide: a value set through one object is
// seen by every object of the process. Members raise ECorvantis on an unexpected failure (the host
// catches); a recording that is refused answers false and leaves its reason in HaziDatabaseError or
// shows it as a warning.
#pragma once

#include "platform/BuildConstants.h"
#include "platform/ModuleRegistry.h"

#include <QDate>
#include <QString>
#include <QUuid>
#include <QtPlugin>
#include <memory>

class QWidget;

namespace cv {
class DbConnection;
}

class IOnlinekapcsolatClass {
public:
    virtual ~IOnlinekapcsolatClass() = default;

    // The host's company-year connection.
    virtual void SetADOConnection(cv::DbConnection* connection) = 0;
    // Kept, not used.
    virtual void SetRendszerDB(const QString& value) = 0;
    virtual void SetDBAzonosito(const QString& value) = 0;
    // The host's program identifier (its display name goes into the warnings).
    virtual void SetProgramAzonosito(const QString& value) = 0;
    // The company schema the host opened.
    virtual void SetDBID(const QString& value) = 0;
    virtual void SetCegnev(const QString& value) = 0;
    virtual void SetEv(int value) = 0;
    // Records one cash receipt (Beveteli) or payment of an invoice into the petty cash; true when a
    // row was written. Mozgaskod lists the invoice's item movement codes as quoted letters
    // ("'K','E'"); Bizonylatszam is the document number of the invoice's items.
    virtual bool HaziRogzites(QWidget* hWnd, const QString& Nev, const QString& Szamlaszam,
                              const QString& Szoveg, const QString& ValutaAzonosito, const QString& Mozgaskod,
                              const QString& Bizonylatszam, int FizmodKod, const QDate& Datum, double Osszeg,
                              double Arfolyam, bool Beveteli, bool BejovoSzamla, bool Rontas, bool Stornozas,
                              int RKapcsolat, const QString& ReszlegszamNev, const QString& MunkaszamNev) = 0;
    virtual void SetAdatokUtvonal(const QString& value) = 0;
    virtual void SetProgramHelp(const QString& value) = 0;
    virtual void SetFelhasznalo(const QUuid& userId) = 0;
    // Accented setting keys and the related firm's petty-cash program.
    virtual void SetBelsoKomp(bool value) = 0;
    // The password of the first login attempt to the petty-cash schema.
    virtual void SetHaziUresJelszo(const QString& value) = 0;
    virtual void SetAlapValutanem(const QString& value) = 0;
    // The key (KOD) of the row written last; 0 before any.
    virtual int RogzitettTetelkod() const = 0;
    // Why the last recording (or print) failed; empty when it did not, or was refused with a warning.
    virtual QString HaziDatabaseError() const = 0;
    // The petty-cash program's identifier for the language ("Pettix32", ...).
    virtual QString HaziProgramAzonosito() const = 0;
    // Prints the voucher of the row Kod in the language Nyelv ("LAN1" .. "LAN6"); true when done or
    // when printing is switched off.
    virtual bool HaziBizonylatNyomtatas(QWidget* hWnd, int Kod, const QString& ValutaAzon, bool Bevetel,
                                        const QString& Nyelv) = 0;
    // HaziRogzites with the retention amount held back from the invoice.
    virtual bool HaziRogzites2(QWidget* hWnd, const QString& Nev, const QString& Szamlaszam,
                               const QString& Szoveg, const QString& ValutaAzonosito,
                               const QString& Mozgaskod, const QString& Bizonylatszam, int FizmodKod,
                               const QDate& Datum, double Osszeg, double Arfolyam, bool Beveteli,
                               bool BejovoSzamla, bool Rontas, bool Stornozas, int RKapcsolat,
                               const QString& ReszlegszamNev, const QString& MunkaszamNev,
                               double GarancialisOsszeg) = 0;
    // The petty-cash document number of the row written last.
    virtual QString RogzitettBizonylatszam() const = 0;
    // The host's system connection (the module's texts).
    virtual void SetRendszerConnection(cv::DbConnection* connection) = 0;
    virtual void SetProgramLanguage(const QString& code) = 0;
    // The lowest build of the event-log module the module accepts; creates its event-log object.
    virtual void SetNaplozasSzuksVer(int build) = 0;
};

// The plugin's class factory: every creation makes a new object (they share the module's state).
class IOnlinekapcsolatClassFactory {
public:
    virtual ~IOnlinekapcsolatClassFactory() = default;
    virtual std::unique_ptr<IOnlinekapcsolatClass> CreateOnlinekapcsolat() = 0;
};

#define IOnlinekapcsolatClassFactory_iid "hu.corvantis.cashlink.OnlinekapcsolatClass/1.0"
Q_DECLARE_INTERFACE(IOnlinekapcsolatClassFactory, IOnlinekapcsolatClassFactory_iid)

namespace cashlink {

// The class id under which the machine settings name the module's plugin file.
inline constexpr const char* kOnlinekapcsolatClassId = "{6BCC2861-1121-46D2-99B4-F3ADF9D38E78}";

// Creates a new object of the registered module. Raises EModuleError when it is not registered, not
// loadable or its version lies outside the range.
inline std::unique_ptr<IOnlinekapcsolatClass> CreateOnlinekapcsolat(const cv::ProgramVersion& minVersion,
                                                                    const cv::ProgramVersion& maxVersion) {
    return cv::ModuleRegistry::create<IOnlinekapcsolatClassFactory>(
               QString::fromLatin1(kOnlinekapcsolatClassId), minVersion, maxVersion)
        ->CreateOnlinekapcsolat();
}

} // namespace cashlink
