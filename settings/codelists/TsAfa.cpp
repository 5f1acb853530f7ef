// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/codelists/TsAfa.h"

#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "settings/codelists/VatRateOrder.h"
#include "settings/frame/SettingsTexts.h"
#include "settings/ledger/TBeallitAfaFokszamForm.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace cv {

// Shows the VAT rates in a grid and turns the arrows, shortcuts, double clicks and the ledger
// button into changes of the selected rate. ShowPage has to run first: it stores the context and
// sets the connection and the query, and the handlers do nothing without a context or without the
// company right. MoveVatRate and ToggleVatRateHidden do the database work; after a change the
// handlers give the rate's code to reopen, which reads the list again and returns to that rate.
TsAfa::TsAfa()
    : TSettingsPage(QStringLiteral("TsAfa"), SettingsSection::Company) {
    AfakulcsQ = new SqlDataSet(QStringLiteral("AfakulcsQ"), nullptr, this);
    AfakulcsDS = new DataSource(QStringLiteral("AfakulcsDS"), this);
    AfakulcsDS->setDataSet(AfakulcsQ);
    AddText(QStringLiteral("lblAfaMagyarazat"),
            QStringLiteral("Az áfakulcsok tulajdonságai a főkönyvi számok kivételével itt nem állíthatók be; "
                           "a nyilakkal a kulcsok sorrendje, dupla kattintással a Rejtett oszlopon a "
                           "láthatóságuk változtatható."));
    auto* row = new QHBoxLayout;
    Afagrid = new DataGrid(QStringLiteral("Afagrid"), this);
    Afagrid->setDataSource(AfakulcsDS);
    Afagrid->setGridReadOnly(true);
    Afagrid->setMinimumHeight(300);
    // Space takes the same path as a double click, so it too acts only in the hidden-state column.
    Afagrid->onKeyPress = [this](QKeyEvent* event) {
        if (event->key() != Qt::Key_Space)
            return false;
        AfagridDblClick();
        return true;
    };
    row->addWidget(Afagrid, 1);
    auto* arrows = new QVBoxLayout;
    KulcsFel = NewButton(QStringLiteral("KulcsFel"), QString());
    KulcsFel->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    KulcsFel->setToolTip(QStringLiteral("A kijelölt áfakulcs előrébb sorolása"));
    KulcsLe = NewButton(QStringLiteral("KulcsLe"), QString());
    KulcsLe->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    KulcsLe->setToolTip(QStringLiteral("A kijelölt áfakulcs hátrébb sorolása"));
    arrows->addWidget(KulcsFel);
    arrows->addWidget(KulcsLe);
    arrows->addStretch();
    row->addLayout(arrows);
    m_body->addLayout(row, 1);
    btnAfaFokszam = NewButton(QStringLiteral("btnAfaFokszam"), QStringLiteral("&Főkönyvi számok megadása"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnAfaFokszam);
    bottom->addStretch();
    m_body->addLayout(bottom);
    connect(KulcsFel, &QPushButton::clicked, this, [this] { KulcsFelClick(-1); });
    connect(KulcsLe, &QPushButton::clicked, this, [this] { KulcsFelClick(1); });
    connect(btnAfaFokszam, &QPushButton::clicked, this, [this] { btnAfaFokszamClick(); });
    connect(Afagrid, &QAbstractItemView::doubleClicked, this, [this] { AfagridDblClick(); });
    for (auto [name, key, direction] :
         {std::tuple{"ActAfakulcsFel", Qt::Key_F, -1}, std::tuple{"ActAfakulcsLe", Qt::Key_L, 1}}) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(QKeySequence(Qt::CTRL | key));
        // The shortcuts work while the focus is on the page or a child of it, such as the grid.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        // The direction is copied into d because C++ before C++20 does not let a lambda capture a
        // structured binding directly.
        connect(action, &QAction::triggered, this, [this, d = direction] { KulcsFelClick(d); });
    }
}

