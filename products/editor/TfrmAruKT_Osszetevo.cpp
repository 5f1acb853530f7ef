// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/editor/TfrmAruKT_Osszetevo.h"

#include "common/Dialogs.h"
#include "common/ListFilters.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "products/ProductCommon.h"
#include "products/ProductWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace cv::products {

namespace {

// Edits one product-fee component held in Row, from picking it in the browser to checking the
// figures on OK. ChooseComponent runs OfferSql in the browser, TakeComponent fills Row from the
// chosen catalogue entry, and showRow and ArrangeRatePages put it on screen. ValidateInput copies
// the fields back through readRow, and done calls it before an OK may close the dialog. Row,
// NewRow and UsedIdentities have to be set before the dialog is shown. The expression here joins
// the four code parts with nulls read as empty text, because in SQL one null part would make the
// whole code null.
const char* const kCode =
    "COALESCE(o.kt1, '') || COALESCE(o.kt2, '') || COALESCE(o.kt3, '') || COALESCE(o.kt4, '')";

// Two decimals are only the starting state; ArrangeRatePages later sets the decimals again
// together with the unit text.
AmountEdit* amount(QWidget* parent, const QString& name) {
    auto* e = new AmountEdit(name, parent);
    e->setDecimals(2);
    return e;
}

} // namespace

