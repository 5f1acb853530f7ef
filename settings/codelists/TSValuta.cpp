// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/codelists/TSValuta.h"

#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/ListPrintRequest.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "platform/RunInTransaction.h"
#include "settings/codelists/TArfolyamEditForm.h"
#include "settings/codelists/TValutaeditform.h"
#include "settings/company/TSEgyeb.h"
#include "settings/currency/TSValutaBeallit.h"
#include "settings/frame/SettingsTexts.h"
#include "settings/frame/TBeallitform.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace cv {

namespace {

// The Hungarian invoice texts by code, blanks included.
const char* const kInvoiceTexts[] = {"Számla",
                                     "Számlával egy tekintet alá eső okirat",
                                     "Szállító",
                                     "Vevő",
                                     "Fizetési mód",
                                     "Teljesítés időpontja",
                                     "Számla kelte",
                                     "Esedékesség",
                                     "Nettó",
                                     "ÁFA",
                                     "Bruttó",
                                     "Fizetendő végösszeg",
                                     "Visszatérítendő végösszeg",
                                     "Termékkód",
                                     "Megnevezés",
                                     "Gyári szám",
                                     "Mennyiség",
                                     "Mee",
                                     "Egységár",
                                     "Áfa %",
                                     "Áfaérték",
                                     "Összesen",
                                     "Kerekítés",
                                     "Az okirat a következő számlához tartozik: ",
                                     "(folytatás a(z ",
                                     " oldalról",
                                     " oldalon",
                                     "Az ár(ak ",
                                     " árengedménnyel",
                                     " felárral",
                                     "RONTOTT",
                                     ". példány",
                                     "Másolat",
                                     "Ez a számla összesen ",
                                     " példányban került kinyomtatásra.",
                                     "Sorszám",
                                     "A számlához a következő okirat tartozik: ",
                                     ". oldal",
                                     "Számlával egy tekintet alá eső okirat",
                                     "Az okirat a következő számlához tartozik: ",
                                     "A számlához a következő okirat tartozik: ",
                                     "Előlegszámla",
                                     "Előlegek",
                                     "Egyéb tételek",
                                     "Súly",
                                     "Súly összesen",
                                     "VTSZ/SZJ",
                                     "Sor.",
                                     "EU adószám",
                                     "Szállítási feltétel",
                                     "Jóteljesítési garancia",
                                     "Garanciális visszatartás",
                                     "Árfolyam",
                                     "Termékdíjjal növelt",
                                     "Egyszerűsített adattartalmú számla",
                                     "Az áthárított adó százalékértéke",
                                     "Egyszerűsített adattartalmú számlával egy tekintet alá eső okirat",
                                     "Adószám",
                                     "Tel",
                                     "Ügyfélkód",
                                     ". eredeti példány"};

// The name of a currency's invoice language as the language page names it now.
QString InvoiceLanguageName(const TBeallitform& form, int language) {
    // Languages 1 to 5 take the name the settings window shows at the moment, which may not be
    // stored yet.
    if (language >= 1 && language <= 5)
        return form.languageNameText(language);
    // Other numbers are looked up under "Nyelv" plus the number. Without a stored name, 0 falls
    // back to the word for Hungarian, while a number such as 6 would give the language word
    // followed by "6".
    const QString word =
        Msg::rsNyelvekNyelv.text().isEmpty() ? QStringLiteral("Nyelv") : Msg::rsNyelvekNyelv.text();
    // The invoice texts' first language is the Hungarian one.
    return ReadCompanySetting(QStringLiteral("Nyelv%1").arg(language),
                              language == 0 ? SettingsText(QStringLiteral("msgMagyarNagyKBetuvel"))
                                            : word + QString::number(language));
}

} // namespace