void TsAfa::ShowPage(SettingsContext& c, const QString&) {
    m_context = &c;
    AfakulcsQ->setConnection(&c.dm.ADOConnection1);
    // The line break after the commented-out condition is needed: without it the SQL comment would
    // swallow ORDER BY. The two words shown for the hidden state are parameters that reopen binds.
    AfakulcsQ->setSql(QStringLiteral("SELECT *, CASE WHEN rejtett <> 0 THEN :rejtett ELSE :lathato END AS "
                                     "rejtett_szoveg FROM afakulcs\n--where kod<>8\nORDER BY sorszam"));
    // Renumbering writes to the table, so it needs the company right; it runs before the list is
    // read so that the grid shows the new positions.
    if (c.companyRight)
        RenumberVatRates(c.dm.ADOConnection1);
    // If the list is already open with rows, its current rate is selected again; otherwise the
    // empty code makes reopen skip the search.
    reopen(AfakulcsQ->isActive() && !AfakulcsQ->isEmpty()
               ? AfakulcsQ->fieldValue(QStringLiteral("KOD")).toString()
               : QString());
}

void TsAfa::TranslatePage() {
    setColumns();
}

void TsAfa::setColumns() {
    // The name column depends on the interface language, so the columns are set again on
    // translation and on each reopening.
    Afagrid->setColumns({{QStringLiteral("SORSZAM"), 6, Msg::rvSorszam.text()},
                         {QStringLiteral("KULCS"), 6, Msg::msgGDLKulcs.text()},
                         {QStringLiteral("BETUKOD"), 6, Msg::msgGDLBetukod.text()},
                         {CurrentLanguageColumn(QStringLiteral("MEGNEVEZES")), 20, Msg::rvMegnevezes.text()},
                         {QStringLiteral("REJTETT_SZOVEG"), 9, Msg::msgGDLRejtett.text()}});
}

// Codes identify a rate across the reload, since its position may just have changed.
void TsAfa::reopen(const QString& code) {
    AfakulcsQ->close();
    // Binding at each opening lets the words follow the language in force at that moment.
    AfakulcsQ->setParam(QStringLiteral("rejtett"), Msg::rsRejtett.text());
    AfakulcsQ->setParam(QStringLiteral("lathato"), Msg::rsLathato.text());
    AfakulcsQ->open();
    setColumns();
    if (!code.isEmpty())
        AfakulcsQ->locate(QStringLiteral("KOD"), {code});
    // The other windows follow at once.
    if (m_context)
        m_context->dm.Afakulcs.close();
}

void TsAfa::KulcsFelClick(int direction) {
    if (!m_context || !m_context->companyRight || AfakulcsQ->isEmpty())
        return;
    const QString code = AfakulcsQ->fieldValue(QStringLiteral("KOD")).toString();
    // reopen sets the columns anew, so the selected column is remembered here and restored
    // afterwards, which lets the user press an arrow repeatedly.
    const QString column = Afagrid->selectedField();
    // False covers both a rate already at the end and a failed write; the list is then left as it
    // is.
    if (MoveVatRate(m_context->dm.ADOConnection1, code, direction))
        reopen(code);
    Afagrid->setSelectedField(column);
}

void TsAfa::AfagridDblClick() {
    if (!m_context || !m_context->companyRight || AfakulcsQ->isEmpty() ||
        Afagrid->selectedField().toUpper() != QLatin1String("REJTETT_SZOVEG"))
        return;
    const QString code = AfakulcsQ->fieldValue(QStringLiteral("KOD")).toString();
    if (ToggleVatRateHidden(m_context->dm.ADOConnection1, code)) {
        reopen(code);
        // Returning to this column lets the next press of space act on the same rate again.
        Afagrid->setSelectedField(QStringLiteral("REJTETT_SZOVEG"));
    }
}

void TsAfa::btnAfaFokszamClick() {
    if (!m_context || !m_context->companyRight || AfakulcsQ->isEmpty())
        return;
    const QString code = AfakulcsQ->fieldValue(QStringLiteral("KOD")).toString();
    // A separate one-row data set carries the edit, with only the two ledger account columns named
    // for updating. It is a local object the form refers to, so it is declared first and outlives
    // the form.
    SqlDataSet rate(QStringLiteral("AfakulcsEgy"), &m_context->dm.ADOConnection1);
    rate.setSql(QStringLiteral("SELECT * FROM afakulcs WHERE kod = :kod"));
    rate.setParam(QStringLiteral("kod"), code);
    rate.setUpdateTable(QStringLiteral("AFAKULCS"), QStringLiteral("KOD"),
                        {QStringLiteral("FOKSZAMBEJOVO"), QStringLiteral("FOKSZAMKIMENO")});
    rate.open();
    // The rate may have been deleted since the list was read.
    if (rate.isEmpty())
        return;
    TBeallitAfaFokszamForm form(rate, m_context->dm, this);
    form.Run();
    // Runs whatever the form returned, so the list is read again even after a cancel.
    reopen(code);
}

} // namespace cv
