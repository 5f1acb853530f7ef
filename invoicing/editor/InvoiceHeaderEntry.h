// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window's header fields: the payment mode and the due date that follows it, the
// dates, the invoice language, the Intrastat boxes and the base texts of the comments page.
#pragma once

#include <QDateTime>
#include <QVariant>

class QComboBox;
class QObject;
class QWidget;

namespace cv {

class TSzamlaKeszitesForm;

class InvoiceHeaderEntry {
public:
    explicit InvoiceHeaderEntry(TSzamlaKeszitesForm& form)
        : m_form(form) {}

    void writeHeaderField(const char* field, const QVariant& value);
    int paymentMode() const;
    void selectPaymentMode(int code);
    bool paymentSettledAtOnce(int code) const;
    int paymentDays(int code) const;
    QDateTime dueDateBase() const;
    void FizmodComboChange(QObject* sender);
    void ApplySettledOnIssue(QWidget* trigger);
    void INyelvcomboChange();
    void ApplyLanguageTexts(QWidget* focus);
    void DateDtExit(QWidget* editor);
    void SetupLanguageCombos();
    void NYelvComboChange();
    void AlapSzovegComboChange();
    void ReszlMunkSzamClick();
    void refreshHeaderControls();
    void headerCopied();
    void LoadIntrastatLists();
    void IntrastatComboChange(QComboBox* box);
    void wwDBLookupCombo3Exit();
    bool cbxKeyDown(QComboBox* box, int key);

private:
    TSzamlaKeszitesForm& m_form;
};

} // namespace cv
