// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/list/TBizonylatKivetitForm.h"

#include "common/LanguageFormats.h"
#include "stock/StockWindowHelpers.h"
#include "stock/list/StockDocumentView.h"
#include "stock/list/TBizonylatLekerdForm.h"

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
#include "common/VoidedRowColors.h"
#include "common/WindowFit.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

namespace cv {

namespace {

// Shows the current document of the stock list in a modal window and steps through that list by
// moving the list's own cursor. Header values come straight from the list's current row, while the
// items come from a query of this form. List must be set before Run, as LoadForm returns at once
// without it. Showing the window prepares columns, colours, combos and VAT names and then calls
// LoadForm, which also runs after a step to another document. A changed department or job number
// is written at once and the list is reloaded.
const QString kLayoutKey = QStringLiteral("Bizonylatkivetít");

DbConnection& company() {
    return DataModule().CompanyConnection();
}

QLineEdit* readOnly(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

// Builds the widgets once and reads no document data, because List is still null here and is set
// by the owner afterwards.
TBizonylatKivetitForm::TBizonylatKivetitForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("BizonylatKivetitForm"));
    setWindowTitle(QStringLiteral("Raktárbizonylat kivetítése"));
    DeclareTextKind(this, TextKind::Caption);
    auto* outer = new QHBoxLayout(this);
    LinkPanel = new QWidget(this);
    LinkPanel->setObjectName(QStringLiteral("LinkPanel"));
    LinkPanel->setMinimumWidth(140);
    // The layout belongs to the panel from here on; buildLinks fetches it with layout() and relies
    // on its being a QVBoxLayout.
    new QVBoxLayout(LinkPanel);
    outer->addWidget(LinkPanel);
    auto* layout = new QGridLayout;
    outer->addLayout(layout, 1);
    DBEditSorszam = readOnly(this, "DBEditSorszam");
    DBEditDatum = readOnly(this, "DBEditDatum");
    DBEditMegjegyzes = readOnly(this, "DBEditMegjegyzes");
    QAction* remark = DBEditMegjegyzes->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                                  QLineEdit::TrailingPosition);
    // The field shows a single line, so a long remark can be read whole in a message. An empty
    // remark opens nothing.
    connect(remark, &QAction::triggered, this, [this] {
        if (!DBEditMegjegyzes->text().isEmpty())
            ShowInformation(MessageText(DBEditMegjegyzes->text()));
    });
    RontottPanel = new QWidget(this);
    RontottPanel->setObjectName(QStringLiteral("RontottPanel"));
    // Without this the panel would not paint the background colour that showEvent puts in its
    // palette.
    RontottPanel->setAutoFillBackground(true);
    auto* strip = new QHBoxLayout(RontottPanel);
    RontottLabel = new QLabel(Msg::rsRontott.text(), RontottPanel);
    RontottLabel->setObjectName(QStringLiteral("RontottLabel"));
    strip->addWidget(RontottLabel);
    cbReszlegszam = new QComboBox(this);
    cbReszlegszam->setObjectName(QStringLiteral("cbReszlegszam"));
    // This tooltip is also the text of the question in ChangeLeft, so changing it changes what the
    // user is asked.
    cbReszlegszam->setToolTip(QStringLiteral("Biztosan megváltoztatja a részlegszámot?"));
    cbMunkaszam = new QComboBox(this);
    cbMunkaszam->setObjectName(QStringLiteral("cbMunkaszam"));
    cbMunkaszam->setToolTip(QStringLiteral("Biztosan megváltoztatja a munkaszámot?"));
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    LabelCel = new QLabel(this);
    LabelCel->setObjectName(QStringLiteral("LabelCel"));
    RichForras = new QTextEdit(this);
    RichForras->setObjectName(QStringLiteral("RichForras"));
    RichForras->setReadOnly(true);
    RichForras->setMaximumHeight(70);
    RichCel = new QTextEdit(this);
    RichCel->setObjectName(QStringLiteral("RichCel"));
    RichCel->setReadOnly(true);
    RichCel->setMaximumHeight(70);
    TetelQuery = new SqlDataSet(QStringLiteral("TetelQuery"), &company(), this);
    // Only the calculated field is declared here, yet LoadForm and Sum read columns such as
    // FORRAS, CEL and KNETTO by name, so the undeclared ones have to stay available.
    TetelQuery->setKeepAllColumns(true);
    TetelQuery->addCalcField(QStringLiteral("Afafelirat"), FieldType::String, 20);
    // The VAT text is looked up by AFAKOD, and a code missing from the table gives an empty cell.
    // The table must therefore be filled before the item query opens.
    TetelQuery->onCalcFields = [this](DataSet& ds) {
        ds.fieldByName(QStringLiteral("Afafelirat"))
            .setValue(m_vatNames.value(ds.fieldByName(QStringLiteral("AFAKOD")).asString()));
    };
    TetelDS = new DataSource(QStringLiteral("TetelDS"), this);
    TetelDS->setDataSet(TetelQuery);
    wwDBGrid1 = new DataGrid(QStringLiteral("wwDBGrid1"), this);
    wwDBGrid1->setDataSource(TetelDS);
    wwDBGrid1->setGridReadOnly(true);
    wwDBGrid1->setUseFields(false);
    NettoLabel = new QLabel(this);
    NettoLabel->setObjectName(QStringLiteral("NettoLabel"));
    AfaLabel = new QLabel(this);
    AfaLabel->setObjectName(QStringLiteral("AfaLabel"));
    BruttoLabel = new QLabel(this);
    BruttoLabel->setObjectName(QStringLiteral("BruttoLabel"));
    BitBtn1 = StockButton(this, "BitBtn1", QStringLiteral("< &Előző"));
    BitBtn2 = StockButton(this, "BitBtn2", QStringLiteral("&Következő >"));
    BitBtn3 = StockButton(this, "BitBtn3", QStringLiteral("Mégse"));
    // The last widget of each grid row carries the r++, so a widget added to a row has to come
    // before that one.
    int r = 0;
    layout->addWidget(StockLabel(this, "Label1", QStringLiteral("Bizonylatszám:")), r, 0);
    layout->addWidget(DBEditSorszam, r, 1);
    layout->addWidget(StockLabel(this, "Label2", QStringLiteral("Kiállítás dátuma:")), r, 2);
    layout->addWidget(DBEditDatum, r++, 3);
    layout->addWidget(StockLabel(this, "Label3", QStringLiteral("Megjegyzés:")), r, 0);
    layout->addWidget(DBEditMegjegyzes, r++, 1, 1, 3);
    layout->addWidget(RontottPanel, r++, 0, 1, 4);
    layout->addWidget(StockLabel(this, "Label5", QStringLiteral("Részlegszám:")), r, 0);
    layout->addWidget(cbReszlegszam, r, 1);
    layout->addWidget(StockLabel(this, "Label6", QStringLiteral("Munkaszám:")), r, 2);
    layout->addWidget(cbMunkaszam, r++, 3);
    layout->addWidget(Label4, r, 0, 1, 2);
    layout->addWidget(LabelCel, r++, 2, 1, 2);
    layout->addWidget(RichForras, r, 0, 1, 2);
    layout->addWidget(RichCel, r++, 2, 1, 2);
    layout->addWidget(wwDBGrid1, r++, 0, 1, 4);
    // r has already moved past the item grid: the grid sits in row 6 and r is 7, so row 6 gets the
    // spare height.
    layout->setRowStretch(r - 1, 1);
    auto* totals = new QHBoxLayout;
    totals->addWidget(StockLabel(this, "Label7", QStringLiteral("Összesen:")));
    totals->addStretch();
    totals->addWidget(StockLabel(this, "Label8", QStringLiteral("Nettó:")));
    totals->addWidget(NettoLabel);
    totals->addWidget(StockLabel(this, "Label9", QStringLiteral("ÁFA:")));
    totals->addWidget(AfaLabel);
    totals->addWidget(StockLabel(this, "Label10", QStringLiteral("Bruttó:")));
    totals->addWidget(BruttoLabel);
    layout->addLayout(totals, r++, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    layout->addLayout(buttons, r, 0, 1, 4);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        BitBtn3->setFocus();
        close();
    });
    // activated fires only on a choice by the user. Setting the index in LoadForm, or putting it
    // back in ChangeLeft, therefore asks no question.
    for (QComboBox* combo : {cbReszlegszam, cbMunkaszam})
        connect(combo, &QComboBox::activated, this, [this, combo] { ChangeLeft(combo); });
    resize(860, 560);
    GrowToScreenShare(this);
}

