// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TModulHibaForm.h"

#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/MessageService.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace cv {

namespace {

// Shows a two-column list of modules and failure reasons in a fixed-size dialog, which callers
// fill through AddError and empty through Clear. The constructor lays the window out with built-in
// Hungarian texts; a later show centres it and runs FormShow, which translates the window, fetches
// the two column captions and writes them to the header. formText keeps the built-in caption when
// the lookup returns an empty text, so the header is not left blank. The button and Escape both
// end in done(mrOk).
QString formText(const QString& key, const QObject* window, const QString& fallback) {
    const QString text = GetComponentFormText(key, window);
    return text.isEmpty() ? fallback : text;
}

} // namespace

TModulHibaForm::TModulHibaForm(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("ModulHibaForm"));
    setWindowTitle(QStringLiteral("Napló"));
    SetDialogFrameWithoutButtons(this);

    Label1 =
        new QLabel(QStringLiteral("A következő modulok betöltése nem sikerült. Ellenőrizze, hogy helyesen "
                                  "megtörtént-e a program telepítése!"),
                   this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(8, 8, 658, 30);
    DeclareTextKind(Label1, TextKind::Caption);

    liHibak = new QTreeWidget(this);
    liHibak->setObjectName(QStringLiteral("liHibak"));
    liHibak->setRootIsDecorated(false);
    liHibak->setColumnCount(2);
    liHibak->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liHibak->setSelectionMode(QAbstractItemView::SingleSelection);
    liHibak->header()->setSectionsClickable(false);
    liHibak->setGeometry(8, 42, 658, 108);
    liHibak->setColumnWidth(0, 150);
    liHibak->setColumnWidth(1, 500);

    btnBezar = new QPushButton(QStringLiteral("Bezár"), this);
    btnBezar->setObjectName(QStringLiteral("btnBezar"));
    btnBezar->setDefault(true);
    btnBezar->setGeometry(591, 157, 75, 25);
    DeclareTextKind(btnBezar, TextKind::Caption);
    connect(btnBezar, &QPushButton::clicked, this, [this] { done(mrOk); });

    // The right margin is 8 pixels: the list ends at 8 + 658 = 666 and the button at 591 + 75 =
    // 666, giving a width of 674. The height is 157 + 25 + 8 = 190.
    setFixedSize(674, 190);
    m_moduleCaption = QStringLiteral("Modul neve");
    m_reasonCaption = QStringLiteral("Hibaüzenet");
    liHibak->setHeaderLabels({m_moduleCaption, m_reasonCaption});
}

void TModulHibaForm::AddError(const QString& moduleName, const QString& reason) {
    // Constructing the item with the tree as its parent appends it as a row and gives the tree
    // ownership, so Clear also deletes it.
    auto* item = new QTreeWidgetItem(liHibak);
    item->setText(0, moduleName);
    item->setText(1, reason);
}

void TModulHibaForm::Clear() {
    liHibak->clear();
}

int TModulHibaForm::ErrorCount() const {
    return liHibak->topLevelItemCount();
}

void TModulHibaForm::LoadCaptions() {
    // Only the two strings change here; the visible header follows when FormShow sets the labels.
    m_moduleCaption = formText(QStringLiteral("msgModulNeve"), this, QStringLiteral("Modul neve"));
    m_reasonCaption = formText(QStringLiteral("msgHibauzenet"), this, QStringLiteral("Hibaüzenet"));
}

void TModulHibaForm::FormShow() {
    TranslateComponent(this);
    LoadCaptions();
    liHibak->setHeaderLabels({m_moduleCaption, m_reasonCaption});
    // Column widths the user dragged are put back at the next show.
    liHibak->setColumnWidth(0, 150);
    liHibak->setColumnWidth(1, 500);
}

void TModulHibaForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterOnScreen(this);
    FormShow();
}

void TModulHibaForm::reject() {
    done(mrOk);
}

} // namespace cv