TfrmAruKT_Osszetevo::TfrmAruKT_Osszetevo(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmAruKT_Osszetevo"));
    setWindowTitle(QStringLiteral("Termékdíjas összetevő hozzáadása"));
    // The data set has no SQL yet; ChooseComponent sets it before each browse, since the offer
    // depends on UsedIdentities at that moment.
    qryKTOsszetevok = new SqlDataSet(QStringLiteral("qryKTOsszetevok"), &CompanyDb(), this);
    auto* layout = new QGridLayout(this);
    lblOsszetevo = NewLabel(this, QStringLiteral("lblOsszetevo"), QStringLiteral("Összetevő"));
    cbeKT_Osszetevok = NewEdit(this, QStringLiteral("cbeKT_Osszetevok"));
    // The name is display only. The choice itself is Row.componentId, so typed text could never
    // select a component.
    cbeKT_Osszetevok->setReadOnly(true);
    btnOsszetevo = new QToolButton(this);
    btnOsszetevo->setObjectName(QStringLiteral("btnOsszetevo"));
    btnOsszetevo->setText(QStringLiteral("..."));
    lblMennyiseg = NewLabel(this, QStringLiteral("lblMennyiseg"), QStringLiteral("Mennyiség"));
    edtMennyiseg = new AmountEdit(QStringLiteral("edtMennyiseg"), this);
    edtMennyiseg->setMaxLength(12);
    layout->addWidget(lblOsszetevo, 0, 0);
    layout->addWidget(cbeKT_Osszetevok, 0, 1);
    layout->addWidget(btnOsszetevo, 0, 2);
    layout->addWidget(lblMennyiseg, 1, 0);
    layout->addWidget(edtMennyiseg, 1, 1);

    // Two pages share one place: one with a single set of rates, one with a table of three sets.
    // ArrangeRatePages decides which is current and whether the stack is visible.
    pgcDijtetelek = new QStackedWidget(this);
    pgcDijtetelek->setObjectName(QStringLiteral("pgcDijtetelek"));
    shtEgyeb = new QWidget(pgcDijtetelek);
    shtEgyeb->setObjectName(QStringLiteral("shtEgyeb"));
    auto* general = new QGridLayout(shtEgyeb);
    edtDijtetel = amount(shtEgyeb, QStringLiteral("edtDijtetel"));
    edtKedvezmeny = amount(shtEgyeb, QStringLiteral("edtKedvezmeny"));
    edtMentesseg = amount(shtEgyeb, QStringLiteral("edtMentesseg"));
    general->addWidget(NewLabel(shtEgyeb, QStringLiteral("lblDijtetel"), QStringLiteral("Díjtétel")), 0, 0);
    general->addWidget(edtDijtetel, 0, 1);
    general->addWidget(NewLabel(shtEgyeb, QStringLiteral("lblKedvezmeny"), QStringLiteral("Kedvezmény")), 1,
                       0);
    general->addWidget(edtKedvezmeny, 1, 1);
    general->addWidget(NewLabel(shtEgyeb, QStringLiteral("lblMentesseg"), QStringLiteral("Mentesség")), 2, 0);
    general->addWidget(edtMentesseg, 2, 1);
    shtKerCskt = new QWidget(pgcDijtetelek);
    shtKerCskt->setObjectName(QStringLiteral("shtKerCskt"));
    auto* packaging = new QGridLayout(shtKerCskt);
    const QString heads[] = {QStringLiteral("\"H\" díjtétel"), QStringLiteral("\"Ú\" díjtétel"),
                             QStringLiteral("\"k\" díjtétel")};
    const QString suffix[] = {QStringLiteral("H"), QStringLiteral("U"), QStringLiteral("K")};
    // Holds the addresses of the member pointers, indexed by column (H, U, K) and then by row
    // (rate, discount, exemption). The loop below creates the edits through it, so none of these
    // nine members may be used before that loop has run.
    AmountEdit** fields[3][3] = {{&edtDijtetelH, &edtKedvezmenyH, &edtMentessegH},
                                 {&edtDijtetelU, &edtKedvezmenyU, &edtMentessegU},
                                 {&edtDijtetelK, &edtKedvezmenyK, &edtMentessegK}};
    packaging->addWidget(NewLabel(shtKerCskt, QStringLiteral("lblDijtetel2"), QStringLiteral("Díjtétel")), 1,
                         0);
    packaging->addWidget(NewLabel(shtKerCskt, QStringLiteral("lblKedvezmeny2"), QStringLiteral("Kedvezmény")),
                         2, 0);
    packaging->addWidget(NewLabel(shtKerCskt, QStringLiteral("lblMentesseg2"), QStringLiteral("Mentesség")),
                         3, 0);
    for (int c = 0; c < 3; ++c) {
        packaging->addWidget(NewLabel(shtKerCskt, QStringLiteral("lblFej") + suffix[c], heads[c]), 0, c + 1);
        // The order must match the inner order of the fields table, or an edit would get another
        // one's object name. For c = 1 and r = 2 the loop creates edtMentessegU in grid row 3,
        // column 2, since row 0 holds the headings and column 0 the captions.
        const char* kinds[] = {"edtDijtetel", "edtKedvezmeny", "edtMentesseg"};
        for (int r = 0; r < 3; ++r) {
            *fields[c][r] = amount(shtKerCskt, QString::fromLatin1(kinds[r]) + suffix[c]);
            packaging->addWidget(*fields[c][r], r + 1, c + 1);
        }
    }
    pgcDijtetelek->addWidget(shtEgyeb);
    pgcDijtetelek->addWidget(shtKerCskt);
    layout->addWidget(pgcDijtetelek, 2, 0, 1, 3);

    btnOK = NewButton(this, QStringLiteral("btnOK"), QStringLiteral("O&K"));
    btnMegse = NewButton(this, QStringLiteral("btnMegse"), QStringLiteral("&Mégse"));
    btnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnMegse);
    layout->addLayout(buttons, 3, 0, 1, 3);
    // Both buttons go straight to done, so checking the input and resetting the quantity field
    // happen in one place for each way of closing.
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(btnOsszetevo, &QToolButton::clicked, this, [this] { ChooseComponent(); });
}

int TfrmAruKT_Osszetevo::Run() {
    return modalRunner().runModal(*this);
}

