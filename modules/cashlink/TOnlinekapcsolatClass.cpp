// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/cashlink/TOnlinekapcsolatClass.h"

#include "modules/cashlink/CashlinkTexts.h"
#include "modules/cashlink/TDMHaziBizonylat.h"
#include "modules/cashlink/TKapcsolatForm.h"
#include "modules/cashlink/TKonfig.h"
#include "platform/Errors.h"

namespace cashlink {

namespace {

// Failures that are not ours yet leave a member as ours, with their text.
template <class F> auto guarded(F&& f) {
    // The callable runs here, inside the try, and its result type becomes the result type of the
    // whole call, so one wrapper serves every member that returns a value.
    try {
        return f();
    } catch (const cv::ECorvantis&) {
        // Handlers are tried in order, so this one stands first: the module's own errors pass on
        // with their type and text unchanged, without being wrapped a second time.
        throw;
    } catch (const std::exception& e) {
        // The text of what() is read as UTF-8. An exception that is not derived from
        // std::exception matches neither handler and passes through as it is.
        throw cv::ECorvantis(cv::MessageText(QString::fromUtf8(e.what())));
    }
}

} // namespace

// Only the pointer is kept and nothing here deletes it, so the connection must outlive its use:
// CompanySchema calls it whenever DBID is blank.
void TOnlinekapcsolatClass::SetADOConnection(cv::DbConnection* connection) {
    Konfig().ADOConnection = connection;
}
void TOnlinekapcsolatClass::SetRendszerDB(const QString& value) {
    Konfig().RendszerDB = value;
}
void TOnlinekapcsolatClass::SetDBAzonosito(const QString& value) {
    Konfig().DBAzonosito = value;
}
void TOnlinekapcsolatClass::SetProgramAzonosito(const QString& value) {
    Konfig().ProgramAzonosito = value;
}
// A name that is not blank takes precedence over the schema of the host's connection in
// CompanySchema.
void TOnlinekapcsolatClass::SetDBID(const QString& value) {
    Konfig().DBID = value;
}
void TOnlinekapcsolatClass::SetCegnev(const QString& value) {
    Konfig().Cegnev = value;
}
void TOnlinekapcsolatClass::SetEv(int value) {
    Konfig().Ev = value;
}
void TOnlinekapcsolatClass::SetAdatokUtvonal(const QString& value) {
    Konfig().AdatokUtvonal = value;
}
void TOnlinekapcsolatClass::SetProgramHelp(const QString& value) {
    Konfig().ProgramHelp = value;
}
void TOnlinekapcsolatClass::SetFelhasznalo(const QUuid& userId) {
    Konfig().Felhasznalo = userId;
}
// With true, HaziProgramAzonosito gives the related firm's identifier for LAN1, LAN2 and LAN3
// alike.
void TOnlinekapcsolatClass::SetBelsoKomp(bool value) {
    Konfig().BelsoKomp = value;
}
void TOnlinekapcsolatClass::SetHaziUresJelszo(const QString& value) {
    Konfig().HaziUresJelszo = value;
}
void TOnlinekapcsolatClass::SetAlapValutanem(const QString& value) {
    Konfig().AlapValutanem = value;
}
int TOnlinekapcsolatClass::RogzitettTetelkod() const {
    return Konfig().RogzitettTetelkod;
}
QString TOnlinekapcsolatClass::HaziDatabaseError() const {
    return Konfig().HaziDatabaseError;
}
// Worked out anew at each call, so it follows later changes of the language and of BelsoKomp.
QString TOnlinekapcsolatClass::HaziProgramAzonosito() const {
    return Konfig().GetPettyCashProgramId();
}
QString TOnlinekapcsolatClass::RogzitettBizonylatszam() const {
    return Konfig().RogzitettBizonylatszam;
}
void TOnlinekapcsolatClass::SetRendszerConnection(cv::DbConnection* connection) {
    // Stored before the texts are reset, so that whatever is looked up from then on finds the new
    // connection in Konfig.
    Konfig().RendszerConnection = connection;
    ResetTexts();
}
// An event-log object that already exists does not learn of the change here; it gets the language
// when PointJournalAtPettyCash runs next.
void TOnlinekapcsolatClass::SetProgramLanguage(const QString& code) {
    Konfig().ProgramLanguage = code;
}
void TOnlinekapcsolatClass::SetNaplozasSzuksVer(int build) {
    // The build number must be stored first, because CreateJournal takes no argument and reads it
    // from Konfig. Each call replaces the event-log object with a new one set to LAN1, which has
    // to be pointed at the petty-cash program again before its events go there.
    Konfig().NaplozasSzuksVer = build;
    Konfig().CreateJournal();
}

bool TOnlinekapcsolatClass::HaziRogzites(QWidget* hWnd, const QString& Nev, const QString& Szamlaszam,
                                         const QString& Szoveg, const QString& ValutaAzonosito,
                                         const QString& Mozgaskod, const QString& Bizonylatszam,
                                         int FizmodKod, const QDate& Datum, double Osszeg, double Arfolyam,
                                         bool Beveteli, bool BejovoSzamla, bool Rontas, bool Stornozas,
                                         int RKapcsolat, const QString& ReszlegszamNev,
                                         const QString& MunkaszamNev) {
    // The closing 0 is the retention, which this shorter call has no argument for; everything else
    // is passed on in the same order.
    return HaziRogzites2(hWnd, Nev, Szamlaszam, Szoveg, ValutaAzonosito, Mozgaskod, Bizonylatszam, FizmodKod,
                         Datum, Osszeg, Arfolyam, Beveteli, BejovoSzamla, Rontas, Stornozas, RKapcsolat,
                         ReszlegszamNev, MunkaszamNev, 0);
}

bool TOnlinekapcsolatClass::HaziRogzites2(QWidget*, const QString& Nev, const QString& Szamlaszam,
                                          const QString& Szoveg, const QString& ValutaAzonosito,
                                          const QString& Mozgaskod, const QString& Bizonylatszam,
                                          int FizmodKod, const QDate& Datum, double Osszeg, double Arfolyam,
                                          bool Beveteli, bool BejovoSzamla, bool, bool, int RKapcsolat,
                                          const QString& ReszlegszamNev, const QString& MunkaszamNev,
                                          double GarancialisOsszeg) {
    // Capturing by reference is sound because guarded runs the lambda before this member returns,
    // while the arguments still exist.
    return guarded([&] {
        // Each field of CashItem is assigned by name below. A field added to the struct needs its
        // own line here, otherwise it silently keeps its default, as Arfolyam would stay 1.
        CashItem item;
        item.Nev = Nev;
        item.Szamlaszam = Szamlaszam;
        item.Szoveg = Szoveg;
        item.ValutaAzonosito = ValutaAzonosito;
        item.Mozgaskod = Mozgaskod;
        item.Bizonylatszam = Bizonylatszam;
        item.FizmodKod = FizmodKod;
        item.Datum = Datum;
        item.Osszeg = Osszeg;
        item.Arfolyam = Arfolyam;
        item.Beveteli = Beveteli;
        item.BejovoSzamla = BejovoSzamla;
        item.RKapcsolat = RKapcsolat;
        item.ReszlegszamNev = ReszlegszamNev;
        item.MunkaszamNev = MunkaszamNev;
        item.GarancialisOsszeg = GarancialisOsszeg;
        // False does not always mean an error: an Osszeg of 0 gives false without any text, while
        // a refusal may leave its reason in HaziDatabaseError.
        return KapcsolatForm().RecordCashItem(item);
    });
}

bool TOnlinekapcsolatClass::HaziBizonylatNyomtatas(QWidget*, int Kod, const QString& ValutaAzon, bool Bevetel,
                                                   const QString& Nyelv) {
    // Printing goes through the same wrapper as recording, so the host meets one kind of exception
    // from both for standard failures.
    return guarded([&] { return DMHaziBizonylat().PrintCashDocument(Kod, ValutaAzon, Bevetel, Nyelv); });
}

} // namespace cashlink
