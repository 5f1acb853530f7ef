// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/sysinfo/TCvSysModulForm.h"

#include "common/ModuleLanguage.h"
#include "common/Translation.h"
#include "common/WindowFit.h"
#include "platform/MsgDlg.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace sysinfo {

namespace {

// Builds and shows the window that lists the registered modules. The constructor makes the
// widgets, puts in built-in texts, has them translated and sets the column titles; Fill then
// replaces the rows, and showEvent widens the window to its columns. Fill has to run before the
// window is shown, because the widening on show goes by the columns as they then stand.
const QString kWindow = QStringLiteral("TCvSysModulForm");

// Both macros expand to the same {key, text} pair, so the window's messages and its component
// captions land in one table and share one set of keys.
#define SYSINFO_FORM_TEXT(key, hu) {key, hu},
#define SYSINFO_CAPTION(component, hu) {component, hu},
const cv::BuiltinTextEntry kTexts[] = {
#include "modules/sysinfo/SysinfoTexts.inc"
};
#undef SYSINFO_FORM_TEXT
#undef SYSINFO_CAPTION

} // namespace

// The table is built on the first call and kept. An unknown key comes back as itself, so a missing
// text shows up as its key and not as a blank.
QString TCvSysModulForm::BuiltinText(const QString& key) {
    static const QHash<QString, QString> texts = cv::BuiltinTextTable(kTexts, int(std::size(kTexts)));
    return texts.value(key, key);
}

TCvSysModulForm::TCvSysModulForm(cv::ModuleLanguage& language, const QString& languageCode, QWidget* parent)
    : QDialog(parent)
    , lvModulok(new QTreeWidget(this))
    , btnOK(new QPushButton(this)) {
    setObjectName(kWindow);
    setWindowTitle(BuiltinText(kWindow));
    cv::DeclareTextKind(this, cv::TextKind::Caption);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setText(BuiltinText(QStringLiteral("btnOK")));
    cv::DeclareTextKind(btnOK, cv::TextKind::Caption);
    btnOK->setDefault(true);
    lvModulok->setObjectName(QStringLiteral("lvModulok"));
    lvModulok->setRootIsDecorated(false);
    lvModulok->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvModulok->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvModulok->setColumnCount(4);
    lvModulok->header()->setSectionsClickable(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvModulok, 1);
    layout->addLayout(buttons);
    setMinimumSize(454, 263);
    resize(560, 300);
    setSizeGripEnabled(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    language.TranslateForm(this, languageCode);
    QStringList titles;
    // Each title falls back to its built-in text by itself. The order of the keys must stay that
    // of the values in Fill: description, file name, version, full path.
    for (const char* key : {"msgModul", "msgFajlnev", "msgVerzio", "msgTeljesUtvonal"}) {
        const QString translated = language.FormText(QString::fromLatin1(key), kWindow, languageCode);
        titles << (translated.isEmpty() ? BuiltinText(QString::fromLatin1(key)) : translated);
    }
    lvModulok->setHeaderLabels(titles);
    const int widths[] = {140, 100, 90, 200};
    for (int c = 0; c < 4; ++c)
        lvModulok->setColumnWidth(c, widths[c]);
    cv::FitColumnsToContents(lvModulok);
    cv::CenterDialogOnScreen(this);
}

void TCvSysModulForm::Fill(const QList<TModulEntry>& entries) {
    // With sorting on, the tree would place each row as it is inserted; it is switched off for the
    // filling and the rows are sorted once at the end.
    lvModulok->setSortingEnabled(false);
    lvModulok->clear();
    for (const TModulEntry& e : entries)
        new QTreeWidgetItem(lvModulok, {e.description, e.fileName, e.version, e.fullPath});
    lvModulok->setSortingEnabled(true);
    lvModulok->sortByColumn(0, Qt::AscendingOrder);
    // Every title and every name, version and path shows whole.
    cv::FitColumnsToContents(lvModulok);
}

void TCvSysModulForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred again only when the widening changed the size, so a window that already fits stays
    // where it is.
    const QSize before = size();
    cv::WidenToShowColumns(this, lvModulok, lvModulok->header());
    if (size() != before)
        cv::CenterDialogOnScreen(this);
}

} // namespace sysinfo
