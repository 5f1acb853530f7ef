// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TGyorsSzuresForm.h"

#include "common/DataGrid.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/SqlHelpers.h"
#include "common/TTallozForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/Timer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace cv {

namespace {
// Narrows the query of an attached browse window by the text typed into a small tool window. A key
// press starts Timer1, whose handler calls Keres(); that gets the base lines from GetQry(), adds a
// condition on the chosen column and reopens the browse's query. MemoSzur holds the unfiltered
// lines and Szur the lines to run, and both outlive a single search. Closing goes through done()
// and FormClose(), which apply the last text before the window hides.
const QString kParam = QStringLiteral("cv_gyorsszures");
const QString kUnseenText = QStringLiteral(">>#>>");

bool isProductBrowse(const QString& browseKey) {
    return browseKey == QStringLiteral("ÁruTallóz") || browseKey == QStringLiteral("ÁruCalcTallóz") ||
           browseKey == QStringLiteral("ÁruTallózSzolg");
}

bool isCustomerBrowse(const QString& browseKey) {
    return browseKey == QStringLiteral("ÜgyfélTallóz");
}

// The column the settings offer in a browse the filter narrows; empty for another browse.
QString offeredColumn(const QString& browseKey) {
    if (isProductBrowse(browseKey))
        return ReadRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Áru oszlop felajánlás"),
                                  QStringLiteral("Megnevezes"));
    if (isCustomerBrowse(browseKey))
        return ReadRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Ügyfél oszlop felajánlás"),
                                  QStringLiteral("Nev"));
    return {};
}
} // namespace

