// SPDX-License-Identifier: LicenseRef-Corvantis
// The module object the host creates: it keeps what the host sets in the process-wide settings and
// opens the module's windows and data modules for each call.
#pragma once

#include "modules/dunning/IDunningClass.h"

namespace dunning {

class TDunningClass : public IDunningClass {
public:
    void ListaAblak(QWidget* hWnd) override;
    void KiallitAblak(QWidget* hWnd, const QString& tabla) override;
    void SetADOConnection(cv::DbConnection* connection) override;
    void SetProgramAzonosito(const QString& value) override;
    QString TempTablaLetrehoz() override;
    void BeallitAblak(QWidget* hWnd) override;
    void SetFelhasznalo(const QUuid& userId) override;
    void SetAdatokUtvonal(const QString& value) override;
    void SetProgramHelp(const QString& value) override;
    void SetDBID(const QString& value) override;
    void Ervenytelenit(QWidget* hWnd, const QString& szamlaszam) override;
    bool KellUpgrade(const QString& beallitTabla) override;
    void Upgrade(const QString& beallitTabla) override;
    void SetJournal(INaplozas* journal) override;
    void Nyomtatas(QWidget* hWnd, int sorszam) override;
    void SetProgramLanguage(const QString& code) override;
    void SetRendszerADOConnection(cv::DbConnection* connection) override;
    void SetProgramDEFLanguage(const QString& code) override;
};

} // namespace dunning
