// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/common/ReportWindowParts.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/Dialogs.h"
#include "common/GridFooter.h"
#include "common/Language.h"
#include "common/ListWindowHelpers.h"
#include "common/MessageConstant.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "stock/StockWindowHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>

namespace cv {

// Builds the shared pieces of the report filter windows and report lists: the widgets, the code
// lists behind them, the browser picks and the opening and reading of a list. A window creates its
// controls here, fills its check lists through LoadReportGroups or LoadReportChoices, and calls
// ReportDatesInOrder before it accepts a date pair. The browser picks work on datasets owned by
// the data module and close them again before returning. OpenReportList puts a statement and its
// values into a dataset, and ReportListRows then reads the opened rows column by column for the
// footer.
QGroupBox* ReportDatePair(QWidget* parent, const char* name, const QString& caption, const char* fromName,
                          const char* toName, QDateEdit*& from, QDateEdit*& to, QToolButton*& button) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(box, TextKind::Caption);
    auto* row = new QHBoxLayout(box);
    from = ListDateEdit(box, fromName);
    to = ListDateEdit(box, toName);
    button = new QToolButton(box);
    // Child names derive from the group's name: "Kelt" gives "KeltIdoszak" for the button and
    // "KeltTol" and "KeltIg" for the labels.
    button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Idoszak"));
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Időszak"));
    // The label names are temporary byte arrays that live only until the end of this statement, so
    // their pointers must not be kept beyond it.
    AddRange(row, from, ListLabel(box, (QByteArray(name) + "Tol").constData(), QStringLiteral("-tól")), to,
             ListLabel(box, (QByteArray(name) + "Ig").constData(), QStringLiteral("-ig")));
    row->addWidget(button);
    return box;
}

QListWidget* ReportCheckList(QWidget* parent, const char* name) {
    auto* box = new QListWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Fills items and box in step, so row i of the box belongs to items[i] and a ticked row can be
// traced back to its Kod. Sorting or inserting in only one of them would break that link. The box
// may be null, in which case only the items are loaded.
void LoadReportChoices(DbConnection& db, const QString& sql, TSzuresCsoportList& items, QListWidget* box) {
    items.clear();
    if (box)
        box->clear();
    QSqlQuery q = db.exec(sql);
    while (q.next()) {
        TSzuresCsoport item;
        item.Kod = q.value(0).toInt();
        item.Megnevezes = q.value(1).toString().trimmed();
        items << item;
        if (box) {
            // Constructing the item with the box as parent appends it and hands over ownership, so
            // the box's clear() deletes it.
            auto* row = new QListWidgetItem(item.Megnevezes, box);
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            // Qt draws a check box only once a state is set. The item is already in the list here,
            // so itemChanged fires during loading for handlers connected earlier.
            row->setCheckState(Qt::Unchecked);
        }
    }
}

// Levels run from 1 to 3 and are stored at index level - 1, so level 2 goes to groups[1] and
// boxes[1]. A null entry in boxes is allowed and loads just the items.
void LoadReportGroups(DbConnection& db, const QString& table, TSzuresCsoportArray& groups,
                      QListWidget* boxes[3]) {
    for (int level = 1; level <= 3; ++level)
        LoadReportChoices(db,
                          QStringLiteral("SELECT kod, %1 FROM %2 WHERE csoport = %3 ORDER BY kod")
                              .arg(ReportNameColumn(QStringLiteral("megnevezes")), table)
                              .arg(level),
                          groups[size_t(level - 1)], boxes[level - 1]);
}

QRadioButton* ReportRadio(QWidget* parent, const char* name, const QString& caption) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(r, TextKind::Caption);
    return r;
}

