// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/shared/CrmWidgets.h"

#include "common/DataModule.h"
#include "common/DocumentEditorParts.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QToolButton>

namespace cv {

// Builds and fills the small controls of the CRM filter windows and runs their customer browse.
// Choices go from ReadChoiceList, which reads them on the company connection, through a
// TSzuresCsoportList to FillCheckList, which makes one item per entry in the same order.
// KeepDialogBounds works apart from these, through an event filter that applies the stored layout
// on show and stores it on hide.
QHBoxLayout* EditWithBrowseButton(QWidget* parent, QLineEdit* edit, const char* buttonName,
                                  const std::function<void()>& click) {
    // The layout has no parent yet, so the caller has to add it to the window's own layout.
    auto* row = new QHBoxLayout;
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(buttonName));
    button->setText(QStringLiteral("..."));
    // With `parent` as the context object, the connection ends when the parent is destroyed, so
    // `click` may use it.
    QObject::connect(button, &QToolButton::clicked, parent, click);
    row->addWidget(edit, 1);
    row->addWidget(button);
    return row;
}

TSzuresCsoportList ReadChoiceList(const QString& sql) {
    TSzuresCsoportList list;
    for (QSqlQuery q = DataModule().CompanyConnection().exec(sql); q.next();)
        list.append({q.value(0).toInt(), q.value(1).toString(), false});
    return list;
}

void FillCheckList(QListWidget* box, const TSzuresCsoportList& list) {
    box->clear();
    for (const TSzuresCsoport& g : list) {
        auto* item = new QListWidgetItem(g.Megnevezes, box);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Unticked items need a state too, since Qt draws no check box for an item without one.
        item->setCheckState(g.Kijelolt ? Qt::Checked : Qt::Unchecked);
    }
}

QLineEdit* FilterLineEdit(QWidget* parent, const char* name, int length) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(length);
    e->setMinimumWidth(240);
    return e;
}

int BrowseFilterCustomer(QString& name) {
    SqlDataSet& list = TCegesDM::Instance().TallozTUgyfel;
    // The data set is shared through TCegesDM, so it is closed before and after the browse.
    list.close();
    list.open();
    int chosen = 0;
    if (RunBrowse(list, QStringLiteral("ÜgyfélTTallóz"), false)) {
        // Both fields have to be read before the close below; without a choice `name` keeps its
        // old text.
        chosen = list.fieldValue(QStringLiteral("kod")).toInt();
        name = list.fieldValue(QStringLiteral("nev")).toString();
    }
    list.close();
    return chosen;
}

namespace {

class DialogBounds : public QObject {
public:
    DialogBounds(QDialog* dialog, std::function<QString()> key)
        : QObject(dialog)
        , m_dialog(dialog)
        , m_key(std::move(key)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_dialog && event->type() == QEvent::Show)
            AblakParamRoutines().ApplyLayout(m_key(), m_dialog);
        else if (watched == m_dialog && event->type() == QEvent::Hide)
            AblakParamRoutines().PutLayout(m_key(), m_dialog);
        // False lets the dialog go on to handle the event itself.
        return false;
    }

private:
    QDialog* m_dialog;
    std::function<QString()> m_key;
};

} // namespace

void KeepDialogBounds(QDialog* dialog, std::function<QString()> key) {
    dialog->installEventFilter(new DialogBounds(dialog, std::move(key)));
}

} // namespace cv
