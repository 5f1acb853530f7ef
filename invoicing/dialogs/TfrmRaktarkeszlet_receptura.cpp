// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/dialogs/TfrmRaktarkeszlet_receptura.h"

#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Field.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// The quantity columns are wide enough for their titles in every language.
constexpr int kQuantityWidth = 20;

// Reads a colour number stored as text. The fallback is passed along as text and used again as a
// number if the answer does not parse, so "12x" gives the fallback, not 12. The name is converted
// from UTF-8 because the setting names contain accented letters, which a Latin-1 conversion would
// spoil.
qint64 colorSetting(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 v =
        ReadRegistryString(QStringLiteral("Beállítások"), QString::fromUtf8(name), QString::number(fallback))
            .toLongLong(&ok);
    return ok ? v : fallback;
}

} // namespace

// Prepares the query, the grid and the closing action. The SQL text is fixed; its three parameters
// come from SetProduct, SetQuantity and SetWarehouse and are bound in FormShow, so the setters
// must be called before Run.
TfrmRaktarkeszlet_receptura::TfrmRaktarkeszlet_receptura(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmRaktarkeszlet_receptura"));
    setWindowTitle(QStringLiteral("Összetevők raktárkészlete"));
    DeclareTextKind(this, TextKind::Caption);
    // Need is the recipe quantity times the wanted one, and a component without a stock row counts
    // as 0 in stock. For 3 per unit and 10 wanted the need is 30: a stock of 12 gives 18 missing,
    // while 30 or 40 gives 0, as a service does at any stock. The inner joins leave out a
    // component that has no row in aru2 or aru3. The stock subquery must yield at most one row for
    // an article and warehouse.
    AlkatreszKeszlet =
        new SqlDataSet(QStringLiteral("AlkatreszKeszlet"), &DataModule().CompanyConnection(), this);
    // The stock of each component in its own warehouse when the recipe row names one.
    AlkatreszKeszlet->setSql(QStringLiteral(
        "SELECT k.szolgaltatas, k.alkatreszmegnevezes, k.mennyiseg, k.rakkeszmenny, "
        "CASE WHEN coalesce(k.szolgaltatas, 0) = 0 AND k.rakkeszmenny <= k.mennyiseg "
        "THEN k.mennyiseg - k.rakkeszmenny ELSE 0 END AS hianyzomenny, k.egysegnyi "
        "FROM (SELECT a2.szolgaltatas, a3.megnevezes AS alkatreszmegnevezes, "
        "a.mennyiseg * CAST(:paramdbkell AS double precision) AS mennyiseg, "
        "coalesce((SELECT v.mennyiseg FROM vwrakkesz v WHERE v.arukod = a.alkatreszkod AND v.rakkod = "
        "CASE WHEN coalesce(a.raktar, 0) <> 0 THEN a.raktar ELSE CAST(:paramrakkod AS integer) END), 0) "
        "AS rakkeszmenny, a.mennyiseg AS egysegnyi, a3.megnevezes AS rendezes "
        "FROM alkatreszek a JOIN aru3 a3 ON a3.kod = a.alkatreszkod JOIN aru2 a2 ON a2.kod = a.alkatreszkod "
        "WHERE a.kesztermekkod = CAST(:paramkesztermekkod AS integer)) k ORDER BY k.rendezes"));
    AlkatreszKeszletDS = new DataSource(QStringLiteral("AlkatreszKeszletDS"), this);
    AlkatreszKeszletDS->setDataSet(AlkatreszKeszlet);
    DBGrid1 = new DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setDataSource(AlkatreszKeszletDS);
    DBGrid1->setGridReadOnly(true);
    DBGrid1->setUseFields(false);
    // Called for single rows, so values are taken with valueAt(row, ...) and not from the current
    // record. The colours are read from the members at each call; that is why FormShow can load
    // them long after this function was installed.
    DBGrid1->gridModel()->setRowStyle([this](const DataSet& ds, int row) {
        RowColors c;
        const bool service = ds.valueAt(row, ds.fieldByName(QStringLiteral("szolgaltatas"))).toInt() != 0;
        // Returns before the stock comparison, so a service is not drawn in red even with no
        // stock.
        if (service) {
            c.background = WindowsColor(m_serviceColor);
            c.foreground = WindowsColor(m_serviceFont);
            return c;
        }
        c.background = WindowsColor(m_productColor);
        const double stock = ds.valueAt(row, ds.fieldByName(QStringLiteral("rakkeszmenny"))).toDouble();
        const double need = ds.valueAt(row, ds.fieldByName(QStringLiteral("mennyiseg"))).toDouble();
        // Equal stock is enough: 5 in stock for 5 needed keeps the normal colour, 4 turns red. The
        // query's missing quantity becomes 0 at the same point, so colour and number agree.
        c.foreground = stock >= need ? WindowsColor(m_productFont) : QColor(Qt::red);
        return c;
    });
    BezarBtn = NewCaptionButton(QStringLiteral("BezarBtn"), QStringLiteral("Bezárás"), this);
    actBezar = NewCaptionAction(QStringLiteral("actBezar"), QStringLiteral("Bezárás"),
                                QKeySequence(Qt::Key_Escape), this);
    // The button triggers the action instead of closing by itself, so Esc and the button share one
    // path and one result.
    connect(actBezar, &QAction::triggered, this, &QDialog::reject);
    connect(BezarBtn, &QPushButton::clicked, actBezar, &QAction::trigger);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BezarBtn);
    layout->addLayout(buttons);
    resize(900, 320);
}