// Runs the shared product dataset through the browser under a temporary statement, then puts the
// dataset's own statement back. On false, picked keeps its earlier content.
bool PickReportProduct(bool byName, const QString& helpPage, ReportPick& picked) {
    TCegesDM& dm = TCegesDM::Instance();
    SqlDataSet& products = dm.TallozAruSzolg;
    TTallozForm& browser = TallozForm();
    // This copy has to be taken before the browse statement is set, since it is what the dataset
    // gets back at the end.
    const QStringList saved = products.sql;
    dm.SetProductServiceBrowseSql(true);
    products.open();
    browser.wwDataSource1->setDataSet(&products);
    browser.BrowseKey = QStringLiteral("ÁruTallózSzolg");
    browser.PreferredColumn = byName ? 1 : 2;
    browser.HelpPage = helpPage;
    // Accepting the browser over an empty result counts as no choice, because there is no current
    // row to read.
    const bool chosen = browser.Run() == 1 && !products.isEmpty();
    // The fields are read while the dataset is still open on the chosen row, before the statement
    // is restored and the dataset closed.
    if (chosen) {
        picked.code = products.fieldValue(QStringLiteral("ARUKOD")).toString();
        picked.name = products.fieldValue(QStringLiteral("MEGNEVEZES")).toString();
        picked.kod = products.fieldValue(QStringLiteral("KOD")).toInt();
    }
    browser.RestoreBrowseSql();
    products.close();
    products.sql = saved;
    return chosen;
}

bool PickReportCustomer(ReportPick& picked) {
    SqlDataSet& data = TCegesDM::Instance().TallozTUgyfel;
    TTallozForm& browser = TallozForm();
    // Closing first makes open() run the query again even if the dataset was left open, so the
    // browser starts from fresh rows.
    data.close();
    data.open();
    browser.wwDataSource1->setDataSet(&data);
    browser.BrowseKey = QStringLiteral("ÜgyfélTTallóz");
    const bool chosen = browser.Run() == 1 && !data.isEmpty();
    if (chosen) {
        picked.name = data.fieldValue(QStringLiteral("NEV")).toString();
        // This column is looked up by pointer because it may be absent from the dataset; the code
        // is then empty while name and kod are still filled.
        const Field* code = data.findField(QStringLiteral("UGYFELTERMEKKOD"));
        picked.code = code ? code->value().toString() : QString();
        picked.kod = data.fieldValue(QStringLiteral("KOD")).toInt();
    }
    data.close();
    browser.RestoreBrowseSql();
    return chosen;
}

// Returns an SQL expression, not a plain column name, once the language number is above 1. For
// "megnevezes" and language 3 it is coalesce(nullif(megnevezes3, ''), megnevezes), so both a NULL
// and an empty translation fall back to the base column.
QString ReportNameColumn(const QString& column) {
    const int n = CurrentLanguageNumber();
    return n <= 1 ? column : QStringLiteral("coalesce(nullif(%1%2, ''), %1)").arg(column).arg(n);
}

void AddReportFilterButtons(QDialog* window, QPushButton*& ok, QPushButton*& cancel, QPushButton*& full) {
    ok = ListButton(window, "OKBtn", QStringLiteral("O&K"));
    cancel = ListButton(window, "CancelBtn", QStringLiteral("Mégse"));
    full = ListButton(window, "TeljesListaBtn", QStringLiteral("&Teljes lista"));
    ok->setDefault(true);
    // The result is 2, not the 0 of QDialog::reject, so a caller has to treat both as cancelled.
    // OK gets no connection in this function.
    QObject::connect(cancel, &QPushButton::clicked, window, [window] { window->done(2); });
    QObject::connect(full, &QPushButton::clicked, window, [window] { window->done(5); });
}

