// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/sheet/CustomerSheetLists.h"

#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/ListWindowHelpers.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/TAblakParamRoutines.h"
#include "common/TUzenetForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "crm/sheet/CustomerSheetModel.h"
#include "crm/sheet/SheetFieldBinder.h"
#include "crm/sheet/Tcrm_ugyfelszerk.h"
#include "crm/sheet/TfrmUgyfelKapcs.h"
#include "customers/CustomerWidgets.h"
#include "customers/editor/TFRMugyfelkedvezmeny.h"
#include "customers/editor/TUgyfelTovabbiCimSzerkForm.h"
#include "customers/editor/Tcrm_KapcsTartSzerk.h"
#include "customers/links/TfrmHiperlink.h"
#include "customers/list/CustomerRoutines.h"
#include "platform/MessageService.h"

#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

namespace cv {

namespace {

// Sets or clears the deletion mark of the current row; false when the list has no row.
bool setDeletionMark(DataSet& ds, bool deleted) {
    // Without a current row there is nothing to mark, and false lets markListRow skip the refresh
    // of the buttons and links.
    if (!ds.isActive() || ds.isEmpty())
        return false;
    // Deleting sets a flag and leaves the row in the list, so that Restore can clear it again.
    // Until then TableUnchanged in the model counts the marked row as a change.
    ds.edit();
    ds.fieldByName(QStringLiteral("TOROLT")).setValue(deleted);
    ds.post();
    return true;
}

} // namespace

// Tells whether an address was really added by comparing the row counts around the New handler: a
// cancelled editor takes the appended row away again, so 2 rows stay 2 and the result is false.
bool CustomerSheetLists::NewFurtherAddress() {
    DataSet& a = m_sheet.m_model->Addresses();
    const int before = a.recordCount();
    m_sheet.btnUjTovabbiCimClick();
    return a.recordCount() > before;
}

void CustomerSheetLists::NewKapcstartClick(bool fromDefaultClerk) {
    DataSet& c = m_sheet.m_model->Contacts();
    if (!c.isActive())
        c.open();
    // The new KOD is one above the highest in the list, counting rows marked for deletion too, so
    // it cannot meet a code that a Restore brings back. Codes 2 and 5 give 6; an empty list gives
    // 1.
    int next = 1;
    for (int r = 0; r < c.recordCount(); ++r)
        next = std::max(next, c.valueAt(r, c.fieldByName(QStringLiteral("KOD"))).toInt() + 1);
    // Has to be read before append(), after which the list is no longer empty. The first contact
    // becomes the default one even when the caller did not ask for it.
    const bool first = c.isEmpty();
    DataSet& mu = m_sheet.m_model->MemoUgyfel;
    c.append();
    c.fieldByName(QStringLiteral("KOD")).setValue(next);
    c.fieldByName(QStringLiteral("TOROLT")).setValue(false);
    // With CIMKODMEMO set, CIMKOD holds the Memoid of an address row instead of its SORSZAM, so a
    // contact can point to an address that is not stored yet. The 0 below means no address.
    c.fieldByName(QStringLiteral("CIMKODMEMO")).setValue(true);
    c.fieldByName(QStringLiteral("CIMKOD")).setValue(0);
    for (const char* f : {"TELEFON", "FAX", "EMAIL"})
        c.fieldByName(QString::fromLatin1(f)).setValue(mu.fieldByName(QString::fromLatin1(f)).asString());
    c.fieldByName(QStringLiteral("ALAPERTELMEZETT")).setValue(fromDefaultClerk || first);
    // Cleared before the editor runs, so that KeepSingleDefaultContact takes the default mark from
    // other contacts only for a change made during this run.
    m_sheet.m_model->DefaultContactChanged = false;
    // The editor is created at first use and kept in the sheet; both the New and the Modify path
    // share the one instance.
    if (!m_sheet.m_contactEditor)
        m_sheet.m_contactEditor = new Tcrm_KapcsTartSzerk(m_sheet, &m_sheet);
    m_sheet.m_contactEditor->Run();
    // Comes before the refresh because it may clear marks and empty UGYINTEZO in the master row,
    // which the bound fields then have to show.
    m_sheet.m_model->KeepSingleDefaultContact();
    m_sheet.m_binder->refresh();
    m_sheet.UpdateJumpLinks();
    m_sheet.updateListButtons();
}

void CustomerSheetLists::dbgKapcsolattartokDblClick() {
    DataSet& c = m_sheet.m_model->Contacts();
    if (!c.isActive() || c.isEmpty()) {
        m_sheet.NewKapcstartClick(false);
        return;
    }
    // The contact's address becomes the Memoid of its address row while it is edited.
    c.edit();
    // A contact loaded from the database refers to its address by SORSZAM. It is switched to the
    // Memoid once; a contact already switched is left alone, since its CIMKOD would be looked up
    // in the wrong column.
    if (!c.fieldByName(QStringLiteral("CIMKODMEMO")).asBoolean()) {
        const int stored = c.fieldByName(QStringLiteral("CIMKOD")).asInteger();
        DataSet& a = m_sheet.m_model->Addresses();
        int memoid = 0;
        // Translates SORSZAM to Memoid: with an address row of SORSZAM 41 and Memoid 3, a stored
        // 41 becomes 3. A stored 0 ends the loop at once, and a number without an address row also
        // gives 0, no address.
        for (int r = 0; r < a.recordCount() && stored > 0; ++r)
            if (a.valueAt(r, a.fieldByName(QStringLiteral("SORSZAM"))).toInt() == stored)
                memoid = a.valueAt(r, a.fieldByName(QStringLiteral("Memoid"))).toInt();
        c.fieldByName(QStringLiteral("CIMKOD")).setValue(memoid);
        c.fieldByName(QStringLiteral("CIMKODMEMO")).setValue(true);
    }
    m_sheet.m_model->DefaultContactChanged = false;
    if (!m_sheet.m_contactEditor)
        m_sheet.m_contactEditor = new Tcrm_KapcsTartSzerk(m_sheet, &m_sheet);
    m_sheet.m_contactEditor->Run();
    // A row still in edit was not posted by the editor. Cancelling drops the typed values together
    // with the switch to the Memoid made above.
    if (c.isEditing())
        c.cancel();
    m_sheet.m_model->KeepSingleDefaultContact();
    m_sheet.m_binder->refresh();
    m_sheet.UpdateJumpLinks();
}

// Shared by the Delete and Restore handlers of contacts and discounts and by the Restore of
// addresses. The Delete of addresses does not come through here, because it has checks and
// follow-up work of its own.
void CustomerSheetLists::markListRow(DataSet& list, bool deleted) {
    if (!setDeletionMark(list, deleted))
        return;
    m_sheet.updateListButtons();
    m_sheet.UpdateJumpLinks();
}

void CustomerSheetLists::DelTorzsItemButtonClick() {
    m_sheet.markListRow(m_sheet.m_model->Contacts(), true);
}

// The Restore counterpart of DelTorzsItemButtonClick; updateListButtons enables its button only
// while the current contact is marked.
void CustomerSheetLists::fcShapeBtn19Click() {
    m_sheet.markListRow(m_sheet.m_model->Contacts(), false);
}

void CustomerSheetLists::btnUjTovabbiCimClick() {
    DataSet& a = m_sheet.m_model->Addresses();
    if (!a.isActive())
        a.open();
    DataSet& mu = m_sheet.m_model->MemoUgyfel;
    a.append();
    a.fieldByName(QStringLiteral("KOD")).setValue(m_sheet.CustomerCode);
    // The new address starts as a copy of the customer's own name, address and clerk, taken from
    // the working row, so it follows edits not saved yet.
    a.fieldByName(QStringLiteral("NEV1")).setValue(mu.fieldByName(QStringLiteral("NEV")).asString());
    a.fieldByName(QStringLiteral("NEV2")).setValue(QString());
    for (const char* f : {"IRSZAM", "VAROS", "UTCA", "ORSZAG", "UGYINTEZO"})
        a.fieldByName(QString::fromLatin1(f)).setValue(mu.fieldByName(QString::fromLatin1(f)).asString());
    a.fieldByName(QStringLiteral("TOROLT")).setValue(false);
    if (!m_sheet.m_addressEditor)
        m_sheet.m_addressEditor = new TUgyfelTovabbiCimSzerkForm(&m_sheet);
    m_sheet.m_addressEditor->AddressList = &a;
    // A row just appended cannot be referred to by a delivery note in kszallito, so the query that
    // the Modify path makes is not needed.
    m_sheet.m_addressEditor->AddressInUse = false;
    m_sheet.m_addressEditor->ExistingCustomer = !m_sheet.m_model->IsNewCustomer();
    // Cancelling a row that was only appended removes it from the list; NewFurtherAddress relies
    // on this when it compares the counts.
    if (m_sheet.m_addressEditor->Run() != QDialog::Accepted && a.isEditing())
        a.cancel();
    m_sheet.UpdateJumpLinks();
    m_sheet.updateListButtons();
}

// Opens the current address in the editor, or acts as New when the list has no row. It also tells
// the editor whether a kszallito row already uses the address.
void CustomerSheetLists::dbgTovabbiCimekDblClick() {
    DataSet& a = m_sheet.m_model->Addresses();
    if (!a.isActive() || a.isEmpty()) {
        m_sheet.btnUjTovabbiCimClick();
        return;
    }
    const int sorszam = a.fieldByName(QStringLiteral("SORSZAM")).asInteger();
    a.edit();
    if (!m_sheet.m_addressEditor)
        m_sheet.m_addressEditor = new TUgyfelTovabbiCimSzerkForm(&m_sheet);
    m_sheet.m_addressEditor->AddressList = &a;
    // SORSZAM is 0 until the address is stored, and the test for it comes first, so an unsaved
    // address costs no query.
    m_sheet.m_addressEditor->AddressInUse =
        sorszam > 0 &&
        TCegesDM::Instance()
                .ADOConnection1
                .scalar(QStringLiteral("SELECT count(*) FROM kszallito WHERE ugyfelcimkod = ?"), {sorszam})
                .toInt() > 0;
    m_sheet.m_addressEditor->ExistingCustomer = !m_sheet.m_model->IsNewCustomer();
    if (m_sheet.m_addressEditor->Run() != QDialog::Accepted && a.isEditing())
        a.cancel();
    m_sheet.UpdateJumpLinks();
}

void CustomerSheetLists::btnTorolTovabbiCimClick() {
    DataSet& a = m_sheet.m_model->Addresses();
    if (!a.isActive() || a.isEmpty())
        return;
    const int sorszam = a.fieldByName(QStringLiteral("SORSZAM")).asInteger();
    // An address used by a kszallito row must not be marked. The check stands before the first
    // change, so a refusal leaves both the address and its contacts as they were.
    if (sorszam > 0 &&
        TCegesDM::Instance()
                .ADOConnection1
                .scalar(QStringLiteral("SELECT count(*) FROM kszallito WHERE ugyfelcimkod = ?"), {sorszam})
                .toInt() > 0) {
        ShowWarning(Msg::msgSzallCimNemTorolheto);
        return;
    }
    const int memoid = a.fieldByName(QStringLiteral("Memoid")).asInteger();
    a.edit();
    a.fieldByName(QStringLiteral("TOROLT")).setValue(true);
    a.post();
    // The contacts of the address lose it.
    DataSet& c = m_sheet.m_model->Contacts();
    // The loop below moves the current row of the contacts, so the position is kept and set back
    // at the end; 0 stands for an empty list.
    const Bookmark here = c.isEmpty() ? 0 : c.bookmark();
    c.disableControls();
    for (int r = 1; r <= c.recordCount(); ++r) {
        c.setRecNo(r);
        const int cimkod = c.fieldByName(QStringLiteral("CIMKOD")).asInteger();
        const bool isMemoid = c.fieldByName(QStringLiteral("CIMKODMEMO")).asBoolean();
        // CIMKOD is compared with the key that its flag names. For an address with Memoid 3 and
        // SORSZAM 41, a flagged contact matches on 3 and an unflagged one on 41; an unflagged 3
        // belongs to another address and is kept.
        if (cimkod > 0 &&
            ((isMemoid && cimkod == memoid) || (!isMemoid && sorszam > 0 && cimkod == sorszam))) {
            c.edit();
            c.fieldByName(QStringLiteral("CIMKOD")).setValue(0);
            c.post();
        }
    }
    if (here)
        c.gotoBookmark(here);
    c.enableControls();
    m_sheet.updateListButtons();
    m_sheet.UpdateJumpLinks();
}

// Clears the mark on the address alone. Contacts that lost the address when it was deleted keep
// CIMKOD 0 and must be given it again by hand.
void CustomerSheetLists::btnVisszaallitTovabbiCimClick() {
    m_sheet.markListRow(m_sheet.m_model->Addresses(), false);
}

// Sets the Delete and Restore buttons by the current row of each list: an unmarked row enables
// Delete, a marked one Restore, and a closed or empty list neither. It must run again after a mark
// changes.
void CustomerSheetLists::updateListButtons() {
    auto marked = [](DataSet& ds) {
        return ds.isActive() && !ds.isEmpty() && ds.fieldByName(QStringLiteral("TOROLT")).asBoolean();
    };
    auto rows = [](DataSet& ds) { return ds.isActive() && !ds.isEmpty(); };
    const std::tuple<DataSet*, QPushButton*, QPushButton*> lists[] = {
        {&m_sheet.m_model->Contacts(), m_sheet.DelTorzsItemButton, m_sheet.fcShapeBtn19},
        {&m_sheet.m_model->Addresses(), m_sheet.btnTorolTovabbiCim, m_sheet.btnVisszaallitTovabbiCim},
        {&m_sheet.m_model->Discounts(), m_sheet.btnTorolEgyediEng, m_sheet.btnVisszaallitEgyediEng}};
    for (const auto& [ds, remove, restore] : lists) {
        remove->setEnabled(rows(*ds) && !marked(*ds));
        restore->setEnabled(rows(*ds) && marked(*ds));
    }
}

void CustomerSheetLists::btnUjEgyediEngClick() {
    DataSet& d = m_sheet.m_model->Discounts();
    if (!d.isActive())
        d.open();
    d.append();
    d.fieldByName(QStringLiteral("CSOPORT")).setValue(false);
    // The discount is offered from today, with zero codes and zero percent, for the editor to fill
    // in.
    d.fieldByName(QStringLiteral("IDOPONTTOL")).setValue(QDate::currentDate());
    for (const char* f : {"KEDVEZMENY", "ARUKOD", "FOCSOPORT", "CSOPORTKOD"})
        d.fieldByName(QString::fromLatin1(f)).setValue(0);
    d.fieldByName(QStringLiteral("UGYFELKOD")).setValue(m_sheet.CustomerCode);
    d.fieldByName(QStringLiteral("TOROLT")).setValue(false);
    if (!m_sheet.m_discountEditor)
        m_sheet.m_discountEditor = new TFRMugyfelkedvezmeny(&m_sheet);
    m_sheet.m_discountEditor->DiscountList = &d;
    m_sheet.m_discountEditor->GroupMode = false;
    m_sheet.m_discountEditor->Run();
    // A row the editor did not post is dropped, so closing it without accepting leaves no blank
    // discount behind.
    if (d.isEditing())
        d.cancel();
    m_sheet.updateListButtons();
}

void CustomerSheetLists::btnModositEgyediEngClick() {
    DataSet& d = m_sheet.m_model->Discounts();
    if (!d.isActive() || d.isEmpty()) {
        m_sheet.btnUjEgyediEngClick();
        return;
    }
    d.edit();
    if (!m_sheet.m_discountEditor)
        m_sheet.m_discountEditor = new TFRMugyfelkedvezmeny(&m_sheet);
    m_sheet.m_discountEditor->DiscountList = &d;
    m_sheet.m_discountEditor->GroupMode = false;
    m_sheet.m_discountEditor->Run();
    if (d.isEditing())
        d.post();
}

void CustomerSheetLists::btnTorolEgyediEngClick() {
    m_sheet.markListRow(m_sheet.m_model->Discounts(), true);
}

void CustomerSheetLists::btnVisszaallitEgyediEngClick() {
    m_sheet.markListRow(m_sheet.m_model->Discounts(), false);
}

void CustomerSheetLists::EditRelation(bool isNew) {
    MemDataSet& rows = m_sheet.m_model->memKapcsCegek;
    if (!rows.isActive())
        rows.open();
    TfrmUgyfelKapcs dialog(&m_sheet);
    dialog.SetDataSource(m_sheet.dsKapcsCegek);
    // A code of -1 asks the dialog for a new relation. It is also given when Modify is called on
    // an empty list, where there is no KOD to read.
    dialog.RelationCode = isNew || rows.isEmpty() ? -1 : rows.fieldByName(QStringLiteral("KOD")).asInteger();
    dialog.CustomerCode = m_sheet.CustomerCode;
    dialog.Run();
    m_sheet.UpdateRelationButtons();
}

// One handler both marks and restores: it turns TOROLT over in the current row.
// UpdateRelationButtons then enables the button that fits the new state.
void CustomerSheetLists::btnTorolUgyfelKapcsClick() {
    MemDataSet& rows = m_sheet.m_model->memKapcsCegek;
    if (!rows.isActive() || rows.isEmpty())
        return;
    if (!rows.isEditing())
        rows.edit();
    rows.fieldByName(QStringLiteral("TOROLT"))
        .setValue(!rows.fieldByName(QStringLiteral("TOROLT")).asBoolean());
    rows.post();
    m_sheet.UpdateRelationButtons();
    m_sheet.dbgKapcsCegek->viewport()->update();
}

void CustomerSheetLists::UpdateRelationButtons() {
    MemDataSet& rows = m_sheet.m_model->memKapcsCegek;
    const bool any = rows.isActive() && !rows.isEmpty();
    const bool marked = any && rows.fieldByName(QStringLiteral("TOROLT")).asBoolean();
    m_sheet.btnVisszaallitUgyfelKapcs->setEnabled(marked);
    m_sheet.btnTorolUgyfelKapcs->setEnabled(any && !marked);
}

// The side bar's New item acts on the page in front and passes on to that page's own handler; on
// other pages it does nothing.
void CustomerSheetLists::ActUjTorzsItemExecute() {
    QWidget* current = m_sheet.PageCtrl->currentWidget();
    if (current == m_sheet.TSUgyintezokTS)
        m_sheet.NewKapcstartClick(false);
    else if (current == m_sheet.TSTovabbiCimekTS)
        m_sheet.btnUjTovabbiCimClick();
    else if (current == m_sheet.TSMegkeresesekTS)
        m_sheet.NewInquiry();
    else if (current == m_sheet.TSSzerzodesekTS)
        m_sheet.NewContract();
    else if (current == m_sheet.TSEgyediEngedmenyekTS)
        m_sheet.btnUjEgyediEngClick();
}

void CustomerSheetLists::ActDelTorzsitemExecute() {
    QWidget* current = m_sheet.PageCtrl->currentWidget();
    // Chooses by the mark of the current row, so the same side bar item deletes an unmarked row
    // and restores a marked one. An empty list is left alone.
    auto toggle = [](DataSet& ds, const std::function<void()>& remove, const std::function<void()>& restore) {
        if (!ds.isActive() || ds.isEmpty())
            return;
        if (ds.fieldByName(QStringLiteral("TOROLT")).asBoolean())
            restore();
        else
            remove();
    };
    // The pages go through their button handlers instead of setting TOROLT directly, so an address
    // still gets its kszallito check and its contacts are detached. Inquiries and contracts have
    // no restore branch.
    if (current == m_sheet.TSUgyintezokTS)
        toggle(
            m_sheet.m_model->Contacts(), [this] { m_sheet.DelTorzsItemButtonClick(); },
            [this] { m_sheet.fcShapeBtn19Click(); });
    else if (current == m_sheet.TSTovabbiCimekTS)
        toggle(
            m_sheet.m_model->Addresses(), [this] { m_sheet.btnTorolTovabbiCimClick(); },
            [this] { m_sheet.btnVisszaallitTovabbiCimClick(); });
    else if (current == m_sheet.TSEgyediEngedmenyekTS)
        toggle(
            m_sheet.m_model->Discounts(), [this] { m_sheet.btnTorolEgyediEngClick(); },
            [this] { m_sheet.btnVisszaallitEgyediEngClick(); });
    else if (current == m_sheet.TSMegkeresesekTS)
        m_sheet.btnTorolMegkeresesClick();
    else if (current == m_sheet.TSSzerzodesekTS)
        m_sheet.btnTorolSzerzodesClick();
}

} // namespace cv
