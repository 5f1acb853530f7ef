// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/DocumentEditorParts.h"

#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/LanguageFormats.h"
#include "common/MultilingualFields.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "common/TTallozSzallitoForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlQuery>
#include <QToolButton>

namespace cv {

// Free helpers that build parts of an editor window and run its lookups. They keep no state of
// their own: what they make goes back by return value or reference parameter, and a Qt parent or
// owner deletes it. The lookups work on the caller's dataset. BrowseCustomer leaves it open and
// reads the key from the row the browser made current, while ChooseSupplierProfile reopens it for
// the picker and closes it again.
DataSource* NewMemDataSetWithSource(MemDataSet*& data, const QString& dataName, const QString& sourceName,
                                    QObject* owner) {
    data = new MemDataSet(dataName, owner);
    auto* source = new DataSource(sourceName, owner);
    source->setDataSet(data);
    return source;
}

// The names are read as Latin-1, so they have to be plain ASCII to reach the dataset unchanged.
void AddHeaderFields(MemDataSet& ds, std::initializer_list<HeaderFieldDef> fields) {
    for (const HeaderFieldDef& f : fields)
        ds.addField(QLatin1String(f.name), f.type, f.size);
}

QDateEdit* NewCalendarDateEdit(const QString& name, QWidget* parent) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    SetDateEditFormat(d);
    return d;
}

// Nothing is put into a layout here; the caller places the three widgets and connects the button.
void NewCustomerField(QWidget* parent, QLabel*& caption, QLineEdit*& name, QToolButton*& browse) {
    caption = NewCaptionLabel(QStringLiteral("lblVevo"), QStringLiteral("Ügyfél:"), parent);
    name = new QLineEdit(parent);
    name->setObjectName(QStringLiteral("VevoCombo"));
    name->setReadOnly(true);
    name->setMinimumWidth(260);
    browse = new QToolButton(parent);
    browse->setObjectName(QStringLiteral("VevoComboButton"));
    browse->setText(QStringLiteral("..."));
    DeclareTextKind(browse, TextKind::Caption);
}

QList<GridColumn> DocumentLineColumns(const QWidget* window) {
    auto text = [window](const char* key, const char* hungarian) {
        return GetComponentFormTextOr(QLatin1String(key), window, QString::fromUtf8(hungarian));
    };
    return {
        {QStringLiteral("AruArukod"), 12, text("msgOszlopTermekkod", "Termékkód"), true},
        {QStringLiteral("AruMegnevezes"), 28, text("msgOszlopMegnevezes", "Megnevezés"), true},
        {QStringLiteral("Mennyiseg"), 9, text("msgOszlopMennyiseg", "Mennyiség"), true},
        {QStringLiteral("Mee"), 6, text("msgOszlopMee", "Me."), true},
        {QStringLiteral("EgysegAr"), 10, text("msgOszlopEgysegar", "Egységár"), true},
        {QStringLiteral("EngedmenySzazalek"), 12, text("msgOszlopEngedmeny", "Engedmény %"), true},
        {QStringLiteral("KedvezmenyesNetto"), 11, text("msgOszlopNetto", "Nettó"), true},
        {QStringLiteral("Afakod"), 6, text("msgOszlopAfa", "Áfa"), true},
    };
}

void FillWarehouseCombo(QComboBox* combo) {
    // Read before clear(), which drops the items and their data with them; an empty combo gives 0.
    const int current = combo->currentData().toInt();
    combo->clear();
    // The name in the user's language, the base name where that is empty.
    const QString name = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    // A column name cannot be a bound value, so it goes into the text through %1.
    QSqlQuery q = DataModule().CompanyConnection().exec(
        QStringLiteral(
            "SELECT kod, coalesce(nullif(%1, ''), megnevezes) FROM raktar WHERE aktiv = 0 ORDER BY kod")
            .arg(name));
    while (q.next())
        combo->addItem(q.value(1).toString(), q.value(0).toInt());
    // With 3 chosen before and only 1, 2 and 5 read now, findData gives -1 and the first entry, 1,
    // is taken. On an empty list the combo stays without a choice.
    const int index = combo->findData(current);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

bool RunBrowse(SqlDataSet& list, const QString& browseKey, bool incoming) {
    TTallozForm& browser = TallozForm();
    browser.wwDataSource1->setDataSet(&list);
    browser.BrowseKey = browseKey;
    browser.IncomingDocument = incoming;
    // An accepted browser over an empty list counts as no choice, so that after true the caller
    // can read the current row.
    return browser.Run() == 1 && !list.isEmpty();
}

int BrowseCustomer(SqlDataSet& list, bool incoming) {
    // A list already open is not read again, so it shows the rows of its last opening.
    if (!list.isActive())
        list.open();
    if (!RunBrowse(list, QStringLiteral("ÜgyfélTallóz"), incoming))
        return 0;
    return list.fieldValue(QStringLiteral("kod")).toInt();
}

int ChooseSupplierProfile(QWidget* parent, SqlDataSet& profiles, int current) {
    TTallozSzallitoForm picker(parent);
    // Closed first so that open() reads the profiles anew even when the caller left the dataset
    // open.
    profiles.close();
    profiles.open();
    picker.SetProfiles(&profiles);
    const int chosen = picker.Choose(current);
    profiles.close();
    // A negative result of the picker becomes 0, so callers test for one value only.
    return qMax(0, chosen);
}

} // namespace cv