// A text's place in the table is its kod, counted from 1: "Számla" goes to 1 and "Szállító" to 3.
// Inserting or removing an entry would therefore shift every text after it to another code. Only
// nyelv0 is overwritten, so the other languages keep their texts, and a code without a row is
// passed over because UPDATE adds none.
void RestoreInvoiceTexts(DbConnection& db) {
    // All updates share one transaction, so a failure partway does not leave a mixture of old and
    // restored texts.
    RunInTransaction(db, [&] {
        int code = 1;
        for (const char* text : kInvoiceTexts)
            db.exec(QStringLiteral("UPDATE szamlaszotar SET nyelv0 = ? WHERE kod = ?"),
                    {QString::fromUtf8(text), code++});
    });
}

// Creates two datasets behind one grid. `m_lists` serves the currencies and the rates, `m_texts`
// the editable invoice texts, and `m_list` points to the one in use. Neither has a connection
// before ShowPage, and the handlers do nothing while `m_context` is null.
TSValuta::TSValuta()
    : TSettingsPage(QStringLiteral("TSValuta"), SettingsSection::Company) {
    m_lists = new SqlDataSet(QStringLiteral("ValutaLista"), nullptr, this);
    m_texts = new SqlDataSet(QStringLiteral("SzamlaszotarLista"), nullptr, this);
    m_list = m_lists;
    ValutaDS = new DataSource(QStringLiteral("ValutaDS"), this);
    ValutaDS->setDataSet(m_list);
    ValutaGrid = new DataGrid(QStringLiteral("ValutaGrid"), this);
    ValutaGrid->setDataSource(ValutaDS);
    ValutaGrid->setGridReadOnly(true);
    ValutaGrid->setMinimumHeight(380);
    ValutaGrid->onKeyPress = [this](QKeyEvent* event) {
        // In the invoice texts the keys stay with the grid, because Enter, Insert and Delete are
        // needed there for editing a cell and not for opening an editor.
        if (!m_context || m_kind == InvoiceTexts)
            return false;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            ModifyRecord(*m_context);
        else if (event->key() == Qt::Key_Insert)
            NewRecord(*m_context);
        else if (event->key() == Qt::Key_Delete)
            DeleteRecord(*m_context);
        else
            return false;
        return true;
    };
    m_body->addWidget(ValutaGrid, 1);
    auto* buttons = new QHBoxLayout;
    btnUj = NewButton(QStringLiteral("btnValutaUj"), QStringLiteral("Ú&j"));
    btnModosit = NewButton(QStringLiteral("btnValutaModosit"), QStringLiteral("&Módosít"));
    btnTorol = NewButton(QStringLiteral("btnValutaTorol"), QStringLiteral("&Töröl"));
    btnNyomtat = NewButton(QStringLiteral("btnNyomtat"), QStringLiteral("&Nyomtatás"));
    for (QPushButton* b : {btnUj, btnModosit, btnTorol, btnNyomtat})
        buttons->addWidget(b);
    buttons->addStretch();
    m_body->addLayout(buttons);
    connect(btnNyomtat, &QPushButton::clicked, this, [this] {
        if (m_context)
            PrintRates(*m_context);
    });
    auto* print = new QAction(this);
    print->setObjectName(QStringLiteral("ActionNyomtat"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Ctrl+P reacts only while the focus is inside this page. Unlike the button, which is hidden
    // on the other lists, the shortcut exists on all three and so has to test the list kind.
    print->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(print);
    connect(print, &QAction::triggered, this, [this] {
        if (m_context && m_kind == Rates)
            PrintRates(*m_context);
    });
    connect(btnUj, &QPushButton::clicked, this, [this] {
        if (m_context)
            NewRecord(*m_context);
    });
    // This button has two roles: it opens the editor for currencies and rates, but on the invoice
    // texts it restores the Hungarian ones after a question. The right is checked here because the
    // restoring branch does not pass through ModifyRecord.
    connect(btnModosit, &QPushButton::clicked, this, [this] {
        if (!m_context || !m_context->companyRight)
            return;
        if (m_kind == InvoiceTexts) {
            if (AskQuestion(SettingsMessage(QStringLiteral("msgVisszaallitjaAMagyarSzamlaszovegeket"))) ==
                mrYes) {
                RestoreInvoiceTexts(m_context->dm.ADOConnection1);
                // The texts were changed directly in the database, so the grid has to read them
                // again.
                Refresh();
            }
            return;
        }
        ModifyRecord(*m_context);
    });
    connect(btnTorol, &QPushButton::clicked, this, [this] {
        if (m_context)
            DeleteRecord(*m_context);
    });
    connect(ValutaGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_context && m_kind != InvoiceTexts)
            ModifyRecord(*m_context);
    });
    auto* refresh = new QAction(this);
    refresh->setObjectName(QStringLiteral("ActionFrissitValuta"));
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    refresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(refresh);
    connect(refresh, &QAction::triggered, this, [this] { Refresh(); });
}

