// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/vat/TAfaEgyenlegForm.h"

#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "platform/MessageService.h"
#include "reports/common/ReportWindowParts.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

// Shows the VAT balance of a period as three lines of four amounts and prints the same figures.
// The filter dialog is a child of the window and owns the filter record Szuro: showing it copies
// the record into the controls, and OK copies them back once the dates are accepted. The window
// runs the query with that record and keeps the resulting Balance and Description, from which both
// the fields and the printout are filled. InitList has to run before the window is first used,
// since it loads the choice lists and the number of decimals. Dialog result 1 applies the filter,
// 5 resets it and 2 changes nothing.
TAfaEgyenlegSzuresform::TAfaEgyenlegSzuresform(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AfaEgyenlegSzuresform"));
    setWindowTitle(QStringLiteral("Áfa-egyenleg lekérdezése - szűrés"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    // The helper sets the three member pointers, so the button can be used only after this call.
    QGroupBox* dates = ReportDatePair(this, "DatumGroup", QStringLiteral("&Időszak"), "DatumTolPicker",
                                      "DatumigPicker", DatumTolPicker, DatumigPicker, IdoszakGomb);
    IdoszakGomb->setShortcut(QKeySequence(QStringLiteral("Alt+1")));
    layout->addWidget(dates);
    auto* mode = new QHBoxLayout;
    cbxTeljesites = new QRadioButton(QStringLiteral("Tel&jesítés dátuma szerint"), this);
    cbxTeljesites->setObjectName(QStringLiteral("cbxTeljesites"));
    cbxPenzforgalom = new QRadioButton(QStringLiteral("&Pénzforgalom szerint"), this);
    cbxPenzforgalom->setObjectName(QStringLiteral("cbxPenzforgalom"));
    // Both buttons have the dialog as parent, which makes them exclusive in Qt: checking one
    // clears the other. WriteControls relies on this and only ever checks one.
    for (QRadioButton* b : {cbxTeljesites, cbxPenzforgalom}) {
        DeclareTextKind(b, TextKind::Caption);
        mode->addWidget(b);
    }
    layout->addLayout(mode);
    auto* lists = new QHBoxLayout;
    const auto list = [&](const char* group, const QString& caption, const char* name) {
        QGroupBox* g = ReportGroup(this, group, caption);
        QListWidget* l = ReportCheckList(g, name);
        (new QVBoxLayout(g))->addWidget(l);
        lists->addWidget(g);
        return l;
    };
    cbxAfakulcsok = list("AfakulcsGroup", QStringLiteral("Áf&akulcsok:"), "cbxAfakulcsok");
    cbxBejovoTipusok = list("BejovoGroup", QStringLiteral("&Bejövő számlatípusok"), "cbxBejovoTipusok");
    cbxKimenoTipusok = list("KimenoGroup", QStringLiteral("Ki&menő számlatípusok"), "cbxKimenoTipusok");
    layout->addLayout(lists);
    layout->addLayout(ReportFilterButtonRow(this, OKBtn, CancelBtn, TeljesListaBtn));
    // Comes after the button row, because OKBtn and CancelBtn get their values there.
    Periods = new ReportPeriodList(this, OKBtn, CancelBtn);
    connect(IdoszakGomb, &QToolButton::clicked, this,
            [this] { Periods->Open(1, DatumTolPicker, DatumigPicker, IdoszakGomb, cbxTeljesites); });
    // OK closes the dialog only when ReadControls accepts the input; otherwise it stays open with
    // the controls as typed. The 1 is what Run passes on as accepted.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (ReadControls())
            done(1);
    });
}

// Fills the choice lists of Szuro and the matching list widgets together, so WriteControls and
// ReadControls can later pair them up.
void TAfaEgyenlegSzuresform::LoadLists() {
    DbConnection& db = DataModule().CompanyConnection();
    const QString name = ReportNameColumn(QStringLiteral("megnevezes"));
    // The pattern admits only codes made of digits, because the select list casts kod to integer
    // and the cast would fail on anything else: '27' is loaded, a code with letters is skipped.
    LoadReportChoices(
        db,
        QStringLiteral(
            "SELECT CAST(kod AS integer), %1 FROM afakulcs WHERE kod ~ '^[0-9]+$' ORDER BY sorszam, kod")
            .arg(name),
        Szuro.rates, cbxAfakulcsok);
    LoadReportChoices(db, QStringLiteral("SELECT kod, %1 FROM bszcsop ORDER BY kod").arg(name),
                      Szuro.incomingGroups, cbxBejovoTipusok);
    LoadReportChoices(db, QStringLiteral("SELECT kod, %1 FROM kszcsop ORDER BY kod").arg(name),
                      Szuro.outgoingGroups, cbxKimenoTipusok);
}