QHBoxLayout* ReportFilterButtonRow(QDialog* window, QPushButton*& ok, QPushButton*& cancel,
                                   QPushButton*& full) {
    AddReportFilterButtons(window, ok, cancel, full);
    // The row is created without a parent; the caller must add it to a layout of the window, which
    // then takes ownership.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(full);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

// An invalid date on either side means an open end and passes, and so do two equal dates. From 5
// March to 1 March is refused.
bool ReportDatesInOrder(QDateEdit* from, QDateEdit* to) {
    if (!ListDateOf(from).isValid() || !ListDateOf(to).isValid() || ListDateOf(from) <= ListDateOf(to))
        return true;
    ShowWarning(Msg::msgKezdoNagyobbZaronal);
    from->setFocus();
    return false;
}

// The level must be 1 to 3, as it indexes the table of default names. With prefix "Aru", level 2
// and language 3 the key is "Aru 2.csoport LAN3".
QString ReportGroupCaption(const QString& settingPrefix, int level) {
    QString key = QStringLiteral("%1 %2.csoport").arg(settingPrefix).arg(level);
    const int n = CurrentLanguageNumber();
    if (n > 1)
        key += QStringLiteral(" LAN%1").arg(n);
    static const char* const defaults[] = {"rsCsoport1", "rsCsoport2", "rsCsoport3"};
    const MessageConstant* fallback = FindMessageConstant(QString::fromLatin1(defaults[level - 1]));
    // The default is the message constant's text or, if no such constant is found, a plain "2.
    // csoport" for level 2.
    return ReadCompanySetting(key, fallback ? fallback->text() : QStringLiteral("%1. csoport").arg(level));
}

bool IsReportSearchText(const QString& typed) {
    // Keys such as the arrows carry no text, so they end here along with longer input.
    if (typed.size() != 1)
        return false;
    QChar ch = typed.at(0);
    // Only ASCII letters are raised: "k" (107) becomes 75 and passes, while "á" stays as typed and
    // fails the list of capitals below.
    if (ch.unicode() >= 'a' && ch.unicode() <= 'z')
        ch = QChar(ch.unicode() - 32);
    const ushort code = ch.unicode();
    return (code >= 33 && code <= 96) || (code >= 123 && code <= 125) ||
           QStringLiteral("ÁÉÍÓŐÖÚŰÜ").contains(ch);
}

bool IsReportSearchKey(const QKeyEvent* event) {
    // Shift is left out of the test, so shifted characters still start a search while Ctrl and Alt
    // shortcuts do not.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    return IsReportSearchText(event->text());
}

QGroupBox* ReportGroup(QWidget* parent, const char* name, const QString& caption) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(g, TextKind::Caption);
    return g;
}

QWidget* ReportPage(QTabWidget* tabs, const char* name, const QString& caption) {
    auto* w = new QWidget(tabs);
    w->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(w, TextKind::Caption);
    tabs->addTab(w, caption);
    return w;
}

void OpenReportList(SqlDataSet& list, const QStringList& sql, const QVariantMap& params) {
    list.disableControls();
    // The guard's destructor turns the controls on again at every exit, including an exception
    // from open().
    struct Enable {
        SqlDataSet& l;
        ~Enable() { l.enableControls(); }
    } enable{list};
    list.close();
    list.sql = sql;
    // Values left from the previous statement are dropped, so only names from params are bound to
    // the new one.
    list.clearParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        list.setParam(it.key(), it.value());
    list.open();
}

void OpenReportList(SqlDataSet& list, const ReportStatement& st) {
    // The lambda calls the overload with separate statement and values, so there is no recursion.
    // With a connection the opening happens inside RunReportPass; without one the list is opened
    // directly.
    const auto open = [&] { OpenReportList(list, st.sql, st.params); };
    if (DbConnection* db = list.connection())
        RunReportPass(*db, st, open);
    else
        open();
}

// Columns stay parallel to names: a field the list lacks still gets an entry, an empty one. Fields
// A, X, B over two rows with X missing give columns of 2, 0 and 2 values. An inactive list gives
// empty columns throughout.
ReportRows ReportListRows(const DataSet& list, const QStringList& fields) {
    ReportRows rows;
    rows.names = fields;
    const int count = list.isActive() ? list.recordCount() : 0;
    for (const QString& name : fields) {
        QVariantList values;
        if (const Field* f = list.findField(name))
            for (int row = 0; row < count; ++row)
                values << list.valueAt(row, *f);
        rows.columns << values;
    }
    return rows;
}

bool CopyCurrentCell(const QKeyEvent* event, const DataGrid* grid) {
    if (!event->matches(QKeySequence::Copy))
        return false;
    if (const QModelIndex i = grid->currentIndex(); i.isValid())
        QApplication::clipboard()->setText(i.data().toString());
    // The key counts as handled even without a current cell; the clipboard then keeps its content.
    return true;
}

void PaintReportFooter(const QList<QLabel*>& values) {
    const GridFooterColors colors = GridFooterColors::Read();
    const QString style =
        QStringLiteral("QLabel { background-color: %1; border: 2px solid %2; padding: 1px 4px; }")
            .arg(colors.cell.name(), colors.strip.name());
    for (QLabel* label : values)
        label->setStyleSheet(style);
}

QString ReportAmountText(double amount, int decimals, const QString& unit) {
    const QString number = FormatAmount(decimals, amount);
    // The blank belongs to the unit, so an amount without a unit has no trailing space.
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

} // namespace cv
