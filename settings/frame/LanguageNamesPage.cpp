// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/frame/LanguageNamesPage.h"

#include "common/Language.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/Translation.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cv {

// Builds the tab with a name edit for each of the six languages from a row's language columns, and
// later gathers the names back into such a row. The caller keeps the array filled by the first
// function and passes it, with the same base column, to the second. The edits belong to the page,
// so the pointers last only as long as the tabs do.
void AddLanguageNamesPage(QTabWidget* tabs, QLineEdit* currentNameEdit, int maxLength, const QVariantMap& row,
                          const QString& baseColumn, std::array<QLineEdit*, 6>& edits) {
    auto* page = new QWidget(tabs);
    page->setObjectName(QStringLiteral("tsIdegenNyelvu"));
    DeclareTextKind(page, TextKind::Caption);
    auto* layout = new QVBoxLayout(page);
    for (int n = 1; n <= 6; ++n) {
        auto* panel = new QWidget(page);
        panel->setObjectName(QStringLiteral("pnlLAN%1").arg(n));
        auto* form = new QFormLayout(panel);
        form->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(panel);
        label->setObjectName(QStringLiteral("lblLAN%1").arg(n));
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QStringLiteral("edtLAN%1").arg(n));
        edit->setMaxLength(maxLength);
        edit->setText(row.value(LanguageColumnFor(baseColumn, n)).toString());
        form->addRow(label, edit);
        layout->addWidget(panel);
        edits[n - 1] = edit;
    }
    layout->addStretch();
    const int index = tabs->addTab(page, QStringLiteral("Felhasználói felület"));
    QWidget* window = tabs->window();
    // The page must already be in the tabs: these helpers are given the whole window and the name
    // prefixes set in the loop above.
    TranslateComponent(window);
    CaptionLanguageLabels(window, QStringLiteral("lblLAN"), Msg::rsMegnevezesNagyKBetuvel.text());
    ShowOtherLanguagePanels(window, QStringLiteral("pnlLAN"), QStringLiteral("edtLAN"));
    tabs->setTabVisible(index, CountConfiguredLanguages() > 1);
    // The clamp keeps the index inside the array: a language number of 0 gives edit 0, and 7 gives
    // edit 5.
    QLineEdit* current = edits[std::clamp(CurrentLanguageNumber(), 1, 6) - 1];
    current->setEnabled(false);
    QObject::connect(currentNameEdit, &QLineEdit::textChanged, current, &QLineEdit::setText);
}

void ReadLanguageNames(QLineEdit* currentNameEdit, const std::array<QLineEdit*, 6>& edits,
                       const QString& baseColumn, QVariantMap& row) {
    const int current = std::clamp(CurrentLanguageNumber(), 1, 6);
    for (int n = 1; n <= 6; ++n) {
        const QString value = n == current ? currentNameEdit->text() : edits[n - 1]->text();
        // An emptied name goes in as a null value, not as an empty string.
        row.insert(LanguageColumnFor(baseColumn, n), value.isEmpty() ? QVariant() : QVariant(value));
    }
}

} // namespace cv