// Gathers what the currency editors and delete rules need, with two callbacks that carry a change
// back to the settings window. The callbacks hold a copy of the form pointer, because they are
// used after this function has returned.
CurrencyContext TSValuta::context(SettingsContext& c) {
    CurrencyContext cc{c.dm.ADOConnection1, c.form.DefaultCurrencyCode(), c.form.LogDocumentEvent};
    TBeallitform* form = &c.form;
    // Brings the decimal settings on the other page in line with the default currency: `unit` goes
    // to two combos and `net` to the third. findText gives -1 for a number that is not in the
    // list, and max() turns that into 0, the first entry.
    cc.defaultCurrencySaved = [form](int unit, int net) {
        for (QComboBox* combo : {form->pgEgyeb->ETizedCombo, form->pgEgyeb->BEtizedCombo})
            combo->setCurrentIndex(std::max(0, combo->findText(QString::number(unit))));
        form->pgEgyeb->NTizedCombo->setCurrentIndex(
            std::max(0, form->pgEgyeb->NTizedCombo->findText(QString::number(net))));
    };
    cc.currencySaved = [form] { form->currencySaved(); };
    return cc;
}

// The order matters here: the old dataset is closed while `m_list` still points to it, then the
// pointer moves, the SQL is set, the data source is redirected and the list is opened. The button
// states come last because one of them depends on the rows.
void TSValuta::ShowPage(SettingsContext& c, const QString& pageKey) {
    m_context = &c;
    // Two page keys are recognised by name; each other key shows the currencies.
    m_kind = pageKey == QLatin1String("ARFOLYAMHELY")       ? Rates
             : pageKey == QLatin1String("SZAMLASZOTARHELY") ? InvoiceTexts
                                                            : Currencies;
    m_list->close();
    m_list = m_kind == InvoiceTexts ? m_texts : m_lists;
    m_list->setConnection(&c.dm.ADOConnection1);
    switch (m_kind) {
    // The query computes the display words itself, so flag, language and remark appear in the grid
    // as ordinary columns. A language number outside 0 to 5 matches no branch and leaves
    // SZAMLANYELV empty.
    case Currencies:
        // The flag, the invoice language and the default mark as the user reads them.
        m_list->setSql(QStringLiteral(
            "SELECT *, CASE WHEN afanelkul <> 0 THEN :igen ELSE :nem END AS afanelkul_szoveg,\n"
            "CASE nyelv WHEN 0 THEN :ny0 WHEN 1 THEN :ny1 WHEN 2 THEN :ny2 WHEN 3 THEN :ny3 WHEN 4 THEN :ny4 "
            "WHEN 5 THEN :ny5 END AS szamlanyelv,\n"
            "CASE WHEN valutakod = :alapvaluta THEN :alapszoveg ELSE '' END AS megjegyzes\n"
            "FROM valuta\nORDER BY valutakod"));
        m_list->clearParams();
        m_list->setParam(QStringLiteral("igen"), Msg::rsIgen.text());
        m_list->setParam(QStringLiteral("nem"), Msg::rsNem.text());
        // Fills the placeholders :ny0 to :ny5. The names are read each time the page is shown, so
        // a language renamed in the window appears here on the next visit.
        for (int n = 0; n <= 5; ++n)
            m_list->setParam(QStringLiteral("ny%1").arg(n), InvoiceLanguageName(c.form, n));
        // The setting is stored as text but compared with a numeric code, hence the conversion.
        // Without a stored value, currency 1 is marked as the default.
        m_list->setParam(
            QStringLiteral("alapvaluta"),
            ReadCompanySetting(QStringLiteral("Alapertelmezett valuta"), QStringLiteral("1")).toInt());
        m_list->setParam(QStringLiteral("alapszoveg"), Msg::msgAlapertelmezettValuta.text());
        break;
    case Rates:
        // The LEFT JOIN keeps a rate in the list even if its currency is missing; name and
        // description are then empty. Within a currency the newest rate comes first.
        m_list->setSql(QStringLiteral(
            "SELECT a.datum, a.valutakod, a.arfolyam, v.valutanem, v.leiras FROM arfolyam a "
            "LEFT JOIN valuta v ON v.valutakod = a.valutakod\nORDER BY a.valutakod ASC, a.datum DESC"));
        break;
    case InvoiceTexts:
        // The texts are edited in the grid and written row by row.
        m_list = m_texts;
        m_list->setSql(QStringLiteral("SELECT * FROM szamlaszotar\nORDER BY kod"));
        // Edited rows are written back to SZAMLASZOTAR by their KOD. The setting is made on
        // `m_texts` alone, so it does not reach the dataset that runs the joined rate query.
        m_list->setUpdateTable(QStringLiteral("SZAMLASZOTAR"), QStringLiteral("KOD"));
        break;
    }
    // `m_list` may have changed to the other dataset, and the grid would otherwise go on showing
    // the closed one.
    ValutaDS->setDataSet(m_list);
    m_list->open();
    // The grid is writable in one case only: the invoice texts with the company right. Currencies
    // and rates are changed through their editors.
    ValutaGrid->setGridReadOnly(m_kind != InvoiceTexts || !c.companyRight);
    btnUj->setVisible(m_kind != InvoiceTexts);
    btnTorol->setVisible(m_kind != InvoiceTexts);
    // The rate list prints through the list printer the program installs.
    btnNyomtat->setVisible(m_kind == Rates);
    // Must follow open(), since before that the list has no rows to count.
    btnNyomtat->setEnabled(HasListPrinter() && !m_list->isEmpty());
    // The caption is set on each visit because the invoice texts replace it. For the other two
    // lists it is the translated text if there is one, otherwise the built-in "&Módosít".
    btnModosit->setText(
        m_kind == InvoiceTexts ? SettingsText(QStringLiteral("msgAlapertelmezesVisszaallitasa"))
        : GetNameText(QStringLiteral("Beallitform"), QStringLiteral("btnValutaModosit")).isEmpty()
            ? QStringLiteral("&Módosít")
            : GetNameText(QStringLiteral("Beallitform"), QStringLiteral("btnValutaModosit")));
    setColumns();
}

