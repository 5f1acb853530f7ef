// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/formprint/TNyomtatvanyClass.h"

#include "modules/formprint/FormDefinition.h"
#include "modules/formprint/FormprintTexts.h"
#include "modules/formprint/TKonfig.h"
#include "modules/formprint/TNyomtatvanyDm.h"
#include "modules/formprint/TNyomtatvanyKiallitForm.h"
#include "platform/MessageService.h"

namespace formprint {

// Passes the host's calls on to the process-wide settings, the document table and the form-issue
// window. The setters write to Konfig(), so two module objects share one state, and the connection
// and data folder must be set before the calls that read them. FormNames fills two parallel lists,
// emptied first, where names[i] belongs to ids[i]; with no document kind asked for, it returns
// them empty without reading the file.
void FormNames(const QString& definitionFile, QStringList& names, QStringList& ids, bool incoming,
               bool outgoing, bool orders) {
    names.clear();
    ids.clear();
    if (!incoming && !outgoing && !orders)
        return;
    const FormDefinition d = FormDefinition::Load(definitionFile);
    for (const QString& id : d.Forms()) {
        // The last argument is the default: a form that sets none of these flags is listed for
        // outgoing and incoming documents, not for orders.
        const bool taken = (outgoing && d.Flag(id, QStringLiteral("Kimenő"), true)) ||
                           (incoming && d.Flag(id, QStringLiteral("Bejövő"), true)) ||
                           (orders && d.Flag(id, QStringLiteral("Megrendelés"), false));
        if (!taken)
            continue;
        names << DefinitionText(id, d.Text(id, QStringLiteral("Név")));
        ids << id;
    }
}

// Stores the bare pointer without taking ownership; after a null, CompanyConnection() raises.
void TNyomtatvanyClass::SetADOConnection(cv::DbConnection* connection) {
    Konfig().ADOConnection = connection;
}

void TNyomtatvanyClass::SetProgramAzonosito(const QString& value) {
    Konfig().ProgramAzonosito = value;
}

void TNyomtatvanyClass::SetFelhasznalo(const QUuid& userId) {
    Konfig().Felhasznalo = userId;
}

void TNyomtatvanyClass::SetAdatokUtvonal(const QString& value) {
    Konfig().AdatokUtvonal = value;
}

void TNyomtatvanyClass::SetProgramHelp(const QString& value) {
    Konfig().ProgramHelp = value;
}

void TNyomtatvanyClass::SetDBID(const QString& value) {
    Konfig().DBID = value;
}

QString TNyomtatvanyClass::TempTableLetrehoz() {
    return TNyomtatvanyDm::CreateDocumentTable(CompanyConnection());
}

void TNyomtatvanyClass::SetBeallitTablanev(const QString& value) {
    Konfig().BeallitTablanev = value;
}

void TNyomtatvanyClass::GetNyomtatvanyNevek(QStringList& nevek, QStringList& azonositok, bool bejovo,
                                            bool kimeno, bool megrend) {
    FormNames(DefinitionFilePath(), nevek, azonositok, bejovo, kimeno, megrend);
}

void TNyomtatvanyClass::KiallitAblak(QWidget* hWnd, const QString& tabla, const QString& nyomtatvanyId,
                                     const QString& hivoModul) {
    // CompanyConnection() raises here, before a window exists, when no connection is set.
    // Prepare() must run before the form is shown, as it builds the entry area.
    TNyomtatvanyKiallitForm form(CompanyConnection(), tabla, nyomtatvanyId, hivoModul, hWnd);
    form.Prepare();
    cv::modalRunner().runModal(form);
}

void TNyomtatvanyClass::SetRendszerConnection(cv::DbConnection* connection) {
    Konfig().RendszerConnection = connection;
    ResetTexts();
}

void TNyomtatvanyClass::SetProgramLanguage(const QString& code) {
    Konfig().ProgramLanguage = code;
}

void TNyomtatvanyClass::SetUgyfelekFulLatszikANyomtatvanyKiallitFormon(bool shown) {
    Konfig().UgyfelekFulLatszik = shown;
}

} // namespace formprint
