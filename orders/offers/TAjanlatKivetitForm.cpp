// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/offers/TAjanlatKivetitForm.h"

#include "common/LanguageFormats.h"
#include "orders/offers/TAjanlatLekerdForm.h"
#include "orders/offers/ViewItemColumns.h"
#include "stock/StockWindowHelpers.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/GridHelpers.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WindowFit.h"
#include "common/WindowHelpers.h"
#include "core/companies/CompanyWindowHelpers.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace cv {

namespace {

// Shows one stored offer at a time, with its header, item rows, totals and memo texts, and links
// to actions of the offer list when one is attached. The constructor only builds widgets;
// showEvent fills the combos and applies the rights, and ShowCurrentOffer does the loading at the
// first show, on stepping and after a link's action. When the attached list is active and has
// rows, its current row decides which offer appears; otherwise the number given to Run does. The
// department, job and group combos pass a choice on to OfferView at once, without a save button.
// Header holds the values last read or changed, and the combo handlers compare with it and restore
// from it.
const QString kLayoutKey = QStringLiteral("AjánlatKivetít");

DbConnection& company() {
    return DataModule().CompanyConnection();
}

QLabel* value(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QString dateText(const QDate& d) {
    return DateText(d);
}

} // namespace

TAjanlatKivetitForm::TAjanlatKivetitForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AjanlatKivetitForm"));
    setWindowTitle(QStringLiteral("Árajánlat kivetítése"));
    DeclareTextKind(this, TextKind::Caption);
    auto* outer = new QHBoxLayout(this);
    HiperlinkPanel = new QWidget(this);
    HiperlinkPanel->setObjectName(QStringLiteral("HiperlinkPanel"));
    HiperlinkPanel->setAutoFillBackground(true);
    HiperlinkPanel->setStyleSheet(QStringLiteral("background: white"));
    HiperlinkPanel->setFixedWidth(170);
    m_links = new QVBoxLayout(HiperlinkPanel);
    // This stretch must stay the last entry of the layout: BuildLinkPanel clears everything before
    // it and inserts the new links ahead of it.
    m_links->addStretch();
    outer->addWidget(HiperlinkPanel);
    auto* main = new QVBoxLayout;
    outer->addLayout(main, 1);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    main->addWidget(PageControl1, 1);

