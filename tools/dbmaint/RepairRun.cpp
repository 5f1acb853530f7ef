// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/RepairRun.h"

#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "tools/dbmaint/ComponentRowRebuild.h"
#include "tools/dbmaint/DbmaintMessages.h"
#include "tools/dbmaint/DbmaintTexts.h"
#include "tools/dbmaint/DeliveryNoteTransfer.h"
#include "tools/dbmaint/DocumentLinkRebuild.h"
#include "tools/dbmaint/MarginRecount.h"
#include "tools/dbmaint/OpeningStockRebuild.h"
#include "tools/dbmaint/OrderAndSerialRecounts.h"
#include "tools/dbmaint/RepairContext.h"
#include "tools/dbmaint/RepairScripts.h"
#include "tools/dbmaint/SchemaMaintenance.h"
#include "tools/dbmaint/StockRecount.h"
#include "tools/dbmaint/StornoReversalRepair.h"
#include "tools/dbmaint/TSzallevszures.h"

#include <QSqlQuery>

namespace cv::dbmaint {

namespace {

// The stock recount also stands behind the script name the storno repair runs after itself.
bool RunScriptOrRecount(RepairContext& context, const RepairRequest& request, const QString& name) {
    // This name is tested before any script lookup, so a script called RakkeszRepair is not
    // reached from here. The match is exact, letter case included.
    if (name == QLatin1String("RakkeszRepair"))
        return StockRecount::RakkeszUjraszamitas(context);
    // Only Ran counts as success. Cancelled, Missing and Failed all give false, and the details
    // stay in the context.
    return RepairScripts::RunRepairScript(context, request.scriptsFolder, name) ==
           RepairScripts::Outcome::Ran;
}

// The company's previous year: its schema opened as the source connection before the routine runs.
bool OpenPreviousYear(RepairContext& context, const RepairRequest& request) {
    // This number serves the two messages only. The query takes the nearest earlier year on
    // record: for 2024 with 2022 and 2021 present, it opens 2022, while a message would name 2023.
    const int previous = request.year - 1;
    QString schema;
    if (request.system) {
        QSqlQuery q = request.system->exec(
            QStringLiteral("SELECT adatbazis FROM evek WHERE cegnev = ? AND ev < ? ORDER BY ev DESC LIMIT 1"),
            {request.companyName, request.year});
        if (q.next())
            schema = q.value(0).toString();
    }
    // No system connection, no earlier year and an empty schema name all end here, before the
    // source connection is touched.
    if (schema.isEmpty()) {
        context.result = Msg::MSG_DBM_ELOZO_EV_NINCS.arg(previous);
        return false;
    }
    // An unset callback counts as a failed opening, since calling an empty std::function would
    // throw.
    if (!request.openSource || !request.openSource(schema)) {
        context.result = Msg::MSG_DBM_ELOZO_EV_BELEPES.arg(previous);
        return false;
    }
    return true;
}

// The export asks for the file, then for what to export; the import for the file.
void TransferNotes(RepairContext& context, const RepairRequest& request, bool out) {
    // Without a file chooser the name stays empty, which ends the same way as a cancelled dialog.
    // The flag passes through as the chooser's save argument: true for the export, false for the
    // import.
    const QString file = request.chooseFile ? request.chooseFile(out) : QString();
    if (file.isEmpty()) {
        context.cancelled = true;
        return;
    }
    if (!out) {
        DeliveryNoteTransfer::Szallevfogadas(context, file);
        return;
    }
    TSzallevszures filter;
    modalRunner().runModal(filter);
    TransferFilter chosen = filter.filter();
    // Set after the dialog's values are copied, so the sender is the request's company whatever
    // the filter held.
    chosen.sender = request.companyName;
    DeliveryNoteTransfer::Szallevfeladas(context, file, chosen);
}

} // namespace

void RepairRun::DoDbJavitas(RepairContext& context, const RepairRequest& request) {
    const auto progress = [&](bool shown) {
        if (request.showProgress)
            request.showProgress(shown);
    };
    // The pointer leads into request.patches, so that list must stay unchanged until the log block
    // is closed at the end.
    const TPatch* patch = RepairList::FindRepair(request.patches, request.chosenText, request.programId);
    // An unknown line and a repair without a Program value get the same message. Neither opens a
    // log block, which is why the closing step below repeats this condition.
    if (!patch || patch->program.isEmpty()) {
        context.result = Msg::MSG_DBM_INI_HIBAS.arg();
    } else {
        // The repair as the list showed it to the user.
        context.log.WriteRepairLog(
            Msg::MSG_DBM_NAPLO_FEJLEC.format(RepairName(*patch), context.company.schema()));
        context.log.WriteRepairLog(Msg::MSG_DBM_NAPLO_IDOPONT.format(RepairLog::Timestamp()));
        if (patch->script) {
            // The returned bool is not needed here: a missing or failed script has already left
            // its sentence in context.result, and the end of this method keeps it.
            RunScriptOrRecount(context, request, patch->program);
        } else {
            // Only the routine branch shows the panel; a script runs without it, whatever its PBar
            // value.
            progress(patch->progress);
            SchemaMaintenance maintenance(request.sessionFolder);
            switch (DispatchRoutine(patch->program)) {
            case Routine::StockRecount:
                StockRecount::RakkeszUjraszamitas(context);
                break;
            case Routine::Vacuum:
                maintenance.Karbantartas(context);
                break;
            case Routine::Reindex:
                maintenance.Ujraindexeles(context);
                break;
            case Routine::IntegrityCheck:
                maintenance.IntegritasEllenorzes(context);
                break;
            case Routine::OpeningStock:
                // When the opening fails, the routine is skipped and the reason is already in
                // context.result.
                if (OpenPreviousYear(context, request))
                    OpeningStockRebuild::NyitoBevetJavitas(context);
                break;
            case Routine::SerialStockRecount:
                OrderAndSerialRecounts::GyariszamosRakkeszUjraszamitas(context);
                break;
            case Routine::OrderStockRecount:
                OrderAndSerialRecounts::MegrendelesModulRakkeszUjraszamitas(context);
                break;
            case Routine::DocumentLinkRebuild:
                DocumentLinkRebuild::BizonylatKapcsolatFeltolt(context);
                break;
            case Routine::MarginRecount:
                // The method travels inside the Program value: one that ends in "abc" with its
                // quotes passes abc, and one without a quote passes an empty text.
                MarginRecount::ArresUjraSzamitas(context, MarginMethodOf(patch->program));
                break;
            case Routine::DeliveryNoteExport:
                TransferNotes(context, request, true);
                break;
            case Routine::DeliveryNoteImport:
                TransferNotes(context, request, false);
                break;
            case Routine::StornoReversalRepair:
                // The stock recount that follows runs inside the repair's own transaction.
                StornoReversalRepair::SzallitoSzamlaStornoRakkeszJavit(context);
                break;
            case Routine::ComponentRowRebuild:
                ComponentRowRebuild::SzallitoRecepturaPotlas(context);
                break;
            case Routine::Missing:
                // The warning's sentence also stays as the result: nothing ran.
                ShowRepairWarning(Msg::MSG_DBM_HIANYZO_RUTIN);
                // Without this text the empty result would be turned into the success sentence
                // below.
                context.result = Msg::MSG_DBM_HIANYZO_RUTIN.arg();
                break;
            }
        }
    }
    // Hiding is done without asking whether the panel was shown, so the script and fault branches
    // pass here as well.
    progress(false);
    // The order matters. Cancellation replaces any text a routine has left, a text of its own
    // comes next, and only an empty result becomes the success sentence. A routine that fails must
    // therefore leave a text.
    if (context.cancelled)
        context.result = Msg::MSG_DBM_MEGSZAKITVA.arg();
    else if (context.result.text().isEmpty())
        context.result = Msg::MSG_DBM_HIBATLAN.arg();
    // The run's block of the log ends with its closing line.
    if (patch && !patch->program.isEmpty())
        context.log.CloseRepairLog(context.cancelled);
}

} // namespace cv::dbmaint