QString TBizonylatKivetitForm::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

// The number follows the list's cursor and so changes with each step; it is 0 when no list is set.
int TBizonylatKivetitForm::number() const {
    return List ? List->CurrentNumber() : 0;
}

// The same dialog object is run again for each viewing, so whatever depends on settings or
// language is redone in showEvent and not in the constructor.
int TBizonylatKivetitForm::Run() {
    return modalRunner().runModal(*this);
}

// The order counts here: the columns exist before the stored layout is applied, and the combos and
// VAT names are filled before LoadForm selects from them and opens the items.
void TBizonylatKivetitForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    struct Title {
        const char* field;
        const MessageConstant* text;
        int width;
    };
    const QList<Title> titles = {
        {"Termekkod", &Msg::rvTermekkod, 14}, {"ARUMEGNEVEZES", &Msg::rvAruMegnevezes, 30},
        {"MENNYISEG", &Msg::rvMennyiseg, 10}, {"MEE", &Msg::rvMee, 5},
        {"GYARISZAM", &Msg::rvGyariszam, 20}, {"EGYSEGAR", &Msg::rvEgysegAr, 10},
        {"NETTO", &Msg::rvNetto, 10},         {"Afafelirat", &Msg::rvAfafelirat, 10},
        {"Brutto", &Msg::rvBrutto, 11},       {"cikkszam", &Msg::rvCikkszam, 14},
        {"VTSZ", &Msg::rvVTSZ, 15},           {"MEGJEGYZES", &Msg::rvMegjegyzes, 30}};
    const bool serials = ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0"));
    QList<GridColumn> columns;
    // With the serial number setting off, GYARISZAM is left out and eleven of the twelve columns
    // remain.
    for (const Title& t : titles)
        if (serials || QLatin1String(t.field) != QLatin1String("GYARISZAM"))
            columns.append({QString::fromLatin1(t.field), t.width, t.text->text(), true});
    wwDBGrid1->setColumns(columns);
    const VoidedRowColors voided = VoidedRowColors::Read();
    // The colours are captured by value because the local object is gone when the grid paints
    // later.
    wwDBGrid1->gridModel()->setRowStyle(
        [voided](const DataSet& ds, int row) { return voided.of(ds, row, QStringLiteral("RONTOTT")); });
    // The strip takes the background of voided rows, so both mark a voided document in the same
    // colour.
    QPalette strip = RontottPanel->palette();
    strip.setColor(QPalette::Window, voided.background);
    RontottPanel->setPalette(strip);
    const int n = CurrentLanguageNumber();
    FillDepartmentAndJobCombos(cbReszlegszam, cbMunkaszam, false);
    // Emptied first, so a code that has left the table since the last showing does not keep its
    // old name.
    m_vatNames.clear();
    // The name column follows the language number: 1 or lower reads megnevezes, 2 reads
    // megnevezes2, and an empty translation falls back to megnevezes.
    QSqlQuery vat = company().exec(
        QStringLiteral("SELECT kod, coalesce(nullif(%1, ''), megnevezes) FROM afakulcs")
            .arg(n <= 1 ? QStringLiteral("megnevezes") : QStringLiteral("megnevezes%1").arg(n)));
    while (vat.next())
        m_vatNames.insert(vat.value(0).toString(), vat.value(1).toString());
    // The key must equal the one closeEvent stores under, or the saved layout would not be found.
    AblakParamRoutines().ApplyLayout(kLayoutKey, this, wwDBGrid1);
    // ChangeLeft may have left rsKilepes on this button in an earlier showing, so the caption is
    // set back.
    BitBtn3->setText(Msg::rsMegse.text());
    LoadForm();
}

