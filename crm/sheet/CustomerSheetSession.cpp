// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/sheet/CustomerSheetSession.h"

#include "common/ActivityLog.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentLinePanel.h"
#include "common/ListWindowHelpers.h"
#include "common/Lookups.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "common/TUzenetForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "crm/shared/CrmFieldRules.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "crm/sheet/CustomerContracts.h"
#include "crm/sheet/CustomerDocuments.h"
#include "crm/sheet/CustomerInquiries.h"
#include "crm/sheet/CustomerSheetModel.h"
#include "crm/sheet/SheetFieldBinder.h"
#include "crm/sheet/Tcrm_ugyfelszerk.h"
#include "crm/sheet/TfrmUgyfelKapcs.h"
#include "customers/CustomerWidgets.h"
#include "customers/editor/TFRMugyfelkedvezmeny.h"
#include "customers/editor/TUgyfelTovabbiCimSzerkForm.h"
#include "customers/links/TfrmHiperlink.h"
#include "customers/list/CustomerRoutines.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace cv {

namespace {

// Drives one showing of the sheet. FormShow prepares settings, colors and lists and calls
// LoadUgyfel, which fills the model and lets the binder show it. Leaving by OK, by the close
// question or by previous and next goes through CheckMandatoryData and then SaveCustomer when
// there is something to save. closeWithResult is the common way out and calls FormClose, which
// gives back what FormShow changed in the session. The state lives in the sheet: ForcedClose and
// CloseConfirmed let it close without a question, and CustomerCode must be set before LoadUgyfel
// runs.
const QString kLayoutKey = QStringLiteral("CRMÜgyfélSzerkesztés");
const QString kSaveQuestionKey = QStringLiteral("CRM Ügyfél mentés megerősítés");

} // namespace

// Builds the list that ApplyMandatoryLabelFont and CheckMandatoryData walk, pairing each label
// with its control. It has to run before both of them.
void CustomerSheetSession::LoadMandatoryData() {
    m_sheet.m_saveDespiteMissingData =
        ReadCompanySetting(QStringLiteral("Ugyfel kotelezo adatok hianya eseten mentes"),
                           QStringLiteral("0")) == QLatin1String("1");
    m_sheet.m_mandatory.clear();
    // A label and its control carry the same tag, so the tag alone is ambiguous; wantLabel picks
    // the QLabel or the other widget. The result is null when the page has no such widget, and the
    // users of the list test for that.
    auto byTag = [this](int tag, bool wantLabel) -> QWidget* {
        for (QWidget* w : m_sheet.TSTorzsadatokTS->findChildren<QWidget*>())
            if (w->property("tag").toInt() == tag && (qobject_cast<QLabel*>(w) != nullptr) == wantLabel)
                return w;
        return nullptr;
    };
    QSqlQuery q = TCegesDM::Instance().ADOConnection1.exec(
        QStringLiteral("SELECT kod, megnevezes, ertek FROM crm_ugyfel_kotelezo ORDER BY kod"));
    QList<std::pair<int, bool>> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(2).toInt() != 0});
    // Without configured rows the customer name is the one mandatory field.
    if (rows.isEmpty()) {
        m_sheet.m_mandatory << Tcrm_ugyfelszerk::MandatoryEntry{m_sheet.lblUgyfelNev, m_sheet.CegnevEdit,
                                                                true};
        return;
    }
    m_sheet.m_mandatory.resize(rows.size());
    // The code is both the slot, counted from 1, and the tag less 100: code 3 goes to slot 2 and
    // looks for the widgets tagged 103. A code outside 1 to the number of rows gets no slot, which
    // keeps the index within the list.
    for (const auto& [kod, mandatory] : rows)
        if (kod >= 1 && kod <= int(rows.size()))
            m_sheet.m_mandatory[kod - 1] = Tcrm_ugyfelszerk::MandatoryEntry{
                qobject_cast<QLabel*>(byTag(kod + 100, true)), byTag(kod + 100, false), mandatory};
}

