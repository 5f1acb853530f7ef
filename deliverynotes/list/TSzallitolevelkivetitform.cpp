// SPDX-License-Identifier: LicenseRef-Corvantis
#include "deliverynotes/list/TSzallitolevelkivetitform.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/LanguageFormats.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WindowFit.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "printing/deliverynote/DeliveryNoteDocument.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cv {

TSzallitolevelkivetitform::TSzallitolevelkivetitform(QWidget* parent)
    : QDialog(parent) {
    // The widgets are built once and hold no note yet; ShowNote refills them, so one window can
    // serve many notes in turn.
    setObjectName(QStringLiteral("Szallitolevelkivetitform"));
    setWindowTitle(QStringLiteral("Szállítólevél megtekintése"));
    DeclareTextKind(this, TextKind::Caption);
    auto value = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        // Makes the shown values selectable, so the user can copy an identifier or invoice number.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    AzonositoLabel = value("AzonositoLabel");
    UgyfelLabel = value("UgyfelLabel");
    DatumLabel = value("DatumLabel");
    AtvetLabel = value("AtvetLabel");
    AllapotLabel = value("AllapotLabel");
    SzamlaLabel = value("SzamlaLabel");
    OsszegLabel = value("OsszegLabel");
    MegjegyzesLabel = value("MegjegyzesLabel");
    MegjegyzesLabel->setWordWrap(true);
    TetelekGrid = new QTableWidget(this);
    TetelekGrid->setObjectName(QStringLiteral("TetelekGrid"));
    // The grid is for viewing only; an edit in a cell would have nowhere to go.
    TetelekGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TetelekGrid->verticalHeader()->hide();
    // The last column takes the spare width, also after ShowNote fits the columns to their
    // contents.
    TetelekGrid->horizontalHeader()->setStretchLastSection(true);
    BezarBtn = ListButton(this, "BezarBtn", QStringLiteral("&Bezárás"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(ListLabel(this, "lblAzonosito", QStringLiteral("Azonosító:")), AzonositoLabel);
    form->addRow(ListLabel(this, "lblUgyfel", QStringLiteral("Ügyfél:")), UgyfelLabel);
    form->addRow(ListLabel(this, "lblDatum", QStringLiteral("Kelte:")), DatumLabel);
    form->addRow(ListLabel(this, "lblAtvet", QStringLiteral("Átvétel dátuma:")), AtvetLabel);
    form->addRow(ListLabel(this, "lblAllapot", QStringLiteral("Állapot:")), AllapotLabel);
    form->addRow(ListLabel(this, "lblSzamla", QStringLiteral("Számla:")), SzamlaLabel);
    form->addRow(ListLabel(this, "lblOsszeg", QStringLiteral("Nettó / bruttó:")), OsszegLabel);
    form->addRow(ListLabel(this, "lblMegjegyzes", QStringLiteral("Megjegyzés:")), MegjegyzesLabel);
    layout->addLayout(form);
    layout->addWidget(TetelekGrid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BezarBtn);
    layout->addLayout(buttons);
    // Closing by the button ends the modal run started in Run.
    connect(BezarBtn, &QPushButton::clicked, this, &QDialog::accept);
    resize(760, 480);
    GrowToScreenShare(this);
}

void TSzallitolevelkivetitform::showEvent(QShowEvent* event) {
    // The captions set in the constructor are Hungarian literals, so they are translated at each
    // showing, before the window appears.
    TranslateComponent(this);
    QDialog::showEvent(event);
}

bool TSzallitolevelkivetitform::ShowNote(int serial) {
    DbConnection& db = DataModule().CompanyConnection();
    const std::optional<DeliveryNoteDocument> note = ReadStoredDeliveryNote(db, serial);
    // This test comes before any widget is touched, so on false the window still holds what it
    // showed before.
    if (!note)
        return false;
    const DeliveryNoteHeader& h = note->header;
    // The customer's name, the invoice number and the stored totals come from this second query
    // and are read by position, 0 to 3. The left join keeps a note whose customer row is gone; its
    // name is then empty.
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT coalesce(u.nev, ''), coalesce(k.szamla, ''), coalesce(k.netto, 0), "
                               "coalesce(k.brutto, 0) FROM kszallito k LEFT JOIN ugyfel1 u ON u.kod = "
                               "k.celkod WHERE k.sorszam = ?"),
                {serial});
    q.next();
    // The leading space lets the currency be appended directly to each amount.
    const QString currency = QLatin1Char(' ') + h.currency;
    AzonositoLabel->setText(QStringLiteral("%1 (%2)").arg(h.identifier).arg(h.sorszam));
    UgyfelLabel->setText(q.value(0).toString());
    DatumLabel->setText(DateText(h.date));
    AtvetLabel->setText(DateText(h.receipt));
    // Only the voided state has a text; for other notes the label is emptied, which also removes
    // the text of a voided note shown earlier.
    AllapotLabel->setText(h.voided ? Msg::msgRontottSzallitolevel.text() : QString());
    SzamlaLabel->setText(q.value(1).toString());
    // A note issued without prices shows no totals here and blank price cells below. The decimals
    // are those of the note's own header, not of the session.
    OsszegLabel->setText(h.withPrices ? FormatAmount(h.netDecimals, q.value(2).toDouble()) + currency +
                                            QStringLiteral(" / ") +
                                            FormatAmount(h.grossDecimals, q.value(3).toDouble()) + currency
                                      : QString());
    MegjegyzesLabel->setText(h.remark);
    const QStringList titles{Msg::rvTermekkod.text(), Msg::rvMegnevezes.text(), Msg::rvMennyiseg.text(),
                             Msg::rvMee.text(),       Msg::rvGyariszam.text(),  Msg::rvNetto.text(),
                             Msg::rvBrutto.text()};
    // clear() removes the previous note's cells and headings but keeps the table's size. The
    // column count has to be set before the headings, since labels are given only to existing
    // columns.
    TetelekGrid->clear();
    TetelekGrid->setColumnCount(int(titles.size()));
    TetelekGrid->setHorizontalHeaderLabels(titles);
    // The rows must exist before the loop, because setItem does nothing for a cell outside the
    // table. A shorter note also cuts off the surplus rows here.
    TetelekGrid->setRowCount(int(note->items.size()));
    for (int r = 0; r < note->items.size(); ++r) {
        const DeliveryNoteItem& it = note->items[r];
        // The order of the cells must match the titles above; a new column has to be added in both
        // lists at the same place.
        const QStringList cells{it.productCode,
                                it.name,
                                FormatAmount(h.quantityDecimals, it.quantity),
                                it.unit,
                                it.serial,
                                h.withPrices ? FormatAmount(h.netDecimals, it.discountedNet) : QString(),
                                h.withPrices ? FormatAmount(h.grossDecimals, it.discountedGross) : QString()};
        for (int c = 0; c < cells.size(); ++c)
            TetelekGrid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // Has to follow the filling, as the widths are measured from the cell texts.
    TetelekGrid->resizeColumnsToContents();
    return true;
}

void TSzallitolevelkivetitform::Run() {
    SqlDataSet& list = TCegesDM::Instance().SzallitoLekQuery;
    // The order of the tests matters: the serial is read only once the list is known to be open
    // and to have a row, and ShowNote fills the window as the last condition.
    if (!list.isActive() || list.isEmpty() || !ShowNote(list.fieldValue(QStringLiteral("sorszam")).toInt()))
        return;
    // Logged before the modal run, so the event is written when the note is shown rather than when
    // the window closes, and not at all when the note was not found.
    if (Session().LogEvent)
        Session().LogEvent(13006, 0, QString(), list.fieldValue(QStringLiteral("sorszam")).toString());
    modalRunner().runModal(*this);
}

} // namespace cv
