// SPDX-License-Identifier: LicenseRef-Corvantis
// The posting module's object (IFeladWizard): each call opens a connection of its own from the text it
// is given, does its work and closes it again.
#pragma once

#include "modules/ledgerpost/IFeladWizard.h"

namespace ledgerpost {

// The setters store their values and do no work. Show reads them when it is called, so the host
// sets them beforehand; DBUpgrade needs just the language and the system schema, and TetelFeladva
// none of them.
class TFeladWizard final : public IFeladWizard {
public:
    void Show(const QString& connectionString, QWidget* owner) override;
    QString PrgID() const override { return m_prgId; }
    void SetPrgID(const QString& value) override;
    QString PrgVer() const override { return m_prgVer; }
    void SetPrgVer(const QString& value) override { m_prgVer = value; }
    QString Felhasznalo() const override { return m_user; }
    void SetFelhasznalo(const QString& value) override { m_user = value; }
    QString Cegnev() const override { return m_company; }
    void SetCegnev(const QString& value) override { m_company = value; }
    QString Ev() const override { return m_year; }
    void SetEv(const QString& value) override { m_year = value; }
    QString ProgramHelp() const override { return m_help; }
    void SetProgramHelp(const QString& value) override { m_help = value; }
    // Names the schema the texts are read from; when it is empty, they are read over the company's
    // connection. The journal receives it too.
    void SetRendszerDb(const QString& value) override { m_systemDb = value; }
    void SetFelhasznaloId(const QUuid& value) override { m_userId = value; }
    // Takes effect at the next Show or DBUpgrade, which load the texts anew.
    void SetProgramLanguage(const QString& code) override { m_language = code; }
    void TetelFeladva(const QString& connectionString, const QString& altipus, const QString& bizonylatszam,
                      int sorszam, int& feladsorszam, QDateTime& feladdatum) override;
    // Constant: it depends on neither the settings nor a database.
    bool ModulActive() const override { return true; }
    void DBUpgrade(const QString& connectionString, QWidget* owner) override;

private:
    QString m_prgId, m_prgVer, m_user, m_company, m_year, m_help, m_systemDb, m_language;
    // Used for the event log, while m_user goes into the sender's data.
    QUuid m_userId;
};

// Keeps nothing between calls but the language code, which its next Show uses to load the texts.
class TFeladottTelelek final : public IFeladottTelelek {
public:
    void Show(const QString& connectionString, bool modosithat, QWidget* owner) override;
    bool ModulActive() const override { return true; }
    void SetProgramLanguage(const QString& code) override { m_language = code; }

private:
    QString m_language;
};

} // namespace ledgerpost
