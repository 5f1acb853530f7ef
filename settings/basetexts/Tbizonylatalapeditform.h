// SPDX-License-Identifier: LicenseRef-Corvantis
// The editor of a base text of stock documents: the name in the current language and the rich text on
// the first page, the names in the other configured languages on the second (shown with more than one
// language). "OK" refuses an empty name and saves at once (DocumentBaseText); a failed write keeps the
// window open; "Mégse" writes nothing.
#pragma once

#include "settings/basetexts/BaseTexts.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace cv {

class TRichEditPanel;

class Tbizonylatalapeditform : public QDialog {
    Q_OBJECT
public:
    Tbizonylatalapeditform(DbConnection& db, DocumentBaseText& text, const QString& nodeText,
                           BaseTextEventLog logEvent, QWidget* parent = nullptr);

    int Run();
    void btnOKClick();
    QLineEdit* LanguageEdit(int languageNumber) const { return m_languageEdits[languageNumber - 1]; }

    QTabWidget* PageControl;
    QWidget* tsAlap;
    QWidget* tsIdegenNyelvu;
    QLineEdit* DBEdit1;
    TRichEditPanel* EditBMegjegyzes;
    QPushButton* btnOK;
    QPushButton* btnMegse;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    DbConnection& m_db;
    DocumentBaseText& m_text;
    BaseTextEventLog m_logEvent;
    std::array<QLineEdit*, 6> m_languageEdits{};
    int m_current = 1;
};

} // namespace cv