// Copies the record into the controls. It runs at every showing, so edits abandoned with Cancel
// are gone the next time the dialog opens.
void TAfaEgyenlegSzuresform::WriteControls() {
    SetListDate(DatumTolPicker, Szuro.from);
    SetListDate(DatumigPicker, Szuro.to);
    (Szuro.byPayment ? cbxPenzforgalom : cbxTeljesites)->setChecked(true);
    WriteCheckListStates(Szuro.rates, cbxAfakulcsok);
    WriteCheckListStates(Szuro.incomingGroups, cbxBejovoTipusok);
    WriteCheckListStates(Szuro.outgoingGroups, cbxKimenoTipusok);
}

// The date order is checked before anything is stored, so a refused OK leaves the whole of Szuro
// as it was.
bool TAfaEgyenlegSzuresform::ReadControls() {
    if (!ReportDatesInOrder(DatumTolPicker, DatumigPicker))
        return false;
    const QDate from = ListDateOf(DatumTolPicker), to = ListDateOf(DatumigPicker);
    Szuro.from = from;
    Szuro.to = to;
    Szuro.byPayment = cbxPenzforgalom->isChecked();
    ReadCheckListStates(Szuro.rates, cbxAfakulcsok);
    ReadCheckListStates(Szuro.incomingGroups, cbxBejovoTipusok);
    ReadCheckListStates(Szuro.outgoingGroups, cbxKimenoTipusok);
    return true;
}

// Reduces the outcome to three values. Anything but 1 and 5, such as the 0 of a rejected QDialog,
// becomes 2, for which ActSzuresExecute does nothing further.
int TAfaEgyenlegSzuresform::Run() {
    const int result = modalRunner().runModal(*this);
    return result == 1 || result == 5 ? result : 2;
}

// Texts are translated at each showing, before the controls are filled. The focus goes to the
// radio button that WriteControls has just checked.
void TAfaEgyenlegSzuresform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    Periods->Retranslate();
    WriteControls();
    (Szuro.byPayment ? cbxPenzforgalom : cbxTeljesites)->setFocus();
}

