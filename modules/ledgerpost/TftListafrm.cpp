// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/ledgerpost/TftListafrm.h"

#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/DisplayFormat.h"
#include "common/LanguageFormats.h"
#include "common/SqlDataSet.h"
#include "modules/ledgerpost/LedgerPostTexts.h"
#include "modules/ledgerpost/TftSzuroFrm.h"
#include "platform/MessageService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgerpost {

namespace {

// Both lists hand this to setPaged, so 450 invoices would make pages of 200, 200 and 50.
constexpr int kPageSize = 200;

QString T(const char* key) {
    return Text(QString::fromLatin1(key));
}

// One row describes both a dataset field and its grid column. In the tables below size is non-zero
// only for strings, and title is a text key that T() resolves, not the text shown.
struct Column {
    const char* field;
    cv::FieldType type;
    int size;
    int width; // characters; 0: not shown
    const char* title;
};

// The field names must match the columns that PostingsStatement selects; the order here is the
// order in which the fields are added.
const Column kPostingColumns[] = {
    {"ID", cv::FieldType::Integer, 0, 8, "MSG_LP_FT_C_ID"},
    {"DATUM", cv::FieldType::DateTime, 0, 19, "MSG_LP_FT_C_DATUM"},
    {"FELHASZNALO", cv::FieldType::String, 50, 16, "MSG_LP_FT_C_FELHASZNALO"},
    {"GEPI", cv::FieldType::Integer, 0, 10, "MSG_LP_FT_C_GEPI"},
    {"KEZI", cv::FieldType::Integer, 0, 10, "MSG_LP_FT_C_KEZI"},
    {"BEJOVO", cv::FieldType::Integer, 0, 10, "MSG_LP_FT_C_BEJOVO"},
    {"TETELEK", cv::FieldType::Integer, 0, 10, "MSG_LP_FT_C_TETELEK"},
    {"MEGJEGYZES", cv::FieldType::String, 50, 30, "MSG_LP_FT_C_MEGJEGYZES"},
};

// ID has width 0, so it becomes a field of the dataset but stays out of the grid.
const Column kInvoiceColumns[] = {
    {"ID", cv::FieldType::Integer, 0, 0, "MSG_LP_FT_C_ID"},
    {"ALTIPUS", cv::FieldType::String, 30, 22, "MSG_LP_FT_C_TIPUS"},
    {"FELADBIZONYLATSZAM", cv::FieldType::String, 15, 14, "MSG_LP_FT_C_SZAM"},
    {"BIZONYLATSZAM", cv::FieldType::String, 30, 16, "MSG_LP_FT_C_SZALLITOI"},
    {"KELT", cv::FieldType::Date, 0, 12, "MSG_LP_FT_C_KELT"},
    {"TELJESITES", cv::FieldType::Date, 0, 12, "MSG_LP_FT_C_TELJ"},
    {"ESEDEKESSEG", cv::FieldType::Date, 0, 12, "MSG_LP_FT_C_ESED"},
    {"UGYFELNEV", cv::FieldType::String, 45, 28, "MSG_LP_FT_C_UGYFEL"},
    {"NETTO", cv::FieldType::Float, 0, 14, "MSG_LP_FT_C_NETTO"},
    {"BRUTTO", cv::FieldType::Float, 0, 14, "MSG_LP_FT_C_BRUTTO"},
};

// N is deduced from the array, so a row added to either table is picked up without a count to
// maintain. Call it before the dataset is opened.
template <size_t N> void defineFields(cv::SqlDataSet& ds, const Column (&columns)[N]) {
    for (const Column& c : columns) {
        cv::Field& f = ds.addField(QString::fromLatin1(c.field), c.type, c.size);
        // A 12-character title over a column of width 8 gives 13, while a 5-character title leaves
        // it at 8.
        f.displayLabel = T(c.title);
        // A column is at least as wide as its title.
        f.displayWidth = std::max<int>(c.width, int(f.displayLabel.size()) + 1);
        // Visibility is read from the table's width, because displayWidth is at least 1 by now
        // even for a hidden column.
        f.visible = c.width > 0;
        // Integer and string fields match no branch and keep the display format they were created
        // with.
        if (c.type == cv::FieldType::Date)
            f.displayFormat = cv::DateDisplayFormat();
        else if (c.type == cv::FieldType::DateTime)
            f.displayFormat = cv::DateDisplayFormat(true, true);
        else if (c.type == cv::FieldType::Float)
            f.displayFormat = cv::DecimalDisplayFormat(0);
    }
}

cv::DataGrid* grid(const QString& name, cv::DataSource* source, QWidget* parent) {
    auto* g = new cv::DataGrid(name, parent);
    g->setDataSource(source);
    g->setGridReadOnly(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

} // namespace

// The dialog keeps a reference to dm and runs both queries on its connection, so dm must outlive
// the dialog. The filter is taken by value and kept for later reloads.
TftListafrm::TftListafrm(TdmCegadat& dm, PostedItemsFilter filter, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_filter(std::move(filter)) {
    setObjectName(QStringLiteral("ftListafrm"));
    setWindowTitle(T("MSG_LP_FT_CAPTION"));
    setSizeGripEnabled(true);
    resize(900, 560);

    adsFeladasok = new cv::SqlDataSet(QStringLiteral("adsFeladasok"), &m_dm.CegConn(), this);
    defineFields(*adsFeladasok, kPostingColumns);
    adsSzamlak = new cv::SqlDataSet(QStringLiteral("adsSzamlak"), &m_dm.CegConn(), this);
    defineFields(*adsSzamlak, kInvoiceColumns);
    // Only the displayed text changes; the field still holds the stored ALTIPUS, and a value
    // KindTextOf does not know appears as stored.
    adsSzamlak->fieldByName(QStringLiteral("ALTIPUS")).onGetText = [](const cv::Field&, const QVariant& v) {
        return KindTextOf(v.toString());
    };
    m_dsFeladasok = new cv::DataSource(QStringLiteral("dsFeladasok"), this);
    m_dsFeladasok->setDataSet(adsFeladasok);
    m_dsSzamlak = new cv::DataSource(QStringLiteral("dsSzamlak"), this);
    m_dsSzamlak->setDataSet(adsSzamlak);

    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(T("MSG_LP_FT_FELADASOK"), this));
    grdFeladasok = grid(QStringLiteral("grdFeladasok"), m_dsFeladasok, this);
    root->addWidget(grdFeladasok, 2);
    root->addWidget(new QLabel(T("MSG_LP_FT_SZAMLAK"), this));
    grdSzamlak = grid(QStringLiteral("grdSzamlak"), m_dsSzamlak, this);
    root->addWidget(grdSzamlak, 3);
    auto* buttons = new QHBoxLayout;
    lblUres = new QLabel(this);
    lblUres->setObjectName(QStringLiteral("lblUres"));
    // The stretch keeps the buttons at the right edge even while the label is empty.
    buttons->addWidget(lblUres, 1);
    SzuroBtn = new QPushButton(T("MSG_LP_FT_SZURO"), this);
    SzuroBtn->setObjectName(QStringLiteral("SzuroBtn"));
    BezarBtn = new QPushButton(T("MSG_LP_W_BEZAR"), this);
    BezarBtn->setObjectName(QStringLiteral("BezarBtn"));
    BezarBtn->setDefault(true);
    buttons->addWidget(SzuroBtn);
    buttons->addWidget(BezarBtn);
    root->addLayout(buttons);

    // Moving to another posting reloads the lower list; openInvoices itself skips the reload when
    // the posting has not changed.
    connect(adsFeladasok, &cv::DataSet::afterScroll, this, [this] { openInvoices(); });
    connect(adsFeladasok, &cv::DataSet::recordCountChanged, this,
            [this] { lblUres->setText(adsFeladasok->isEmpty() ? T("MSG_LP_FT_NINCS") : QString()); });
    connect(BezarBtn, &QPushButton::clicked, this, &QDialog::reject);
    // OK applies the form's choices and mrAll replaces them with an empty filter, which narrows
    // nothing. Any other answer leaves the filter and both lists as they are.
    connect(SzuroBtn, &QPushButton::clicked, this, [this] {
        TftSzuroFrm filterForm(this);
        filterForm.SetFilter(m_filter);
        const int answer = cv::modalRunner().runModal(filterForm);
        if (answer == cv::mrOk)
            SetFilter(filterForm.Filter());
        else if (answer == cv::mrAll)
            SetFilter({});
    });
    // This comes last because loading writes to lblUres and uses both datasets, which must exist
    // by then.
    openPostings();
}

void TftListafrm::SetFilter(const PostedItemsFilter& filter) {
    m_filter = filter;
    openPostings();
}

// Reloads both lists under the current filter. The invoices are closed first, so that openInvoices
// cannot take its early return and keep rows chosen by the previous filter, even when the same
// posting is current again.
void TftListafrm::openPostings() {
    adsSzamlak->close();
    adsFeladasok->close();
    m_shownPosting = -1;
    const ListStatement s = PostingsStatement(m_filter);
    adsFeladasok->setSql(s.sql);
    // Values set for the previous filter are dropped before those of the new statement are set.
    adsFeladasok->clearParams();
    for (auto it = s.params.begin(); it != s.params.end(); ++it)
        adsFeladasok->setParam(it.key(), it.value());
    adsFeladasok->setPaged(kPageSize, QStringLiteral("f1.ID"));
    adsFeladasok->open();
    lblUres->setText(adsFeladasok->isEmpty() ? T("MSG_LP_FT_NINCS") : QString());
    // If opening has already loaded the invoices through afterScroll, this call returns early;
    // with no postings it leaves the lower list closed.
    openInvoices();
}

// Shows the invoices of the current posting, with -1 standing for no posting. For example, going
// from posting 12 to 11 closes the list and queries again, while another scroll signal on 11 does
// nothing.
void TftListafrm::openInvoices() {
    const int posting = adsFeladasok->isActive() && !adsFeladasok->isEmpty()
                            ? adsFeladasok->fieldByName(QStringLiteral("ID")).asInteger()
                            : -1;
    // The number alone is not enough: after openPostings the list is closed and has to be opened
    // even if the numbers agree.
    if (posting == m_shownPosting && adsSzamlak->isActive())
        return;
    m_shownPosting = posting;
    adsSzamlak->close();
    if (posting < 0)
        return;
    // The viewer's filter applies here too, so a posting can list fewer invoices than it contains.
    const ListStatement s = PostedInvoicesStatement(posting, m_filter);
    adsSzamlak->setSql(s.sql);
    adsSzamlak->clearParams();
    for (auto it = s.params.begin(); it != s.params.end(); ++it)
        adsSzamlak->setParam(it.key(), it.value());
    adsSzamlak->setPaged(kPageSize, QStringLiteral("fd.FELADBIZONYLATSZAM"));
    adsSzamlak->open();
}

} // namespace ledgerpost
