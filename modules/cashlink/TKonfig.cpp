// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/cashlink/TKonfig.h"

#include "common/PettyCashLogin.h"
#include "common/ProgramRoutines.h"
#include "modules/cashlink/CashlinkTexts.h"
#include "modules/journal/INaplozas.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"

#include <climits>

namespace cashlink {

// Holds the link's settings in one process-wide object and derives the petty-cash program's
// identifier, the host's display name and the company schema from them. The object is built on the
// first call and then shared, so a value stored by one caller is seen by the rest. The event log
// has an order: CreateJournal makes the object, PointJournalAtPettyCash aims it at the petty-cash
// connections, and LogEvent then writes through it. While Naplozas is null the last two return at
// once, and exceptions from the event log end here instead of reaching the caller.
TKonfig& Konfig() {
    static TKonfig konfig;
    return konfig;
}

QString TKonfig::GetPettyCashProgramId() const {
    const QString language = ProgramLanguage.isEmpty() ? QStringLiteral("LAN1") : ProgramLanguage.toUpper();
    const bool known = language == QLatin1String("LAN1") || language == QLatin1String("LAN2") ||
                       language == QLatin1String("LAN3");
    // The language is tested before BelsoKomp, so "LAN4" gives an empty identifier even for the
    // related firm, while "lan2" is upper-cased first and passes.
    if (!known)
        return QString();
    if (BelsoKomp)
        return QStringLiteral("Pettix32_Brenvik");
    if (language == QLatin1String("LAN2"))
        return QStringLiteral("tollary32");
    if (language == QLatin1String("LAN3"))
        return QStringLiteral("vorelind32");
    return cv::PettyCashLogin::ProgramIdentifier;
}

QString TKonfig::GetHostDisplayName() const {
    // The name may stand anywhere in the identifier, in any case, and the first match in list
    // order wins: "GRIVO32_A" looks up the text "rsGrivo32".
    for (const char* edition : {"Grivo32", "Harlo32", "Tarvix32"})
        if (ProgramAzonosito.contains(QLatin1String(edition), Qt::CaseInsensitive))
            return Text(QStringLiteral("rs") + QLatin1String(edition));
    // This program's own identifier is no name a user knows: the product's name stands for it.
    if (ProgramAzonosito.isEmpty() ||
        ProgramAzonosito.compare(cv::build::ProgramIdentifier(), Qt::CaseInsensitive) == 0)
        return cv::build::ProductName();
    return ProgramAzonosito;
}

QString TKonfig::CompanySchema() const {
    // A DBID of blanks counts as not set. " Ceg01 " gives "ceg01", whereas the connection's schema
    // is returned as it stands, and without a connection the result is empty.
    if (!DBID.trimmed().isEmpty())
        return DBID.trimmed().toLower();
    return ADOConnection ? ADOConnection->schema() : QString();
}

void TKonfig::CreateJournal() {
    // Dropped first, so that the early return below leaves no object from an earlier call in use.
    Naplozas.reset();
    try {
        QString reason;
        if (!cv::CheckComServerVersion(QString::fromLatin1(journal::kNaplozasClassId), NaplozasSzuksVer, 0,
                                       reason, QStringLiteral("Eseménynaplózás modul"), false))
            return;
        const cv::ProgramVersion any{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
        std::shared_ptr<INaplozas> journal = journal::CreateNaplozas(cv::ProgramVersion{}, any);
        journal->SetProgramDEFLanguage(QStringLiteral("LAN1"));
        journal->SetProgramLanguage(QStringLiteral("LAN1"));
        // Stored only after both language calls succeeded, so LogEvent never meets a half-prepared
        // object.
        Naplozas = std::move(journal);
    } catch (...) {
        Naplozas.reset();
    }
}

void TKonfig::PointJournalAtPettyCash(cv::DbConnection* pettyCash, cv::DbConnection* pettyCashSystem,
                                      const QString& server) {
    if (!Naplozas)
        return;
    try {
        Naplozas->SetRendszerDb(cv::PettyCashLogin::SystemDatabase);
        Naplozas->SetConnection(pettyCash);
        Naplozas->SetSzamitogepnev(server);
        Naplozas->SetDBID(QStringLiteral("pettix32"));
        Naplozas->SetProgramId(cv::PettyCashLogin::ProgramIdentifier);
        Naplozas->SetJelszo(QString());
        Naplozas->SetAdatokUtvonal(QString());
        Naplozas->SetUseFelhasznaloNev(false);
        Naplozas->SetRendszerConnection(pettyCashSystem);
        Naplozas->SetProgramLanguage(ProgramLanguage);
        // An Illetoseg of 2 gives "LAN2". The setting must therefore be read into Konfig before
        // this call, or the previous locality is used.
        Naplozas->SetProgramDEFLanguage(QStringLiteral("LAN%1").arg(Illetoseg));
    } catch (...) {
    }
}

void TKonfig::LogEvent(int eventId, const QString& documentNumber, const QString& remark, int type) {
    if (!Naplozas)
        return;
    try {
        Naplozas->EsemenyRogzit(nullptr, eventId, documentNumber, remark, type);
    } catch (...) {
    }
}

} // namespace cashlink