int TfrmRaktarkeszlet_receptura::Run() {
    return modalRunner().runModal(*this);
}

void TfrmRaktarkeszlet_receptura::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Reloads colours, rows and titles at each showing, so changed settings and a new product take
// effect without building the dialog again.
void TfrmRaktarkeszlet_receptura::FormShow() {
    TranslateComponent(this);
    // Loaded before the query opens, so the row style already has its colours when the rows
    // appear; until the first showing the four members are 0.
    m_serviceFont = colorSetting("ÁruSzolgFontColor", 32512);
    m_serviceColor = colorSetting("ÁruSzolgColor", 14351579);
    m_productColor = colorSetting("ÁruTermékColor", 16777215);
    m_productFont = colorSetting("ÁruTermékFontColor", 0);
    // The old result is closed before the new parameters are bound, and open() then runs the query
    // with them.
    AlkatreszKeszlet->close();
    AlkatreszKeszlet->setParam(QStringLiteral("paramdbkell"), m_quantity);
    AlkatreszKeszlet->setParam(QStringLiteral("paramrakkod"), m_warehouse);
    AlkatreszKeszlet->setParam(QStringLiteral("paramkesztermekkod"), m_product);
    AlkatreszKeszlet->open();
    // One zero is added for each decimal: with 3 decimals the format is "###,###0.000", with 0 it
    // ends at the point.
    const QString format =
        Session().QuantityDecimals > 0
            ? QStringLiteral("###,###0.") + QString(Session().QuantityDecimals, QLatin1Char('0'))
            : QStringLiteral("###,###0.");
    // Applied again after each open(). The names must match the column aliases of the query, as
    // must those given to setColumns below.
    for (const char* f : {"mennyiseg", "rakkeszmenny", "hianyzomenny", "egysegnyi"})
        AlkatreszKeszlet->fieldByName(QLatin1String(f)).displayFormat = format;
    auto title = [this](const char* key, const char* text) {
        return GetComponentFormTextOr(QLatin1String(key), this, QString::fromUtf8(text));
    };
    // The titles are looked up at each showing, so they follow the current translation. The column
    // szolgaltatas is not listed, yet it has to stay in the SELECT because the row style reads it.
    DBGrid1->setColumns(
        {{QStringLiteral("alkatreszmegnevezes"), 30, title("msgGDLAlkMegnev", "Alkatrészmegnevezés")},
         {QStringLiteral("mennyiseg"), kQuantityWidth, title("msgGDLSzuksMenny", "Szükséges mennyiség")},
         {QStringLiteral("rakkeszmenny"), kQuantityWidth, title("msgGDLRaktMenny", "Raktári mennyiség")},
         {QStringLiteral("hianyzomenny"), kQuantityWidth, title("msgGDLAHianyzoMenny", "Hiányzó mennyiség")},
         {QStringLiteral("egysegnyi"), kQuantityWidth,
          title("msgGDLEgysegnyiMenny", "Egységnyi mennyiség")}});
}

} // namespace cv