    auto* first = new QWidget(PageControl1);
    first->setObjectName(QStringLiteral("TabSheet1"));
    DeclareTextKind(first, TextKind::Caption);
    PageControl1->addTab(first, QStringLiteral("Fejléc és tételek"));
    auto* fl = new QVBoxLayout(first);
    InfoPanel = new QWidget(first);
    InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    auto* il = new QHBoxLayout(InfoPanel);
    MegjegyzesLabel = value(InfoPanel, "MegjegyzesLabel");
    MegjegyzesLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    il->addWidget(MegjegyzesLabel);
    fl->addWidget(InfoPanel);
    auto* form = new QGridLayout;
    DBIktato = value(first, "DBIktato");
    LabelMegrendeles = value(first, "LabelMegrendeles");
    dbAzonosito = value(first, "dbAzonosito");
    DBText2 = value(first, "DBText2");
    dbKelt = value(first, "dbKelt");
    dbErvenyes = value(first, "dbErvenyes");
    dbaktivalas = value(first, "dbaktivalas");
    // This combo holds the job and wwDBLookupCombo2 the department, which is how
    // DepartmentOrJobChanged reads them.
    wwDBLookupCombo3 = new QComboBox(first);
    wwDBLookupCombo3->setObjectName(QStringLiteral("wwDBLookupCombo3"));
    // The tooltip is also the question DepartmentOrJobChanged asks before a change, so another
    // text here alters that dialog too. The same holds for the department combo below.
    wwDBLookupCombo3->setToolTip(QStringLiteral("Biztosan megváltoztatja a munkaszámot?"));
    wwDBLookupCombo2 = new QComboBox(first);
    wwDBLookupCombo2->setObjectName(QStringLiteral("wwDBLookupCombo2"));
    wwDBLookupCombo2->setToolTip(QStringLiteral("Biztosan megváltoztatja a részlegszámot?"));
    ACsopCombo = new QComboBox(first);
    ACsopCombo->setObjectName(QStringLiteral("ACsopCombo"));
    DBMemo1 = new QTextEdit(first);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setMaximumHeight(70);
    struct Row {
        const char* label;
        const char* caption;
        QWidget* field;
    };
    const Row rows[] = {{"Label1", "Iktatószám:", DBIktato},
                        {"Label2", "Visszaigazolás száma:", LabelMegrendeles},
                        {"Label3", "Azonosító:", dbAzonosito},
                        {"Label4", "Raktár:", DBText2},
                        {"Label5", "Árajánlat kelte:", dbKelt},
                        {"Label6", "Érvényességi határidő:", dbErvenyes},
                        {"Label7", "Aktiválás dátuma:", dbaktivalas},
                        {"Label8", "Munkaszám:", wwDBLookupCombo3},
                        {"Label9", "Részlegszám:", wwDBLookupCombo2},
                        {"Label10", "Árajánlat csoportja:", ACsopCombo},
                        {"Label11", "Ügyfél:", DBMemo1}};
    // Fields run down six grid rows and then continue in the next pair of columns. The seventh (i
    // = 6) lands in row 0, columns 2 and 3, and the eleventh (i = 10) in row 4 of that pair.
    int i = 0;
    for (const Row& r : rows) {
        form->addWidget(StockLabel(first, r.label, QString::fromUtf8(r.caption)), i % 6, (i / 6) * 2);
        form->addWidget(r.field, i % 6, (i / 6) * 2 + 1);
        ++i;
    }
    fl->addLayout(form);
    TetelQuery = new SqlDataSet(QStringLiteral("TetelQuery"), &company(), this);
    TetelQuery->setKeepAllColumns(true);
    TetelQuery->setSql(OfferView::ItemsSql());
    TetelDS = new DataSource(QStringLiteral("TetelDS"), this);
    TetelDS->setDataSet(TetelQuery);
    wwDBGrid1 = new DataGrid(QStringLiteral("wwDBGrid1"), first);
    wwDBGrid1->setDataSource(TetelDS);
    wwDBGrid1->setGridReadOnly(true);
    wwDBGrid1->setUseFields(false);
    // These are the starting columns; showItemColumns replaces them after each load. ComputeTotals
    // reads NETTO, AFAERTEK, VALUTANEM and KNETTO, which are not among them, so the query must
    // deliver more than the grid shows.
    wwDBGrid1->setColumns({{QStringLiteral("TERMEKKOD"), 10, QStringLiteral("Termékkód")},
                           {QStringLiteral("CIKKSZAM"), 14, QStringLiteral("Cikkszám")},
                           {QStringLiteral("ARUMEGNEVEZES"), 30, QStringLiteral("Megnevezés")},
                           {QStringLiteral("VTSZ"), 15, QStringLiteral("VTSZ/SZJ")},
                           {QStringLiteral("GYARISZAM"), 20, QStringLiteral("Gyári szám")},
                           {QStringLiteral("MENNYISEG"), 10, QStringLiteral("Mennyiség")},
                           {QStringLiteral("MEE"), 5, QStringLiteral("Mee")},
                           {QStringLiteral("FTEGYSEGAR"), 10, QStringLiteral("Egységár")},
                           {QStringLiteral("FTNETTO"), 10, QStringLiteral("Nettó")},
                           {QStringLiteral("AFANEV"), 20, QStringLiteral("Áfa")},
                           {QStringLiteral("FTAFAERTEK"), 10, QStringLiteral("Áfaérték")},
                           {QStringLiteral("FTBRUTTO"), 10, QStringLiteral("Bruttó")},
                           {QStringLiteral("MEGJEGYZES"), 30, QStringLiteral("Megjegyzés")}});
    PaintAlternateGridRow(wwDBGrid1, WindowsColor(16185078));
    fl->addWidget(wwDBGrid1, 1);
    auto* totals = new QHBoxLayout;
    OsszNetto = value(first, "OsszNetto");
    OsszAfa = value(first, "OsszAfa");
    OsszBrutto = value(first, "OsszBrutto");
    totals->addStretch();
    totals->addWidget(StockLabel(first, "Label12", QStringLiteral("Összesen:")));
    totals->addWidget(StockLabel(first, "Label13", QStringLiteral("Nettó:")));
    totals->addWidget(OsszNetto);
    totals->addWidget(StockLabel(first, "Label14", QStringLiteral("ÁFA:")));
    totals->addWidget(OsszAfa);
    totals->addWidget(StockLabel(first, "Label15", QStringLiteral("Bruttó:")));
    totals->addWidget(OsszBrutto);
    fl->addLayout(totals);

