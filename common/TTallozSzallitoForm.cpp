// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TTallozSzallitoForm.h"

#include "common/DataGrid.h"
#include "common/Language.h"
#include "common/SharedListReading.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/MessageService.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Lets the user pick one record of a dataset the caller supplies and reports its number through
// Tag. SetProfiles has to hand over the dataset before Choose runs; without one the picker opens
// empty and Choose returns Tag unchanged. Showing the window runs FormShow, which opens the
// dataset if needed and chooses the name column, while the dataset's afterScroll signal keeps the
// text pane in step with the current record. OKBtnClick copies that record's number into Tag
// before closing.
std::function<bool()> TTallozSzallitoForm::InvoiceWindowExists;

TTallozSzallitoForm::TTallozSzallitoForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TallozSzallitoForm"));
    setWindowTitle(QStringLiteral("Szállítói profil kiválasztása"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    DataSource1 = new DataSource(QStringLiteral("DataSource1"), this);
    ProfilList = new DataGrid(QStringLiteral("ProfilList"), this);
    ProfilList->setGridReadOnly(true);
    ProfilList->setSelectionBehavior(QAbstractItemView::SelectRows);
    ProfilList->setDataSource(DataSource1);
    ProfilList->setMinimumWidth(160);
    row->addWidget(ProfilList);
    LeirasMemo = new QPlainTextEdit(this);
    LeirasMemo->setObjectName(QStringLiteral("LeirasMemo"));
    LeirasMemo->setReadOnly(true);
    LeirasMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(15);
    LeirasMemo->setFont(f);
    LeirasMemo->setMinimumWidth(320);
    row->addWidget(LeirasMemo, 1);
    layout->addLayout(row, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    MegsemBtn = new QPushButton(QStringLiteral("Mégsem"), this);
    MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(MegsemBtn);
    layout->addLayout(buttons);
    DeclareTextKind(OKBtn, TextKind::Caption);
    DeclareTextKind(MegsemBtn, TextKind::Caption);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(MegsemBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    resize(560, 300);
}

void TTallozSzallitoForm::SetProfiles(DataSet* profiles) {
    // Drops the connection to the earlier dataset, so its scrolling no longer refreshes this
    // window. It also keeps a second call with the same dataset from connecting twice and running
    // the handler twice per scroll.
    if (DataSet* old = DataSource1->dataSet())
        disconnect(old, nullptr, this, nullptr);
    DataSource1->setDataSet(profiles);
    if (profiles)
        connect(profiles, &DataSet::afterScroll, this, [this] { ProfilesAfterScroll(); });
}

int TTallozSzallitoForm::Choose(int currentNumber) {
    CenterOnScreen(this);
    if (DataSet* ds = DataSource1->dataSet()) {
        // Tag is not reset first: when the number is not found and the user cancels, the caller
        // gets back the value Tag already held, 0 on a new picker.
        if (LocateInSharedList(*ds, QStringLiteral("Sorszam"), {currentNumber}))
            Tag = currentNumber;
    }
    modalRunner().runModal(*this);
    return Tag;
}

QString TTallozSzallitoForm::HelpPage() const {
    // The function object is empty until someone installs it, and calling an empty std::function
    // throws, hence the test before the call.
    return InvoiceWindowExists && InvoiceWindowExists() ? QStringLiteral("lapok_szamlakiallitas.htm")
                                                        : QStringLiteral("lapok_szallitolevelkiadas.htm");
}

void TTallozSzallitoForm::FormShow() {
    TranslateComponent(this);
    DataSet* ds = DataSource1->dataSet();
    if (!ds)
        return;
    if (!ds->isActive())
        ds->open();
    // The names in the user's language: MEGNEVEZES for the first, MEGNEVEZES2 to 6 for the others.
    const int language = CurrentLanguageNumber();
    QString column = QStringLiteral("MEGNEVEZES");
    // With language 3 the column becomes MEGNEVEZES3 if the dataset has that field; otherwise the
    // plain MEGNEVEZES stays.
    if (language > 1 && ds->findField(column + QString::number(language)))
        column += QString::number(language);
    if (const Field* f = ds->findField(column)) {
        ProfilList->setUseFields(false);
        ProfilList->setColumns({{f->fieldName(), 15, f->displayLabel, true}});
        ProfilList->horizontalHeader()->setStretchLastSection(true);
    }
    ProfilList->setFocus();
    ProfilList->setSelectedField(column);
    // Called directly because a dataset that is already open need not scroll when the window
    // appears, and the text pane would then keep its old content.
    ProfilesAfterScroll();
}

void TTallozSzallitoForm::ProfilesAfterScroll() {
    const DataSet* ds = DataSource1->dataSet();
    const Field* text = ds ? ds->findField(QStringLiteral("LEIRAS")) : nullptr;
    LeirasMemo->setPlainText(text && ds->recordCount() > 0 ? text->asString() : QString());
}

void TTallozSzallitoForm::OKBtnClick() {
    const DataSet* ds = DataSource1->dataSet();
    // On an empty list OK still closes with mrOk, but Tag keeps its value.
    if (ds && ds->recordCount() > 0)
        Tag = ds->fieldByName(QStringLiteral("SORSZAM")).asInteger();
    done(mrOk);
}

void TTallozSzallitoForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TTallozSzallitoForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelpPage(HelpPage());
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        done(mrCancel);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace cv
