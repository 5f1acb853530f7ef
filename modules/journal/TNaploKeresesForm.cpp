// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/journal/TNaploKeresesForm.h"

#include "common/DataSet.h"
#include "modules/journal/JournalTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace journal {

namespace {
// Searches forward in a list for a row whose bound field starts with the typed text and makes that
// row current. Bind supplies the list, the field and the first text but does not search; Search
// does the work, and the default button repeats it from the next row.
const QString kWindow = QStringLiteral("TNaploKeresesForm");
}

TNaploKeresesForm::TNaploKeresesForm(QWidget* parent)
    : QDialog(parent)
    , lblMit(new QLabel(this))
    , edtMit(new QLineEdit(this))
    , btnKovetkezo(new QPushButton(this))
    , btnBezar(new QPushButton(this)) {
    SetupCaption(this, kWindow, kWindow);
    InstallHelpTopic(this, QStringLiteral("Lapok\\egyezosegek.htm"));
    SetupCaption(lblMit, kWindow, QStringLiteral("lblMit"));
    SetupCaption(btnKovetkezo, kWindow, QStringLiteral("btnKovetkezo"));
    SetupCaption(btnBezar, kWindow, QStringLiteral("btnBezar"));
    edtMit->setObjectName(QStringLiteral("edtMit"));
    lblMit->setBuddy(edtMit);
    btnKovetkezo->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addWidget(lblMit);
    row->addWidget(edtMit, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnKovetkezo);
    buttons->addWidget(btnBezar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    connect(btnKovetkezo, &QPushButton::clicked, this, &TNaploKeresesForm::btnKovetkezoClick);
    connect(btnBezar, &QPushButton::clicked, this, &QDialog::accept);
}

void TNaploKeresesForm::Bind(cv::DataSet* list, const QString& field, const QString& text) {
    // The list is borrowed and must stay alive while the dialog can search it.
    m_list = list;
    m_field = field;
    edtMit->setText(text);
    edtMit->setCursorPosition(int(text.size()));
}

bool TNaploKeresesForm::Search(bool includingCurrent) {
    // An empty text is refused because every string starts with it, so each search would hit at
    // once.
    if (!m_list || !m_list->isActive() || edtMit->text().isEmpty())
        return false;
    const cv::Field* field = m_list->findField(m_field);
    if (!field)
        return false;
    const QString text = edtMit->text();
    const int count = m_list->recordCount();
    // Rows count from 0 here but setRecNo counts from 1. With current row 4 the scan starts at 4
    // or, without the current row, at 5; a hit in row 7 calls setRecNo(8). The lower bound of 0
    // covers a negative current row. The scan does not wrap round to the top.
    for (int row = std::max(m_list->currentRow() + (includingCurrent ? 0 : 1), 0); row < count; ++row)
        if (m_list->displayTextAt(row, *field).startsWith(text, Qt::CaseInsensitive))
            return m_list->setRecNo(row + 1);
    return false;
}

void TNaploKeresesForm::btnKovetkezoClick() {
    // Skipping the current row lets repeated clicks step from hit to hit instead of finding the
    // same one again.
    Search(false);
}

} // namespace journal