TGyorsSzuresForm::TGyorsSzuresForm(QWidget* parent)
    : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("GyorsSzuresForm"));
    setWindowTitle(QStringLiteral("Gyorsszűrés"));
    auto* layout = new QHBoxLayout(this);
    SText = new QLineEdit(this);
    SText->setObjectName(QStringLiteral("SText"));
    SText->setMinimumWidth(200);
    SText->installEventFilter(this);
    KeepCaretOnFocus(SText);
    layout->addWidget(SText);
    Button1 = new QPushButton(QStringLiteral("Bezár"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    layout->addWidget(Button1);
    DeclareTextKind(Button1, TextKind::Caption);
    Timer1 = new Timer(QStringLiteral("Timer1"), 1500, this);
    Timer2 = new Timer(QStringLiteral("Timer2"), 1, this);
    connect(Timer1, &Timer::timeout, this, [this] { Timer1Timer(); });
    connect(Timer2, &Timer::timeout, this, [this] { Timer2Timer(); });
    // The button closes through done(), as Enter and Escape do, so FormClose() runs in each case.
    connect(Button1, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

QString TGyorsSzuresForm::FilterPattern(const QString& text) {
    // The trailing % lets a value go on after the typed text.
    return WildcardLikePattern(text) + QLatin1Char('%');
}

// Maps a browse and a column to the SQL expression to search, or to an empty string when that
// column cannot be filtered. Only names listed here get into the SQL text, so a new column has to
// be added here with its table alias.
QString TGyorsSzuresForm::FilterExpressionFor(const QString& browseKey, const QString& column) {
    const bool products = isProductBrowse(browseKey);
    if (!products && !isCustomerBrowse(browseKey))
        return {};
    // "DEFAULT" is matched exactly, before lower-casing; the remaining comparisons work on the
    // lower-case name.
    const QString name = (column == QLatin1String("DEFAULT") ? offeredColumn(browseKey) : column).toLower();
    if (products) {
        if (name == QLatin1String("megnevezes") || name == QLatin1String("cikkszam"))
            return QStringLiteral("a3.") + name;
        if (name == QLatin1String("arukod"))
            return QStringLiteral("a1.arukod");
        // The key is a number: its digits are searched as the text typed.
        if (name == QLatin1String("kod") && browseKey == QStringLiteral("ÁruTallóz"))
            return QStringLiteral("CAST(a3.kod AS text)");
        return {};
    }
    // The text columns of the active customers' browse, in the tables it reads them from.
    for (const char* own : {"nev", "irszam", "varos", "utca"})
        if (name == QLatin1String(own))
            return QStringLiteral("ugyfel1.") + name;
    for (const char* trade : {"orszag", "adoszam", "euadoszam", "telefon"})
        if (name == QLatin1String(trade))
            return QStringLiteral("ugyfel2.") + name;
    return {};
}

QStringList TGyorsSzuresForm::GetQry(const QString& browseKey) {
    // The placeholder is replaced for good, because Keres() later passes FilterColumn to the grid
    // as a real field name.
    if (FilterColumn == QLatin1String("DEFAULT") && !offeredColumn(browseKey).isEmpty())
        FilterColumn = offeredColumn(browseKey);
    FilterExpression = FilterExpressionFor(browseKey, FilterColumn);
    SqlDataSet* query = Browser ? Browser->BrowseQuery() : nullptr;
    if (query) {
        // The base text is taken over only on request. Without the flag a second search goes on
        // from MemoSzur, and the condition of the first one is not added again.
        if (ReloadSql) {
            ReloadSql = false;
            BrowseDataSet = query;
            // A BaseSql that is already set wins over the query's current text, which may carry a
            // filter by then.
            if (BaseSql.isEmpty())
                BaseSql = query->sqlText();
            MemoSzur = BaseSql.split(QLatin1Char('\n'));
        }
        Szur = MemoSzur;
    }
    if (Browser && !Browser->OrderByText.isEmpty()) {
        // An ORDER BY in the last line is replaced, so repeated calls do not stack them: "order by
        // nev" gives way to "order by varos". Only the last line is examined, so the clause has to
        // stand there alone.
        if (!MemoSzur.isEmpty() && MemoSzur.last().toUpper().contains(QLatin1String("ORDER BY")))
            MemoSzur.removeLast();
        MemoSzur.append(QStringLiteral("order by ") + Browser->OrderByText);
    }
    return MemoSzur;
}

void TGyorsSzuresForm::Keres() {
    if (!Browser)
        return;
    const QStringList lines = GetQry(Browser->BrowseKey);
    // Only the first search stores the unfiltered text; later ones leave it as it is.
    if (Browser->SavedBrowseSql.isEmpty())
        Browser->SavedBrowseSql = lines.join(QLatin1Char('\n'));
    if (FilterExpression.isEmpty()) {
        // A column that cannot be filtered closes the window. The m_closing test matters because
        // done() itself reaches this method through FormClose().
        if (isVisible() && !m_closing)
            done(QDialog::Accepted);
        return;
    }
    // The condition takes the user's text as a bound value; ILIKE ignores case as the lists do.
    const QString condition = FilterExpression + QStringLiteral(" ILIKE :") + kParam;
    Szur.clear();
    // The condition goes to the end of each line containing upper-case WHERE, so "WHERE x = 1"
    // becomes "WHERE x = 1 AND a3.megnevezes ILIKE :cv_gyorsszures". The other lines, ORDER BY
    // among them, pass unchanged.
    for (const QString& line : lines)
        Szur.append(line.contains(QLatin1String("WHERE")) ? line + QStringLiteral(" AND ") + condition
                                                          : line);
    SqlDataSet* query = Browser->BrowseQuery();
    if (!query)
        return;
    Browser->wwDataSource1->setDataSet(query);
    // The query is closed before its text and parameter change and opened only when both are in
    // place.
    query->close();
    query->sql = Szur;
    query->setParam(kParam, FilterPattern(SText->text()));
    query->open();
    Browser->wwDataSource1->setEnabled(true);
    Browser->wwDBGrid1->setSelectedField(FilterColumn);
}

// Applies a filter without showing the window: the text is set first because FormClose() runs the
// search with it and then clears it.
void TGyorsSzuresForm::RunUnseen(const QString& text) {
    SText->setText(text);
    ReloadSql = true;
    if (Browser)
        Browser->Timer1->start();
    FormClose();
}

void TGyorsSzuresForm::FormShow() {
    TranslateComponent(this);
    Timer2->start();
    // The caret position is read before the focus moves and put back afterwards, so typing goes on
    // where it stood with nothing selected.
    const int caret = SText->cursorPosition();
    SText->setFocus();
    SText->deselect();
    SText->setCursorPosition(caret);
    Timer1->start();
}

void TGyorsSzuresForm::Timer2Timer() {
    // The early return leaves Timer2 started; it is stopped when the special text is found or the
    // window closes.
    if (SText->text() != kUnseenText)
        return;
    ReloadSql = true;
    Timer2->stop();
    if (Browser)
        Browser->Timer1->start();
    Button1->click();
}

void TGyorsSzuresForm::Timer1Timer() {
    // Stopped first, so one start gives one search.
    Timer1->stop();
    Keres();
}

void TGyorsSzuresForm::FormClose() {
    // A pending search is dropped and run at once instead, while the text is still there. Clearing
    // the text starts no new search, since only key presses start Timer1.
    Timer1->stop();
    Keres();
    SText->clear();
    SqlDataSet* query = Browser ? Browser->BrowseQuery() : nullptr;
    if (query) {
        Browser->wwDataSource1->setDataSet(query);
        // Keres has just run the same text; the query is opened again only when it differs.
        if (!query->isActive() || query->sql != Szur) {
            query->close();
            query->sql = Szur;
            query->open();
        }
    }
    Timer2->stop();
}

void TGyorsSzuresForm::done(int result) {
    // Keres() and the button can lead back here during closing; the flag makes such a nested call
    // return.
    if (m_closing)
        return;
    m_closing = true;
    // Has to come before QDialog::done(), which hides the window. A window that is not visible
    // skips the closing search.
    if (isVisible())
        FormClose();
    m_closing = false;
    QDialog::done(result);
}

void TGyorsSzuresForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

bool TGyorsSzuresForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SText && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Escape accepts like Enter, so the filter stays applied. Returning true keeps the key
        // from QDialog, whose own handling of Escape would reject.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            Timer1->stop();
            done(QDialog::Accepted);
            return true;
        }
        // This runs before the line edit has taken the key; the delayed search therefore reads the
        // finished text.
        Timer1->start();
    }
    return QDialog::eventFilter(watched, event);
}

TGyorsSzuresForm& GyorsSzuresForm() {
    return SharedWindow<TGyorsSzuresForm>();
}

} // namespace cv
