// SPDX-License-Identifier: LicenseRef-Corvantis
// One page of the settings window: a sheet of the window's page control with its controls under their
// documented names and the table of the settings it moves. The window loads every page once (LoadForm),
// shows a page each time one of its tree nodes is selected, and on OK asks every page whether it may be
// stored and then hands it the model to store into. A page of a section whose right the user lacks has
// its controls disabled and is not stored.
#pragma once

#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "settings/frame/SettingsBinding.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace cv {

class SettingsModel;
class TBeallitform;
class TCegesDM;

// The three sections of the tree; a node's section is decided by its position.
enum class SettingsSection { Company, Workstation, User };

// What a page works with: the window, the data module, the model, and the three rights.
struct SettingsContext {
    TBeallitform& form;
    TCegesDM& dm;
    SettingsModel& model;
    bool companyRight = false;
    bool workstationRight = false;
    bool userRight = false;
    bool HasSectionRight(SettingsSection section) const;
};

class TSettingsPage : public QWidget {
    Q_OBJECT
public:
    TSettingsPage(const QString& sheetName, SettingsSection section, QWidget* parent = nullptr);

    SettingsSection Section() const { return m_section; }
    // The settings the page moves; LoadPage and SavePage walk it.
    QList<SettingBinding> Bindings;

    // LoadForm: reads the page's settings into its controls.
    virtual void LoadPage(SettingsContext& c);
    // OK: may the page be stored? A refusal has told the user and brought the page forward.
    virtual bool AcceptOk(SettingsContext& c);
    // OK: hands the page's values to the model.
    virtual void SavePage(SettingsContext& c);
    // One of the page's tree nodes was selected (the page's set-up: locks, refills).
    virtual void ShowPage(SettingsContext& c, const QString& pageKey);
    // After the window translated itself: the texts the page sets in code.
    virtual void TranslatePage() {}
    // The window closes (whatever the result).
    virtual void ClosePage(SettingsContext&) {}

    // Without the section's right: every control of the page except the data grids is disabled, and
    // no later rule enables one again.
    void DisablePageControls();
    bool Editable() const { return m_editable; }
    // Enables a control only while the page is editable.
    void EnableIf(QWidget* control, bool enabled) const;

    // What a number edit holds when it is left: the whole number it holds, or the minimum when it holds
    // no number or a smaller one.
    static QString NumberEditText(const QString& text, int minimum);

protected:
    // Builders: a group box in the page's column with a form layout, a check box, a labelled combo,
    // a labelled edit; the label is named "lbl" + the control's name.
    QFormLayout* AddGroup(const QString& name, const QString& title, QGroupBox** box = nullptr);
    QFormLayout* AddForm();
    QCheckBox* AddCheck(QFormLayout* form, const QString& name, const QString& caption);
    QComboBox* AddCombo(QFormLayout* form, const QString& name, const QString& caption,
                        const QStringList& items = {});
    QLineEdit* AddEdit(QFormLayout* form, const QString& name, const QString& caption, int maxLength = 0);
    QLabel* AddText(const QString& name, const QString& text);
    QPushButton* NewButton(const QString& name, const QString& caption);
    QLabel* LabelOf(const QWidget* control) const;
    // A number edit: the letters e and E are dropped; leaving it keeps its number (NumberEditText).
    void WatchNumberEdit(QLineEdit* edit, int minimum = 1);
    // A prefix edit: only the letters A to Z and a to z, the blank, the hyphen and the underscore are
    // typed; leaving it runs its rule.
    void WatchPrefixEdit(QLineEdit* edit, std::function<void()> exit);
    // A merging combo: choosing "Igen" warns that no difference document will be made.
    void WatchMergingCombo(QComboBox* combo);
    // A dependent check box: enabled only while its master is ticked (and the page editable), cleared
    // when it becomes disabled; LoadPage applies the loaded master's state to it.
    void FollowMaster(QCheckBox* dependent, QCheckBox* master);
    // A dependent check box indented under its master, which it follows.
    QCheckBox* AddDependentCheck(QFormLayout* form, const QString& name, const QString& caption,
                                 QCheckBox* master);
    static void ApplyMaster(const TSettingsPage* page, QCheckBox* dependent, bool enabled);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QVBoxLayout* m_body;

private:
    SettingsSection m_section;
    bool m_editable = true;
    QHash<QObject*, int> m_numberEdits;
    QHash<QObject*, std::function<void()>> m_prefixEdits;
    // The dependent check boxes, each with its master.
    QList<std::pair<QCheckBox*, QCheckBox*>> m_dependents;
};

} // namespace cv