// Both combos are enabled or disabled together. The production check reaches the database only if
// the user holds the right, and LoadForm repeats it for each document.
void TBizonylatKivetitForm::RMEngedelyezo() {
    const bool allowed = StockHasRight(QStringLiteral("RESZLEGSZAM_MUNKASZAM")) &&
                         !StockDocumentView::MadeByProduction(number());
    cbReszlegszam->setEnabled(allowed);
    cbMunkaszam->setEnabled(allowed);
}

// Fills the window from the list's current row and the item query. It changes nothing in the
// document, so it can be called again whenever the cursor or the data has moved.
void TBizonylatKivetitForm::LoadForm() {
    if (!List)
        return;
    const int n = number();
    SqlDataSet& row = *List->BizQuery;
    try {
        RMEngedelyezo();
        DBEditSorszam->setText(QString::number(n));
        DBEditDatum->setText(DateText(row.fieldValue(QStringLiteral("Datum")).toDate()));
        DBEditMegjegyzes->setText(row.fieldValue(QStringLiteral("Megjegyzes")).toString());
        const QStringList header = {row.fieldValue(QStringLiteral("Reszlegszam")).toString(),
                                    row.fieldValue(QStringLiteral("Munkaszam")).toString()};
        // findData gives -1 for a code that is not in the combo, and qMax turns that into the
        // first entry.
        cbReszlegszam->setCurrentIndex(qMax(0, cbReszlegszam->findData(header[0].toInt())));
        cbMunkaszam->setCurrentIndex(qMax(0, cbMunkaszam->findData(header[1].toInt())));
        // Cleared before the items are read, so the boxes of a document without items do not keep
        // the parties of the one shown before.
        RichForras->clear();
        RichCel->clear();
        TetelQuery->close();
        TetelQuery->sql = StockDocumentView::ItemsSql();
        // The number is bound as text because ItemsSql compares it with a varchar.
        TetelQuery->setParam(QStringLiteral("bizonylatszam"), QString::number(n));
        TetelQuery->open();
        const QString kind = row.fieldValue(QStringLiteral("Mozgasnem")).toString();
        // The parties are taken from the row the query stands on after opening; that one item
        // speaks for the whole document.
        if (!TetelQuery->isEmpty()) {
            const StockDocumentView::Parties p =
                StockDocumentView::ReadParties(kind, TetelQuery->fieldValue(QStringLiteral("FORRAS")).toInt(),
                                               TetelQuery->fieldValue(QStringLiteral("CEL")).toInt());
            Label4->setText(p.leftCaption);
            LabelCel->setText(p.rightCaption);
            RichForras->setPlainText(p.left);
            RichCel->setPlainText(p.right);
            const StockDocumentView::Totals t = StockDocumentView::Sum(*TetelQuery);
            const QString currency = QLatin1Char(' ') + Session().BaseCurrencyName;
            // The totals use the session's decimals, while the grid columns below use those stored
            // with the item.
            NettoLabel->setText(FormatAmount(Session().NetDecimals, t.net) + currency);
            AfaLabel->setText(FormatAmount(Session().VatDecimals, t.vat) + currency);
            BruttoLabel->setText(FormatAmount(Session().GrossDecimals, t.gross) + currency);
            // Turns a decimal count into that many zeros: 2 gives "00" and the format
            // "###,###0.00". The count is read from the current item and then holds for the whole
            // column.
            const auto decimals = [this](const char* column) {
                return QString(TetelQuery->fieldValue(QString::fromLatin1(column)).toInt(), QLatin1Char('0'));
            };
            // The quantity is the one column of the five without the currency. A field the query
            // does not have is skipped.
            for (const auto& [field, k] : {std::pair{"MENNYISEG", "KMENNYISEG"},
                                           std::pair{"EGYSEGAR", "KEGYSEGAR"}, std::pair{"NETTO", "KNETTO"},
                                           std::pair{"AFAERTEK", "KAFA"}, std::pair{"Brutto", "KBRUTTO"}})
                if (Field* f = TetelQuery->findField(QString::fromLatin1(field)))
                    f->displayFormat =
                        QStringLiteral("###,###0.") + decimals(k) +
                        (QLatin1String(field) == QLatin1String("MENNYISEG") ? QString() : currency);
            // Replaces the title showEvent gave this column with the company's own heading, or
            // with rsVTSZ_SZJ when none is set.
            SetGridColumnTitle(wwDBGrid1, QStringLiteral("VTSZ"),
                               ReadCompanySetting(QStringLiteral("VTSZ fejlec"), Msg::rsVTSZ_SZJ.text()));
        } else {
            // Only a warning: the caption, the log entry and the step buttons below are still set,
            // so the user can move on to another document.
            ShowWarning(Msg::MSG_BIZONYLAT_TOROLT);
        }
        // A kind other than A and B gets the caption of an issue.
        const QString caption =
            kind == QLatin1String("A")
                ? formText("msgCapAtadasiBizKivetitese",
                           QStringLiteral("Bizonylat kivetítése - %s. számú átadási raktárbizonylat"))
            : kind == QLatin1String("B")
                ? formText("msgCapBeveteliBizKivetitese",
                           QStringLiteral("Bizonylat kivetítése - %s. számú bevételi raktárbizonylat"))
                : formText("msgCapKiadasiBizKivetitese",
                           QStringLiteral("Bizonylat kivetítése - %s. számú kiadási raktárbizonylat"));
        setWindowTitle(QString(caption).replace(QStringLiteral("%s"), QString::number(n)));
        // The log hook may be unset, so it is tested before the call.
        if (Session().LogEvent)
            Session().LogEvent(13008, 0, QString(), QString::number(n));
        // recNo counts from 1: of 30 rows the first disables the step back and the thirtieth the
        // step forward.
        BitBtn1->setEnabled(row.recNo() > 1);
        BitBtn2->setEnabled(row.recNo() < row.recordCount());
    } catch (const EDbError& e) {
        // A conflict with another transaction gets its own message, and other database errors are
        // reported as a failed display. Neither is passed on, so the window stays open.
        if (e.isDeadlock() || e.isSerializationFailure())
            ShowWarning(Msg::MSG_DEADLOCK1);
        else
            ShowError(
                Msg::MSG_KIVETITES_HIBA.arg(formText("msgBizonylat", QStringLiteral("raktárbizonylat"))));
    }
    // Placed after the catch, so the voided strip and the links follow the current row even when
    // reading the items failed.
    RontottPanel->setVisible(row.fieldValue(QStringLiteral("Rontott")).toInt() != 0);
    buildLinks();
}

