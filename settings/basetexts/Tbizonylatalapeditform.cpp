// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/basetexts/Tbizonylatalapeditform.h"

#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/TRichEditPanel.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"
#include "settings/frame/DialogButtons.h"
#include "settings/frame/LanguageNamesPage.h"

#include <QDebug>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace cv {

// Builds a tabbed dialog over one DocumentBaseText that belongs to the caller and must outlive the
// window, since m_text is a reference. The constructor fills the widgets from its row; btnOKClick
// gathers them into a copy, hands the copy to SaveDocumentBaseText and assigns it to m_text once
// the save went through. Until then the caller's record stays as it was, so a refusal, a failed
// write or a cancel leaves nothing to undo. Run shows the window through modalRunner and returns
// its result.
Tbizonylatalapeditform::Tbizonylatalapeditform(DbConnection& db, DocumentBaseText& text,
                                               const QString& nodeText, BaseTextEventLog logEvent,
                                               QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_text(text)
    , m_logEvent(std::move(logEvent)) {
    setObjectName(QStringLiteral("bizonylatalapeditform"));
    setWindowTitle(QStringLiteral("Törzsadat szerkesztése"));
    // Language numbers run from 1 to 6, matching the six slots of m_languageEdits: 0 would become
    // 1 and 9 would become 6, so the name column chosen below stays in that range.
    m_current = std::clamp(CurrentLanguageNumber(), 1, 6);
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl1"));
    tsAlap = new QWidget(PageControl);
    tsAlap->setObjectName(QStringLiteral("tsAlap"));
    auto* first = new QVBoxLayout(tsAlap);
    auto* nameRow = new QFormLayout;
    DBEdit1 = new QLineEdit(tsAlap);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(50);
    DBEdit1->setText(text.row.value(LanguageColumnFor(QStringLiteral("MEGNEVEZES"), m_current)).toString());
    nameRow->addRow(NewCaptionLabel(QStringLiteral("Label1"), QStringLiteral("Megnevezés:"), tsAlap),
                    DBEdit1);
    first->addLayout(nameRow);
    EditBMegjegyzes = new TRichEditPanel(1, tsAlap);
    EditBMegjegyzes->setObjectName(QStringLiteral("EditBMegjegyzes"));
    EditBMegjegyzes->SetText(0, text.row.value(QStringLiteral("SZOVEG")).toString());
    first->addWidget(EditBMegjegyzes, 1);
    PageControl->addTab(tsAlap, nodeText);

    layout->addWidget(PageControl, 1);
    AddOkCancelButtons(this, layout, btnOK, btnMegse);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // The names in the other languages; the current language's is the one on the first page.
    AddLanguageNamesPage(PageControl, DBEdit1, 50, text.row, QStringLiteral("MEGNEVEZES"), m_languageEdits);
    // QTabWidget::widget gives null for an index without a page, so this pointer is null when no
    // second page was added; test it before use.
    tsIdegenNyelvu = PageControl->widget(1);
    PageControl->setTabText(0, nodeText);
    resize(640, 480);
    DBEdit1->setFocus();
}

int Tbizonylatalapeditform::Run() {
    return modalRunner().runModal(*this);
}

void Tbizonylatalapeditform::btnOKClick() {
    DocumentBaseText edited = m_text;
    ReadLanguageNames(DBEdit1, m_languageEdits, QStringLiteral("MEGNEVEZES"), edited.row);
    // Emptiness is judged by the plain text, because rich text can carry markup without a visible
    // character; such an editor is stored as a null string. Spaces are not trimmed and count as
    // text.
    edited.row.insert(QStringLiteral("SZOVEG"), EditBMegjegyzes->Editor(0)->toPlainText().isEmpty()
                                                    ? QString()
                                                    : EditBMegjegyzes->Text(0));
    try {
        if (std::optional<MessageText> refusal = SaveDocumentBaseText(m_db, edited, m_logEvent)) {
            ShowWarning(*refusal);
            PageControl->setCurrentIndex(0);
            DBEdit1->setFocus();
            return;
        }
    } catch (const std::exception& e) {
        qWarning("%s", qPrintable(ExceptionMessage(e)));
        ShowWarning(Msg::MSG_MENTES_HIBA_ADATOK_MEGVALTOZTAK);
        return;
    }
    // Assigned after the save, so that the caller does not see values the database has not taken.
    m_text = edited;
    done(mrOk);
}

void Tbizonylatalapeditform::keyPressEvent(QKeyEvent* event) {
    // F1 ends here; other keys must reach QDialog, which closes the window on Escape.
    if (event->key() == Qt::Key_F1) {
        ShowHelpPage(QStringLiteral("lapok_alapszovegek.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace cv