void TSValuta::PrintRates(SettingsContext& c) {
    // The conditions are repeated here because Ctrl+P gets this far even while the button is
    // disabled.
    if (m_kind != Rates || m_list->isEmpty() || !HasListPrinter())
        return;
    // Printing uses the data module's own rate dataset and not the one behind the grid. Closing
    // and opening it first makes the printout include rates saved since it was last read.
    SqlDataSet& rates = c.dm.Arfolyam;
    rates.close();
    rates.open();
    ListPrintRequest request;
    request.owner = this;
    request.dataOwner = &c.dm;
    // The printer gets the dataset by owner and object name, so the two values have to belong
    // together.
    request.dataSetName = rates.objectName();
    request.title = SettingsText(QStringLiteral("msgArfolyamListaNyomt"));
    request.caption = request.title;
    request.layoutFile = ResolveIniFileForLanguage(QStringLiteral("arfolyamlista.ini"));
    request.registryKey = QStringLiteral("Nyomtatás\\Árfolyamlista");
    // The list stays still while the printer dialog runs.
    ValutaGrid->setEnabled(false);
    // The guard enables the grid again however the function is left, including by an exception
    // from the printing.
    const auto enable = qScopeGuard([this] { ValutaGrid->setEnabled(true); });
    PrintList(request);
}

