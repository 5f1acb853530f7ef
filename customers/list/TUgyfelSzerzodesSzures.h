// SPDX-License-Identifier: LicenseRef-Corvantis
// "Szerződéssel rendelkezik a következő termékekre": the products of the customer filter's contract
// criteria. It keeps two lists, the products a customer must have contracts for and those it must
// not, each with "ÉS" (all) or "VAGY" (any). The customer filter opens it on one of the two lists;
// "&Bezár" stores the shown list and the choice into that list, Escape stores nothing. The one
// dialog is made on first use and kept, so its lists survive between uses.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace cv {

class DbConnection;

class TUgyfelSzerzodesSzures : public QDialog {
    Q_OBJECT
public:
    // One chosen product: ARU1.KOD, its product code and its name.
    struct TElem {
        int kod = 0;
        QString arukod;
        QString nev;
        bool operator==(const TElem&) const = default;
    };
    using TElems = QList<TElem>;

    explicit TUgyfelSzerzodesSzures(QWidget* parent = nullptr);

    TElems SzerzodesTermekek;
    TElems NincsSzerzodesTermekek;
    bool SzerzodesMind = false;
    bool NincsSzerzodesMind = false;

    // Selects the list the dialog edits and shows it: the products with a contract, or those without.
    void SetContractMode(bool on);
    void SetProgramMode(bool on);
    // Shows the dialog modally on the selected list; true when it was closed by "&Bezár".
    bool Run();

    // The products of the given ARU1 keys with their codes and names, in the order given; keys of
    // products gone are left out.
    static TElems ReadProducts(DbConnection& db, const QList<int>& codes);
    static QList<int> Codes(const TElems& elems);

    // The product browse: a chosen product is added unless the list shows it already.
    void AddProduct();
    // Adds a product to the shown list unless its key is there already.
    void AddElem(const TElem& elem);
    void DeleteSelected();
    void Store();

    QTreeWidget* ListView1;
    QPushButton* UjBtn;
    QPushButton* TorolBtn;
    QPushButton* BezarBtn;
    QRadioButton* rbES;
    QRadioButton* rbVAGY;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill(const TElems& elems);
    void loadTexts();
    QString text(const char* key, const char* hungarian) const;

    bool m_contractMode = false;
    bool m_programMode = false;
};

// The program's one dialog of contract products, made by the first caller that needs it.
TUgyfelSzerzodesSzures& UgyfelSzerzodesSzures();

} // namespace cv