// Builds the browse query line by line. The condition 1 = 1 is there so that each later condition
// can start with AND, whether or not the exclusion list is present.
QString TfrmAruKT_Osszetevo::OfferSql() const {
    QStringList sql{
        QStringLiteral("SELECT %1 AS ktkod, o.kod, o.kt1, o.kt2, o.kt3, o.kt4, o.megnevezes, o.tipus, "
                       "o.beszamolooldal, o.szervezet")
            .arg(QLatin1String(kCode)),
        QStringLiteral("FROM kt_osszetevo o"), QStringLiteral("WHERE 1 = 1")};
    // A component already on the product cannot be taken again, in a new row or a changed one.
    if (!UsedIdentities.isEmpty()) {
        // An identity is kt1, kt2 and kt4 joined without a separator, and UsedIdentities has to be
        // built the same way. Parts A, B, x and 1 give AB1, so an entry that differs only in kt3
        // is excluded too. The values are put into the SQL as quoted text, which is why each goes
        // through EscapeSqlText.
        QStringList quoted;
        for (const QString& identity : UsedIdentities)
            quoted << QLatin1Char('\'') + EscapeSqlText(identity, true, false) + QLatin1Char('\'');
        sql << QStringLiteral(
                   "  AND NOT (COALESCE(o.kt1, '') || COALESCE(o.kt2, '') || COALESCE(o.kt4, '') IN (%1))")
                   .arg(quoted.join(QStringLiteral(", ")));
    }
    // COALESCE makes a null part fail the test in the same way as an empty one.
    sql << QStringLiteral("  AND ((COALESCE(o.kt3, '') <> '') AND (COALESCE(o.kt4, '') <> ''))")
        << QStringLiteral("ORDER BY %1, o.kod").arg(QLatin1String(kCode));
    return sql.join(QLatin1Char('\n'));
}

// The chosen key is read from the current row of the data set, so TakeComponent has to be called
// before close. The browser's SQL is restored and the pages are arranged after a cancelled browse
// as well; Row is then unchanged.
void TfrmAruKT_Osszetevo::ChooseComponent() {
    qryKTOsszetevok->setSql(OfferSql());
    if (BrowseFor(*qryKTOsszetevok, QStringLiteral("frmAruKT_Osszetevo"), 0))
        TakeComponent(qryKTOsszetevok->fieldValue(QStringLiteral("kod")).toInt());
    qryKTOsszetevok->close();
    TallozForm().RestoreBrowseSql();
    ArrangeRatePages();
}

// The join returns one record per rate of the component, so the component's own columns are taken
// from the first record and each record adds one variant.
void TfrmAruKT_Osszetevo::TakeComponent(int componentId) {
    QSqlQuery q = CompanyDb().exec(
        QStringLiteral(
            "SELECT o.kod, o.kt1, o.kt2, o.kt3, o.kt4, o.megnevezes, o.tipus, od.kod AS odkod, "
            "od.tipus AS odtipus, od.dijtetel, od.dijtetel_tipus, od.kedvezmenymertek, od.mentessegmertek "
            "FROM kt_osszetevo o LEFT OUTER JOIN kt_osszetevo_dijtetel od ON o.kod = od.kt_osszetevokod "
            "WHERE o.kod = ? ORDER BY od.kod"),
        {componentId});
    // Filling a fresh record keeps rates of the previously chosen component from staying behind.
    // Row is replaced only after the component was found; otherwise it and the fields stay as they
    // were.
    ProductFeeComponent r;
    bool found = false;
    while (q.next()) {
        if (!found) {
            r.componentId = q.value(0).toInt();
            r.kt1 = q.value(1).toString();
            r.kt2 = q.value(2).toString();
            r.kt3 = q.value(3).toString();
            r.kt4 = q.value(4).toString();
            r.name = q.value(5).toString();
            r.type = q.value(6).toString();
            found = true;
        }
        // A component without rates still gives one record from the outer join, with a null rate
        // key. It is accepted, and its variants keep their initial values.
        if (q.value(7).isNull())
            continue;
        // The values are filled by position: key, rate, discount, exemption. Columns 8 and 10 are
        // left out because they hold the rate's type and kind, which are handled below.
        const ProductFeeVariant v{q.value(7).toInt(), q.value(9).toDouble(), q.value(11).toDouble(),
                                  q.value(12).toDouble()};
        // The type selects the variant: 0 general, 1 H, 2 U, 3 K; a null type reads as 0. If two
        // records have the same type, the one with the higher key wins, because the query sorts by
        // it.
        switch (q.value(8).toInt()) {
        case 0:
            r.general = v;
            r.generalRateKind = q.value(10).toInt();
            break;
        case 1:
            r.h = v;
            // Kind 1 makes ArrangeRatePages take the quantity by weight, which applies to the
            // general rate only, so the three packaging types set it back to 0.
            r.generalRateKind = 0;
            break;
        case 2:
            r.u = v;
            r.generalRateKind = 0;
            break;
        case 3:
            r.k = v;
            r.generalRateKind = 0;
            break;
        default:
            break;
        }
    }
    if (!found)
        return;
    // A new choice starts with no quantity.
    r.quantity = 0;
    Row = r;
    showRow();
}