void TSValuta::TranslatePage() {
    // Before the first ShowPage the list is not open and there are no columns to rename.
    if (m_list->isActive())
        setColumns();
}

// Chooses the columns by `m_kind`, so that must already match the open dataset. The names refer to
// fields of the queries in ShowPage, and an alias renamed there has to be renamed here as well.
void TSValuta::setColumns() {
    switch (m_kind) {
    case Currencies:
        // The description of the current language third, then the currency's invoice settings.
        ValutaGrid->setColumns(
            {{QStringLiteral("VALUTANEM"), 8, SettingsText(QStringLiteral("msgBetukodOszlop"))},
             {QStringLiteral("ARFOLYAM"), 12, QString(Msg::rsArfolyam.text()).remove(QLatin1Char(':'))},
             {CurrentLanguageColumn(QStringLiteral("LEIRAS")), 24, Msg::rvMegnevezes.text()},
             {QStringLiteral("KEGYSEGAR"), 10, SettingsText(QStringLiteral("msgEgysegarTizedesekOszlop"))},
             {QStringLiteral("KNETTO"), 10, SettingsText(QStringLiteral("msgNettoTizedesekOszlop"))},
             {QStringLiteral("KAFA"), 10, SettingsText(QStringLiteral("msgAfaTizedesekOszlop"))},
             {QStringLiteral("KBRUTTO"), 10, SettingsText(QStringLiteral("msgBruttoTizedesekOszlop"))},
             {QStringLiteral("KVBRUTTO"), 10, SettingsText(QStringLiteral("msgVegosszegTizedesekOszlop"))},
             {QStringLiteral("AFANELKUL_SZOVEG"), 10, SettingsText(QStringLiteral("msgAfaNelkulOszlop"))},
             {QStringLiteral("SZAMLANYELV"), 14, SettingsText(QStringLiteral("msgSzamlanyelvOszlop"))},
             {QStringLiteral("MEGJEGYZES"), 22, Msg::rvMegjegyzes.text()}});
        break;
    case Rates:
        ValutaGrid->setColumns(
            {{QStringLiteral("DATUM"), 12, SettingsText(QStringLiteral("msgFelvitelDatuma"))},
             {QStringLiteral("VALUTANEM"), 8, SettingsText(QStringLiteral("msgBetukodOszlop"))},
             {QStringLiteral("LEIRAS"), 24, Msg::rvMegnevezes.text()},
             {QStringLiteral("ARFOLYAM"), 12, QString(Msg::rsArfolyam.text()).remove(QLatin1Char(':'))}});
        break;
    case InvoiceTexts: {
        QList<GridColumn> columns{
            {QStringLiteral("KOD"), 5, SettingsText(QStringLiteral("msgKodOszlop")), true},
            {QStringLiteral("NYELV0"), 30, SettingsText(QStringLiteral("msgMagyarNagyKBetuvel"))}};
        // A document language without a name gets no column, so with names for languages 1 and 3
        // the grid shows NYELV1 and NYELV3 beside the code and the Hungarian text. Without a
        // context those first two columns are all there is.
        for (int n = 1; n <= 5; ++n)
            if (m_context && !m_context->form.languageNameText(n).isEmpty())
                columns.append({QStringLiteral("NYELV%1").arg(n), 24, m_context->form.languageNameText(n)});
        ValutaGrid->setColumns(columns);
        break;
    }
    }
}

// Keeps the place by row number, which works for all three lists although a rate is identified by
// two fields. The number is limited to the new count: on row 5 of 5 with one row deleted, min(5,
// 4) selects row 4.
void TSValuta::Refresh() {
    if (!m_list->isActive())
        return;
    const int row = m_list->recNo();
    m_list->close();
    m_list->open();
    m_list->setRecNo(std::min(row, m_list->recordCount()));
}

