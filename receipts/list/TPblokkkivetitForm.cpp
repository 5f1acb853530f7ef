// SPDX-License-Identifier: LicenseRef-Corvantis
#include "receipts/list/TPblokkkivetitForm.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/LanguageFormats.h"
#include "common/ListWindowHelpers.h"
#include "common/Lookups.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WindowFit.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "receipts/ReceiptWindowTexts.h"
#include "stock/StockWindowHelpers.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace cv {

namespace {

// Fills a read-only modal view from the current row of another window's data source. SetSource has
// to come before Run; showing the dialog runs FormShow, which ends in LoadReceipt. The previous
// and next buttons move the shared data set itself and then call LoadReceipt again, so the view
// and the caller's list stand on the same row. The header comes from that row, while the items
// come from a query of the dialog's own, bound to the receipt's number.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The parent owns the field, so the pointers kept in the form need no delete.
QLineEdit* readOnly(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

TPblokkkivetitForm::TPblokkkivetitForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("PblokkkivetitForm"));
    setWindowTitle(QStringLiteral("Nyugta megtekintése"));
    DeclareTextKind(this, TextKind::Caption);
    edtSorszam = readOnly(this, "edtSorszam");
    edtDatum = readOnly(this, "edtDatum");
    edtVevo = readOnly(this, "edtVevo");
    edtRaktar = readOnly(this, "edtRaktar");
    edtFizmod = readOnly(this, "edtFizmod");
    edtKassza = readOnly(this, "edtKassza");
    edtPenztaros = readOnly(this, "edtPenztaros");
    edtNetto = readOnly(this, "edtNetto");
    edtBrutto = readOnly(this, "edtBrutto");
    edtSzamlaszam = readOnly(this, "edtSzamlaszam");
    edtMegjegyzes = readOnly(this, "edtMegjegyzes");
    edtReszleg = readOnly(this, "edtReszleg");
    edtMunkaszam = readOnly(this, "edtMunkaszam");
    auto* header = new QGridLayout;
    // The order here is the order on screen, two entries to a row. The remark must stay last: the
    // loop below gives the entry at index 12 a wide row of its own, and a further entry would land
    // on that same row.
    const QList<QPair<const char*, QPair<QString, QLineEdit*>>> rows{
        {"lblSorszam", {QStringLiteral("Sorszám:"), edtSorszam}},
        {"lblDatum", {QStringLiteral("Dátum:"), edtDatum}},
        {"lblVevo", {QStringLiteral("Vevő:"), edtVevo}},
        {"lblRaktar", {QStringLiteral("Raktár:"), edtRaktar}},
        {"lblFizmod", {QStringLiteral("Fizetési mód:"), edtFizmod}},
        {"lblKassza", {QStringLiteral("Kassza:"), edtKassza}},
        {"lblPenztaros", {QStringLiteral("Pénztáros:"), edtPenztaros}},
        {"lblNetto", {QStringLiteral("Nettó:"), edtNetto}},
        {"lblBrutto", {QStringLiteral("Bruttó:"), edtBrutto}},
        {"lblSzamlaszam", {QStringLiteral("Számlaszám:"), edtSzamlaszam}},
        {"lblReszleg", {QStringLiteral("Részlegszám:"), edtReszleg}},
        {"lblMunkaszam", {QStringLiteral("Munkaszám:"), edtMunkaszam}},
        {"lblMegjegyzes", {QStringLiteral("Megjegyzés:"), edtMegjegyzes}}};
    for (int i = 0; i < rows.size(); ++i) {
        QLabel* label = ListLabel(this, rows[i].first, rows[i].second.first);
        label->setBuddy(rows[i].second.second);
        // Index 5 gives row 2 with its label in column 2 and its field in column 3. Index 12 gives
        // row 6 with its label in column 0 and its field across columns 1 to 3.
        const int row = i < 12 ? i / 2 : 6;
        const int column = i < 12 ? (i % 2) * 2 : 0;
        header->addWidget(label, row, column);
        header->addWidget(rows[i].second.second, row, column + 1, 1, i < 12 ? 1 : 3);
    }
    TetelQuery = new SqlDataSet(QStringLiteral("TetelQuery"), &company(), this);
    // The inner join leaves out an item without a konyv2 row. A null rejtett counts as 0, so only
    // items explicitly marked with another value are hidden.
    TetelQuery->sql = QStringList{QStringLiteral("SELECT k.sorszam AS Sorszam, k2.arumegnevezes AS "
                                                 "Arumegnevezes, k.mennyiseg AS Mennyiseg, k.mee AS Mee, "
                                                 "k.egysegar AS Egysegar, k.netto AS Netto, k.afakod AS "
                                                 "Afakod, k.afaertek AS Afaertek, k.brutto AS Brutto "
                                                 "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam "
                                                 "WHERE k.mozgaskod = 'P' AND k.bizonylatszam = :szam "
                                                 "AND coalesce(k2.rejtett, 0) = 0 ORDER BY k.sorszam")};
    TetelDS = new DataSource(QStringLiteral("TetelDS"), this);
    TetelDS->setDataSet(TetelQuery);
    dbgTetelek = new DataGrid(QStringLiteral("dbgTetelek"), this);
    dbgTetelek->setDataSource(TetelDS);
    dbgTetelek->setGridReadOnly(true);
    dbgTetelek->setUseFields(false);
    // The first entry of each column is an alias from the select above, and FormShow repeats the
    // names to set the titles. A new or renamed column has to be changed in all three places.
    dbgTetelek->setColumns({{QStringLiteral("Arumegnevezes"), 26, QStringLiteral("Megnevezés")},
                            {QStringLiteral("Mennyiseg"), 10, QStringLiteral("Mennyiség")},
                            {QStringLiteral("Mee"), 6, QStringLiteral("Me.e.")},
                            {QStringLiteral("Egysegar"), 10, QStringLiteral("Egységár")},
                            {QStringLiteral("Netto"), 10, QStringLiteral("Nettó")},
                            {QStringLiteral("Afakod"), 6, QStringLiteral("Áfa")},
                            {QStringLiteral("Afaertek"), 10, QStringLiteral("Áfaérték")},
                            {QStringLiteral("Brutto"), 10, QStringLiteral("Bruttó")}});
    btnElozo = ListButton(this, "btnElozo", QStringLiteral("&Előző"));
    btnKovetkezo = ListButton(this, "btnKovetkezo", QStringLiteral("&Következő"));
    btnBezar = ListButton(this, "btnBezar", QStringLiteral("&Bezárás"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(dbgTetelek, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnElozo);
    buttons->addWidget(btnKovetkezo);
    buttons->addStretch();
    buttons->addWidget(btnBezar);
    layout->addLayout(buttons);
    connect(btnElozo, &QPushButton::clicked, this, [this] { btnElozoClick(); });
    connect(btnKovetkezo, &QPushButton::clicked, this, [this] { btnKovetkezoClick(); });
    connect(btnBezar, &QPushButton::clicked, this, [this] { done(mrOk); });
    resize(780, 520);
    GrowToScreenShare(this);
}

// Only notes the source, without taking ownership or loading anything: the rows are read at the
// next LoadReceipt. The source is held in a QPointer, so it reads as null once the source is
// destroyed.
void TPblokkkivetitForm::SetSource(DataSource* source, int listSource) {
    m_source = source;
    ListaForras = listSource;
}

int TPblokkkivetitForm::Run() {
    return modalRunner().runModal(*this);
}

// Runs at every show, so that texts and receipt are those of the moment. The grid is fitted after
// its titles are set, because a longer title can need a wider column.
void TPblokkkivetitForm::FormShow() {
    TranslateComponent(this);
    TitleReceiptColumns(dbgTetelek, this,
                        {{QStringLiteral("Arumegnevezes"), QStringLiteral("Megnevezés")},
                         {QStringLiteral("Mennyiseg"), QStringLiteral("Mennyiség")},
                         {QStringLiteral("Mee"), QStringLiteral("Me.e.")},
                         {QStringLiteral("Egysegar"), QStringLiteral("Egységár")},
                         {QStringLiteral("Netto"), QStringLiteral("Nettó")},
                         {QStringLiteral("Afakod"), QStringLiteral("Áfa")},
                         {QStringLiteral("Afaertek"), QStringLiteral("Áfaérték")},
                         {QStringLiteral("Brutto"), QStringLiteral("Bruttó")}});
    FitReceiptGrid(dbgTetelek, this);
    LoadReceipt();
}

// Copes with having no receipt: without a source, or with a closed or empty list, rows is false,
// the number is 0 and both step buttons go off.
void TPblokkkivetitForm::LoadReceipt() {
    DataSet* list = m_source ? m_source->dataSet() : nullptr;
    const bool rows = list && list->isActive() && !list->isEmpty();
    // A column the list doesn't have gives an empty value instead of an error, so lists with
    // different columns can feed the same view.
    auto field = [list, rows](const char* name) {
        if (!rows)
            return QVariant();
        const Field* f = list->findField(QString::fromLatin1(name));
        return f ? f->value() : QVariant();
    };
    const int number = field("Sorszam").toInt();
    const SessionState& s = Session();
    const QString currency = QLatin1Char(' ') + s.BaseCurrencyName;
    edtSorszam->setText(rows ? QString::number(number) : QString());
    edtDatum->setText(DateTimeText(field("Datum").toDateTime()));
    edtVevo->setText(field("CelSzoveg").toString());
    edtRaktar->setText(field("ForrasSzoveg").toString());
    edtFizmod->setText(field("fizmodszoveg").toString());
    edtKassza->setText(field("kasszanev").toString());
    edtPenztaros->setText(CashierName(field("penztarosnev").toString()));
    // Without the test on rows an empty value would convert to 0 and show as an amount of zero
    // with a currency.
    edtNetto->setText(rows ? FormatAmount(s.NetDecimals, field("Netto").toDouble()) + currency : QString());
    edtBrutto->setText(rows ? FormatAmount(s.GrossDecimals, field("Brutto").toDouble()) + currency
                            : QString());
    edtSzamlaszam->setText(field("Szamlaszam").toString());
    edtMegjegyzes->setText(field("Megjegyzes").toString());
    // The drill-down's rows carry no department or job: they are read from the receipt itself.
    QVariant department = field("RESZLEGSZAM"), job = field("MUNKASZAM");
    if (ListaForras == 1 && rows) {
        // If the receipt isn't found, department and job keep what the list's row gave, which may
        // be empty.
        QSqlQuery q = company().exec(
            QStringLiteral("SELECT reszlegszam, munkaszam FROM penztargep_blokk WHERE sorszam = ?"),
            {number});
        if (q.next()) {
            department = q.value(0);
            job = q.value(1);
        }
    }
    // An empty department or job is looked up as code 0, because toInt of an empty value is 0.
    edtReszleg->setText(NameWithCode(DepartmentNames(), department.toInt()));
    edtMunkaszam->setText(NameWithCode(JobNames(), job.toInt()));
    TetelQuery->close();
    TetelQuery->clearParams();
    // The number is bound as text. Without a current receipt it is "0", and the query is opened
    // all the same, so the items of the receipt shown before don't stay in the grid.
    TetelQuery->setParam(QStringLiteral("szam"), QString::number(number));
    TetelQuery->open();
    // Record numbers start at 1, so row 1 has nothing before it. rows is tested first because list
    // may be null here and in the next condition.
    btnElozo->setEnabled(rows && list->recNo() > 1);
    // A paged list may hold rows beyond the ones read so far.
    btnKovetkezo->setEnabled(
        rows && (list->recNo() < list->knownRecordCount() || (!list->recordCountKnown() && !list->eof())));
}

// Moves the caller's list, not a copy, so the list stays on the receipt last viewed when the
// dialog closes. LoadReceipt then sets both step buttons for the new row. If the source is gone,
// nothing happens.
void TPblokkkivetitForm::btnElozoClick() {
    if (DataSet* list = m_source ? m_source->dataSet() : nullptr) {
        list->prior();
        LoadReceipt();
    }
}

void TPblokkkivetitForm::btnKovetkezoClick() {
    if (DataSet* list = m_source ? m_source->dataSet() : nullptr) {
        list->next();
        LoadReceipt();
    }
}

void TPblokkkivetitForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

} // namespace cv