// Qt::Window makes this a window of its own even though it has a parent, which still owns and
// deletes it.
TAfaEgyenlegForm::TAfaEgyenlegForm(QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("AfaEgyenlegForm"));
    setWindowTitle(QStringLiteral("Áfa-egyenleg"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    layout->addWidget(ToolBar1);
    ActSzures = ListAction(this, "ActSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    ActTeljesLista =
        ListAction(this, "ActTeljesLista", QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    ActNyomtatas = ListAction(this, "ActNyomtatas", QStringLiteral("Nyomtatás"), QStringLiteral("Ctrl+P"));
    ActFrissit = ListAction(this, "ActFrissit", QStringLiteral("Frissítés"), QStringLiteral("F5"));
    ActKilep = ListAction(this, "ActKilep", QStringLiteral("Be&zárás"), QStringLiteral("Esc"));
    ToolBar1->addActions({ActSzures, ActTeljesLista, ActNyomtatas, ActFrissit, ActKilep});
    auto* grid = new QGridLayout;
    const char* heads[4][2] = {{"LabelNetto", "Nettó:"},
                               {"LabelAfa", "Áfa:"},
                               {"LabelSzAfa", "Szállítói áfa:"},
                               {"LabelBrutto", "Bruttó:"}};
    // Headings take grid row 0 from column 1 on; column 0 is left for the names of the lines.
    for (int i = 0; i < 4; ++i)
        grid->addWidget(ListLabel(this, heads[i][0], QString::fromUtf8(heads[i][1])), 0, i + 1);
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    // Assigns the members and lays them out in one table, so the order inside each row must follow
    // the headings: net, VAT, supplier VAT, gross. Entry [2][2], ESzAfa, lands in grid row 3,
    // column 3, under the supplier VAT heading.
    QLineEdit* rows[3][4] = {
        {Bnetto = edit("Bnetto"), Bafa = edit("Bafa"), BSzafa = edit("BSzafa"), Bbrutto = edit("Bbrutto")},
        {KInetto = edit("KInetto"), KIafa = edit("KIafa"), KISzafa = edit("KISzafa"),
         KIbrutto = edit("KIbrutto")},
        {ENetto = edit("ENetto"), EAfa = edit("EAfa"), ESzAfa = edit("ESzAfa"), EBrutto = edit("EBrutto")}};
    const char* lines[3][2] = {{"LabelBejovo", "Bejövő számlák:"},
                               {"LabelKimeno", "Kimenő számlák:"},
                               {"LabelEgyenleg", "Egyenleg:"}};
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(ListLabel(this, lines[r][0], QString::fromUtf8(lines[r][1])), r + 1, 0);
        for (int c = 0; c < 4; ++c)
            grid->addWidget(rows[r][c], r + 1, c + 1);
    }
    layout->addLayout(grid);
    // Holds the printed lines only; the window's own fields do not read from it.
    // ActNyomtatasExecute finds these fields by name, so a renamed field has to change there too.
    MemNyomt = new MemDataSet(QStringLiteral("MemNyomt"), this);
    MemNyomt->addField(QStringLiteral("Megnevezes"), FieldType::String, 20);
    for (const char* f : {"Netto", "Afa", "SzAfa", "Brutto"})
        MemNyomt->addField(QString::fromLatin1(f), FieldType::Float);
    // Created once and kept as a child, so the filter record lives as long as the window and
    // survives each closing of the dialog.
    Szures = new TAfaEgyenlegSzuresform(this);
    connect(ActSzures, &QAction::triggered, this, [this] { ActSzuresExecute(); });
    // Resetting the filter does not touch the amounts on screen, so the query has to follow.
    connect(ActTeljesLista, &QAction::triggered, this, [this] {
        ResetFilter();
        RunQuery();
    });
    connect(ActNyomtatas, &QAction::triggered, this, [this] { ActNyomtatasExecute(); });
    connect(ActFrissit, &QAction::triggered, this, [this] { RunQuery(); });
    connect(ActKilep, &QAction::triggered, this, [this] { close(); });
}

// The decimals come from the company settings; a missing setting or a text that is not a number
// gives 0. The one value serves all four columns, on screen and in print. The reset comes last, so
// the window starts with loaded lists and default criteria.
void TAfaEgyenlegForm::InitList() {
    NetDecimals = ReadCompanySetting(QStringLiteral("Netto erteknel tizedesek"), QStringLiteral("0")).toInt();
    Szures->LoadLists();
    ResetFilter();
}

// The enabled state of ActTeljesLista doubles as the mark of a filtered list, which
// ActNyomtatasExecute passes to the printer. Resetting the record and disabling the action
// therefore belong together.
void TAfaEgyenlegForm::ResetFilter() {
    Szures->Szuro.Reset();
    ActTeljesLista->setEnabled(false);
}

void TAfaEgyenlegForm::showAmount(QLineEdit* edit, double amount) {
    edit->setText(ReportAmountText(amount, NetDecimals, Session().BaseCurrencyName));
}

// The wait cursor lasts until the method returns. The result and its description are kept in
// members, so printing repeats what is on screen without another query.
void TAfaEgyenlegForm::RunQuery() {
    WaitCursor wait;
    Balance = VatBalanceQuery::Run(DataModule().CompanyConnection(), Szures->Szuro, &Description);
    const VatBalance& b = Balance;
    showAmount(Bnetto, b.inNet);
    showAmount(Bafa, b.inVat);
    showAmount(BSzafa, b.inSupplierVat);
    showAmount(Bbrutto, b.inGross);
    showAmount(KInetto, b.outNet);
    showAmount(KIafa, b.outVat);
    // Outgoing invoices have a single VAT amount, so it fills the supplier VAT field as well; the
    // printed line repeats it in the same way.
    showAmount(KISzafa, b.outVat);
    showAmount(KIbrutto, b.outGross);
    // The balance line is computed by VatBalance from the same result, and the print calls the
    // same four methods, so the two cannot differ.
    showAmount(ENetto, b.net());
    showAmount(EAfa, b.vat());
    showAmount(ESzAfa, b.supplierVat());
    showAmount(EBrutto, b.gross());
}

// The outcome is stored because showEvent reads it too. After 1 the list counts as filtered even
// if the record equals the defaults; after 2 the amounts and the filter mark stay as they were.
void TAfaEgyenlegForm::ActSzuresExecute() {
    LastFilterResult = Szures->Run();
    if (LastFilterResult == 1) {
        ActTeljesLista->setEnabled(true);
        RunQuery();
    } else if (LastFilterResult == 5) {
        ResetFilter();
        RunQuery();
    }
}

void TAfaEgyenlegForm::ActNyomtatasExecute() {
    // The table is opened at the first print and then reused, so it must be emptied each time or
    // the three lines of earlier prints would be printed again.
    if (!MemNyomt->isActive())
        MemNyomt->open();
    MemNyomt->emptyTable();
    // With NetDecimals at 2 the format is ###,###0.00 followed by a space and the name of the base
    // currency. It is set again at each print, so it follows the current settings.
    const QString format = QStringLiteral("###,###0.") + QString(NetDecimals, QLatin1Char('0')) +
                           QLatin1Char(' ') + Session().BaseCurrencyName;
    for (const char* f : {"Netto", "Afa", "SzAfa", "Brutto"})
        MemNyomt->fieldByName(QString::fromLatin1(f)).displayFormat = format;
    const VatBalance& b = Balance;
    // The line names are looked up for the current language, with the Hungarian text as the
    // fallback.
    const auto t = [this](const char* key, const char* hungarian) {
        return GetComponentFormTextOr(QString::fromLatin1(key), this, QString::fromUtf8(hungarian));
    };
    const auto row = [this](const QString& name, double net, double vat, double supplierVat, double gross) {
        MemNyomt->append();
        MemNyomt->fieldByName(QStringLiteral("Megnevezes")).setValue(name);
        MemNyomt->fieldByName(QStringLiteral("Netto")).setValue(net);
        MemNyomt->fieldByName(QStringLiteral("Afa")).setValue(vat);
        MemNyomt->fieldByName(QStringLiteral("SzAfa")).setValue(supplierVat);
        MemNyomt->fieldByName(QStringLiteral("Brutto")).setValue(gross);
        MemNyomt->post();
    };
    // The rows print in the order they are appended. Each call follows the parameter order net,
    // VAT, supplier VAT, gross; all four are doubles, so swapped arguments would compile
    // unnoticed.
    row(t("msgBejovoSzamlak", "Bejövő számlák"), b.inNet, b.inVat, b.inSupplierVat, b.inGross);
    row(t("msgKimenoSzamlak", "Kimenő számlák"), b.outNet, b.outVat, b.outVat, b.outGross);
    row(t("msgEgyenleg", "Egyenleg"), b.net(), b.vat(), b.supplierVat(), b.gross());
    // The request names the table and its owner instead of pointing to the data, so the object
    // name must stay the one given in the constructor.
    ListPrintRequest r;
    r.owner = this;
    r.dataOwner = this;
    r.dataSetName = MemNyomt->objectName();
    r.caption = windowTitle();
    r.filterDescription = Description;
    r.filtered = ActTeljesLista->isEnabled();
    r.layoutFile = ResolveIniFileForLanguage(QStringLiteral("\\afaegyenleg.ini"));
    r.registryKey = QStringLiteral("Nyomtatás\\AfaEgyenleg");
    r.helpPage = QStringLiteral("lapok_afaegyenleg.htm");
    PrintList(r);
}

// A filter outcome stored before the window appears decides here: 5 resets the record, while any
// other value, including the initial 1, marks the list as filtered. The query runs in both cases,
// so the fields are never left empty.
void TAfaEgyenlegForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    TranslateComponent(this);
    if (LastFilterResult == 5)
        ResetFilter();
    else
        ActTeljesLista->setEnabled(true);
    RunQuery();
}

// The busy mark is lifted before the event is passed on; with no main window services available,
// the window simply closes.
void TAfaEgyenlegForm::closeEvent(QCloseEvent* event) {
    if (IMainWindowServices* services = MainWindowServices())
        services->SetBusy(false);
    QWidget::closeEvent(event);
}

} // namespace cv
