// SPDX-License-Identifier: LicenseRef-Corvantis
// One workstation that saves documents through the program's own save routines, for the tests and
// the benchmark of concurrent saves. It connects to the company, makes its documents ready, says
// "ready", waits for "go" on its standard input (so that every workstation starts at once), saves its
// documents one after the other and reports each on a line of its own, the time being that of the
// save alone:
//   ok <number> <milliseconds> <product>:<warehouse>:<signed stock change>,...
//   fail <SQLSTATE or "refused"> <milliseconds> <the sentence>
// and "done" at the end. Arguments are key=value:
//   kind        invoice, incoming, deliverynote, stockreceipt, stockissue, stocktransfer, receipt,
//               production, confirmation, supplierorder, storno, void; "differencenote" is an invoice
//               of half of a delivery note made before the start, leaving the rest on a difference
//               note; "invoicewithnote" is an invoice with the delivery note issued together with it;
//               "misflagged" is an invoice
//               whose every second line calls its stock product a service, as a line entered before
//               the product changed would
//   server schema login password settings   the company connection and the settings folder
//   partner     the customer or supplier of every document
//   products    the products the lines are taken from (comma separated)
//   finished    the finished product of a production document
//   documents   how many documents, workstation   this workstation's number (it varies the lines)
//   lines       "all": every product once, in an order that turns with the workstation and the
//               document and runs backwards every second time; N: 1 to N products drawn at random
//   targets     the invoices a storno or a voiding works on (comma separated)
//   events      "1": an event log as the program's, whose row travels with the save's commit on the
//               company connection (a statement of its own inside a savepoint), not written anywhere;
//               "table": the same, written into the company's table SAVER_NAPLO (kod, szam)
#include "common/NumberedEventLog.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "core/datamodule/TCegesDM.h"
#include "deliverynotes/actions/DifferenceDeliveryNote.h"
#include "deliverynotes/editor/DeliveryNoteSave.h"
#include "invoicelists/actions/InvoiceDocumentChecks.h"
#include "invoicelists/actions/InvoiceVoiding.h"
#include "invoicelists/storno/InvoiceStorno.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/save/IncomingInvoiceSave.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/sources/DeliveryNoteInvoiceSave.h"
#include "invoicing/sources/DeliveryNoteWithInvoice.h"
#include "orders/editor/OrderDocument.h"
#include "platform/AppPaths.h"
#include "platform/BuildConstants.h"
#include "platform/Errors.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"
#include "platform/PgParams.h"
#include "platform/PgSession.h"
#include "platform/Registry.h"
#include "products/production/ProductionSave.h"
#include "receipts/save/ReceiptSave.h"
#include "stock/documents/StockDocumentPosting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdio>
#include <functional>

