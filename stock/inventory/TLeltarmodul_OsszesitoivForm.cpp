// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/TLeltarmodul_OsszesitoivForm.h"

#include "common/LanguageFormats.h"
#include "stock/StockWindowHelpers.h"
#include "stock/inventory/InventoryWindowHelpers.h"
#include "stock/inventory/TLeltarmodul_LeltarivOszlopValasztForm.h"
#include "stock/inventory/TLeltarmodul_OINyomtatasForm.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cv {

namespace {

DbConnection& company() {
    return DataModule().CompanyConnection();
}

enum Column {
    Kod,
    Arukod,
    Cikkszam,
    Megnevezes,
    Keszletertek,
    Raktari,
    Fellelt,
    Kulonbseg,
    Megjegyzes,
    Egysegar,
    KulKeszlet,
    KulNetto,
    ColumnCount
};

} // namespace

TLeltarmodul_OsszesitoivForm::TLeltarmodul_OsszesitoivForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Leltarmodul_OsszesitoivForm"));
    setWindowTitle(QStringLiteral("Összesítő ív"));
    DeclareTextKind(this, TextKind::Caption);
    setMinimumSize(750, 414);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    layout->addLayout(head);
    edFordulonap = new QLabel(this);
    edFordulonap->setObjectName(QStringLiteral("edFordulonap"));
    CreateInventorySheetHead(this, memMegjegyzes, cbReszlegszam, cbMunkaszam, lblSorszam);
    head->addWidget(StockLabel(this, "lblFordulonap", QStringLiteral("Forduló nap:")), 0, 0);
    head->addWidget(edFordulonap, 0, 1);
    head->addWidget(lblSorszam, 0, 4, 2, 1, Qt::AlignRight | Qt::AlignTop);
    PlaceInventorySheetHead(this, head, memMegjegyzes, cbReszlegszam, cbMunkaszam, 4);
    Grid = new QTableWidget(0, ColumnCount, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setAlternatingRowColors(true);
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    layout->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    btnElokep = StockButton(this, "btnElokep", QStringLiteral("Nyomtatási előkép"));
    btnElokep->setShortcut(QKeySequence(Qt::Key_F9));
    buttons->addWidget(btnElokep);
    buttons->addStretch();
    btnOK = StockButton(this, "btnOK", QStringLiteral("O&K"));
    btnMegse = StockButton(this, "btnMegse", QStringLiteral("Mégse"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnMegse);
    connect(btnOK, &QPushButton::clicked, this, [this] { RogzitExecute(); });
    connect(btnElokep, &QPushButton::clicked, this, [this] { ElokepExecute(); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == Megjegyzes && item->row() < Items.size())
            Items[item->row()].megjegyzes = item->text().left(80);
    });
}

void TLeltarmodul_OsszesitoivForm::ElokepExecute() {
    TLeltarmodul_oiLeltarivOszlopValasztForm chooser(this);
    chooser.Prepare();
    if (modalRunner().runModal(chooser) != mrOk)
        return;
    // The remark as typed so far; an unsaved summary shows its proposed number.
    CountSheetSummaryHeader header = Header;
    header.megjegyzes = memMegjegyzes->toPlainText();
    TLeltarmodul_OINyomtatasForm().PreviewWorkingCopy(header, Items, chooser.Options());
}

QString TLeltarmodul_OsszesitoivForm::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

bool TLeltarmodul_OsszesitoivForm::BuildFromSheets(const QList<QPair<int, int>>& sheets) {
    WaitCursor wait;
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    Sheets = sheets;
    const CountSheetSummary::Refusal refusal = CountSheetSummary::Build(
        company(), sheets, Header, Items,
        formText("msgAzAlabbiIvekbolKeszult",
                 QStringLiteral("Az összesítő ív az alábbi sorszámú leltári ív(ek)ből készült:")));
    const auto warn = [this](const char* key, const QString& hungarian) {
        ShowWarning(MessageText::keyedText(QString::fromLatin1(key), formText(key, hungarian)));
        return false;
    };
    switch (refusal) {
    case CountSheetSummary::Refusal::None:
        break;
    case CountSheetSummary::Refusal::NoSheets:
        ShowWarning(Msg::MSG_NINCS_TETEL);
        return false;
    case CountSheetSummary::Refusal::MixedCutOffDays:
        return warn("msgHibaElteroFordulonaposIvek",
                    QStringLiteral("A lista nem tartalmazhat eltérő fordulónapra érvényes leltári íveket!"));
    case CountSheetSummary::Refusal::Voided:
        return warn("msgHibaRontottIvek", QStringLiteral("A lista nem tartalmazhat rontott leltári íveket!"));
    case CountSheetSummary::Refusal::NotClosed:
        return warn("msgHibaCsakLezartIvek",
                    QStringLiteral("A lista csak lezárt leltári íveket tartalmazhat!"));
    }
    m_proposed = Header.key();
    showSummary();
    return true;
}