    auto* second = new QWidget(PageControl1);
    second->setObjectName(QStringLiteral("TabSheet2"));
    DeclareTextKind(second, TextKind::Caption);
    PageControl1->addTab(second, QStringLiteral("Megjegyzések"));
    auto* sl = new QVBoxLayout(second);
    FelsoMemo = new QTextEdit(second);
    FelsoMemo->setObjectName(QStringLiteral("FelsoMemo"));
    FelsoMemo->setReadOnly(true);
    AlsoMemo = new QTextEdit(second);
    AlsoMemo->setObjectName(QStringLiteral("AlsoMemo"));
    AlsoMemo->setReadOnly(true);
    sl->addWidget(StockLabel(second, "Label16", QStringLiteral("Megjegyzés felső szövege:")));
    sl->addWidget(FelsoMemo);
    sl->addWidget(StockLabel(second, "Label17", QStringLiteral("Megjegyzés alsó szövege:")));
    sl->addWidget(AlsoMemo);

    auto* buttons = new QHBoxLayout;
    btnElozo = StockButton(this, "btnElozo", QStringLiteral("< &Előző"));
    btnMegse = StockButton(this, "btnMegse", QStringLiteral("&Mégse"));
    btnKovetkezo = StockButton(this, "btnKovetkezo", QStringLiteral("&Következő >"));
    buttons->addStretch();
    buttons->addWidget(btnElozo);
    buttons->addWidget(btnMegse);
    buttons->addWidget(btnKovetkezo);
    main->addLayout(buttons);
    resize(980, 600);
    GrowToScreenShare(this);
    connect(btnElozo, &QPushButton::clicked, this, [this] { btnElozoClick(); });
    connect(btnKovetkezo, &QPushButton::clicked, this, [this] { btnKovetkezoClick(); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { reject(); });
    // The activated signal comes from a choice by the user and not from setCurrentIndex. It also
    // comes when the present entry is picked again, which is why the handler compares with Header
    // before asking.
    for (QComboBox* box : {wwDBLookupCombo2, wwDBLookupCombo3})
        connect(box, &QComboBox::activated, this, [this, box] { DepartmentOrJobChanged(box); });
    connect(ACsopCombo, &QComboBox::activated, this, [this] { GroupChanged(); });
    InstallHelpPage(this, QStringLiteral("lapok_a_megtekintes.htm"));
}

QString TAjanlatKivetitForm::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

void TAjanlatKivetitForm::Run(int kod) {
    // Counts only when no active list with rows is attached, because ShowCurrentOffer otherwise
    // overwrites it with the KOD of the list's current row.
    Header.kod = kod;
    modalRunner().runModal(*this);
    // The form outlives this call, so the item query is closed here rather than left open until
    // the form is destroyed.
    TetelQuery->close();
}

void TAjanlatKivetitForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    // The combos need their entries before ShowCurrentOffer runs, since it selects them by key.
    // While m_filling is set, their handlers return at once.
    m_filling = true;
    FillDepartmentAndJobCombos(wwDBLookupCombo2, wwDBLookupCombo3, false);
    ACsopCombo->clear();
    // The blank entry has key 0 and stands first, so it is what shows for an offer whose group is
    // 0 or is not in the table.
    ACsopCombo->addItem(QString(), 0);
    const int language = CurrentLanguageNumber();
    // A column name cannot be a bound parameter, so it is put into the text, built from a number
    // alone. Language 2 reads MEGNEVEZES2, while 1 or less reads MEGNEVEZES.
    QSqlQuery groups = company().exec(
        QStringLiteral("SELECT KOD, %1 FROM AAMRCSOP WHERE TIPUS = 0 ORDER BY KOD")
            .arg(language > 1 ? QStringLiteral("MEGNEVEZES%1").arg(language) : QStringLiteral("MEGNEVEZES")));
    while (groups.next())
        ACsopCombo->addItem(groups.value(1).toString().trimmed(), groups.value(0).toInt());
    m_filling = false;
    // One right governs both combos. Disabling them is for display; the handler asks for the right
    // again before it changes anything.
    const bool departments = StockHasRight(QStringLiteral("RESZLEGSZAM_MUNKASZAM"));
    wwDBLookupCombo2->setEnabled(departments);
    wwDBLookupCombo3->setEnabled(departments);
    // The group follows its own right.
    ACsopCombo->setEnabled(StockHasRight(QStringLiteral("ARAJANLAT_CSOPORTMODOSITAS")));
    PageControl1->setCurrentIndex(0);
    ShowCurrentOffer();
    // The bounds and the item columns as the user left them, titled in the current language.
    // The bounds and the widths of the item columns as the user left them; the columns themselves
    // follow the document's currency.
    if (AblakParamRoutines().ApplyLayout(kLayoutKey, this, wwDBGrid1))
        showItemColumns();
}