namespace {

using namespace cv;

// A move of stock a document asks for: product, warehouse, signed quantity.
struct Move {
    int product = 0;
    int warehouse = 0;
    double quantity = 0;
};

// The workstation never waits for a user: questions are answered Yes, every other message is kept
// as the refusal it is.
class Answers : public IMessagePresenter {
public:
    int present(const MessageRequest& request) override {
        if (request.kind == DialogKind::Confirmation)
            return mrYes;
        refusal = request.message.text();
        return mrOk;
    }
    QString refusal;
};

class Workstation {
public:
    explicit Workstation(const QHash<QString, QString>& a)
        : args(a)
        , kind(a.value(QStringLiteral("kind")))
        , partner(a.value(QStringLiteral("partner")).toInt())
        , finished(a.value(QStringLiteral("finished")).toInt())
        , workstation(a.value(QStringLiteral("workstation")).toInt())
        , random(quint32(1000 + workstation)) {
        for (const QString& p :
             a.value(QStringLiteral("products")).split(QLatin1Char(','), Qt::SkipEmptyParts))
            products << p.toInt();
        targets = a.value(QStringLiteral("targets")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        dm.SetCompanyConnection(a.value(QStringLiteral("server")), a.value(QStringLiteral("schema")),
                                a.value(QStringLiteral("login")), a.value(QStringLiteral("password")),
                                build::ProgramIdentifier());
        dm.SetCompanyConnected(true);
        dm.ReconnectSystemConnections();
        SessionState& s = Session();
        s.UnitPriceDecimals = s.QuantityDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = 0;
        s.GrandTotalDecimals = s.WeightDecimals = 0;
        s.BaseUnitPriceDecimals = s.BaseNetDecimals = s.BaseVatDecimals = s.BaseGrossDecimals = 0;
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        s.HasRight = [](const QString&) { return true; };
        // "table": the rows are written into the company's table SAVER_NAPLO (code, document number).
        const QString events = a.value(QStringLiteral("events"));
        const bool written = events == QLatin1String("table");
        if (events == QLatin1String("1") || written)
            s.LogEvent = [this, written](int id, int, const QString&, const QString& document) {
                DbConnection& c = dm.ADOConnection1;
                if (c.inTransaction())
                    c.session().sendWithNextGuarded(
                        written ? QByteArrayLiteral("INSERT INTO saver_naplo VALUES (CAST($1 AS integer), "
                                                    "CAST($2 AS text))")
                                : QByteArrayLiteral("SELECT CAST($1 AS integer), CAST($2 AS text)"),
                        PgParams(QVariantList{id, document}), [](const EDbError&) {});
            };
        // As the program's event log: a save's row goes with its rows, the number read on the server.
        if (events == QLatin1String("1") || written)
            ServerNumberedEventLog() = [written](DbConnection& c, int id, const QString& setting) {
                c.session().sendWithNextGuarded(
                    written
                        ? QByteArrayLiteral("INSERT INTO saver_naplo VALUES (CAST($1 AS integer), "
                                            "current_setting(CAST($2 AS text)))")
                        : QByteArrayLiteral("SELECT CAST($1 AS integer), current_setting(CAST($2 AS text))"),
                    PgParams(QVariantList{id, setting}), [](const EDbError&) {});
            };
        if (kind == QLatin1String("differencenote"))
            SetDifferenceDeliveryNoteMaker(&MakeDifferenceDeliveryNote);
        setMessagePresenter(&answers);
    }
    ~Workstation() { setMessagePresenter(nullptr); }

    // Makes document `n` ready and fills `moves`; the save it gives returns the document's number.
    std::function<QString()> prepare(int n, QList<Move>& moves);
    QString refusal() const { return answers.refusal; }
    void clearRefusal() { answers.refusal.clear(); }

private:
    // The products of document n with their quantities.
    QList<std::pair<int, double>> plannedLines(int n) {
        QList<std::pair<int, double>> lines;
        const QString mode = args.value(QStringLiteral("lines"), QStringLiteral("all"));
        const int count = int(products.size());
        if (mode == QLatin1String("all")) {
            const bool backwards = (workstation + n) % 2 == 1;
            for (int i = 0; i < count; ++i) {
                const int k = (workstation + n + i) % count;
                lines.append({products[backwards ? count - 1 - k : k], double(1 + (workstation + i) % 3)});
            }
            return lines;
        }
        const int most = qMin(count, mode.toInt());
        const int take = 1 + int(random.bounded(quint32(most)));
        QList<int> pool = products;
        for (int i = 0; i < take; ++i)
            lines.append(
                {pool.takeAt(int(random.bounded(quint32(pool.size())))), double(1 + random.bounded(3))});
        return lines;
    }
    InvoiceLine line(int product, double quantity, double price, bool incoming = false) {
        InvoiceLine l;
        l.Arukod = product;
        l.Raktar = 1;
        l.Mennyiseg = quantity;
        l.EgysegAr = price;
        l.Afakod = QStringLiteral("27");
        l.Afakulcs = 27;
        l.Mee = QStringLiteral("db");
        l.AruMegnevezes = QStringLiteral("Termék %1").arg(product);
        l.ARFOLYAM = l.AFAARFOLYAM = 1;
        l.ValutaKod = 1;
        LineEntryContext ctx;
        ctx.incoming = incoming;
        InvoiceLineMath::QuantityLeft(l, ctx);
        InvoiceLineMath::RecalculateItemLine(l, ctx, {});
        return l;
    }
    InvoiceDocument invoice(const QList<InvoiceLine>& lines, bool incoming);
    // A delivery note of the partner with the planned lines, each quantity `times` over.
    DeliveryNoteDraft deliveryNote(const QList<std::pair<int, double>>& planned, double times,
                                   QList<Move>& moves) {
        DeliveryNoteDraft draft;
        draft.header.customer = partner;
        draft.header.issued = draft.header.handover = QDate::currentDate();
        draft.header.currencyName = QStringLiteral("Ft");
        for (const auto& [product, quantity] : planned) {
            draft.lines << line(product, times * quantity, 1000 + product);
            moves.append({product, 1, -times * quantity});
        }
        return draft;
    }

    QHash<QString, QString> args;
    QString kind;
    int partner = 0, finished = 0, workstation = 0;
    QList<int> products;
    QStringList targets;
    QRandomGenerator random;
    TCegesDM dm;
    Answers answers;
};

InvoiceDocument Workstation::invoice(const QList<InvoiceLine>& lines, bool incoming) {
    const QDate today = QDate::currentDate();
    const QDateTime issued(today, QTime(0, 0));
    InvoiceDocument doc;
    doc.today = today;
    doc.kind.IncomingInvoice = incoming;
    doc.stockIssue = true;
    doc.header = {{QStringLiteral("UGYFELKOD"), partner},
                  {QStringLiteral("KELT"), issued},
                  {QStringLiteral("TELJESITES"), issued},
                  {QStringLiteral("ESEDEKESSEG"), issued.addDays(8)},
                  {QStringLiteral("FIZETESIMOD"), 2},
                  {QStringLiteral("TIPUS"), QStringLiteral("1")},
                  {QStringLiteral("SZAMLAEV"), today.year()},
                  {QStringLiteral("SZAMLASZAM"), QStringLiteral("1/%1").arg(today.year())},
                  {QStringLiteral("VALUTANEM"), QStringLiteral("Ft")},
                  {QStringLiteral("AFAVALUTANEM"), QStringLiteral("Ft")},
                  {QStringLiteral("EGYEDICIM"), QStringLiteral("Partner Kft.\r\n")},
                  {QStringLiteral("PELDANYSZAM"), 1},
                  {QStringLiteral("SZALLITOKOD"), 1},
                  {QStringLiteral("ENGEDMENYSZAZALEK"), 100}};
    if (incoming)
        doc.manualNumber = QStringLiteral("SZ-%1").arg(workstation);
    doc.lines = lines;
    doc.baseCurrencyName = QStringLiteral("Ft");
    doc.proposedSerialYear = doc.value("SZAMLASZAM").toString();
    doc.decimals = InvoiceDecimals::FromSession();
    doc.settings = InvoiceSaveSettings::Read();
    doc.numberParts = InvoiceNumberParts::Read(false);
    OutgoingInvoiceSave::PrepareHeaderTotals(doc);
    return doc;
}

std::function<QString()> Workstation::prepare(int n, QList<Move>& moves) {
    const QList<std::pair<int, double>> planned = plannedLines(n);
    const QDate today = QDate::currentDate();
    if (kind == QLatin1String("invoice") || kind == QLatin1String("incoming") ||
        kind == QLatin1String("misflagged") || kind == QLatin1String("invoicewithnote")) {
        const bool incoming = kind == QLatin1String("incoming");
        QList<InvoiceLine> lines;
        for (const auto& [product, quantity] : planned) {
            lines << line(product, quantity, 1000 + product, incoming);
            lines.last().Szolgaltatas = kind == QLatin1String("misflagged") && lines.size() % 2 == 0;
            moves.append({product, 1, incoming ? quantity : -quantity});
        }
        InvoiceDocument doc = invoice(lines, incoming);
        if (kind == QLatin1String("invoicewithnote"))
            AttachDeliveryNoteWithInvoice(doc, 0, DeliveryNoteWithInvoiceSettings::Read(),
                                          std::make_shared<DeliveryNoteWithInvoiceResult>());
        return [doc, incoming] {
            return incoming ? IncomingInvoiceSave::Save(doc).number : OutgoingInvoiceSave::Save(doc).number;
        };
    }
    if (kind == QLatin1String("differencenote")) {
        // The note goes out with twice the quantities; the invoice takes half of each line.
        const DeliveryNoteSaveResult note = DeliveryNoteSave::Save(deliveryNote(planned, 2, moves));
        QList<InvoiceLine> lines;
        DeliveryNoteSaveInput input;
        input.choice.serials = {note.serial};
        input.differenceNote = true;
        input.today = today;
        for (int i = 0; i < planned.size(); ++i) {
            lines << line(planned[i].first, planned[i].second, 1000 + planned[i].first);
            lines.last().Tetelsorszam = i + 1;
            input.taken.insert(note.lineRows.value(i), planned[i].second);
            input.links << DeliveryNoteSaveInput::Link{note.lineRows.value(i), i + 1};
        }
        InvoiceDocument doc = invoice(lines, false);
        doc.kind.FromDeliveryNotes = true;
        AttachDeliveryNoteSteps(doc, input);
        return [doc] { return OutgoingInvoiceSave::Save(doc).number; };
    }
    if (kind == QLatin1String("deliverynote")) {
        const DeliveryNoteDraft draft = deliveryNote(planned, 1, moves);
        return [draft] { return DeliveryNoteSave::Save(draft).identifier; };
    }
    if (kind.startsWith(QLatin1String("stock"))) {
        StockDocumentHeader h;
        h.kind = kind == QLatin1String("stockreceipt") ? StockKind::Receipt
                 : kind == QLatin1String("stockissue") ? StockKind::Issue
                                                       : StockKind::Transfer;
        h.source = h.kind == StockKind::Receipt ? partner : 1;
        h.target = h.kind == StockKind::Receipt ? 1 : h.kind == StockKind::Issue ? partner : 2;
        h.date = today;
        h.baseCurrencyCode = 1;
        h.baseCurrencyName = QStringLiteral("Ft");
        QList<StockDocumentLine> lines;
        for (const auto& [product, quantity] : planned) {
            StockDocumentLine l;
            l.product = product;
            l.name = QStringLiteral("Termék %1").arg(product);
            l.unit = QStringLiteral("db");
            l.vatCode = QStringLiteral("27");
            l.vatRate = 27;
            l.quantity = quantity;
            l.unitPrice = 100;
            l.net = 100 * quantity;
            l.gross = 127 * quantity;
            h.net += l.net;
            h.gross += l.gross;
            lines << l;
            if (h.kind != StockKind::Receipt)
                moves.append({product, 1, -quantity});
            if (h.kind != StockKind::Issue)
                moves.append({product, h.kind == StockKind::Receipt ? 1 : 2, quantity});
        }
        StockPostingRules rules;
        rules.valuationMethod = QStringLiteral("Mérlegelt átlagár");
        return [this, h, lines, rules] {
            return QString::number(StockDocumentPosting(dm.ADOConnection1).Post(h, lines, rules));
        };
    }
    if (kind == QLatin1String("receipt")) {
        ReceiptDocument doc;
        doc.issued = QDateTime(today, QTime(12, 0));
        doc.customer = partner;
        doc.warehouse = 1;
        doc.paymentMode = 1;
        doc.till = dm.ADOConnection1.scalar(QStringLiteral("SELECT min(id) FROM penztargep_kassza")).toInt();
        doc.cashier = 1;
        for (const auto& [product, quantity] : planned) {
            doc.lines << line(product, quantity, 1000 + product);
            moves.append({product, 1, -quantity});
        }
        return [doc] { return QString::number(ReceiptSave::Save(doc).number); };
    }
    if (kind == QLatin1String("production")) {
        products::ProductionSettings settings = products::ReadProductionSettings();
        settings.unitPriceDecimals = settings.netDecimals = settings.quantityDecimals = 0;
        products::ProductionDocument d(products::ProductionKind::Production, settings);
        d.header.product = finished;
        d.header.productName = QStringLiteral("Késztermék");
        d.header.unit = QStringLiteral("db");
        d.header.warehouse = 1;
        d.header.quantity = 1;
        d.header.closingDate = today;
        for (const auto& [product, quantity] : planned) {
            products::ProductionLine l;
            l.arukod = product;
            l.Megnevezes = QStringLiteral("Termék %1").arg(product);
            l.mee = QStringLiteral("db");
            l.raktarkod = 1;
            l.mennyiseg = quantity;
            l.egysegar = 10;
            d.AppendLine(l);
            moves.append({product, 1, -quantity});
        }
        d.RecalcTotals();
        moves.append({finished, 1, 1});
        return [d]() mutable { return products::SaveProductionDocument(d).number(); };
    }
    if (kind == QLatin1String("confirmation") || kind == QLatin1String("supplierorder")) {
        OrderDocument doc;
        doc.kind = kind == QLatin1String("confirmation") ? OrderKind::Confirmation : OrderKind::SupplierOrder;
        doc.header.customer = partner;
        doc.header.issued = doc.header.received = today;
        doc.header.deadline = today.addDays(7);
        doc.header.currencyName = QStringLiteral("Ft");
        doc.header.address = QStringLiteral("Partner Kft.\r\n");
        for (const auto& [product, quantity] : planned)
            doc.lines << line(product, quantity, 1000 + product);
        return [doc] { return QString::number(OrderDocumentSave::Save(doc).code); };
    }
    const QString target = targets.value(n);
    if (kind == QLatin1String("storno")) {
        StornoRequest request;
        request.invoiceNumber = target;
        request.paymentMode = 2;
        request.fulfilment = today;
        request.dueDate = today.addDays(8);
        return [request] { return InvoiceStorno::Issue(request).number; };
    }
    if (kind == QLatin1String("void")) {
        return [this, target] {
            InvoiceDocumentChecks checks(dm.ADOConnection1);
            if (!InvoiceVoiding(checks).DoRontasMeghiv(target))
                throw ECorvantis(MessageText(refusal().isEmpty() ? QStringLiteral("not voided") : refusal()));
            return target;
        };
    }
    throw ECorvantis(MessageText(QStringLiteral("unknown kind ") + kind));
}

QString oneLine(QString text) {
    return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QHash<QString, QString> args;
    for (const QString& a : app.arguments().mid(1)) {
        const int at = int(a.indexOf(QLatin1Char('=')));
        if (at > 0)
            args.insert(a.left(at), a.mid(at + 1));
    }
    Registry::setSettingsRoot(args.value(QStringLiteral("settings")));
    AppPaths::setProgramFolder(args.value(QStringLiteral("settings")) + QStringLiteral("/program"));
    QTextStream out(stdout);
    QTextStream in(stdin);
    try {
        Workstation w(args);
        // The documents are made before the start: what is timed is the save.
        const int documents = args.value(QStringLiteral("documents")).toInt();
        std::vector<std::pair<std::function<QString()>, QList<Move>>> prepared(size_t(qMax(0, documents)));
        for (int n = 0; n < documents; ++n)
            prepared[size_t(n)].first = w.prepare(n, prepared[size_t(n)].second);
        out << "ready" << Qt::endl;
        if (in.readLine().trimmed() != QLatin1String("go"))
            return 2;
        for (const auto& [save, moves] : prepared) {
            QElapsedTimer timer;
            timer.start();
            w.clearRefusal();
            try {
                const QString number = save();
                QStringList parts;
                for (const Move& m : moves)
                    parts << QStringLiteral("%1:%2:%3").arg(m.product).arg(m.warehouse).arg(m.quantity);
                out << "ok " << number << ' ' << timer.nsecsElapsed() / 1e6 << ' '
                    << parts.join(QLatin1Char(',')) << Qt::endl;
            } catch (const EDbError& e) {
                out << "fail " << e.sqlState() << ' ' << timer.nsecsElapsed() / 1e6 << ' '
                    << oneLine(e.message()) << Qt::endl;
            } catch (const std::exception& e) {
                out << "fail refused " << timer.nsecsElapsed() / 1e6 << ' ' << oneLine(ExceptionMessage(e))
                    << Qt::endl;
            }
        }
        out << "done" << Qt::endl;
    } catch (const std::exception& e) {
        out << "fail setup 0 " << oneLine(ExceptionMessage(e)) << Qt::endl;
        return 1;
    }
    return 0;
}
