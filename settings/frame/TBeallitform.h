// SPDX-License-Identifier: LicenseRef-Corvantis
// The settings window ("Beállítások"): a tree of the setting pages in three sections (company,
// workstation, user), the section's title over the selected page, and OK and Cancel. A node carries
// its page key (Qt::UserRole of its column 0); its position in the tree decides its section. One class
// per page; the window loads every page when it is shown, and OK stores them all through one
// SettingsModel, so the company part is one transaction. A missing right disables the pages of its
// section without a message. The code-list pages write their changes at once and are not undone by
// Cancel.
#pragma once

#include "core/datamodule/TCegesDMDataSets.h"
#include "settings/codelists/CodeLists.h"
#include "settings/frame/SettingsModel.h"
#include "settings/frame/TSettingsPage.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace cv {

class TCegesDM;
class TSArajanlat;
class TSEdi;
class TSEgyeb;
class TSHaziKapcsolat;
class TSHatter;
class TSKezeles;
class TSListak;
class TSLogo;
class TSMargok;
class TSMegerositesek;
class TSModulFelhFuggo;
class TSNyelvbeallit;
class TSNyomtatas;
class TSPanelSzoveg;
class TSPenztargep;
class TSSemak;
class TSSzallito;
class TSSzallitoiM;
class TSSzamla;
class TSTorzs;
class TSValuta;
class TsAfa;
class TSValutaBeallit;
class TSVevoiM;
class tsINTM;

class TBeallitform : public QDialog, public ISettingsWindowLink {
    Q_OBJECT
public:
    explicit TBeallitform(TCegesDM& dm, QWidget* parent = nullptr);
    ~TBeallitform() override;

    // The opener's start page: -1 "Háttérkép és színek", 0 the company settings; 0 again once shown.
    int Tag = 0;
    // The right check of the logged-in user; by default the main window's.
    std::function<bool(const QString& rightName)> HasRight;
    // The event log; by default the main window's.
    std::function<void(int eventId, const QString& remark)> LogEvent;
    // The event log of the code lists, with the document number; by default the main window's.
    CodeListEventLog LogDocumentEvent;

    int Run();
    void FormShow();
    void LoadForm();
    // OK's work: the pages' refusals, then the model's commit. False when a page refused.
    bool SaveForm();
    void TreeViewValtozas();
    // The index (in tree order) of the node with the page key; the last one when several carry it;
    // -1 when none.
    int FindTreeNode(const QString& pageKey) const;
    // The section of the node at an index of the tree order.
    SettingsSection SectionOfNode(int index) const;
    void Button1Click();
    void Button2Click();
    void FormHelp();
    void FormClose();
    // The group-name nodes follow the group-name edits; the rule list's columns the product groups.
    void SetCsoportNevek();
    void actCtrlTabExecute();
    void actShftCtrlTabExecute();

    QString CurrentPageKey() const;
    QString CurrentNodeText() const;
    QTreeWidgetItem* NodeOf(const QString& pageKey) const;
    // Selects a page's node (and so shows the page).
    bool SelectPage(const QString& pageKey);
    // Brings a page forward and focuses one of its controls, now or once the current event is done.
    void Refocus(const QString& pageKey, QWidget* control);
    void RefocusLater(const QString& pageKey, QWidget* control);
    // The lock of the invoice numbering and the stock valuation (invoice and "Egyéb" pages).
    void SzamlaSorszamAtirasCheck();
    // The default currency chosen on the currency page, else the stored one.
    int DefaultCurrencyCode() const;

    // A page shows the nodes of these keys; a key no page names shows the description page.
    void RegisterPage(TSettingsPage* page, const QStringList& pageKeys);
    TSettingsPage* PageOfKey(const QString& pageKey) const;
    const QList<TSettingsPage*>& Pages() const { return m_pages; }
    SettingsModel& Model() { return m_model; }
    SettingsContext& Context() { return m_context; }

    // ISettingsWindowLink
    bool isShown() const override;
    QString languageNameText(int number) const override;
    void currencySaved() override;
    void setDefaultProfile(int sorszam) override;

    QTreeWidget* fcTreeView1;
    QFrame* Panel;
    QLabel* Image1;
    QLabel* fuggofelirat;
    QScrollArea* PageScroll;
    QStackedWidget* PageControl1;
    QPushButton* Button1;
    QPushButton* Button2;
    QAction* actCtrlTab;
    QAction* actShftCtrlTab;

    TSPanelSzoveg* pgPanelSzoveg;
    TSListak* pgListak;
    TSSzallito* pgSzallito;
    TSSzamla* pgSzamla;
    TSLogo* pgLogo;
    TSEdi* pgEdi;
    TSEgyeb* pgEgyeb;
    TSValutaBeallit* pgValutaBeallit;
    TSNyelvbeallit* pgNyelvbeallit;
    TSArajanlat* pgArajanlat;
    TSVevoiM* pgVevoiM;
    TSSzallitoiM* pgSzallitoiM;
    tsINTM* pgINTM;
    TSHaziKapcsolat* pgHaziKapcsolat;
    TSSemak* pgSemak;
    TSPenztargep* pgPenztargep;
    TSHatter* pgHatter;
    TSKezeles* pgKezeles;
    TSMegerositesek* pgMegerositesek;
    TSNyomtatas* pgNyomtatas;
    TSModulFelhFuggo* pgModulFelhFuggo;
    TSMargok* pgMargok;
    TSTorzs* pgTorzs;
    TSValuta* pgValuta;
    TsAfa* pgAfa;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;
    void reject() override;

private:
    void applyPageLayout();
    void fitTreeWidth();
    // The page of the node the tree moved to; the tree back on `previous` when it cannot be shown.
    void followTree(QTreeWidgetItem* previous);
    void selectNode(QTreeWidgetItem* item);

    TCegesDM& m_dm;
    SettingsModel m_model;
    SettingsContext m_context;
    QList<TSettingsPage*> m_pages;
    QHash<QString, TSettingsPage*> m_pageOfKey;
    bool m_shown = false;
    bool m_closed = false;
};

} // namespace cv