// An offer in another currency shows each amount in it too, right after its twin.
void TAjanlatKivetitForm::showItemColumns() {
    // The grid's present columns go in and the result replaces them, so what a stored layout did
    // to them is carried on. That is why this runs after each load and once more after
    // ApplyLayout.
    wwDBGrid1->setColumns(ViewItemColumns(
        *TetelQuery, wwDBGrid1->columns(),
        {Msg::rvEgysegAr.text(), Msg::rvNetto.text(), Msg::rvAfa.text(), Msg::rvBrutto.text()}));
}

void TAjanlatKivetitForm::done(int result) {
    // QDialog ends accept, reject and closing by the title bar in done, so the layout is stored
    // whichever way the window closes. It is taken before the base call hides the window.
    AblakParamRoutines().PutLayout(kLayoutKey, this, wwDBGrid1);
    QDialog::done(result);
}

void TAjanlatKivetitForm::ShowCurrentOffer() {
    // Each load starts with the cancel caption again; a successful change of department or job
    // switches it to rsKilepes.
    btnMegse->setText(Msg::rsMegse.text());
    SqlDataSet* list = List ? List->List : nullptr;
    // With no list, or an inactive or empty one, the number already in Header is loaded again.
    if (list && list->isActive() && !list->isEmpty())
        Header.kod = list->fieldValue(QStringLiteral("KOD")).toInt();
    // The whole header is replaced, so unsaved values do not linger from the offer shown before.
    Header = OfferView(company()).ReadHeader(Header.kod);
    m_filling = true;
    DBIktato->setText(QString::number(Header.kod));
    LabelMegrendeles->setText(Header.confirmation.isEmpty() ? Msg::rsNemKeszult.text() : Header.confirmation);
    dbAzonosito->setText(Header.identifier);
    DBText2->setText(Header.warehouse);
    dbKelt->setText(dateText(Header.issued));
    dbErvenyes->setText(dateText(Header.valid));
    dbaktivalas->setText(dateText(Header.activated));
    // findData gives -1 for a key the combo does not hold, and qMax turns that into entry 0. The
    // combo then shows its first entry while Header still has the stored key.
    wwDBLookupCombo2->setCurrentIndex(qMax(0, wwDBLookupCombo2->findData(Header.department)));
    wwDBLookupCombo3->setCurrentIndex(qMax(0, wwDBLookupCombo3->findData(Header.job)));
    ACsopCombo->setCurrentIndex(qMax(0, ACsopCombo->findData(Header.group)));
    DBMemo1->setPlainText(Header.customer);
    FelsoMemo->setHtml(Header.upperText);
    AlsoMemo->setHtml(Header.lowerText);
    m_filling = false;
    // The parameter is changed while the query is closed and takes effect at the open. The columns
    // and the totals come after it because both work from the opened item query.
    TetelQuery->close();
    TetelQuery->setParam(QStringLiteral("ParamIktatoszam"), QString::number(Header.kod));
    TetelQuery->open();
    showItemColumns();
    ComputeTotals();
    // Stepping: "previous" is off only on the first row, "next" only on the last.
    if (list && list->isActive()) {
        // Rows count from 0. Of three rows, row 0 allows only the next button and row 2 only the
        // previous one, since 2 + 1 < 3 fails.
        const int row = list->currentRow();
        const int count = list->recordCount();
        btnElozo->setEnabled(row > 0);
        btnKovetkezo->setEnabled(row + 1 < count);
    } else {
        btnElozo->setEnabled(false);
        btnKovetkezo->setEnabled(false);
    }
    QString info;
    if (Header.carried != 0)
        info = Msg::MSG_ATVEZETETT_ARAJANLAT.format(Header.carried);
    // Overwrites the text about a carried offer, so an offer that is both carried and voided shows
    // only that it is voided. If neither applies, the text stays empty and the panel is hidden.
    if (Header.voided)
        info = formText("msgCapRontottArajanlat", QStringLiteral("Rontott árajánlat"));
    MegjegyzesLabel->setText(info);
    InfoPanel->setVisible(!info.isEmpty());
    BuildLinkPanel();
    // The event text uses the base language whatever language the window shows. An event is
    // recorded at each load, so stepping, or reloading after a link's action, adds one for the
    // offer then shown.
    const QString word = [] {
        const QString t = GetBaseLanguageMessageText(Msg::rsIktatoSzam.key());
        return t.isEmpty() ? Msg::rsIktatoSzam.defaultText() : t;
    }();
    if (Session().LogEvent)
        Session().LogEvent(13010, 0, word + QLatin1Char(' ') + QString::number(Header.kod),
                           Header.identifier);
}

