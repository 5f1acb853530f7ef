// SPDX-License-Identifier: LicenseRef-Corvantis
// The module object the host creates: it keeps what the host sets in the process-wide settings and
// runs the recordings and prints on the module's one recording form and print data module.
#pragma once

#include "modules/cashlink/IOnlinekapcsolatClass.h"

namespace cashlink {

// Adapts the host's calls to the module's shared state: the setters store into the one TKonfig,
// and the record and print calls hand their arguments to shared worker objects. The class has no
// data members of its own, so two objects see and overwrite the same settings and results.
// Connections and settings go in first, then a recording, and after it the item code, document
// number and error text can be read back.
class TOnlinekapcsolatClass : public IOnlinekapcsolatClass {
public:
    void SetADOConnection(cv::DbConnection* connection) override;
    void SetRendszerDB(const QString& value) override;
    void SetDBAzonosito(const QString& value) override;
    void SetProgramAzonosito(const QString& value) override;
    void SetDBID(const QString& value) override;
    void SetCegnev(const QString& value) override;
    void SetEv(int value) override;
    bool HaziRogzites(QWidget* hWnd, const QString& Nev, const QString& Szamlaszam, const QString& Szoveg,
                      const QString& ValutaAzonosito, const QString& Mozgaskod, const QString& Bizonylatszam,
                      int FizmodKod, const QDate& Datum, double Osszeg, double Arfolyam, bool Beveteli,
                      bool BejovoSzamla, bool Rontas, bool Stornozas, int RKapcsolat,
                      const QString& ReszlegszamNev, const QString& MunkaszamNev) override;
    void SetAdatokUtvonal(const QString& value) override;
    void SetProgramHelp(const QString& value) override;
    void SetFelhasznalo(const QUuid& userId) override;
    void SetBelsoKomp(bool value) override;
    void SetHaziUresJelszo(const QString& value) override;
    void SetAlapValutanem(const QString& value) override;
    // Belongs to the last recording of the process, not of this object, so it has to be read
    // before another recording starts.
    int RogzitettTetelkod() const override;
    QString HaziDatabaseError() const override;
    QString HaziProgramAzonosito() const override;
    bool HaziBizonylatNyomtatas(QWidget* hWnd, int Kod, const QString& ValutaAzon, bool Bevetel,
                                const QString& Nyelv) override;
    // Both recording calls end here, HaziRogzites with a retention of 0, so a change to how
    // arguments are handed over is made once.
    bool HaziRogzites2(QWidget* hWnd, const QString& Nev, const QString& Szamlaszam, const QString& Szoveg,
                       const QString& ValutaAzonosito, const QString& Mozgaskod, const QString& Bizonylatszam,
                       int FizmodKod, const QDate& Datum, double Osszeg, double Arfolyam, bool Beveteli,
                       bool BejovoSzamla, bool Rontas, bool Stornozas, int RKapcsolat,
                       const QString& ReszlegszamNev, const QString& MunkaszamNev,
                       double GarancialisOsszeg) override;
    QString RogzitettBizonylatszam() const override;
    void SetRendszerConnection(cv::DbConnection* connection) override;
    void SetProgramLanguage(const QString& code) override;
    // Does more than store the number: it also discards the present event-log object and tries to
    // create another.
    void SetNaplozasSzuksVer(int build) override;
};

} // namespace cashlink