void TSValuta::NewRecord(SettingsContext& c) {
    if (!c.companyRight || m_kind == InvoiceTexts)
        return;
    CurrencyContext cc = context(c);
    if (m_kind == Currencies) {
        // The row is prepared before the editor opens. After OK its VALUTAKOD is used to move from
        // the row number that Refresh restored to the new currency.
        QVariantMap row = NewCurrencyRow(cc.db);
        TValutaeditform form(row, true, cc, this);
        if (form.Run() == mrOk) {
            Refresh();
            m_list->locate(QStringLiteral("VALUTAKOD"), {row.value(QStringLiteral("VALUTAKOD"))});
        }
        return;
    }
    // A new rate starts with today's date. After saving, the list is read again but the new rate
    // is not searched for.
    RateEntry entry;
    entry.date = QDate::currentDate();
    TArfolyamEditForm form(entry, cc, this);
    if (form.Run() == mrOk)
        Refresh();
}

void TSValuta::ModifyRecord(SettingsContext& c) {
    if (!c.companyRight || m_kind == InvoiceTexts)
        return;
    // On an empty list Modify acts as New, so there is a current row whenever the code below reads
    // its fields.
    if (m_list->isEmpty()) {
        NewRecord(c);
        return;
    }
    CurrencyContext cc = context(c);
    const int currency = m_list->fieldValue(QStringLiteral("VALUTAKOD")).toInt();
    auto stale = [] { ShowWarning(StaleRowMessage()); };
    if (m_kind == Currencies) {
        // The record is read again from the table, because the grid's row may be out of date and
        // also contains the computed display columns. If it has been deleted since, the user is
        // told and no editor opens.
        QSqlQuery q = cc.db.exec(QStringLiteral("SELECT * FROM valuta WHERE valutakod = ?"), {currency});
        if (!q.next()) {
            stale();
            return;
        }
        QVariantMap row;
        // Field names are put in upper case so that the map has the same form of keys as NewRecord
        // uses, for example valutakod becomes VALUTAKOD; QVariantMap distinguishes case.
        for (int i = 0; i < q.record().count(); ++i)
            row.insert(q.record().fieldName(i).toUpper(), q.value(i));
        TValutaeditform form(row, false, cc, this);
        if (form.Run() == mrOk)
            Refresh();
        return;
    }
    RateEntry entry;
    entry.isNew = false;
    entry.currency = currency;
    // A rate is identified by currency and day. The cast to date in the query drops a time of day,
    // so a row stored with 14:30 is still found by its date.
    entry.date = m_list->fieldValue(QStringLiteral("DATUM")).toDate();
    const QVariant stored =
        cc.db.scalar(QStringLiteral("SELECT arfolyam FROM arfolyam WHERE valutakod = ? AND datum::date = ?"),
                     {currency, entry.date});
    if (!stored.isValid()) {
        stale();
        return;
    }
    // Both fields start with the stored value; `oldRate` keeps it for comparison when `rate` is
    // changed.
    entry.rate = entry.oldRate = stored.toDouble();
    TArfolyamEditForm form(entry, cc, this);
    if (form.Run() == mrOk)
        Refresh();
}

void TSValuta::DeleteRecord(SettingsContext& c) {
    if (!c.companyRight || m_kind == InvoiceTexts || m_list->isEmpty())
        return;
    CurrencyContext cc = context(c);
    const int currency = m_list->fieldValue(QStringLiteral("VALUTAKOD")).toInt();
    // The delete rule decides and reports whether the row is gone. A currency is checked together
    // with the product currency chosen on the other settings page, which may not be saved yet; a
    // rate needs its currency and its date.
    const bool deleted =
        m_kind == Currencies
            ? DeleteCurrency(cc, currency, c.form.pgValutaBeallit->ChosenProductCurrency())
            : DeleteExchangeRate(cc, currency, m_list->fieldValue(QStringLiteral("DATUM")).toDate());
    // After a refusal nothing is reloaded. A deleted currency is also reported to the settings
    // window so that it can update what depends on the currency list; a deleted rate does not
    // change that list.
    if (deleted) {
        Refresh();
        if (m_kind == Currencies)
            c.form.currencySaved();
    }
}

} // namespace cv
