// SPDX-License-Identifier: LicenseRef-Corvantis
// The event-log object: what the host set (TKonfig) and the members of INaplozas. Each member that
// reads texts borrows the host's system connection for its call.
#pragma once

#include "modules/journal/INaplozas.h"
#include "modules/journal/TKonfig.h"

namespace journal {

class TNaplozas final : public INaplozas {
public:
    void NaplozasAblak(QWidget* hWnd, const QString& cegnev, const QString& ev) override;
    void EsemenyRogzit(QWidget* hWnd, int esemenyId, const QString& bizonylatszam, const QString& megjegyzes,
                       int tipus) override;

    void SetSzamitogepnev(const QString& value) override { m_k.Szamitogepnev = value; }
    void SetConnection(cv::DbConnection* connection) override { m_k.Connection = connection; }
    void SetFelhasznalo(const QUuid& userId) override { m_k.Felhasznalo = userId; }
    void SetDBID(const QString& value) override { m_k.DBID = value; }
    void SetRendszerDb(const QString& value) override { m_k.RendszerDb = value; }
    void SetProgramId(const QString& value) override { m_k.ProgramId = value; }
    void SetJelszo(const QString& value) override { m_k.Jelszo = value; }

    bool RendszerDbKellUpgrade(cv::DbConnection& connection) override;
    void UpgradeRendszerDb(cv::DbConnection& connection) override;

    void SetAdatokUtvonal(const QString& value) override { m_k.AdatokUtvonal = value; }
    void SetProgramHelp(const QString& value) override { m_k.ProgramHelp = value; }
    void SetFelhasznaloNev(const QString& value) override { m_k.FelhasznaloNev = value; }
    void SetUseFelhasznaloNev(bool value) override { m_k.UseFelhasznaloNev = value; }
    void SetRendszerConnection(cv::DbConnection* connection) override { m_k.RendszerConnection = connection; }
    void SetKellNyelvUpgrade(bool value) override { m_k.KellNyelvUpgrade = value; }

    void InitLang() override;
    QString ProgramLanguage() const override { return m_k.ProgramLanguage; }
    void SetProgramLanguage(const QString& code) override { m_k.ProgramLanguage = code; }
    QString ProgramDEFLanguage() const override { return m_k.ProgramDEFLanguage; }
    void SetProgramDEFLanguage(const QString& code) override { m_k.ProgramDEFLanguage = code; }

    const TKonfig& Konfig() const { return m_k; }

private:
    TKonfig m_k;
};

} // namespace journal