void TLeltarmodul_OsszesitoivForm::LoadSummary(int number, int year) {
    WaitCursor wait;
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    Sheets.clear();
    Header = CountSheetSummary::LoadHeader(company(), number, year);
    Items = CountSheetSummary::LoadItems(company(), number, year);
    m_proposed = Header.key();
    if (Session().LogEvent)
        Session().LogEvent(22104, 0, QString(), QString());
    showSummary();
}

void TLeltarmodul_OsszesitoivForm::showSummary() {
    FillDepartmentAndJobCombos(cbReszlegszam, cbMunkaszam, false);
    cbReszlegszam->setCurrentIndex(std::max(0, cbReszlegszam->findData(Header.reszlegszam)));
    cbMunkaszam->setCurrentIndex(std::max(0, cbMunkaszam->findData(Header.munkaszam)));
    lblSorszam->setText(Header.key());
    edFordulonap->setText(DateText(Header.fordulonap));
    memMegjegyzes->setPlainText(Header.megjegyzes);
    const SessionState& s = Session();
    Grid->blockSignals(true);
    Grid->setRowCount(int(Items.size()));
    for (int r = 0; r < Items.size(); ++r) {
        const CountSheetSummaryItem& i = Items[r];
        const auto quantity = [&](double v) {
            return FormatAmount(s.QuantityDecimals, v) + QLatin1Char(' ') + i.mee;
        };
        const auto money = [&](double v, int d) {
            return FormatAmount(d, v) + QLatin1Char(' ') + s.BaseCurrencyName;
        };
        const QStringList values{QString::number(i.termekkod),
                                 i.arukod,
                                 i.cikkszam,
                                 i.megnevezes,
                                 money(i.keszletertek, s.NetDecimals),
                                 quantity(i.mennyisegRaktar),
                                 quantity(i.mennyisegTalalt),
                                 quantity(i.difference()),
                                 i.megjegyzes,
                                 money(i.egysegar, s.UnitPriceDecimals),
                                 money(i.kulKeszletertek, s.NetDecimals),
                                 money(i.kulNettoertek, s.NetDecimals)};
        for (int c = 0; c < ColumnCount; ++c) {
            auto* cell = new QTableWidgetItem(values[c]);
            if (c != Megjegyzes || Header.rontott)
                cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            if (c >= Keszletertek && c != Megjegyzes)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(r, c, cell);
        }
    }
    Grid->blockSignals(false);
}

void TLeltarmodul_OsszesitoivForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    Grid->setHorizontalHeaderLabels(
        {Msg::rvKod.text(), Msg::rvArukod.text(), Msg::rvCikkszam.text(), Msg::rvMegnevezes.text(),
         Msg::rvKeszletertek.text(), Msg::rvRaktariMenny.text(), Msg::rvFelleltMenny.text(),
         Msg::rvKulombseg.text(), Msg::rvMegjegyzes.text(), Msg::rvEgysegAr.text(),
         Msg::rvKulonbErtekKeszletErt.text(), Msg::rvKulonbErtekEladAr.text()});
    Grid->setColumnWidth(Megnevezes, 200);
}

void TLeltarmodul_OsszesitoivForm::RogzitExecute() {
    btnOK->setFocus();
    if (Header.rontott) {
        ShowWarning(MessageText::keyedText(
            QStringLiteral("msgRontottIvNemModosithato"),
            formText("msgRontottIvNemModosithato", QStringLiteral("Rontott ív nem módosítható."))));
        return;
    }
    Header.megjegyzes = memMegjegyzes->toPlainText().left(300);
    Header.reszlegszam = cbReszlegszam->currentData().toInt();
    Header.munkaszam = cbMunkaszam->currentData().toInt();
    try {
        WaitCursor wait;
        const SessionState& s = Session();
        const CountSheetSummaryHeader saved = CountSheetSummary::Save(
            company(), Header, Items, Sheets, s.UnitPriceDecimals, s.QuantityDecimals, s.NetDecimals);
        if (saved.key() != m_proposed)
            ShowInformation(Msg::MSG_BIZONYLAT_UJ_SORSZAM.arg(m_proposed, saved.key()));
        Header = saved;
        Sheets.clear();
    } catch (const ECorvantis& e) {
        ShowWarning(e.messageText());
        return;
    }
    done(mrOk);
}

} // namespace cv