// Gives every listed label a font and palette built afresh from the sheet's own, so labels of
// optional fields get the plain look and a second call does not add to the first.
void CustomerSheetSession::ApplyMandatoryLabelFont() {
    const QString family = ReadCompanySetting(QStringLiteral("Ügyfél kötelező adat betűtípusa"),
                                              QStringLiteral("MS Sans Serif"));
    const qint64 color =
        ReadCompanySetting(QStringLiteral("Ügyfél kötelező adat betűszín"), QStringLiteral("0")).toLongLong();
    // The four flags are read by position, at characters 0, 2, 4 and 6, so each must be one
    // character followed by one separator. "1;0;1;0;" gives bold and underlined, neither italic
    // nor struck out.
    const QString style =
        ReadCompanySetting(QStringLiteral("Ügyfél kötelező adat  betűstílus"), QStringLiteral("1;0;0;0;"));
    for (const Tcrm_ugyfelszerk::MandatoryEntry& e : m_sheet.m_mandatory) {
        if (!e.label)
            continue;
        QFont f = m_sheet.font();
        QPalette pal = m_sheet.palette();
        if (e.mandatory) {
            // The default family name means no family of its own: the label then keeps the sheet's
            // font family.
            if (family != QLatin1String("MS Sans Serif"))
                f.setFamily(family);
            f.setBold(style.mid(0, 1) == QLatin1String("1"));
            f.setItalic(style.mid(2, 1) == QLatin1String("1"));
            f.setUnderline(style.mid(4, 1) == QLatin1String("1"));
            f.setStrikeOut(style.mid(6, 1) == QLatin1String("1"));
            pal.setColor(QPalette::WindowText, WindowsColor(color));
        }
        e.label->setFont(f);
        e.label->setPalette(pal);
    }
}

