// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/vat/TKbontform.h"

#include "invoicelists/InvoiceListHelpers.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/GridHelpers.h"
#include "common/Language.h"
#include "common/ListPrintRequest.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/PeriodList.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TGyorskeresesForm.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

DbConnection& company() {
    return DataModule().CompanyConnection();
}

} // namespace

// The filter dialog of the VAT breakdown list. Its state between two openings is Filter, not the
// controls: WriteControls fills the controls from it before the dialog is shown, and ReadControls
// stores them back on OK. TKbontform reads the same Filter when it composes its query and columns,
// and resets it for the full list.
TKbontSzuresForm::TKbontSzuresForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("KbontSzuresForm"));
    setWindowTitle(QStringLiteral("Számlák kulcsonkénti bontása - szűrés"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    const auto group = [this](const char* name, const QString& caption) {
        auto* g = new QGroupBox(caption, this);
        g->setObjectName(QString::fromLatin1(name));
        DeclareTextKind(g, TextKind::Caption);
        return g;
    };
    KBSzamlaGroup = group("KBSzamlaGroup", QStringLiteral("&Irány szerint"));
    auto* direction = new QHBoxLayout(KBSzamlaGroup);
    // Radio buttons with the same parent exclude each other. The direction pair lives in
    // KBSzamlaGroup and the date basis pair in GroupBox1, so the two choices are independent;
    // under one parent they would become a single choice of four.
    KimenoRB = new QRadioButton(QStringLiteral("Kimenő számlák"), KBSzamlaGroup);
    KimenoRB->setObjectName(QStringLiteral("KimenoRB"));
    BejovoRB = new QRadioButton(QStringLiteral("Bejövő számlák"), KBSzamlaGroup);
    BejovoRB->setObjectName(QStringLiteral("BejovoRB"));
    // Their texts are the window's own (msgKimenoSzamlak, msgBejovoSzamlak).
    for (QRadioButton* b : {KimenoRB, BejovoRB}) {
        DeclareTextKind(b, TextKind::None);
        direction->addWidget(b);
    }
    layout->addWidget(KBSzamlaGroup);

    KimenoGroup = group("KimenoGroup", QStringLiteral("Kimenő számla&fajok"));
    auto* kinds = new QHBoxLayout(KimenoGroup);
    cbxGepi = InvoiceListCheckBox(KimenoGroup, "cbxGepi", QStringLiteral("&Gépi számlák"));
    cbxKezi = InvoiceListCheckBox(KimenoGroup, "cbxKezi", QStringLiteral("Ké&zi számlák"));
    cbxEloleg = InvoiceListCheckBox(KimenoGroup, "cbxEloleg", QStringLiteral("&Előlegszámlák"));
    for (QCheckBox* b : {cbxGepi, cbxKezi, cbxEloleg})
        kinds->addWidget(b);
    KeepOneBoxTicked({cbxGepi, cbxKezi, cbxEloleg});
    layout->addWidget(KimenoGroup);

    GroupBox1 = group("GroupBox1", QStringLiteral("&Szűkítés"));
    auto* narrowing = new QGridLayout(GroupBox1);
    DatumtolPicker = InvoiceListDateEdit(GroupBox1, "DatumtolPicker");
    DatumigPicker = InvoiceListDateEdit(GroupBox1, "DatumigPicker");
    narrowing->addWidget(DatumtolPicker, 0, 0);
    narrowing->addWidget(InvoiceListLabel(GroupBox1, "Label2", QStringLiteral("-tól")), 0, 1);
    narrowing->addWidget(DatumigPicker, 0, 2);
    narrowing->addWidget(InvoiceListLabel(GroupBox1, "Label3", QStringLiteral("-ig")), 0, 3);
    SpeedButton1 = new QToolButton(GroupBox1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Időszak"));
    DeclareTextKind(SpeedButton1, TextKind::None);
    narrowing->addWidget(SpeedButton1, 0, 4);
    cbxTeljesites = new QRadioButton(QStringLiteral("Te&ljesítés dátuma szerint"), GroupBox1);
    cbxTeljesites->setObjectName(QStringLiteral("cbxTeljesites"));
    cbxPenzforgalom = new QRadioButton(QStringLiteral("&Pénzforgalom szerint"), GroupBox1);
    cbxPenzforgalom->setObjectName(QStringLiteral("cbxPenzforgalom"));
    for (QRadioButton* b : {cbxTeljesites, cbxPenzforgalom})
        DeclareTextKind(b, TextKind::Caption);
    narrowing->addWidget(cbxTeljesites, 1, 0, 1, 2);
    narrowing->addWidget(cbxPenzforgalom, 1, 2, 1, 2);
    layout->addWidget(GroupBox1);

    AfaKulcsokGroupBox = group("AfaKulcsokGroupBox", QStringLiteral("&Áfakulcsok"));
    auto* rates = new QFormLayout(AfaKulcsokGroupBox);
    const char* codeNames[4] = {"Afakulcs1Combo", "Afakulcs2Combo", "Afakulcs3Combo", "Afakulcs4Combo"};
    const char* codeLabels[4] = {"Label4", "Label5", "Label6", "Label7"};
    // The position links the parts: KodCombo[i] edits Filter.codes[i], which supplies the list's
    // columns afa1... to afa4.... The label counts from 1, so KodCombo[0] is "1.:" and belongs to
    // afa1netto.
    for (int i = 0; i < 4; ++i) {
        KodCombo[i] = new QComboBox(AfaKulcsokGroupBox);
        KodCombo[i]->setObjectName(QString::fromLatin1(codeNames[i]));
        rates->addRow(InvoiceListLabel(AfaKulcsokGroupBox, codeLabels[i], QStringLiteral("%1.:").arg(i + 1)),
                      KodCombo[i]);
    }
    layout->addWidget(AfaKulcsokGroupBox);
    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("O&K"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(QStringLiteral("Mégse"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    TeljesListaBtn = new QPushButton(QStringLiteral("&Teljes lista"), this);
    TeljesListaBtn->setObjectName(QStringLiteral("TeljesListaBtn"));
    buttons->addStretch();
    for (QPushButton* b : {TeljesListaBtn, OKBtn, CancelBtn}) {
        DeclareTextKind(b, TextKind::Caption);
        buttons->addWidget(b);
    }
    OKBtn->setDefault(true);
    layout->addLayout(buttons);
    // The controls are stored before done ends the modal run, because the caller composes its
    // query from Filter as soon as Run returns.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        ReadControls();
        LastFullList = false;
        done(kOkResult);
    });
    // Filter stays untouched, so edits given up here are overwritten by WriteControls at the next
    // opening.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(kCancelResult); });
    // The controls aren't read: the full list ignores them, and the caller resets Filter when it
    // gets this result.
    connect(TeljesListaBtn, &QPushButton::clicked, this, [this] {
        LastFullList = true;
        done(kFullListResult);
    });
    // The invoice kinds are those of outgoing invoices.
    connect(KimenoRB, &QRadioButton::toggled, this, [this](bool on) { KimenoGroup->setEnabled(on); });
    Idoszak = new PeriodList(this, OKBtn, CancelBtn);
    Idoszak1 = new QAction(this);
    Idoszak1->setObjectName(QStringLiteral("Idoszak1"));
    Idoszak1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_1));
    // The action is in no menu; adding it to the dialog is what makes its shortcut, Alt+1, work.
    addAction(Idoszak1);
    connect(Idoszak1, &QAction::triggered, this, [this] { HonapokCOmboMegnyit(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { HonapokCOmboMegnyit(); });
}

void TKbontSzuresForm::HonapokCOmboMegnyit() {
    Idoszak->Open(1, DatumtolPicker, DatumigPicker, SpeedButton1, OKBtn);
}

// Copies Filter into the controls. It runs before the dialog is shown, when isVisible would be
// false for every child; the direction is therefore chosen with isVisibleTo, which tells whether
// BejovoRB itself was hidden. A filter on incoming invoices falls back to outgoing for a user
// without the right.
void TKbontSzuresForm::WriteControls() {
    KimenoRB->setText(
        GetComponentFormTextOr(QStringLiteral("msgKimenoSzamlak"), this, QStringLiteral("Kimenő számlák")));
    BejovoRB->setText(
        GetComponentFormTextOr(QStringLiteral("msgBejovoSzamlak"), this, QStringLiteral("Bejövő számlák")));
    // Incoming invoices only for the users who may list them.
    BejovoRB->setVisible(Session().HasRight && Session().HasRight(QStringLiteral("BSZAMLA_LISTABELEPES")));
    // Language 1 reads the column megnevezes itself. Another one, say 2, gives
    // coalesce(nullif(megnevezes2, ''), megnevezes), so a rate with a NULL or empty translation
    // still shows its base name.
    const int n = CurrentLanguageNumber();
    const QString name = n <= 1 ? QStringLiteral("megnevezes")
                                : QStringLiteral("coalesce(nullif(megnevezes%1, ''), megnevezes)").arg(n);
    // The boxes are refilled at each opening, since the language or the rates may have changed.
    // The code is kept as a string beside the name, the form in which Filter.codes is looked up
    // below and read back by ReadControls.
    for (QComboBox* box : KodCombo) {
        box->clear();
        QSqlQuery q =
            company().exec(QStringLiteral("SELECT kod, %1 FROM afakulcs ORDER BY sorszam, kod").arg(name));
        while (q.next())
            box->addItem(q.value(1).toString(), q.value(0).toString());
    }
    (Filter.incoming && BejovoRB->isVisibleTo(this) ? BejovoRB : KimenoRB)->setChecked(true);
    // Set directly because toggled is emitted only on a change. When a new dialog opens with
    // BejovoRB checked, KimenoRB was never on, so no signal would come to disable the group.
    KimenoGroup->setEnabled(KimenoRB->isChecked());
    SetInvoiceListDate(DatumtolPicker, Filter.from);
    SetInvoiceListDate(DatumigPicker, Filter.to);
    (Filter.byPayment ? cbxPenzforgalom : cbxTeljesites)->setChecked(true);
    // A code no longer in the table selects the first rate. In an empty box nothing gets selected,
    // and ReadControls then stores an empty code.
    for (int i = 0; i < 4; ++i)
        KodCombo[i]->setCurrentIndex(std::max(0, KodCombo[i]->findData(Filter.codes[size_t(i)])));
    cbxGepi->setChecked(Filter.machine);
    cbxKezi->setChecked(Filter.manual);
    cbxEloleg->setChecked(Filter.advance);
}

// The reverse of WriteControls, called by OK alone. The direction is read first because the three
// invoice kinds below depend on it.
void TKbontSzuresForm::ReadControls() {
    Filter.incoming = BejovoRB->isChecked();
    Filter.from = InvoiceListDateOf(DatumtolPicker);
    Filter.to = InvoiceListDateOf(DatumigPicker);
    Filter.byPayment = cbxPenzforgalom->isChecked();
    for (int i = 0; i < 4; ++i)
        Filter.codes[size_t(i)] = KodCombo[i]->currentData().toString();
    // Incoming invoices have no kinds.
    Filter.machine = !Filter.incoming && cbxGepi->isChecked();
    Filter.manual = !Filter.incoming && cbxKezi->isChecked();
    Filter.advance = !Filter.incoming && cbxEloleg->isChecked();
}

// Shows the dialog and returns one of three results. WriteControls comes after the translation
// because it sets the two direction captions itself and reads the rate names in the current
// language.
int TKbontSzuresForm::Run() {
    TranslateComponent(this);
    Idoszak->Retranslate();
    WriteControls();
    const int result = modalRunner().runModal(*this);
    // Closing by Esc or by the window's frame ends with QDialog's own reject code. Whatever isn't
    // OK or the full list is turned into kCancelResult, so callers have three cases to handle.
    return result == kOkResult || result == kFullListResult ? result : kCancelResult;
}

// The list of invoices with their amounts split by up to four VAT rates. The constructor wires the
// actions but reads no rows: InitShow resets the filter, showEvent runs the first query, and later
// each filter, refresh or full-list action goes through RunQuery, which rebuilds the rows,
// columns, title and totals together.
TKbontform::TKbontform(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Kbontform"));
    setWindowTitle(QStringLiteral("Számlák kulcsonkénti bontása"));
    DeclareTextKind(this, TextKind::Caption);
    KbontQ = new SqlDataSet(QStringLiteral("KbontQ"), &company(), this);
    KbontQ->setKeepAllColumns(true);
    KbontSource = new DataSource(QStringLiteral("KbontSource"), this);
    KbontSource->setDataSet(KbontQ);
    // The columns follow the rates (setColumns).
    QVBoxLayout* layout =
        ListFrame(this, KbontSource, QStringLiteral("wwDBGrid1"), {}, MainMenu1, ToolBar1, wwDBGrid1);
    // A row is coloured when it is a storno itself (storno = 1) or has a storno number; a number
    // of blanks counts as none. Missing fields are tolerated and leave the row plain. The colours
    // are read from the members at each call, so those loaded later by showEvent apply.
    wwDBGrid1->gridModel()->setRowStyle([this](const DataSet& ds, int row) -> RowColors {
        const Field* storno = ds.findField(QStringLiteral("storno"));
        const Field* number = ds.findField(QStringLiteral("stornoszam"));
        if ((storno && ds.valueAt(row, *storno).toInt() == 1) ||
            (number && !ds.valueAt(row, *number).toString().trimmed().isEmpty()))
            return {m_stornoBack, m_stornoText};
        return {};
    });
    OsszesenLabel = new QLabel(this);
    OsszesenLabel->setObjectName(QStringLiteral("OsszesenLabel"));
    OsszesenLabel->setWordWrap(true);
    layout->addWidget(OsszesenLabel);

    ActSzures = InvoiceListAction(this, "ActSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    TeljesLista =
        InvoiceListAction(this, "TeljesLista", QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    ActNyomtatas =
        InvoiceListAction(this, "ActNyomtatas", QStringLiteral("Nyomtatás"), QStringLiteral("Ctrl+P"));
    ActKeres = InvoiceListAction(this, "ActKeres", QStringLiteral("Keresés"), QStringLiteral("F3"));
    ActFrissit = InvoiceListAction(this, "ActFrissit", QStringLiteral("Frissítés"), QStringLiteral("F5"));
    OsszesenSor = InvoiceListAction(this, "OsszesenSor", QStringLiteral("&Összesen sor"));
    OsszesenSor->setCheckable(true);
    Ablakbezarasa =
        InvoiceListAction(this, "Ablakbezarasa", QStringLiteral("Bezárás"), QStringLiteral("Esc"));
    TeljesLista->setToolTip(QStringLiteral("Összes számla mutatása"));
    ActSzures->setToolTip(QStringLiteral("Lista szűrése"));
    ActNyomtatas->setToolTip(QStringLiteral("Lista nyomtatása"));
    ActKeres->setToolTip(QStringLiteral("Keresés a listában"));
    ActFrissit->setToolTip(QStringLiteral("Lista frissítése"));
    QMenu* list = ListMenu(MainMenu1, "Lista1", QStringLiteral("Lista"));
    list->addActions({ActSzures, TeljesLista, ActNyomtatas, OsszesenSor});
    list->addSeparator();
    list->addAction(Ablakbezarasa);
    ToolBar1->addActions({TeljesLista, ActSzures, ActNyomtatas, ActKeres, ActFrissit});
    // Created once and kept, so Filter lives as long as the window and can be read by RunQuery
    // even when the dialog was never opened.
    Szures = new TKbontSzuresForm(this);
    // The grid's pop-up menu: the full list, the filter, the search, the refresh and the print.
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    popup->addActions({TeljesLista, ActSzures, ActKeres, ActFrissit});
    popup->addSeparator();
    popup->addAction(ActNyomtatas);
    ConnectListPopup(wwDBGrid1, popup);
    // Ctrl+C copies the current cell; a key typed in the invoice-number column starts the search.
    wwDBGrid1->onKeyPress = [this](QKeyEvent* e) {
        // Takes the text as displayed in the cell. The key counts as handled even when no cell is
        // current and the clipboard stays as it was.
        if (e->matches(QKeySequence::Copy)) {
            const QModelIndex index = wwDBGrid1->currentIndex();
            if (index.isValid())
                QApplication::clipboard()->setText(index.data().toString());
            return true;
        }
        // The search starts from typing only in the invoice number column and only with rows to
        // search; in the other cases false is returned and the key isn't taken here.
        if (!IsQuickSearchKey(e) ||
            wwDBGrid1->selectedField().compare(QLatin1String("szamlaszam"), Qt::CaseInsensitive) != 0 ||
            !KbontQ->isActive() || KbontQ->isEmpty())
            return false;
        // The character already typed is passed on, so that the search can begin with it.
        RunQuickSearch(this, KbontSource, wwDBGrid1->selectedField(), e->text());
        return true;
    };

    connect(ActSzures, &QAction::triggered, this, [this] { ActSzuresExecute(); });
    // The reset has to come first, because RunQuery composes its statement from the filter as it
    // stands.
    connect(TeljesLista, &QAction::triggered, this, [this] {
        ResetFilter();
        RunQuery();
    });
    connect(ActFrissit, &QAction::triggered, this, [this] { RunQuery(); });
    // The totals are computed in RunQuery and only while this action is checked, so switching it
    // on needs a new run to fill the label. Switching it off just hides the label.
    connect(OsszesenSor, &QAction::toggled, this, [this](bool on) {
        OsszesenLabel->setVisible(on);
        if (on)
            RunQuery();
    });
    connect(Ablakbezarasa, &QAction::triggered, this, [this] { close(); });
    connect(ActKeres, &QAction::triggered, this, [this] {
        if (!KbontQ->isActive() || KbontQ->isEmpty())
            return;
        TGyorskeresesForm& search = GyorskeresesForm();
        search.Bind(KbontSource, wwDBGrid1->selectedField(), QString());
        modalRunner().runModal(search);
    });
    // Decided once, when the window is built: with a list printer the action gets its handler,
    // otherwise it is marked as waiting for the print window. RunQuery asks HasListPrinter again
    // before enabling the action.
    if (HasListPrinter())
        connect(ActNyomtatas, &QAction::triggered, this, [this] {
            if (!KbontQ->isActive() || KbontQ->isEmpty())
                return;
            // The request names the data set and its owner instead of carrying rows. Description
            // comes from the last RunQuery, so the printed filter text belongs to the rows on the
            // screen, the full list included.
            ListPrintRequest r;
            r.owner = this;
            r.dataOwner = this;
            r.dataSetName = KbontQ->objectName();
            r.caption = windowTitle();
            r.filterDescription = Description;
            r.filtered = true;
            r.layoutFile = ResolveIniFileForLanguage(QStringLiteral("\\kbontlek.ini"));
            r.registryKey = QStringLiteral("Nyomtatás\\Kulcsonként");
            r.helpPage = QStringLiteral("lapok_egyezosegek.htm");
            PrintList(r);
        });
    else
        WaitsForWindow(ActNyomtatas, QStringLiteral("TUgyfelListaNyomtForm"));
}

TKbontform::~TKbontform() = default;

QString TKbontform::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

// Prepares the window without reading rows; showEvent does that through RunQuery. It therefore
// belongs before the window is shown, so that the first query runs with the reset filter and the
// loaded precisions.
void TKbontform::InitShow() {
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    KbontQ->close();
    ResetFilter();
}

// Only the state changes here; the rows on the screen stay until the caller runs RunQuery.
// TeljesLista is disabled because with no filter set there is nothing to return from.
void TKbontform::ResetFilter() {
    Filtered = false;
    TeljesLista->setEnabled(false);
    Szures->Filter.Reset(company());
}

// The rate columns are titled with the rates' names.
void TKbontform::setColumns() {
    // An outgoing list gets 17 columns: number and name, net, VAT and gross for each of four
    // rates, and three totals. An incoming one gets 23: a further VAT column per rate, its total
    // and the filing number. The name expression follows the same language rule as the boxes of
    // the filter dialog.
    const int n = CurrentLanguageNumber();
    const QString name = n <= 1 ? QStringLiteral("megnevezes")
                                : QStringLiteral("coalesce(nullif(megnevezes%1, ''), megnevezes)").arg(n);
    const bool incoming = Szures->Filter.incoming;
    QList<GridColumn> columns{{QStringLiteral("szamlaszam"), 16, Msg::rvSzamlaszam.text()},
                              {QStringLiteral("nev"), 30, Msg::rvUgyfelNev.text()}};
    const QString net = formText("msgNetto", QStringLiteral("nettó"));
    const QString vat = formText("msgAfaErtek", QStringLiteral("áfaérték"));
    const QString own = formText("msgSzAfaErtekPrefix", QStringLiteral("sz."));
    const QString gross = formText("msgBrutto", QStringLiteral("bruttó"));
    // The field names count from 1 and the codes from 0, hence i - 1. A rate named "27%" gives the
    // titles "27% nettó", "27% áfaérték" and "27% bruttó", with "27% sz.áfaérték" before the gross
    // on incoming invoices.
    for (int i = 1; i <= 4; ++i) {
        const QString rate = company()
                                 .scalar(QStringLiteral("SELECT %1 FROM afakulcs WHERE kod = ?").arg(name),
                                         {Szures->Filter.codes[size_t(i - 1)]})
                                 .toString();
        columns << GridColumn{QStringLiteral("afa%1netto").arg(i), 10, rate + QLatin1Char(' ') + net}
                << GridColumn{QStringLiteral("afa%1afaertek").arg(i), 10, rate + QLatin1Char(' ') + vat};
        if (incoming)
            columns << GridColumn{QStringLiteral("afa%1szafaertek").arg(i), 10,
                                  rate + QLatin1Char(' ') + own + vat};
        columns << GridColumn{QStringLiteral("afa%1brutto").arg(i), 10, rate + QLatin1Char(' ') + gross};
    }
    const QString totalVat = formText("msgGDLOsszAfa", QStringLiteral("Áfa összesen"));
    columns << GridColumn{QStringLiteral("nettoosszesen"), 10,
                          formText("msgGDLOsszNetto", QStringLiteral("Nettó összesen"))}
            << GridColumn{QStringLiteral("bruttoosszesen"), 10,
                          formText("msgGDLOsszBrutto", QStringLiteral("Bruttó összesen"))}
            << GridColumn{QStringLiteral("afaosszesen"), 10, totalVat};
    if (incoming) {
        // The prefix opens this title, so its first letter is raised: "sz." and "Áfa összesen"
        // give "Sz.Áfa összesen". A translation may be empty, and an empty string has no first
        // character to change, hence the test.
        QString prefix = own;
        if (!prefix.isEmpty())
            prefix[0] = prefix[0].toUpper();
        columns << GridColumn{QStringLiteral("szafaosszesen"), 10, prefix + totalVat}
                << GridColumn{QStringLiteral("iktato"), 15,
                              formText("msgGDLBejovoIktato", QStringLiteral("Bejövő iktató"))};
    }
    wwDBGrid1->setColumns(columns);
}

// The one place where the list is read. Composing, opening, columns, title and totals follow from
// the same filter, so a change of Filter shows up only after this has run.
void TKbontform::RunQuery() {
    WaitCursor wait;
    KbontQ->close();
    VatBreakdownTexts texts;
    // The struct's own default text is passed as the fallback, so a missing translation leaves it
    // unchanged.
    texts.incoming = formText("msgFrBejovoSzamlak", texts.incoming);
    texts.outgoing = formText("msgFrKimenoSzamlak", texts.outgoing);
    // The composed statement is kept for the whole run: its SQL and parameters fill the list, and
    // further down the totals are computed from the same object, so both cover the same filter.
    const VatBreakdownStatement st = VatBreakdownQuery::Compose(
        Szures->Filter, Session().NetDecimals, Session().VatDecimals, Session().GrossDecimals, texts);
    Description = st.description;
    KbontQ->sql = st.sql;
    // The set of parameters can differ from one filter to the next, so those of the previous
    // statement are dropped before the new ones are set.
    KbontQ->clearParams();
    for (auto it = st.params.cbegin(); it != st.params.cend(); ++it)
        KbontQ->setParam(it.key(), it.value());
    KbontQ->open();
    // Rebuilt at each run, since the filter may have changed the direction or the rates. This has
    // to precede the stored layout below, which would otherwise be applied to the old columns and
    // then lost.
    setColumns();
    // The user's order and widths of the columns.
    TAblakParamSettings stored;
    if (AblakParamRoutines().GetSettings(QStringLiteral("KulcsonkéntiLista"), stored))
        TAblakParamRoutines::ApplyStoredColumns(stored, wwDBGrid1);
    // %d becomes the number of rows and %s the filtered mark or nothing; trimmed then removes the
    // space left at the end. Twelve rows of the full list give "Számlák kulcsonkénti bontása - 12
    // tétel listázva".
    setWindowTitle(formText("msgCapSzamlakKulcsonkentBontva",
                            QStringLiteral("Számlák kulcsonkénti bontása - %d tétel listázva %s"))
                       .replace(QStringLiteral("%d"), QString::number(KbontQ->recordCount()))
                       .replace(QStringLiteral("%s"), Filtered ? Msg::rsSzurtLista.text() : QString())
                       .trimmed());
    const bool rows = !KbontQ->isEmpty();
    // Printing needs rows, a list printer and the user's right together. It is decided anew at
    // each run because the rows may have gone.
    ActNyomtatas->setEnabled(rows && HasListPrinter() &&
                             InvoiceListHasRight(QStringLiteral("SZAMLA_KULCSONKENT_NYOMTAT")));
    // Cleared even when the totals line is off, so no sums of an earlier filter remain in the
    // member.
    Totals.clear();
    if (OsszesenSor->isChecked()) {
        // The total of every value column the grid shows, in the column's decimals.
        Totals = VatBreakdownQuery::Totals(company(), st);
        // The names and Totals run in parallel: the position of a column's name in this list is
        // the position of its sum.
        const QStringList values = VatBreakdownQuery::ValueColumns();
        const QString currency = QLatin1Char(' ') + Session().BaseCurrencyName;
        QStringList parts;
        // Going through the grid's columns, after the stored layout was applied, puts the sums in
        // the order the user sees. The field name is lowered because indexOf compares exactly; a
        // column not among the value columns gives -1 and is skipped, as is one without a sum.
        for (const GridColumn& c : wwDBGrid1->columns()) {
            const QString field = c.fieldName.toLower();
            const int at = int(values.indexOf(field));
            if (at < 0 || at >= Totals.size())
                continue;
            const int decimals = field.endsWith(QLatin1String("netto"))    ? Session().NetDecimals
                                 : field.endsWith(QLatin1String("brutto")) ? Session().GrossDecimals
                                                                           : Session().VatDecimals;
            parts << c.title + QStringLiteral(": ") + FormatAmount(decimals, Totals.value(at)) + currency;
        }
        OsszesenLabel->setText(parts.join(QStringLiteral("   ")));
    }
}

// The dialog has already stored its values in Filter when OK is returned, so only the mark and the
// query remain. The full list drops the filter first. A cancel matches neither branch and leaves
// filter and rows alone.
void TKbontform::ActSzuresExecute() {
    const int result = Szures->Run();
    if (result == TKbontSzuresForm::kOkResult) {
        Filtered = true;
        TeljesLista->setEnabled(true);
        RunQuery();
    } else if (result == TKbontSzuresForm::kFullListResult) {
        ResetFilter();
        RunQuery();
    }
}

// Runs at each showing, so settings changed meanwhile are picked up. The translation comes first,
// because RunQuery then sets the title with the row count and the column titles; the stored window
// layout is applied last, to the finished grid.
void TKbontform::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    TranslateComponent(this);
    // The colours are stored as decimal text; a text that isn't a number converts to 0. Both are
    // loaded before RunQuery fills the rows they are used on.
    m_stornoBack =
        WindowsColor(ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("StornoHáttérColor"),
                                        QStringLiteral("10329591"))
                         .toLongLong());
    m_stornoText = WindowsColor(ReadRegistryString(QStringLiteral("Beállítások\\"),
                                                   QStringLiteral("StornoFontColor"), QStringLiteral("179"))
                                    .toLongLong());
    // Restores the state that closeEvent wrote; anything other than "1" counts as off.
    OsszesenSor->setChecked(ReadRegistryString(QStringLiteral("Beállítások\\"),
                                               QStringLiteral("KBontOsszesen"),
                                               QStringLiteral("0")) == QLatin1String("1"));
    // Needed beside the toggled handler, which stays silent when the state doesn't change: on a
    // first showing with "0" stored, the action is already unchecked and the label would stay
    // visible.
    OsszesenLabel->setVisible(OsszesenSor->isChecked());
    RunQuery();
    AblakParamRoutines().ApplyLayout(QStringLiteral("KulcsonkéntiLista"), this);
}

// Saves what showEvent and RunQuery read back: the layout under the same name,
// "KulcsonkéntiLista", and the state of the totals line. The layout is taken from the grid while
// its data set is still open.
void TKbontform::closeEvent(QCloseEvent* event) {
    AblakParamRoutines().PutLayout(QStringLiteral("KulcsonkéntiLista"), this, wwDBGrid1);
    WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("KBontOsszesen"),
                        OsszesenSor->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The rows are released with the window; the next showing reads them again with the filter
    // still held in Szures, unless InitShow resets it first.
    KbontQ->close();
    QWidget::closeEvent(event);
}

} // namespace cv
