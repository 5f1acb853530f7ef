// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/documents/StockDocumentDraft.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/GridHelpers.h"
#include "common/Messages.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "core/datamodule/KerekitRounding.h"
#include "platform/DbConnection.h"

#include <QDate>
#include <QSqlQuery>
#include <cmath>

namespace cv {

namespace {

// Holds a stock document while it is typed: SegedKonyv has its lines, SegedRakkesz the quantity of
// the posted lines by warehouse and product, Fejlec the department and job. Prepare starts each
// document. Posting a line runs beforePostHook, which checks it and can abort, then afterPostHook,
// which books the change into SegedRakkesz and renews the totals. The stock checks combine the
// server's stock with these pending quantities, less what the edited line had already contributed.
// Loading, Recalculating and Merging mute the post hooks while code changes rows. Header and Lines
// hand the result to the posting.
double r(int decimals, double value) {
    return RoundLikeKerekit(decimals, value);
}

const SessionState& s() {
    return Session();
}

// The figure a refusal shows after "Könyvelhető mennyiség:".
MessageText postable(const QString& figure) {
    return MessageText::keyedText(QStringLiteral("MSG_KONYVELHETO_MENNYISEG"),
                                  Msg::MSG_KONYVELHETO_MENNYISEG.text() + QLatin1Char(' ') + figure);
}

} // namespace

// Defines the fields and installs the hooks; the tables are opened in Prepare. All three have the
// draft as their parent and go with it.
StockDocumentDraft::StockDocumentDraft(QObject* parent)
    : QObject(parent) {
    SegedKonyv = new MemDataSet(QStringLiteral("SegedKonyv"), this);
    auto& k = *SegedKonyv;
    k.addField(QStringLiteral("AruMegnevezes"), FieldType::String, 140).displayLabel =
        QStringLiteral("Termék");
    k.addField(QStringLiteral("Mennyiseg"), FieldType::Float).displayLabel = QStringLiteral("Mennyiség");
    k.addField(QStringLiteral("Mee"), FieldType::String, 5).displayLabel = QStringLiteral("Mee");
    k.addField(QStringLiteral("Egysegar"), FieldType::Float).displayLabel = QStringLiteral("Egységár");
    k.addField(QStringLiteral("Netto"), FieldType::Float).displayLabel = QStringLiteral("Nettó");
    k.addField(QStringLiteral("Brutto"), FieldType::Float).displayLabel = QStringLiteral("Bruttó");
    k.addField(QStringLiteral("Egyebkts"), FieldType::Float).visible = false;
    k.addField(QStringLiteral("Megjegyzes"), FieldType::String, 30).displayLabel =
        QStringLiteral("Megjegyzés");
    k.addField(QStringLiteral("Forras"), FieldType::String, 45).displayLabel = QStringLiteral("Forrás");
    k.addField(QStringLiteral("Cel"), FieldType::String, 45).displayLabel = QStringLiteral("Cél");
    k.addField(QStringLiteral("Datum"), FieldType::DateTime).visible = false;
    k.addField(QStringLiteral("Sorszam"), FieldType::Integer).visible = false;
    k.addField(QStringLiteral("ForrasKod"), FieldType::Integer).visible = false;
    k.addField(QStringLiteral("Afakod"), FieldType::Integer).visible = false;
    k.addField(QStringLiteral("Celkod"), FieldType::Integer).visible = false;
    k.addField(QStringLiteral("Arukod"), FieldType::Integer).visible = false;
    k.addField(QStringLiteral("Termekkod"), FieldType::String, 20).visible = false;
    k.addField(QStringLiteral("vtsz"), FieldType::String, 15).visible = false;
    k.addField(QStringLiteral("Valutanem"), FieldType::String, 4).visible = false;
    k.addField(QStringLiteral("Afakulcs"), FieldType::Float).visible = false;
    k.addField(QStringLiteral("MozgasKod"), FieldType::String, 1).visible = false;
    k.addField(QStringLiteral("Bizonylatszam"), FieldType::String, 12).visible = false;
    k.addField(QStringLiteral("ValutaErtek"), FieldType::Float).visible = false;
    k.addField(QStringLiteral("BeszerzesiAr"), FieldType::Float).visible = false;
    k.addField(QStringLiteral("Arres"), FieldType::Float).visible = false;
    k.addField(QStringLiteral("Gyariszam"), FieldType::String, 20).displayLabel =
        QStringLiteral("Gyári szám");
    k.addField(QStringLiteral("rontott"), FieldType::Boolean).visible = false;
    k.addField(QStringLiteral("Reszlegszam"), FieldType::Integer).displayLabel =
        QStringLiteral("Részlegszám");
    k.addField(QStringLiteral("Munkaszam"), FieldType::Integer).displayLabel = QStringLiteral("Munkaszám");
    k.addField(QStringLiteral("OrderItemID"), FieldType::Integer).displayLabel =
        QStringLiteral("Megrendelés száma");
    k.addField(QStringLiteral("Engedmenyszazalek"), FieldType::Float).visible = false;
    k.addField(QStringLiteral("TetelSorszam"), FieldType::Integer).displayLabel = QStringLiteral("Sorszám");
    // Calculated as gross less net, so net 1000 and gross 1270 give 270. As it is no data field,
    // the copying in SplitBySerials leaves it out.
    k.addCalcField(QStringLiteral("Afaertek"), FieldType::Float).visible = false;
    k.onCalcFields = [](DataSet& ds) {
        ds.fieldByName(QStringLiteral("Afaertek"))
            .setValue(ds.fieldByName(QStringLiteral("Brutto")).asFloat() -
                      ds.fieldByName(QStringLiteral("Netto")).asFloat());
    };
    k.beforeEdit = [this](DataSet& ds) { beforeEditHook(ds); };
    // A new line has contributed nothing to the pending quantities yet. Values left over from an
    // earlier edit would be subtracted when the line is posted, so they are cleared here.
    k.beforeInsert = [this](DataSet&) {
        if (!Loading) {
            RememberedQuantity = 0;
            m_rememberedProduct = 0;
        }
    };
    k.beforePost = [this](DataSet& ds) { beforePostHook(ds); };
    connect(SegedKonyv, &DataSet::afterPost, this, [this] { afterPostHook(); });

    SegedRakkesz = new MemDataSet(QStringLiteral("SegedRakkesz"), this);
    SegedRakkesz->addField(QStringLiteral("RAKKOD"), FieldType::Integer);
    SegedRakkesz->addField(QStringLiteral("ARUKOD"), FieldType::Integer);
    SegedRakkesz->addField(QStringLiteral("MENNYISEG"), FieldType::Float);

    Fejlec = new MemDataSet(QStringLiteral("Fejlec"), this);
    Fejlec->addField(QStringLiteral("Reszlegszam"), FieldType::Integer);
    Fejlec->addField(QStringLiteral("Munkaszam"), FieldType::Integer);
}

// Starts a new document of the given kind. The company settings are read here and kept in members,
// so a setting changed later reaches these members only with the next Prepare.
void StockDocumentDraft::Prepare(StockKind kind) {
    Kind = kind;
    NegativeStockAllowed =
        ReadCompanySettingBool(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0"));
    MinimumStockWatch =
        ReadCompanySettingBool(QStringLiteral("Minimalis keszletek figyelese"), QStringLiteral("0"));
    Priceless = ReadCompanySettingBool(QStringLiteral("Keszletkonyveles arnelkul"), QStringLiteral("0"));
    SerialsManaged = ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0"));
    ValuationMethod =
        ReadCompanySetting(QStringLiteral("Keszletertek szamitasa"), QStringLiteral("Nem számol"));
    Recalculating = true;
    for (DataSet* ds : {static_cast<DataSet*>(SegedKonyv), static_cast<DataSet*>(SegedRakkesz),
                        static_cast<DataSet*>(Fejlec)}) {
        // A row still being edited from the previous document is dropped, not posted.
        if (ds->isEditing())
            ds->cancel();
        ds->close();
        ds->open();
    }
    Recalculating = false;
    // The header table gets its one row straight away, so that the department and job can be
    // entered into it and Header can read them from row 0.
    Fejlec->append();
    Fejlec->post();
    NetTotal = VatTotal = GrossTotal = 0;
    RememberedQuantity = 0;
    m_rememberedProduct = 0;
    LastCheckedSerial.clear();
    SuppressSerialCheck = false;
    m_minimumConfirmed.clear();
    Focus = LineField::None;
}

// Opens a new line with its defaults and leaves it in insertion. Nothing is checked until the line
// is posted, and false means that no line was opened.
bool StockDocumentDraft::AppendLine(const QString& remark) {
    if (!SegedKonyv->append())
        return false;
    auto f = [this](const char* name) -> Field& {
        return SegedKonyv->fieldByName(QString::fromLatin1(name));
    };
    f("Datum").setValue(QDateTime(QDate::currentDate(), QTime()));
    f("Afakod").setValue(DefaultVatCode);
    f("Afakulcs").setValue(DefaultVatRate);
    f("Valutanem").setValue(s().BaseCurrencyName);
    for (const char* amount : {"Mennyiseg", "Egysegar", "Netto", "Brutto", "Egyebkts", "ValutaErtek"})
        f(amount).setValue(0.0);
    f("Megjegyzes").setValue(remark);
    f("Forras").setValue(SourceName);
    f("ForrasKod").setValue(SourceCode);
    f("Cel").setValue(TargetName);
    f("Celkod").setValue(TargetCode);
    f("MozgasKod").setValue(MovementCode(Kind));
    f("rontott").setValue(false);
    // An answer given for an earlier line must not count for this one, even if product and figures
    // are the same.
    m_minimumConfirmed.clear();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Stock

bool StockDocumentDraft::RakkeszKeres(int warehouse, int product) {
    // The quantity goes into m_storedStock and the result tells whether the warehouse has a row
    // for the product at all. No row gives 0 and false, a row holding 0 gives 0 and true;
    // Ellenorzes needs the difference to tell "never received" from "used up".
    const QVariant v = DataModule().CompanyConnection().scalar(
        QStringLiteral("SELECT mennyiseg FROM rakkesz WHERE rakkod = ? AND arukod = ?"),
        {warehouse, product});
    m_storedStock = v.toDouble();
    return v.isValid();
}

bool StockDocumentDraft::SegedRakkeszKeres(int warehouse, int product) {
    // A hit also makes the found row the current one, which PendingQuantity and AddPending rely on
    // when they read or edit it right afterwards.
    return SegedRakkesz->locate(QStringLiteral("RAKKOD;ARUKOD"), {warehouse, product});
}

double StockDocumentDraft::PendingQuantity(int warehouse, int product) {
    return SegedRakkeszKeres(warehouse, product)
               ? SegedRakkesz->fieldValue(QStringLiteral("MENNYISEG")).toDouble()
               : 0.0;
}

// The label beside the line shows the stock as the server holds it, whether the lines were typed or
// loaded from supplier orders: the document's own lines count only once it is posted.
double StockDocumentDraft::GetKeszlet(int warehouse, int product) {
    RakkeszKeres(warehouse, product);
    return m_storedStock;
}

// Adds a change to the sum kept for this warehouse and product, creating the row on first use. The
// direction of the movement is not stored: an issue of 5 and a receipt of 5 are both kept as 5,
// and the checks subtract or add it according to the kind.
void StockDocumentDraft::AddPending(int warehouse, int product, double quantity) {
    if (product <= 0 || quantity == 0)
        return;
    if (SegedRakkeszKeres(warehouse, product)) {
        SegedRakkesz->edit();
        Field& q = SegedRakkesz->fieldByName(QStringLiteral("MENNYISEG"));
        q.setValue(q.asFloat() + quantity);
    } else {
        SegedRakkesz->append();
        SegedRakkesz->fieldByName(QStringLiteral("RAKKOD")).setValue(warehouse);
        SegedRakkesz->fieldByName(QStringLiteral("ARUKOD")).setValue(product);
        SegedRakkesz->fieldByName(QStringLiteral("MENNYISEG")).setValue(quantity);
    }
    SegedRakkesz->post();
}

QPair<int, int> StockDocumentDraft::UserDepartmentAndJob() {
    // Login names are compared without regard to case. If several rows match, the lowest kod wins;
    // if none does, both codes are 0.
    QSqlQuery q = DataModule().CompanyConnection().exec(
        QStringLiteral("SELECT coalesce(reszlegszam, 0), coalesce(munkaszam, 0) FROM crm_ugyintezo WHERE "
                       "upper(loginname_id) = upper(?) ORDER BY kod LIMIT 1"),
        {DataModule().LoginUserName()});
    if (q.next())
        return {q.value(0).toInt(), q.value(1).toInt()};
    return {0, 0};
}

// Gives what the other lines of the document hold of the product. The pending sum still contains
// the edited line as it was before the edit, so that share is taken off: lines of 4 and 3 make 7,
// and editing the second leaves 7 - 3 = 4. If the line now has another product, the remembered
// quantity belongs to the old one and nothing is taken off.
double StockDocumentDraft::others(int warehouse, int product) {
    const double remembered = m_rememberedProduct == product ? RememberedQuantity : 0;
    return PendingQuantity(warehouse, product) - remembered;
}

// ---------------------------------------------------------------------------------------------
// Checks

void StockDocumentDraft::refuse(LineField field) {
    // The field is kept in Focus for a caller that looks later and passed to the window at once if
    // it has set onFocus.
    Focus = field;
    if (onFocus)
        onFocus(field);
}

// Returns true when the issue may go on: no minimum is recorded, the stock stays at or above it,
// or the user agrees. With 20 stored, 5 on other lines, a quantity of 8 and a minimum of 10, 20 -
// 5 - 8 = 7 is left and the question is asked.
bool StockDocumentDraft::minimumQuestion(int product, double stored, double othersQuantity, double quantity,
                                         const QString& unit) {
    const QVariant minimum = DataModule().CompanyConnection().scalar(
        QStringLiteral("SELECT minmennyiseg FROM aru2 WHERE kod = ?"), {product});
    if (!minimum.isValid() || minimum.isNull())
        return true;
    const double after = stored - othersQuantity - quantity;
    if (after >= minimum.toDouble())
        return true;
    // The key holds the product and the three quantities that give the remaining stock. Checking
    // an unchanged line again does not repeat the question, while a change in one of them asks
    // anew.
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(product)
                            .arg(quantity, 0, 'g', 15)
                            .arg(stored, 0, 'g', 15)
                            .arg(othersQuantity, 0, 'g', 15);
    if (key == m_minimumConfirmed)
        return true;
    const QString figure = FormatAmount(s().QuantityDecimals, minimum.toDouble()) + QLatin1Char(' ') + unit;
    if (AskQuestionWithCaption(Msg::MSG_MIN_MENNY_ALA_CSOKKEN_A_RAKKESZ.arg(figure),
                               Msg::MSG_KERDES.text()) != mrYes)
        return false;
    // Only a yes is remembered, so a refused line is asked about again at the next attempt.
    m_minimumConfirmed = key;
    return true;
}

// Checks the current line step by step and stops at the first objection. The result reads the
// other way round from most checks: true means the line is refused and Focus names the field to
// return to, false means it may be posted.
bool StockDocumentDraft::Ellenorzes() {
    DataSet& k = *SegedKonyv;
    const bool receipt = Kind == StockKind::Receipt;
    const int qd = s().QuantityDecimals;
    // 1. The warehouses of the kind.
    if (!receipt && SourceName.trimmed().isEmpty()) {
        ShowWarning(Msg::MSG_NEM_ADOTT_MEG_RAKTARNEVET);
        refuse(LineField::Source);
        return true;
    }
    // Receipts skip the source check and issues skip this one, so a transfer has to pass both.
    if (Kind != StockKind::Issue && TargetName.trimmed().isEmpty()) {
        ShowWarning(Msg::MSG_NEM_ADOTT_MEG_RAKTARNEVET);
        refuse(LineField::Target);
        return true;
    }
    // 2., 3. Product and quantity.
    if (k.fieldByName(QStringLiteral("AruMegnevezes")).asString().trimmed().isEmpty()) {
        ShowWarning(Msg::MSG_NEM_ADOTT_MEG_TERMEKNEVET);
        refuse(LineField::Product);
        return true;
    }
    const double quantity = k.fieldByName(QStringLiteral("Mennyiseg")).asFloat();
    // Only zero is refused. A negative quantity goes on, and the stock checks further down deal
    // with it.
    if (quantity == 0) {
        ShowWarning(Msg::MSG_NEM_ADOTT_MEG_MENNYISEGET);
        refuse(LineField::Quantity);
        return true;
    }
    const int product = k.fieldByName(QStringLiteral("Arukod")).asInteger();
    const int warehouse = WarehouseCode();
    const bool stored = RakkeszKeres(warehouse, product);
    // Copied at once, because the next RakkeszKeres overwrites the member.
    const double storedStock = m_storedStock;
    // 4. Nothing received into the warehouse yet.
    if (!receipt && !NegativeStockAllowed && !stored) {
        ShowWarning(Msg::MSG_NEM_LETT_BEVETELEZVE);
        refuse(LineField::Quantity);
        return true;
    }
    const double otherLines = others(warehouse, product);
    bool stockChecked = false;
    // 5. The stock with this document's other lines of the product.
    if (stored && !NegativeStockAllowed) {
        if (receipt) {
            stockChecked = true;
            // A positive receipt cannot lower the stock, so only a negative one is measured. With
            // 3 stored, 2 on other lines and a quantity of -8 the result would be -3, and the
            // message shows -(3 + 2) = -5 as the furthest the line may go.
            if (quantity < 0 && storedStock + otherLines + quantity < 0) {
                ShowWarning(postable(FormatAmount(qd, -(storedStock + otherLines))));
                refuse(LineField::Quantity);
                return true;
            }
        } else if (r(qd, storedStock - otherLines) < quantity) {
            // With 10 stored and 4 on other lines, 6 are left, so a quantity of 8 is refused and 6
            // is shown. The difference is rounded before it is compared: 0.3 - 0.1 falls a hair
            // short of 0.2 in binary and would otherwise refuse a quantity that fits exactly.
            ShowWarning(postable(FormatAmount(qd, storedStock - otherLines)));
            refuse(LineField::Quantity);
            return true;
        }
    }
    if (!receipt && stored && !stockChecked) {
        // 6. Below the minimum quantity (issues only, once per accepted line).
        if (Kind == StockKind::Issue && MinimumStockWatch &&
            !minimumQuestion(product, storedStock, otherLines, quantity,
                             k.fieldByName(QStringLiteral("Mee")).asString())) {
            refuse(LineField::Quantity);
            return true;
        }
        // 7. An issued serial number against the register.
        const QString serial = k.fieldByName(QStringLiteral("Gyariszam")).asString();
        // The suppression holds for a single check, so it is cleared here even when the line has
        // no serial number; the else branch clears it for lines that do not get this far.
        const bool suppressed = SuppressSerialCheck;
        SuppressSerialCheck = false;
        if (!serial.isEmpty() && serial != LastCheckedSerial && !suppressed) {
            // An accepted number is remembered and not asked about again while it stays the last
            // one checked. After a refusal it is forgotten, so the next attempt asks once more.
            LastCheckedSerial = serial;
            if (!ConfirmSerialNumberAvailability(product, warehouse, serial, quantity)) {
                LastCheckedSerial.clear();
                refuse(LineField::Quantity);
                return true;
            }
        }
    } else {
        SuppressSerialCheck = false;
    }
    // 8. The amounts again, the quantity rounded.
    if (!NettoCalc()) {
        refuse(LineField::UnitPrice);
        return true;
    }
    if (k.isEditing()) {
        // The first calculation used the quantity as typed. Once it is rounded, net and gross have
        // to be worked out again to match what is stored.
        k.fieldByName(QStringLiteral("Mennyiseg")).setValue(r(qd, quantity));
        if (!NettoCalc()) {
            refuse(LineField::Quantity);
            return true;
        }
    }
    return false;
}

void StockDocumentDraft::beforeEditHook(DataSet& ds) {
    if (Loading)
        return;
    // Notes what the line contributed before the edit. Both others and afterPostHook need this to
    // avoid counting the line twice.
    RememberedQuantity = ds.fieldByName(QStringLiteral("Mennyiseg")).asFloat();
    m_rememberedProduct = ds.fieldByName(QStringLiteral("Arukod")).asInteger();
}

// The last gate before a line enters the table. Each refusal has to end in Abort, because that is
// what keeps the post from going through; showing the message alone would not.
void StockDocumentDraft::beforePostHook(DataSet& ds) {
    if (Loading || Recalculating || Merging)
        return;
    const int product = ds.fieldByName(QStringLiteral("Arukod")).asInteger();
    // 1. A line with a product passes the line check.
    if (product > 0 && Ellenorzes())
        Abort();
    // 2. A line without a product.
    if (ds.fieldByName(QStringLiteral("AruMegnevezes")).asString().trimmed().isEmpty()) {
        ShowWarning(Msg::MSG_NEM_ADOTT_MEG_TERMEKNEVET);
        refuse(LineField::Product);
        Abort();
    }
    // 3. Negative stock allowed: nothing else to check (the setting is read again).
    if (!ReadCompanySettingBool(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0"))) {
        // 4. The warehouse's stock after every line of the document, this one at its quantity.
        const int qd = s().QuantityDecimals;
        const double quantity = ds.fieldByName(QStringLiteral("Mennyiseg")).asFloat();
        const int warehouse = WarehouseCode();
        RakkeszKeres(warehouse, product);
        const double storedStock = m_storedStock;
        const double otherLines = others(warehouse, product);
        const bool receipt = Kind == StockKind::Receipt;
        // For an issue with 10 stored, 4 on other lines and a quantity of 8, b is -2 and the
        // message shows 8 + (-2) = 6. For a receipt with 3 stored, 2 on other lines and -8, b is
        // -3 and it shows -8 - (-3) = -5. A negative receipt into a warehouse without a stock row
        // passes Ellenorzes and is stopped here, with 0 as the stored stock.
        const double b = receipt ? storedStock + otherLines + quantity : storedStock - otherLines - quantity;
        if (r(qd, b) < 0) {
            ShowWarning(postable(QString::number(receipt ? quantity - b : quantity + b, 'f', qd)));
            refuse(LineField::Quantity);
            Abort();
        }
        // 5. A transfer must not take the target below 0 either.
        if (Kind == StockKind::Transfer) {
            RakkeszKeres(TargetCode, product);
            // Only a negative transfer can lower the target. With 2 in the target and a quantity
            // of -5, c is -3 and the message shows -5 - (-3) = -2.
            const double c = m_storedStock + quantity;
            if (r(qd, c) < 0) {
                ShowWarning(postable(QString::number(quantity - c, 'f', qd)));
                refuse(LineField::Quantity);
                Abort();
            }
        }
    }
    // 6. Its position in the table.
    ds.fieldByName(QStringLiteral("TetelSorszam")).setValue(ds.recNo());
}

// Books the posted line as a difference, so that posting the same line repeatedly does not count
// it again. A line changed from 3 to 5 adds 2, and a new line, with nothing remembered, adds its
// whole quantity.
void StockDocumentDraft::afterPostHook() {
    if (Loading || Recalculating || Merging)
        return;
    DataSet& k = *SegedKonyv;
    const int product = k.fieldByName(QStringLiteral("Arukod")).asInteger();
    const double quantity = k.fieldByName(QStringLiteral("Mennyiseg")).asFloat();
    const int warehouse = WarehouseCode();
    // When the product was replaced during the edit, a single difference would mix two products.
    // Product A at 3 changed to B at 5 therefore takes 3 from A and adds 5 to B.
    if (m_rememberedProduct != 0 && m_rememberedProduct != product) {
        AddPending(warehouse, m_rememberedProduct, -RememberedQuantity);
        AddPending(warehouse, product, quantity);
    } else {
        AddPending(warehouse, product, quantity - RememberedQuantity);
    }
    // The quantity is booked now; if it stayed remembered, others would take it off the pending
    // sum a second time.
    RememberedQuantity = 0;
    m_rememberedProduct = 0;
    OsszesenCalc();
}

// ---------------------------------------------------------------------------------------------
// Amounts

bool StockDocumentDraft::NettoCalc(bool showMessage) {
    DataSet& k = *SegedKonyv;
    // Opens the row for editing if necessary and leaves it open; posting or cancelling is up to
    // the caller.
    if (!k.isEditing())
        k.edit();
    const double net = k.fieldByName(QStringLiteral("Egysegar")).asFloat() *
                       k.fieldByName(QStringLiteral("Mennyiseg")).asFloat();
    // Infinite, undefined or huge products are stopped before anything is written. The gross limit
    // below can be tested only after Netto and Brutto are set, so a false from there leaves the
    // new amounts in the row.
    if (!std::isfinite(net) || std::fabs(net) > 1e15) {
        if (showMessage)
            ShowWarning(Msg::MSG_TUL_NAGY_SZAM);
        return false;
    }
    k.fieldByName(QStringLiteral("Netto")).setValue(r(s().NetDecimals, net));
    BruttoCalc();
    if (k.fieldByName(QStringLiteral("Brutto")).asFloat() > kGrossLimit) {
        if (showMessage)
            ShowWarning(Msg::MSG_TUL_NAGY_SZAM2);
        return false;
    }
    return true;
}

// Works out the gross from the net and the VAT rate. The VAT is rounded on its own before it is
// added: with no decimals, net 999 at 27 gives 269.73, rounded to 270, and a gross of 1269. The
// row must already be in edit, because this method does not open it.
void StockDocumentDraft::BruttoCalc() {
    DataSet& k = *SegedKonyv;
    const double net = k.fieldByName(QStringLiteral("Netto")).asFloat();
    const double rate = k.fieldByName(QStringLiteral("Afakulcs")).asFloat();
    const double vat = r(s().VatDecimals, rate / 100 * net);
    // The gross of the line has the gross decimals.
    k.fieldByName(QStringLiteral("Brutto")).setValue(r(s().GrossDecimals, net + vat));
}

// Derives the unit price from a net amount. A zero quantity leaves the price as it is, which
// avoids the division by zero. Because of the rounding, price times quantity need not give the net
// back: 100 over 3 at two decimals is 33.33, and three times that is 99.99.
void StockDocumentDraft::EgysegArCalc() {
    DataSet& k = *SegedKonyv;
    const double quantity = k.fieldByName(QStringLiteral("Mennyiseg")).asFloat();
    if (quantity != 0)
        k.fieldByName(QStringLiteral("Egysegar"))
            .setValue(r(s().UnitPriceDecimals, k.fieldByName(QStringLiteral("Netto")).asFloat() / quantity));
}

// Takes over a typed quantity and carries it through net, gross and the totals. False means that
// an amount became too large; the quantity stays in the row even then, so that the user can
// correct it.
bool StockDocumentDraft::QuantityEntered(double quantity) {
    if (!SegedKonyv->isEditing())
        SegedKonyv->edit();
    SegedKonyv->fieldByName(QStringLiteral("Mennyiseg")).setValue(r(s().QuantityDecimals, quantity));
    const bool ok = NettoCalc();
    OsszesenCalc();
    return ok;
}

bool StockDocumentDraft::UnitPriceEntered(double price) {
    if (!SegedKonyv->isEditing())
        SegedKonyv->edit();
    SegedKonyv->fieldByName(QStringLiteral("Egysegar")).setValue(r(s().UnitPriceDecimals, price));
    const bool ok = NettoCalc();
    OsszesenCalc();
    return ok;
}

bool StockDocumentDraft::NetEntered(double net) {
    if (!SegedKonyv->isEditing())
        SegedKonyv->edit();
    // The limit is tested before the row's amounts change, so a refused entry leaves the previous
    // net, price and gross in place.
    if (!std::isfinite(net) || std::fabs(net) > kGrossLimit) {
        ShowWarning(std::isfinite(net) ? Msg::MSG_TUL_NAGY_SZAM2 : Msg::MSG_TUL_NAGY_SZAM);
        return false;
    }
    SegedKonyv->fieldByName(QStringLiteral("Netto")).setValue(r(s().NetDecimals, net));
    // Here the net leads and the price follows. NettoCalc would do the opposite and overwrite the
    // typed net with the rounded price times the quantity, so only the gross is calculated
    // afterwards.
    EgysegArCalc();
    BruttoCalc();
    const bool ok = SegedKonyv->fieldByName(QStringLiteral("Brutto")).asFloat() <= kGrossLimit;
    if (!ok)
        ShowWarning(Msg::MSG_TUL_NAGY_SZAM2);
    OsszesenCalc();
    return ok;
}

bool StockDocumentDraft::GrossEntered(double gross) {
    if (!SegedKonyv->isEditing())
        SegedKonyv->edit();
    if (!std::isfinite(gross) || gross > kGrossLimit) {
        ShowWarning(std::isfinite(gross) ? Msg::MSG_TUL_NAGY_SZAM2 : Msg::MSG_TUL_NAGY_SZAM);
        return false;
    }
    DataSet& k = *SegedKonyv;
    const double rate = k.fieldByName(QStringLiteral("Afakulcs")).asFloat();
    k.fieldByName(QStringLiteral("Brutto")).setValue(r(s().GrossDecimals, gross));
    // Takes the VAT out of the gross: 1270 at a rate of 27 gives 1270 / 1.27 = 1000. BruttoCalc is
    // not called after this, because its separate rounding could change the gross that was typed.
    k.fieldByName(QStringLiteral("Netto")).setValue(r(s().NetDecimals, gross / (rate / 100 + 1)));
    EgysegArCalc();
    OsszesenCalc();
    return true;
}

// A new VAT rate keeps the net and moves the gross. A code that is not a whole number is stored as
// 0.
void StockDocumentDraft::VatEntered(const QString& vatCode, double vatRate) {
    if (!SegedKonyv->isEditing())
        SegedKonyv->edit();
    SegedKonyv->fieldByName(QStringLiteral("Afakod")).setValue(vatCode.toInt());
    SegedKonyv->fieldByName(QStringLiteral("Afakulcs")).setValue(vatRate);
    BruttoCalc();
    OsszesenCalc();
}

// Sums all lines afresh instead of adjusting the old totals, and rounds after each addition so
// that binary remainders do not pile up. VAT is rounded line by line, as in BruttoCalc, and may
// differ from the rate applied to the whole net: with no decimals, two lines of net 2 at 27 give 1
// + 1 = 2, where a single net of 4 would give 1.
void StockDocumentDraft::OsszesenCalc() {
    const DataSet& k = *SegedKonyv;
    const Field& net = k.fieldByName(QStringLiteral("Netto"));
    const Field& gross = k.fieldByName(QStringLiteral("Brutto"));
    const Field& rate = k.fieldByName(QStringLiteral("Afakulcs"));
    const int nd = s().NetDecimals, vd = s().VatDecimals, gd = s().GrossDecimals;
    double n = 0, v = 0, g = 0;
    for (int row = 0; row < k.recordCount(); ++row) {
        const double lineNet = k.valueAt(row, net).toDouble();
        n = r(nd, n + lineNet);
        v = r(vd, v + r(vd, k.valueAt(row, rate).toDouble() / 100 * lineNet));
        g = r(gd, g + k.valueAt(row, gross).toDouble());
    }
    NetTotal = n;
    VatTotal = v;
    GrossTotal = g;
}

// Gives net, VAT and gross, in that order, with the base currency. The extra amounts are added for
// display only and leave the totals alone; their VAT is the difference, so 1270 gross and 1000 net
// add 270.
QStringList StockDocumentDraft::OsszesenFormat(double extraGross, double extraNet) const {
    const QString currency = QLatin1Char(' ') + s().BaseCurrencyName;
    return {FormatAmount(s().NetDecimals, NetTotal + extraNet) + currency,
            FormatAmount(s().VatDecimals, VatTotal + extraGross - extraNet) + currency,
            FormatAmount(s().GrossDecimals, GrossTotal + extraGross) + currency};
}

// ---------------------------------------------------------------------------------------------
// Lines

bool StockDocumentDraft::TetelMent() {
    DataSet& k = *SegedKonyv;
    if (!k.isEditing())
        k.edit();
    // Kind, warehouses and currency belong to the whole document, so they are written again just
    // before the post. A warehouse changed after AppendLine thereby reaches the line.
    k.fieldByName(QStringLiteral("MozgasKod")).setValue(MovementCode(Kind));
    k.fieldByName(QStringLiteral("Bizonylatszam")).setValue(QString());
    k.fieldByName(QStringLiteral("ValutaErtek")).setValue(0.0);
    k.fieldByName(QStringLiteral("rontott")).setValue(false);
    k.fieldByName(QStringLiteral("Valutanem")).setValue(s().BaseCurrencyName);
    k.fieldByName(QStringLiteral("Forras")).setValue(SourceName);
    k.fieldByName(QStringLiteral("ForrasKod")).setValue(SourceCode);
    k.fieldByName(QStringLiteral("Cel")).setValue(TargetName);
    k.fieldByName(QStringLiteral("Celkod")).setValue(TargetCode);
    // The post runs the hooks, so the line is checked and booked as pending from here.
    return k.post();
}

void StockDocumentDraft::DeleteCurrentLine() {
    DataSet& k = *SegedKonyv;
    if (k.isEmpty())
        return;
    // The edit is dropped first, so that the quantity read below is the posted one. SegedRakkesz
    // holds that figure, and taking back a half-typed value would leave a wrong remainder there.
    if (k.state() == DataSetState::Edit)
        k.cancel();
    // Product and quantity have to be read before the deletion, after which another row may be the
    // current one. A line still being inserted was never booked, so it counts as 0.
    const int product = k.fieldByName(QStringLiteral("Arukod")).asInteger();
    const double quantity =
        k.state() == DataSetState::Insert ? 0 : k.fieldByName(QStringLiteral("Mennyiseg")).asFloat();
    if (k.state() == DataSetState::Insert) {
        k.cancel();
    } else {
        Recalculating = true;
        k.deleteRecord();
        Recalculating = false;
        // The line no longer uses or brings any stock, so the later checks of the same product
        // must not count it.
        AddPending(WarehouseCode(), product, -quantity);
    }
    RenumberMemoryDataField(0, k, QStringLiteral("TetelSorszam"), Recalculating, Merging);
    OsszesenCalc();
}

// Breaks a line of several pieces into one line per serial number, plus a last line without a
// number for the rest. A quantity of 5 with three numbers gives three lines of 1 and one of 2; -5
// gives three of -1 and one of -2. An empty list returns true and leaves the line as it is, not
// posted.
bool StockDocumentDraft::SplitBySerials(const QStringList& numbers) {
    if (numbers.isEmpty())
        return true;
    DataSet& k = *SegedKonyv;
    if (!k.isEditing())
        k.edit();
    const double before = k.fieldByName(QStringLiteral("Mennyiseg")).asFloat();
    const int q = int(std::lround(before));
    const double unit = before < 0 ? -1 : 1;
    k.fieldByName(QStringLiteral("Gyariszam")).setValue(numbers.first());
    k.fieldByName(QStringLiteral("Mennyiseg")).setValue(unit);
    // No message here: posting the line repeats the calculation in Ellenorzes, which shows it.
    NettoCalc(false);
    // The values are collected before the post, while the row still holds the line to be copied.
    // Calculated fields are left out, since they work out their own value.
    QVariantList snapshot;
    QList<Field*> fields;
    for (Field* f : k.fields())
        if (f->kind() == FieldKind::Data) {
            fields << f;
            snapshot << f->value();
        }
    if (!k.post())
        return false;
    auto copy = [&](const QString& serial, double quantity) {
        if (!k.append())
            return false;
        for (int i = 0; i < fields.size(); ++i)
            fields[i]->setValue(snapshot[i]);
        // The snapshot carries the first serial number and the amounts of one unit. Both serial
        // and quantity are replaced and the amounts calculated again, which matters for the last
        // line, where the quantity can be more than one.
        k.fieldByName(QStringLiteral("Gyariszam")).setValue(serial);
        k.fieldByName(QStringLiteral("Mennyiseg")).setValue(quantity);
        NettoCalc(false);
        return k.post();
    };
    // Each copy passes the full line check against the pieces already posted. A refusal ends the
    // split, and the lines posted up to then stay in the table.
    for (int i = 1; i < numbers.size(); ++i)
        if (!copy(numbers[i], unit))
            return false;
    const int count = int(numbers.size());
    if (count < std::abs(q) && !copy(QString(), unit * (std::abs(q) - count)))
        return false;
    OsszesenCalc();
    return true;
}

// ---------------------------------------------------------------------------------------------
// What the posting is handed

StockDocumentHeader StockDocumentDraft::Header(const QString& remark) const {
    StockDocumentHeader h;
    h.kind = Kind;
    h.source = SourceCode;
    h.target = TargetCode;
    h.date = QDate::currentDate();
    // The document takes the date of its first line; today's date is used when there are no lines
    // or that date is empty.
    if (!SegedKonyv->isEmpty())
        h.date = SegedKonyv->valueAt(0, SegedKonyv->fieldByName(QStringLiteral("Datum"))).toDate();
    if (!h.date.isValid())
        h.date = QDate::currentDate();
    h.net = NetTotal;
    h.gross = GrossTotal;
    if (!Fejlec->isEmpty()) {
        h.department = Fejlec->valueAt(0, Fejlec->fieldByName(QStringLiteral("Reszlegszam"))).toInt();
        h.job = Fejlec->valueAt(0, Fejlec->fieldByName(QStringLiteral("Munkaszam"))).toInt();
    }
    h.priceless = Priceless;
    h.remark = remark;
    // The decimals travel with the header, so the posting can round with the same settings as the
    // totals handed over beside them.
    h.unitPriceDecimals = s().UnitPriceDecimals;
    h.netDecimals = s().NetDecimals;
    h.vatDecimals = s().VatDecimals;
    h.grossDecimals = s().GrossDecimals;
    h.quantityDecimals = s().QuantityDecimals;
    h.weightDecimals = s().WeightDecimals;
    h.baseCurrencyCode = s().BaseCurrencyCode;
    h.baseCurrencyName = s().BaseCurrencyName;
    h.serialsManaged = SerialsManaged;
    return h;
}

QList<StockDocumentLine> StockDocumentDraft::Lines() const {
    QList<StockDocumentLine> lines;
    const DataSet& k = *SegedKonyv;
    auto v = [&](int row, const char* name) {
        return k.valueAt(row, k.fieldByName(QString::fromLatin1(name)));
    };
    for (int row = 0; row < k.recordCount(); ++row) {
        StockDocumentLine line;
        line.product = v(row, "Arukod").toInt();
        // Lines without a product are left out, so an index in the result need not be the row
        // number in the table.
        if (line.product <= 0)
            continue;
        line.name = v(row, "AruMegnevezes").toString();
        line.unit = v(row, "Mee").toString();
        line.customs = v(row, "vtsz").toString();
        // Trimmed, so that a number made of spaces counts as none.
        line.serial = v(row, "Gyariszam").toString().trimmed();
        line.remark = v(row, "Megjegyzes").toString();
        line.vatCode = v(row, "Afakod").toString();
        line.vatRate = v(row, "Afakulcs").toDouble();
        line.quantity = v(row, "Mennyiseg").toDouble();
        line.unitPrice = v(row, "Egysegar").toDouble();
        line.net = v(row, "Netto").toDouble();
        line.gross = v(row, "Brutto").toDouble();
        line.otherCost = v(row, "Egyebkts").toDouble();
        line.orderItemId = v(row, "OrderItemID").toInt();
        line.date = v(row, "Datum").toDate();
        lines << line;
    }
    return lines;
}

} // namespace cv