// The order matters here: the flags of an earlier showing are cleared first, the mandatory list
// exists before its labels are styled, and the combo boxes are filled before the customer is
// loaded. The display formats come after the load and before the first listing of documents.
void CustomerSheetSession::FormShow() {
    TranslateComponent(&m_sheet);
    m_sheet.m_texts.Load();
    m_sheet.CancelPressed = false;
    m_sheet.CustomerListChanged = false;
    m_sheet.ForcedClose = false;
    m_sheet.CloseConfirmed = false;
    TCRM_CEGESDM::Instance().Prepare();
    m_sheet.setGridTitles();
    m_sheet.setPageVisibility();
    m_sheet.LoadMandatoryData();
    m_sheet.ApplyMandatoryLabelFont();
    // The main window's decimals are the sheet's own while it is open.
    SessionState& s = Session();
    // FormClose puts these back by index, so the order here and there must stay the same. They are
    // taken before LoadRoundingPrecisions, which may change them.
    m_sheet.m_savedDecimals = {s.UnitPriceDecimals,  s.NetDecimals,    s.VatDecimals,     s.GrossDecimals,
                               s.GrandTotalDecimals, s.WeightDecimals, s.QuantityDecimals};
    try {
        LoadRoundingPrecisions(false, s.BaseCurrencyCode);
    } catch (const std::exception&) {
        // Without the company's settings the decimals stay.
    }
    m_sheet.m_colors = DocumentColors::Read();
    for (QLabel* footer : {m_sheet.lblEsemenyekOsszesen, m_sheet.lblSzerzodesOsszesen}) {
        QPalette pal = footer->palette();
        pal.setColor(QPalette::Window, WindowsColor(m_sheet.m_colors.footerBack));
        pal.setColor(QPalette::WindowText, WindowsColor(m_sheet.m_colors.footerFont));
        footer->setPalette(pal);
    }
    // The document kinds the user may list.
    const bool reminders = MainWindowServices() && MainWindowServices()->DunningAvailable();
    m_sheet.m_kinds = m_sheet.m_documents.OfferedKinds(reminders);
    {
        // Clearing and refilling a combo box emits index changes. They are held back because no
        // customer is loaded yet; the list is filled once by SzuresButtonClick at the end.
        const QSignalBlocker block(m_sheet.BizonylatCombo);
        m_sheet.BizonylatCombo->clear();
        for (const DocumentKindChoice& k : m_sheet.m_kinds)
            m_sheet.BizonylatCombo->addItem(k.name);
        m_sheet.BizonylatCombo->setCurrentIndex(m_sheet.m_kinds.isEmpty() ? -1 : 0);
    }
    // With no document kind to list, the filter controls and the grid have nothing to work on and
    // are disabled together.
    for (QWidget* w :
         {static_cast<QWidget*>(m_sheet.BizonylatCombo), static_cast<QWidget*>(m_sheet.KeltetolPicker),
          static_cast<QWidget*>(m_sheet.KelteigPicker), static_cast<QWidget*>(m_sheet.SpeedButton1),
          static_cast<QWidget*>(m_sheet.SzuresButton), static_cast<QWidget*>(m_sheet.dbgEsemenyek)})
        w->setEnabled(!m_sheet.m_kinds.isEmpty());
    {
        // An invalid QDate stands for no date, so the period starts open at both ends. The signals
        // are blocked for the same reason as with the document kinds.
        const QSignalBlocker a(m_sheet.KeltetolPicker), b(m_sheet.KelteigPicker);
        SetDate(m_sheet.KeltetolPicker, QDate());
        SetDate(m_sheet.KelteigPicker, QDate());
    }
    // The sort choices of the inquiries and the one stored.
    m_sheet.m_sortChoices = m_sheet.m_inquiries.SortChoices();
    {
        const QSignalBlocker block(m_sheet.MegkeresesRendezettsegCombo);
        m_sheet.MegkeresesRendezettsegCombo->clear();
        for (const InquirySortChoice& c : m_sheet.m_sortChoices)
            m_sheet.MegkeresesRendezettsegCombo->addItem(c.caption);
        // The index points into m_sortChoices, and FormClose uses the combo box index to look the
        // choice up there again. The items must therefore keep the order of that list.
        m_sheet.MegkeresesRendezettsegCombo->setCurrentIndex(
            m_sheet.m_inquiries.StoredChoice(m_sheet.m_sortChoices));
    }
    TCRM_CEGESDM::Instance().MemoEsemenyek.close();
    TCRM_CEGESDM::Instance().MemoEsemenyek.open();
    // When the customer is gone the sheet is already queued to close, so the remaining setup is
    // skipped. The decimals are still restored, because that close runs FormClose.
    if (!m_sheet.LoadUgyfel(true))
        return;
    // Despite its name this holds the number of net decimals. With 2 the money format becomes
    // "###,###0.00" followed by a blank and the name of the base currency.
    const int discount = Session().NetDecimals;
    MemDataSet& e = TCRM_CEGESDM::Instance().MemoEsemenyek;
    const QString money = QStringLiteral("###,###0.") + QString(discount, QLatin1Char('0')) +
                          QLatin1Char(' ') + Session().BaseCurrencyName;
    for (const char* f : {"NETTO", "BRUTTO"})
        e.fieldByName(QString::fromLatin1(f)).displayFormat = money;
    e.fieldByName(QStringLiteral("AFAERTEK")).displayFormat =
        QStringLiteral("###,###0.") + QString(Session().VatDecimals, QLatin1Char('0')) + QLatin1Char(' ') +
        Session().BaseCurrencyName;
    // Four decimals are used when no main window services are there to ask, which gives
    // "###,###0.0000".
    const int rate = MainWindowServices() ? MainWindowServices()->ReadExchangeRatePrecision() : 4;
    e.fieldByName(QStringLiteral("ARFOLYAM")).displayFormat =
        QStringLiteral("###,###0.") + QString(rate, QLatin1Char('0'));
    m_sheet.m_contracts.qrySzerzFejlec.fieldByName(QStringLiteral("ERTEK")).displayFormat = money;
    m_sheet.ShowPage(m_sheet.TSTorzsadatokTS);
    m_sheet.PageCtrlChange();
    m_sheet.CegnevEdit->setFocus();
    m_sheet.SzuresButtonClick();
    m_sheet.LoadGridLayouts();
    TAblakParamSettings bounds;
    // The bounds come from the key closeWithResult writes to; without a stored entry the window
    // stays as it is.
    if (AblakParamRoutines().GetSettings(kLayoutKey, bounds))
        TAblakParamRoutines::ApplyFormBounds(bounds, &m_sheet);
}

