// SPDX-License-Identifier: LicenseRef-Corvantis
// "Nyomtatási sablonok": edits one print template of offers, customer order confirmations or supplier
// orders: the captions and flags of the header and item entries, the header font, the language, the
// base text and whether it is the kind's default. PrintTemplateStore checks, saves and deletes; the
// window is read-only without the right "BEALLITAS_CEGFUGGO".
#pragma once

#include "orders/OrderKind.h"
#include "orders/offers/PrintTemplateStore.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace cv {

class TFormAjanlatSablon : public QDialog {
    Q_OBJECT
public:
    explicit TFormAjanlatSablon(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QLineEdit* EditSemaNev;
    QComboBox* cbxSemaNyelv;
    QListWidget* ClbFejlec;
    QFontComboBox* FontCombo;
    QListWidget* CLBTetelOszlopok;
    QCheckBox* CBAlapErtelmezett;
    QComboBox* AlapSzovegcombo;
    QTextEdit* FelsoMemo;
    QTextEdit* AlsoMemo;
    QPushButton* btnOK;
    QPushButton* BtnMegse;
    QPushButton* BtnTorol;

    // "J", "R" or "M"; any other letter keeps the kind.
    void SetTemplateKind(const QString& kind);
    // The template to edit; 0 for a new one.
    void LocateTemplate(int number);
    OrderKind Kind() const { return m_kind; }
    int TemplateNumber() const { return m_number; }

    void FillCaptionLists(bool storedTexts, const QString& languageCode);
    void RestoreDefaultCaptions(QListWidget* list);
    // The values as the window holds them.
    PrintTemplateValues Values() const;
    void btnOkClick();
    void BtnMegseClick();
    void BtnTorolClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void fillLanguageCombo();
    void openBaseTexts();
    void showBaseText();
    void editCaption(QListWidget* list);
    static void fillList(QListWidget* list, const QStringList& captions, const QList<bool>& flags);
    bool editable() const;

    OrderKind m_kind = OrderKind::Offer;
    int m_number = 0;
    std::optional<PrintTemplateValues> m_stored;
    PrintTemplateValues m_snapshot;
    bool m_loading = false;
};

} // namespace cv