void TAjanlatKivetitForm::ComputeTotals() {
    double net = 0, vat = 0;
    QString currency;
    int decimals = 0;
    // Net and VAT are summed over the rows, while currency and decimals are overwritten by each
    // row, so the last one decides them. Without rows the totals are 0 with no decimals, in the
    // session's base currency.
    for (int r = 0; r < TetelQuery->recordCount(); ++r) {
        net += TetelQuery->valueAt(r, TetelQuery->fieldByName(QStringLiteral("NETTO"))).toDouble();
        vat += TetelQuery->valueAt(r, TetelQuery->fieldByName(QStringLiteral("AFAERTEK"))).toDouble();
        currency =
            TetelQuery->valueAt(r, TetelQuery->fieldByName(QStringLiteral("VALUTANEM"))).toString().trimmed();
        decimals = TetelQuery->valueAt(r, TetelQuery->fieldByName(QStringLiteral("KNETTO"))).toInt();
    }
    if (currency.isEmpty())
        currency = Session().BaseCurrencyName;
    const QString suffix = QLatin1Char(' ') + currency;
    OsszNetto->setText(FormatAmount(decimals, net) + suffix);
    OsszAfa->setText(FormatAmount(decimals, vat) + suffix);
    // Gross is the sum of the two totals before formatting and is not read from a column: a net of
    // 10.4 and a VAT of 2.4 pass 12.8 to FormatAmount.
    OsszBrutto->setText(FormatAmount(decimals, net + vat) + suffix);
}