// Loads the customer whose code stands in the sheet and brings every dependent part in line with
// it: title, buttons, labels and links. It returns false when the model could not load the
// customer. FormShow and the previous and next buttons share it, so whatever depends on the
// customer must be set here for both branches, new and existing.
bool CustomerSheetSession::LoadUgyfel(bool reloadLookups) {
    CustomerSheetModel& m = *m_sheet.m_model;
    m.CustomerCode = m_sheet.CustomerCode;
    m_sheet.ForcedClose = false;
    m_sheet.CloseConfirmed = false;
    // The lookups are filled before the binder refreshes, because a combo box finds its item by
    // the stored code and would show nothing while its list is empty.
    if (reloadLookups)
        m_sheet.fillLookups();
    m_sheet.KFizetesiModCb->setEnabled(m_sheet.hasRight("UGYFEL_KOTELEZO_FIZMOD_VALT"));
    bool loaded = false;
    {
        const QSignalBlocker block(&m_sheet);
        loaded = m.Load();
    }
    if (!loaded) {
        ShowWarning(Msg::MSG_UGYFELET_KITOROLTEK);
        m_sheet.ForcedClose = true;
        // The close is queued so that it runs after the current call has returned to the event
        // loop. Closing at once would run FormClose while FormShow or a navigation button is still
        // working with the sheet. ForcedClose, set just before, keeps the close question away.
        QMetaObject::invokeMethod(
            &m_sheet, [this] { m_sheet.closeWithResult(QDialog::Rejected); }, Qt::QueuedConnection);
        return false;
    }
    m_sheet.m_binder->refresh();
    m_sheet.showPriceKinds();
    SqlDataSet& list = TCegesDM::Instance().Ugyfel1;
    if (m.IsNewCustomer()) {
        m_sheet.setWindowTitle(Msg::rsAlapCaptionFelvitel.format(Msg::rsUjUgyfel.text()));
        m_sheet.PriorBtn->setEnabled(false);
        m_sheet.NextBtn->setEnabled(false);
    } else {
        const QString name = m.MemoUgyfel.fieldByName(QStringLiteral("NEV")).asString();
        m_sheet.setWindowTitle(m_sheet.hasRight("UGYFEL_MODOSITAS")
                                   ? Msg::rsAlapCaptionModositas.format(name)
                                   : Msg::rsAlapCaptionMegtekintes.format(name));
        // Previous and next walk the customer list, standing on the customer's own row.
        const bool listed = list.isActive() && list.locate(QStringLiteral("KOD"), {m_sheet.CustomerCode});
        // Positions count from 1 and are read after locate has moved the list to the customer. In
        // a list of five rows, row 1 has no previous and row 5 no next; a customer not in the list
        // has neither.
        m_sheet.PriorBtn->setEnabled(listed && list.recNo() > 1);
        m_sheet.NextBtn->setEnabled(listed && list.recNo() < list.recordCount());
    }
    m_sheet.CegnevEdit->setEnabled(true);
    m_sheet.UpdateClassificationLabel();
    m_sheet.loadLabels();
    m_sheet.UpdateJumpLinks();
    m_sheet.updateListButtons();
    m_sheet.UpdateRelationButtons();
    if (!m.IsNewCustomer() && Session().LogEvent)
        Session().LogEvent(16002, 0, QString(), QString::number(m_sheet.CustomerCode));
    // The activity log names the customer this session has open (the companies window reads it).
    if (!m.IsNewCustomer())
        recordActivity(kActivityCustomerSheetOpened, QString::number(m_sheet.CustomerCode));
    // Removing the link makes sense only while the field holds a code above zero.
    m_sheet.btnFokUgyfelParTorlese->setEnabled(
        m.MemoUgyfel.fieldByName(QStringLiteral("FOKUGYFELKOD")).asInteger() > 0);
    // A new customer has no code yet, so its links have no owner; SaveAndStay fills the owner in
    // after the first save.
    if (m_sheet.m_links) {
        m_sheet.m_links->LinkKind = QStringLiteral("Ugyfel");
        m_sheet.m_links->OwnerId = m.IsNewCustomer() ? QString() : QString::number(m_sheet.CustomerCode);
        if (m.IsNewCustomer())
            m_sheet.m_links->ReopenLinks();
        else
            m_sheet.m_links->LoadLinks();
        // Cleared after loading, so that filling the panel does not count as a change of the user
        // in HasChanges.
        m_sheet.m_links->Changed = false;
    }
    return true;
}