// Fills the fields of both pages, including the one not visible, because readRow later reads all
// of them back.
void TfrmAruKT_Osszetevo::showRow() {
    cbeKT_Osszetevok->setText(Row.name);
    edtMennyiseg->setValue(Row.quantity);
    const std::array<std::pair<const ProductFeeVariant*, std::array<AmountEdit*, 3>>, 4> groups{{
        {&Row.general, {edtDijtetel, edtKedvezmeny, edtMentesseg}},
        {&Row.h, {edtDijtetelH, edtKedvezmenyH, edtMentessegH}},
        {&Row.u, {edtDijtetelU, edtKedvezmenyU, edtMentessegU}},
        {&Row.k, {edtDijtetelK, edtKedvezmenyK, edtMentessegK}},
    }};
    for (const auto& [variant, edits] : groups) {
        edits[0]->setValue(variant->rate);
        edits[1]->setValue(variant->discount);
        edits[2]->setValue(variant->exemption);
    }
}

// The reverse of showRow, and it overwrites the rates of all four variants. showRow must have run
// for the current Row first, or leftover field contents would replace its rates.
void TfrmAruKT_Osszetevo::readRow() {
    Row.quantity = edtMennyiseg->number();
    // Each group lists rate, discount and exemption in that order, the same as in showRow; the
    // loop relies on the position.
    const std::array<std::pair<ProductFeeVariant*, std::array<AmountEdit*, 3>>, 4> groups{{
        {&Row.general, {edtDijtetel, edtKedvezmeny, edtMentesseg}},
        {&Row.h, {edtDijtetelH, edtKedvezmenyH, edtMentessegH}},
        {&Row.u, {edtDijtetelU, edtKedvezmenyU, edtMentessegU}},
        {&Row.k, {edtDijtetelK, edtKedvezmenyK, edtMentessegK}},
    }};
    for (const auto& [variant, edits] : groups) {
        variant->rate = edits[0]->number();
        variant->discount = edits[1]->number();
        variant->exemption = edits[2]->number();
    }
}

void TfrmAruKT_Osszetevo::ArrangeRatePages() {
    const SessionState& s = Session();
    // A new row has no rates to show until a component is chosen.
    const bool shown = !(NewRow && Row.componentId == 0);
    pgcDijtetelek->setVisible(shown && (Row.general.rateRowId != 0 || Row.h.rateRowId != 0));
    // The general rate takes precedence if both keys are set. With neither set, the current page
    // stays as it was and the stack is hidden.
    if (Row.general.rateRowId != 0)
        pgcDijtetelek->setCurrentWidget(shtEgyeb);
    else if (Row.h.rateRowId != 0)
        pgcDijtetelek->setCurrentWidget(shtKerCskt);
    // Reads the current page, so it must come after the page has been selected above.
    const bool byWeight = pgcDijtetelek->currentWidget() == shtEgyeb && Row.generalRateKind == 1;
    if (byWeight)
        edtMennyiseg->setDecimals(s.WeightDecimals,
                                  ReadCompanySetting(QStringLiteral("SulyMee"), QStringLiteral("kg")));
    else
        edtMennyiseg->setDecimals(s.QuantityDecimals, Msg::rsDb.text());
    const QString currency = s.BaseCurrencyName;
    edtDijtetel->setDecimals(2, currency);
    for (AmountEdit* e : {edtDijtetelH, edtDijtetelU, edtDijtetelK})
        e->setDecimals(2, currency + QStringLiteral("/") + Msg::rsDb.text());
    for (AmountEdit* e : {edtKedvezmeny, edtMentesseg, edtKedvezmenyH, edtMentessegH, edtKedvezmenyU,
                          edtMentessegU, edtKedvezmenyK, edtMentessegK})
        e->setDecimals(2, QStringLiteral("%"));
    // Showing or hiding the rate pages changes the space needed, so the dialog is fitted again.
    adjustSize();
}