void TAjanlatKivetitForm::BuildLinkPanel() {
    // Stops at one entry to leave the stretch in place. takeAt hands over the layout item, and
    // deleting an item does not delete its widget, so both are deleted.
    while (m_links->count() > 1) {
        QLayoutItem* item = m_links->takeAt(0);
        delete item->widget();
        delete item;
    }
    if (!List)
        return;
    int at = 0;
    // The order here is the order on the panel, as each link is inserted at the next position. A
    // hidden action gets no link and uses up no position, while a disabled one gets a disabled
    // link.
    for (QAction* a : {List->Actmodositas, List->ActRont, List->ActMasolas, List->ActArajanlatBolVevoiM}) {
        if (!a->isVisible())
            continue;
        auto* link = new QLabel(
            QStringLiteral("<a href=\"#\">%1</a>").arg(QString(a->text()).remove(QLatin1Char('&'))),
            HiperlinkPanel);
        link->setObjectName(a->objectName() + QStringLiteral("Label"));
        link->setWordWrap(true);
        link->setEnabled(a->isEnabled());
        link->setToolTip(a->toolTip());
        connect(link, &QLabel::linkActivated, this, [this, a] {
            // The link keeps the state the action had when the panel was built, so the action is
            // asked again at the click.
            if (!a->isEnabled())
                return;
            a->trigger();
            ShowCurrentOffer();
        });
        m_links->insertWidget(at++, link);
    }
}

// Stepping only moves the list's current row; ShowCurrentOffer then reads the number from there,
// so the list stands on the same offer afterwards. Without an active list the same offer is loaded
// again.
void TAjanlatKivetitForm::btnElozoClick() {
    if (List && List->List->isActive())
        List->List->prior();
    ShowCurrentOffer();
}

void TAjanlatKivetitForm::btnKovetkezoClick() {
    if (List && List->List->isActive())
        List->List->next();
    ShowCurrentOffer();
}

void TAjanlatKivetitForm::DepartmentOrJobChanged(QComboBox* box) {
    if (m_filling)
        return;
    // Both values are read whichever combo changed, because they are passed on together. The box
    // itself only supplies the question.
    const int department = wwDBLookupCombo2->currentData().toInt();
    const int job = wwDBLookupCombo3->currentData().toInt();
    if (department == Header.department && job == Header.job)
        return;
    // Puts both combos back to the values in Header, which still holds the old pair because it is
    // updated only after a successful change. Used when the right is missing or the answer is not
    // yes.
    auto restore = [this] {
        m_filling = true;
        wwDBLookupCombo2->setCurrentIndex(qMax(0, wwDBLookupCombo2->findData(Header.department)));
        wwDBLookupCombo3->setCurrentIndex(qMax(0, wwDBLookupCombo3->findData(Header.job)));
        m_filling = false;
    };
    if (!StockHasRight(QStringLiteral("RESZLEGSZAM_MUNKASZAM"))) {
        ShowNoRightMessage();
        restore();
        return;
    }
    if (AskQuestion(MessageText(box->toolTip())) != mrYes) {
        restore();
        return;
    }
    // Header takes the new pair only when the change reports success, so the next comparison and
    // the next restore start from what was accepted.
    if (OfferView(company()).ChangeDepartmentAndJob(Header, department, job)) {
        Header.department = department;
        Header.job = job;
        btnMegse->setText(Msg::rsKilepes.text());
    }
}

void TAjanlatKivetitForm::GroupChanged() {
    if (m_filling)
        return;
    if (!StockHasRight(QStringLiteral("ARAJANLAT_CSOPORTMODOSITAS"))) {
        ShowNoRightMessage();
        return;
    }
    const int group = ACsopCombo->currentData().toInt();
    // Unlike department and job, a group change asks no question. An exception becomes a warning
    // here because Qt does not support exceptions passing through its signal handling, and
    // Header.group then keeps its old value.
    try {
        if (OfferView(company()).ChangeGroup(Header, group))
            Header.group = group;
    } catch (const std::exception&) {
        ShowWarning(MessageText(
            formText("msgCsopBeallitNemMentheto", QStringLiteral("Csoport-beállítás nem menthető"))));
    }
}

} // namespace cv