// The links panel keeps its own change flag outside the model, so both are asked; without a panel
// the model alone decides.
bool CustomerSheetSession::HasChanges() {
    if (m_sheet.m_model->HasChanges())
        return true;
    return m_sheet.m_links && m_sheet.m_links->Changed;
}

// The result tells whether the caller may go on, not whether something was saved. Yes goes on if
// the check and the save both succeed, No goes on with the changes left unsaved, and any other
// answer stays on the sheet.
bool CustomerSheetSession::AskSaveChanges(const QString& checkCaption) {
    const int answer = UzenetForm().ShowMessageBox(
        Msg::MSG_UGYFEL_VALTOZOTT, Msg::MSG_KERDES.text(),
        checkCaption.isEmpty() ? Msg::rsUzenetNeJelenjenMegMegerosites.text() : checkCaption,
        kSaveQuestionKey, 3, true, int(DialogKind::Confirmation));
    if (answer == mrYes)
        return m_sheet.CheckMandatoryData() && m_sheet.SaveCustomer();
    return answer == mrNo;
}

// Works in two passes. The first gathers all empty mandatory fields into one message, which is
// either a question or a refusal depending on the company setting. The second looks at the form of
// the e-mail address and runs only where that setting does not allow saving with gaps.
bool CustomerSheetSession::CheckMandatoryData() {
    QStringList missing;
    QWidget* first = nullptr;
    // Turns a label text into a name for the message by dropping the shortcut marks and one
    // closing colon: "&Name:" becomes "Name".
    auto captionOf = [](const QLabel* l) {
        QString caption = l ? l->text() : QString();
        caption.remove(QLatin1Char('&'));
        if (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
        return caption;
    };
    for (const Tcrm_ugyfelszerk::MandatoryEntry& e : m_sheet.m_mandatory) {
        if (!e.mandatory || !e.control)
            continue;
        // Blanks alone count as empty in an edit box. A combo box is judged by its shown text, not
        // by the code behind it. A control of another kind is never reported as missing.
        bool empty = false;
        if (auto* line = qobject_cast<QLineEdit*>(e.control))
            empty = line->text().trimmed().isEmpty();
        else if (auto* box = qobject_cast<QComboBox*>(e.control))
            empty = box->currentText().isEmpty();
        else if (auto* date = qobject_cast<QDateEdit*>(e.control))
            empty = !DateOf(date).isValid();
        if (empty) {
            missing << captionOf(e.label);
            if (!first)
                first = e.control;
        }
    }
    if (!missing.isEmpty()) {
        bool go = false;
        const QString list = missing.join(QStringLiteral("\r\n"));
        if (m_sheet.m_saveDespiteMissingData)
            go = AskQuestion(MessageText::keyedText(QStringLiteral("msgHianyzoAdatok"),
                                                    m_sheet.m_texts.text("msgHianyzoAdatok") +
                                                        QStringLiteral("\r\n") +
                                                        Msg::MSG_VAN_VISSZAIG_KERDES.text().trimmed() +
                                                        QStringLiteral("\r\n\r\n") + list)) == mrYes;
        else
            ShowWarning(MessageText::keyedText(QStringLiteral("msgHianyzoAdatok"),
                                               m_sheet.m_texts.text("msgHianyzoAdatok") +
                                                   QStringLiteral("\r\n\r\n") + list));
        // The first missing field takes the focus even when the user chose to save anyway. A
        // disabled control cannot take it, so the page is not switched for one.
        if (first && first->isEnabled()) {
            m_sheet.ShowPage(m_sheet.TSTorzsadatokTS);
            first->setFocus();
        }
        if (!go)
            return false;
    }
    if (!m_sheet.m_saveDespiteMissingData) {
        QStringList wrong;
        QWidget* bad = nullptr;
        // The address is tested only if its box is among the mandatory fields. An empty one was
        // already refused above, so this catches text without an @ sign: "name.example" is
        // refused, "name@example" passes.
        for (const Tcrm_ugyfelszerk::MandatoryEntry& e : m_sheet.m_mandatory)
            if (e.mandatory && e.control == m_sheet.EmailEdit &&
                !m_sheet.EmailEdit->text().contains(QLatin1Char('@'))) {
                wrong << captionOf(e.label) + QLatin1Char(' ') + m_sheet.m_texts.text("msgHibasEmail");
                bad = m_sheet.EmailEdit;
            }
        if (!wrong.isEmpty()) {
            ShowWarning(MessageText::keyedText(QStringLiteral("msgHibasKitoltes"),
                                               m_sheet.m_texts.text("msgHibasKitoltes") +
                                                   QStringLiteral("\r\n\r\n") +
                                                   wrong.join(QStringLiteral("\r\n"))));
            m_sheet.ShowPage(m_sheet.TSTorzsadatokTS);
            // Set together with the entry in the list, so it is not null here.
            bad->setFocus();
            return false;
        }
    }
    return true;
}

// The page is switched before the control takes the focus, since a control on a hidden page would
// not receive it visibly. Page::None leaves the page alone, and a field without a bound control
// moves no focus.
void CustomerSheetSession::focusField(const CustomerSheetSave::Focus& focus) {
    if (focus.page == CustomerSheetSave::Page::MasterData)
        m_sheet.ShowPage(m_sheet.TSTorzsadatokTS);
    else if (focus.page == CustomerSheetSave::Page::Discounts)
        m_sheet.ShowPage(m_sheet.TSEgyediEngedmenyekTS);
    if (QWidget* w = m_sheet.m_binder->widgetOf(focus.field))
        w->setFocus();
}

// Runs the save and translates its outcome for the sheet. The mandatory fields are not tested
// here, so callers run CheckMandatoryData first.
bool CustomerSheetSession::SaveCustomer() {
    m_sheet.CustomerListChanged = true;
    CustomerSheetSave save(*m_sheet.m_model, m_sheet.m_texts);
    CustomerSheetSave::Focus focus;
    const CustomerSheetSave::Outcome outcome = save.Save(m_sheet.m_links, focus);
    if (outcome == CustomerSheetSave::Outcome::Saved) {
        m_sheet.SavedCustomerCode = save.SavedCustomerCode;
        m_sheet.SavedCustomerName = save.SavedCustomerName;
        // The working row takes its stored keys during the save, so the controls and labels are
        // shown again from it.
        m_sheet.m_binder->refresh();
        m_sheet.loadLabels();
        m_sheet.updateListButtons();
        return true;
    }
    if (outcome == CustomerSheetSave::Outcome::VersionChanged) {
        // The loaded data is outdated and cannot be saved any more. The flag lets the callers tell
        // this from an ordinary refusal, and the sheet then closes without asking again.
        m_sheet.ForcedClose = true;
        return false;
    }
    m_sheet.focusField(focus);
    return m_sheet.ForcedClose;
}

// Saves without closing and continues with the stored customer, which for a new one means taking
// over the code it has just received. The result is true only if the whole sequence ran.
bool CustomerSheetSession::SaveAndStay() {
    QWidget* active = m_sheet.focusWidget();
    // Moving the focus makes the edited control finish its input before the check reads it. The
    // former control gets the focus back at the end, whether the save succeeded or not.
    m_sheet.OkBtn->setFocus();
    bool ok = false;
    if (m_sheet.CheckMandatoryData() && m_sheet.SaveCustomer() && !m_sheet.ForcedClose) {
        // The open customer list does not hold the new row until it is queried again. This is
        // asked before the model is given the new code.
        if (m_sheet.m_model->IsNewCustomer()) {
            SqlDataSet& list = TCegesDM::Instance().Ugyfel1;
            if (list.isActive()) {
                list.close();
                list.open();
            }
        }
        // The code goes to the sheet first, then to the model, and then the model reloads by it;
        // the binder shows the result last.
        m_sheet.CustomerCode = m_sheet.SavedCustomerCode;
        m_sheet.m_model->CustomerCode = m_sheet.CustomerCode;
        m_sheet.m_model->ReloadAll();
        m_sheet.m_binder->refresh();
        m_sheet.showPriceKinds();
        if (m_sheet.m_links)
            m_sheet.m_links->OwnerId = QString::number(m_sheet.CustomerCode);
        ok = true;
    }
    if (active && active->isEnabled())
        active->setFocus();
    return ok;
}

// The controls are refreshed even when the model reports failure, so they match the working row in
// either case. The links are read again only if they were changed.
bool CustomerSheetSession::RevertToStored() {
    const bool ok = m_sheet.m_model->RevertToStored();
    m_sheet.m_binder->refresh();
    m_sheet.showPriceKinds();
    if (ok && m_sheet.m_links && m_sheet.m_links->Changed)
        m_sheet.m_links->LoadLinks();
    return ok;
}

// With changes it saves and closes on success; a refused save leaves the sheet open at the field
// concerned. Without changes it closes, after comparing the row version.
void CustomerSheetSession::OkBtnClick() {
    m_sheet.CancelPressed = false;
    m_sheet.OkBtn->setFocus();
    if (!m_sheet.CheckMandatoryData())
        return;
    const bool changes = m_sheet.HasChanges();
    // A LoadedBuildNo of 0 means there is no loaded version to compare, so the row is not looked
    // up and the save runs directly.
    if (changes &&
        (m_sheet.m_model->LoadedBuildNo == 0 || ReadCustomerRowVersion(m_sheet.CustomerCode) != rvMissing)) {
        if (m_sheet.SaveCustomer()) {
            m_sheet.CloseConfirmed = true;
            m_sheet.closeWithResult(QDialog::Accepted);
        } else if (m_sheet.ForcedClose) {
            // Another workstation saved the customer meanwhile: nothing was written.
            m_sheet.CloseConfirmed = true;
            m_sheet.closeWithResult(QDialog::Rejected);
        }
        return;
    }
    m_sheet.CloseConfirmed = true;
    // Nothing is to be saved here, but the user is told if the shown data is no longer current,
    // and the result is then Rejected. LastRowVersion is read after ReadCustomerRowVersion has
    // found the row, so the order of the conditions matters.
    if (!m_sheet.m_model->IsNewCustomer() && ReadCustomerRowVersion(m_sheet.CustomerCode) == rvPresent &&
        m_sheet.m_model->LoadedBuildNo != 0 && LastRowVersion() != m_sheet.m_model->LoadedBuildNo) {
        ShowWarning(Msg::MSG_ADATOK_MAS);
        m_sheet.closeWithResult(QDialog::Rejected);
        return;
    }
    m_sheet.closeWithResult(QDialog::Accepted);
}

void CustomerSheetSession::MegseBtnClick() {
    m_sheet.CancelPressed = true;
    m_sheet.closeWithResult(QDialog::Rejected);
}

bool CustomerSheetSession::FormCloseQuery() {
    // Takes the focus from the edited control, so that its input is complete before HasChanges
    // compares.
    m_sheet.OkBtn->setFocus();
    if (m_sheet.ForcedClose || m_sheet.CloseConfirmed || !m_sheet.HasChanges())
        return true;
    // A remembered answer of the question is Yes: the changes are saved.
    return m_sheet.AskSaveChanges();
}

// May be refused: if FormCloseQuery says no, nothing has been stored or released and the sheet
// stays open. After that point the closing always runs through.
void CustomerSheetSession::closeWithResult(int result) {
    const bool byOk = m_sheet.CloseConfirmed && result == QDialog::Accepted;
    // Taken before the query, because the question may save and so remove the changes. Comparing
    // this with HasChanges afterwards shows whether the question saved them.
    const bool hadChanges = !m_sheet.ForcedClose && !m_sheet.CloseConfirmed && m_sheet.HasChanges();
    if (!m_sheet.FormCloseQuery())
        return;
    int final = byOk ? QDialog::Accepted : QDialog::Rejected;
    // Closed otherwise, with the changes saved by the question: OK unless Cancel was pressed.
    if (!byOk && hadChanges && !m_sheet.ForcedClose && m_sheet.SavedCustomerCode > 0 &&
        !m_sheet.HasChanges() && !m_sheet.CancelPressed)
        final = QDialog::Accepted;
    // Layouts and bounds are stored while the grids and their data are still open, before
    // FormClose closes them.
    m_sheet.SaveGridLayouts();
    TAblakParamSettings bounds;
    TAblakParamRoutines::ReadFormBounds(&m_sheet, bounds);
    AblakParamRoutines().PutSettings(kLayoutKey, bounds);
    m_sheet.FormClose();
    m_sheet.m_closing = true;
    // The qualified call goes straight to the base class and not to an override in the sheet.
    // m_closing is set for exactly the length of this call.
    m_sheet.QDialog::done(final);
    m_sheet.m_closing = false;
}

void CustomerSheetSession::recordActivity(int code, const QString& reference) {
    // The log only tells who works on what: a failure to write it goes to the exception log and
    // never keeps the sheet from opening or closing.
    try {
        LogActivity(code, reference, QString());
    } catch (const std::exception& e) {
        LoggedUserMessageText(e);
    }
}

void CustomerSheetSession::FormClose() {
    recordActivity(kActivityCustomerSheetClosed, QString());
    SessionState& s = Session();
    // Same order as the list filled in FormShow.
    s.UnitPriceDecimals = quint8(m_sheet.m_savedDecimals[0]);
    s.NetDecimals = quint8(m_sheet.m_savedDecimals[1]);
    s.VatDecimals = quint8(m_sheet.m_savedDecimals[2]);
    s.GrossDecimals = quint8(m_sheet.m_savedDecimals[3]);
    s.GrandTotalDecimals = quint8(m_sheet.m_savedDecimals[4]);
    s.WeightDecimals = quint8(m_sheet.m_savedDecimals[5]);
    s.QuantityDecimals = quint8(m_sheet.m_savedDecimals[6]);
    TCRM_CEGESDM& dm = TCRM_CEGESDM::Instance();
    dm.MemoEsemenyek.close();
    dm.EsemenyekQ.close();
    if (m_sheet.MegkeresesRendezettsegCombo->currentIndex() >= 0)
        m_sheet.m_inquiries.StoreChoice(
            m_sheet.m_sortChoices.value(m_sheet.MegkeresesRendezettsegCombo->currentIndex()));
    // The panel is deleted on every close; the pointer is cleared because the rest of the code
    // takes a non-null pointer as an existing panel.
    if (m_sheet.m_links) {
        delete m_sheet.m_links;
        m_sheet.m_links = nullptr;
    }
}

void CustomerSheetSession::PriorBtnClick() {
    m_sheet.PriorBtn->setFocus();
    SqlDataSet& list = TCegesDM::Instance().Ugyfel1;
    if (m_sheet.HasChanges() && !m_sheet.AskSaveChanges())
        return;
    // The list is placed on the customer again before stepping, since its cursor may stand
    // elsewhere. At the first row prior fails and the sheet keeps its customer.
    if (!list.isActive() || !list.locate(QStringLiteral("KOD"), {m_sheet.CustomerCode}) || !list.prior())
        return;
    m_sheet.CustomerCode = list.fieldValue(QStringLiteral("KOD")).toInt();
    m_sheet.LoadUgyfel(true);
    m_sheet.PageCtrlChange();
    m_sheet.SzuresButtonClick();
}

void CustomerSheetSession::NextBtnClick() {
    m_sheet.NextBtn->setFocus();
    SqlDataSet& list = TCegesDM::Instance().Ugyfel1;
    if (m_sheet.HasChanges() && !m_sheet.AskSaveChanges())
        return;
    if (!list.isActive() || !list.locate(QStringLiteral("KOD"), {m_sheet.CustomerCode}))
        return;
    // Further-address rows of the list belong to the customer above them.
    const int here = m_sheet.CustomerCode;
    // Steps over all rows with the same code. In a list with the codes 10, 10, 10, 12 the walk
    // from the first 10 stops at 12.
    while (list.next() && !list.eof())
        if (list.fieldValue(QStringLiteral("KOD")).toInt() != here)
            break;
    // The walk can also end because the list is finished; then there is no next customer and the
    // shown one stays.
    if (list.eof() || list.fieldValue(QStringLiteral("KOD")).toInt() == here)
        return;
    m_sheet.CustomerCode = list.fieldValue(QStringLiteral("KOD")).toInt();
    m_sheet.LoadUgyfel(true);
    m_sheet.PageCtrlChange();
    m_sheet.SzuresButtonClick();
}

} // namespace cv
