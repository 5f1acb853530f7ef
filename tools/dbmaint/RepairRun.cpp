// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/RepairRun.h"

#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "tools/dbmaint/ComponentRowRebuild.h"
#include "tools/dbmaint/DbmaintMessages.h"
#include "tools/dbmaint/DocumentLinkRebuild.h"
#include "tools/dbmaint/MarginRecount.h"
#include "tools/dbmaint/OpeningStockRebuild.h"
#include "tools/dbmaint/OrderAndSerialRecounts.h"
#include "tools/dbmaint/RepairContext.h"
#include "tools/dbmaint/RepairScripts.h"
#include "tools/dbmaint/SchemaMaintenance.h"
#include "tools/dbmaint/StockRecount.h"
#include "tools/dbmaint/StornoReversalRepair.h"

#include <QSqlQuery>

namespace cv::dbmaint {

namespace {

// The stock recount also stands behind the script name the storno repair runs after itself.
bool RunScriptOrRecount(RepairContext& context, const RepairRequest& request, const QString& name) {
    if (name == QLatin1String("RakkeszRepair"))
        return StockRecount::RakkeszUjraszamitas(context);
    return RepairScripts::RunRepairScript(context, request.scriptsFolder, name) ==
           RepairScripts::Outcome::Ran;
}

void ShowRepairWarning(const MessageText& text) {
    MessageRequest r;
    r.message = text;
    r.kind = DialogKind::Warning;
    r.caption = QStringLiteral("Figyelmeztetés");
    messagePresenter().present(r);
}

// The company's previous year: its schema opened as the source connection before the routine runs.
bool OpenPreviousYear(RepairContext& context, const RepairRequest& request) {
    const int previous = request.year - 1;
    QString schema;
    if (request.system) {
        QSqlQuery q = request.system->exec(
            QStringLiteral("SELECT adatbazis FROM evek WHERE cegnev = ? AND ev < ? ORDER BY ev DESC LIMIT 1"),
            {request.companyName, request.year});
        if (q.next())
            schema = q.value(0).toString();
    }
    if (schema.isEmpty()) {
        context.result = Msg::MSG_DBM_ELOZO_EV_NINCS.format(previous);
        return false;
    }
    if (!request.openSource || !request.openSource(schema)) {
        context.result = Msg::MSG_DBM_ELOZO_EV_BELEPES.format(previous);
        return false;
    }
    return true;
}

} // namespace

void RepairRun::DoDbJavitas(RepairContext& context, const RepairRequest& request) {
    const auto progress = [&](bool shown) {
        if (request.showProgress)
            request.showProgress(shown);
    };
    const auto notBuilt = [&](const QString& text) {
        ShowRepairWarning(Msg::MSG_DBM_RUTIN_NINCS_KESZ.arg(text));
        context.result = Msg::MSG_DBM_RUTIN_NINCS_KESZ.format(text);
    };
    const TPatch* patch = RepairList::FindRepair(request.patches, request.chosenText, request.programId);
    if (!patch || patch->program.isEmpty()) {
        context.result = Msg::MSG_DBM_INI_HIBAS.format();
    } else {
        context.log.WriteRepairLog(QStringLiteral("* ") + patch->text + QStringLiteral(". Adatbázisnév: ") +
                                   context.company.schema());
        context.log.WriteRepairLog(QStringLiteral("* Időpont: ") + RepairLog::Timestamp());
        if (patch->script) {
            RunScriptOrRecount(context, request, patch->program);
        } else {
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
                MarginRecount::ArresUjraSzamitas(context, MarginMethodOf(patch->program));
                break;
            case Routine::DeliveryNoteExport:
            case Routine::DeliveryNoteImport:
                notBuilt(patch->text);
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
                context.result = Msg::MSG_DBM_HIANYZO_RUTIN.format();
                break;
            }
        }
    }
    progress(false);
    if (context.cancelled)
        context.result = Msg::MSG_DBM_MEGSZAKITVA.format();
    else if (context.result.isEmpty())
        context.result = Msg::MSG_DBM_HIBATLAN.format();
}

} // namespace cv::dbmaint