// Loads Row on each showing. The title is set after TranslateComponent so that the translation
// can't replace the wording for adding or modifying.
void TfrmAruKT_Osszetevo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    setWindowTitle(NewRow ? Msg::msgCapHozzaad.text() : Msg::msgCapModosit.text());
    showRow();
    ArrangeRatePages();
}

// Writes the fields into Row before checking them. After a refused OK, Row already holds the typed
// values even if the user then cancels, so a caller has to go by the dialog's result.
bool TfrmAruKT_Osszetevo::ValidateInput() {
    // Moving the focus makes the field being typed in receive its focus-out before readRow takes
    // the numbers.
    btnOK->setFocus();
    readRow();
    auto refuse = [](const MessageText& message, QWidget* focus) {
        ShowWarning(message);
        focus->setFocus();
        return false;
    };
    if (Row.componentId == 0)
        return refuse(Msg::msgKeremValasszaKiAzOsszetevot, cbeKT_Osszetevok);
    if (Row.quantity == 0)
        return refuse(Msg::msgKeremAdjaMegAzOsszetevoMennyiseget, edtMennyiseg);
    if (Row.quantity < 0)
        return refuse(Msg::msgAzOsszetevoMennyisegeNemLehetNegativ, edtMennyiseg);
    // Both limits are allowed: 0 and 100 pass, 100.01 is refused.
    const auto outOfRange = [](double v) { return v < 0 || v > 100; };
    const MessageText exemption =
        Msg::msgErvenytelenMentessegAdat.arg(QStringLiteral("0"), QStringLiteral("100"));
    if (pgcDijtetelek->currentWidget() == shtEgyeb) {
        if (outOfRange(Row.general.exemption))
            return refuse(exemption, edtMentesseg);
        if (Row.general.rate <= 0)
            return refuse(Msg::msgErvenytelenDijAdat, edtDijtetel);
        return true;
    }
    const std::array<std::pair<const ProductFeeVariant*, std::array<AmountEdit*, 3>>, 3> groups{{
        {&Row.h, {edtDijtetelH, edtKedvezmenyH, edtMentessegH}},
        {&Row.u, {edtDijtetelU, edtKedvezmenyU, edtMentessegU}},
        {&Row.k, {edtDijtetelK, edtKedvezmenyK, edtMentessegK}},
    }};
    // The first failing check decides the message and the focus. With an H exemption of 120 and an
    // H rate of 0, the exemption is reported first and the rate only on the next OK.
    for (const auto& [variant, edits] : groups) {
        // A rate that does not apply to the component is not asked for.
        if (variant->rateRowId == 0)
            continue;
        if (outOfRange(variant->exemption))
            return refuse(exemption, edits[2]);
        if (outOfRange(variant->discount))
            return refuse(exemption, edits[1]);
        if (variant->rate <= 0)
            return refuse(Msg::msgErvenytelenDijAdat, edits[0]);
    }
    return true;
}

// Escape arrives here as Rejected through QDialog::reject and is turned into mrCancel, so callers
// get one value for every cancel. A refused OK returns without calling the base method, which
// keeps the dialog open.
void TfrmAruKT_Osszetevo::done(int result) {
    const int r = result == QDialog::Rejected ? int(mrCancel) : result;
    if (r == mrOk && !ValidateInput())
        return;
    // On OK the quantity is already in Row by now, so resetting the field can't change the result.
    edtMennyiseg->setDecimals(0);
    QDialog::done(r);
}

} // namespace cv::products
