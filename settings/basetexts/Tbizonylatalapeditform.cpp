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

namespace {

QString languageColumn(int n) {
    return n == 1 ? QStringLiteral("MEGNEVEZES") : QStringLiteral("MEGNEVEZES%1").arg(n);
}

} // namespace

Tbizonylatalapeditform::Tbizonylatalapeditform(DbConnection& db, DocumentBaseText& text,
                                               const QString& nodeText, BaseTextEventLog logEvent,
                                               QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_text(text)
    , m_logEvent(std::move(logEvent)) {
    setObjectName(QStringLiteral("bizonylatalapeditform"));
    setWindowTitle(QStringLiteral("Törzsadat szerkesztése"));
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
    DBEdit1->setText(text.row.value(languageColumn(m_current)).toString());
    nameRow->addRow(NewCaptionLabel(QStringLiteral("Label1"), QStringLiteral("Megnevezés:"), tsAlap),
                    DBEdit1);
    first->addLayout(nameRow);
    EditBMegjegyzes = new TRichEditPanel(1, tsAlap);
    EditBMegjegyzes->setObjectName(QStringLiteral("EditBMegjegyzes"));
    EditBMegjegyzes->SetText(0, text.row.value(QStringLiteral("SZOVEG")).toString());
    first->addWidget(EditBMegjegyzes, 1);
    PageControl->addTab(tsAlap, nodeText);

    tsIdegenNyelvu = new QWidget(PageControl);
    tsIdegenNyelvu->setObjectName(QStringLiteral("tsIdegenNyelvu"));
    DeclareTextKind(tsIdegenNyelvu, TextKind::Caption);
    auto* languages = new QVBoxLayout(tsIdegenNyelvu);
    for (int n = 1; n <= 6; ++n) {
        auto* panel = new QWidget(tsIdegenNyelvu);
        panel->setObjectName(QStringLiteral("pnlLAN%1").arg(n));
        auto* row = new QFormLayout(panel);
        row->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(panel);
        label->setObjectName(QStringLiteral("lblLAN%1").arg(n));
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QStringLiteral("edtLAN%1").arg(n));
        edit->setMaxLength(50);
        edit->setText(text.row.value(languageColumn(n)).toString());
        row->addRow(label, edit);
        languages->addWidget(panel);
        m_languageEdits[n - 1] = edit;
    }
    languages->addStretch();
    PageControl->addTab(tsIdegenNyelvu, QStringLiteral("Felhasználói felület"));
    layout->addWidget(PageControl, 1);
    AddOkCancelButtons(this, layout, btnOK, btnMegse);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnMegse, &QPushButton::clicked, this, [this] { done(mrCancel); });
    TranslateComponent(this);
    PageControl->setTabText(0, nodeText);
    CaptionLanguageLabels(this, QStringLiteral("lblLAN"), Msg::rsMegnevezesNagyKBetuvel.text());
    ShowOtherLanguagePanels(this, QStringLiteral("pnlLAN"), QStringLiteral("edtLAN"));
    PageControl->setTabVisible(1, CountConfiguredLanguages() > 1);
    // The current language's name is the one on the first page.
    m_languageEdits[m_current - 1]->setEnabled(false);
    connect(DBEdit1, &QLineEdit::textChanged, m_languageEdits[m_current - 1], &QLineEdit::setText);
    resize(640, 480);
    DBEdit1->setFocus();
}

int Tbizonylatalapeditform::Run() {
    return modalRunner().runModal(*this);
}

void Tbizonylatalapeditform::btnOKClick() {
    DocumentBaseText edited = m_text;
    for (int n = 1; n <= 6; ++n) {
        const QString value = n == m_current ? DBEdit1->text() : m_languageEdits[n - 1]->text();
        edited.row.insert(languageColumn(n), value.isEmpty() ? QVariant() : QVariant(value));
    }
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
    m_text = edited;
    done(mrOk);
}

void Tbizonylatalapeditform::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelpPage(QStringLiteral("lapok_alapszovegek.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace cv
