// SPDX-License-Identifier: LicenseRef-Corvantis
// The module object the host creates: it keeps what the host sets in the process-wide settings, makes
// the session's document table, lists the forms of the definition file and opens the form-issue
// window.
#pragma once

#include "modules/formprint/INyomtatvanyClass.h"

namespace formprint {

class TNyomtatvanyClass : public INyomtatvanyClass {
public:
    void SetADOConnection(cv::DbConnection* connection) override;
    void SetProgramAzonosito(const QString& value) override;
    void SetFelhasznalo(const QUuid& userId) override;
    void SetAdatokUtvonal(const QString& value) override;
    void SetProgramHelp(const QString& value) override;
    void SetDBID(const QString& value) override;
    QString TempTableLetrehoz() override;
    void SetBeallitTablanev(const QString& value) override;
    void GetNyomtatvanyNevek(QStringList& nevek, QStringList& azonositok, bool bejovo, bool kimeno,
                             bool megrend) override;
    void KiallitAblak(QWidget* hWnd, const QString& tabla, const QString& nyomtatvanyId,
                      const QString& hivoModul) override;
    void SetRendszerConnection(cv::DbConnection* connection) override;
    void SetProgramLanguage(const QString& code) override;
    void SetUgyfelekFulLatszikANyomtatvanyKiallitFormon(bool shown) override;
};

// The forms of the definition file that suit the document kinds (GetNyomtatvanyNevek).
void FormNames(const QString& definitionFile, QStringList& names, QStringList& ids, bool incoming,
               bool outgoing, bool orders);

} // namespace formprint
