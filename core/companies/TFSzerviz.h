// SPDX-License-Identifier: LicenseRef-Corvantis
// The service menu ("Szervizmenü", Ctrl+Alt+S in the main window): starts one of the administration
// tools that come with the program, the database maintenance program or the backup and restore
// program. The tools lie in the folder of the login library (the machine setting "Gatekeeper
// útvonal") and run as processes of their own; the menu does not wait for them.
#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

namespace cv {

class TFSzerviz : public QDialog {
    Q_OBJECT
public:
    explicit TFSzerviz(QWidget* parent = nullptr);

    enum Tool { DatabaseMaintenance = 0, BackupRestore = 1 };

    QLabel* Label1;
    QGroupBox* RJavitas;
    QButtonGroup* RJavitasItems;
    QPushButton* btnOK;
    QPushButton* btnMegse;

    // The chosen tool (the radio group's item index), -1 when none is.
    int ItemIndex() const;
    void SetItemIndex(int index);

    void FormShow();
    void LoadTexts();
    void FillToolList();
    // Starts the chosen tool and closes the window; a tool that cannot be started raises and leaves
    // the window open.
    void btnOKClick();
    void btnMegseClick();

    // The folder of the tools: the library path without its last part; empty when the path names
    // no folder.
    static QString ToolFolder(const QString& libraryPath);
    // The program file of a tool in the folder and its arguments: both tools get "-L" and the
    // language number unless the language is the first one.
    static QString ToolProgram(const QString& folder, int tool);
    static QStringList ToolArguments(int tool, int languageNumber);

    // The window's texts in the current language.
    QString msgDBSegedprogram, msgAdatmentoVisszatoltoSegedprogram, msgHasznalatonKivuliCegekKezelhetoek,
        msgVUDKilep, msgRegHiba;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString text(const QString& key, const QString& hungarian) const;
};

} // namespace cv