// The links are built anew for each document because they copy the text and enabled state of the
// list's actions, which depend on the current row.
void TBizonylatKivetitForm::buildLinks() {
    QLayout* links = LinkPanel->layout();
    while (QLayoutItem* item = links->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!List)
        return;
    // These are the list's own actions, so their rights and handlers stay in the list form and are
    // not repeated here.
    for (QAction* action : {List->BizonylatRontas, List->ActNyomt2}) {
        auto* link = new QPushButton(action->text(), LinkPanel);
        link->setObjectName(action->objectName() + QStringLiteral("Link"));
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        QFont f = link->font();
        f.setUnderline(true);
        link->setFont(f);
        link->setEnabled(action->isEnabled());
        link->setToolTip(action->toolTip());
        connect(link, &QPushButton::clicked, this, [this, action] {
            action->trigger();
            LoadForm();
        });
        links->addWidget(link);
    }
    // The stretch comes last and keeps the links at the top of the panel.
    static_cast<QVBoxLayout*>(links)->addStretch();
}

// Compares, checks the right, asks, and only then writes. Refusal at either check puts the combo
// back to the value in the list row.
void TBizonylatKivetitForm::ChangeLeft(QComboBox* combo) {
    const bool department = combo == cbReszlegszam;
    const QString column = department ? QStringLiteral("RESZLEGSZAM") : QStringLiteral("MUNKASZAM");
    SqlDataSet& row = *List->BizQuery;
    const int before =
        row.fieldValue(department ? QStringLiteral("Reszlegszam") : QStringLiteral("Munkaszam")).toInt();
    // Choosing the same entry again ends here, with no question and no write.
    const int value = combo->currentData().toInt();
    if (value == before)
        return;
    if (!StockHasRight(QStringLiteral("RESZLEGSZAM_MUNKASZAM"))) {
        ShowNoRightMessage();
        combo->setCurrentIndex(qMax(0, combo->findData(before)));
        return;
    }
    const QString question = department ? QStringLiteral("Biztosan megváltoztatja a részlegszámot?")
                                        : QStringLiteral("Biztosan megváltoztatja a munkaszámot?");
    // The tooltip supplies the question, and the Hungarian text steps in if it is empty. An answer
    // other than yes counts as no.
    if (AskQuestionWithCaption(MessageText(combo->toolTip().isEmpty() ? question : combo->toolTip()),
                               Msg::MSG_KERDES.text()) != mrYes) {
        combo->setCurrentIndex(qMax(0, combo->findData(before)));
        return;
    }
    StockDocumentView::ChangeDepartmentOrJob(number(), column, value);
    // The change is already committed at this point, so the button no longer offers to cancel but
    // to leave.
    BitBtn3->setText(Msg::rsKilepes.text());
    // The number is kept before the reload, which can move the cursor; locate then looks for the
    // same document among the new rows.
    const int n = number();
    List->RunQuery();
    row.locate(QStringLiteral("Sorszam"), {n});
    BitBtn3->setFocus();
}

// prior reports false when there is no earlier row, and the document on screen then stays without
// a reload.
void TBizonylatKivetitForm::BitBtn1Click() {
    if (List && List->BizQuery->prior())
        LoadForm();
}

void TBizonylatKivetitForm::BitBtn2Click() {
    if (List && List->BizQuery->next())
        LoadForm();
}

void TBizonylatKivetitForm::closeEvent(QCloseEvent* event) {
    LoadDecimalPlaces(false, Session().BaseCurrencyCode);
    AblakParamRoutines().PutLayout(kLayoutKey, this, wwDBGrid1);
    // The list form keeps this dialog for the next viewing, so the items are closed here and not
    // left open with it.
    TetelQuery->close();
    QDialog::closeEvent(event);
}

} // namespace cv
