// SPDX-License-Identifier: LicenseRef-Corvantis
// "Termékek lekérdezése - szűrés": the one filter window of product criteria. Each calling list
// names itself with a caller id and finds its own saved criteria again; the working record is what
// the calling list builds its query from. The window builds no SQL. OK stores the criteria, Cancel
// stores nothing, "Teljes lista" asks the caller for its unfiltered list.
#pragma once

#include "products/list/ProductCriteria.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace cv::products {

class TAruSzuresForm : public QDialog {
    Q_OBJECT
public:
    explicit TAruSzuresForm(QWidget* parent = nullptr);

    // The result of "Teljes lista".
    static constexpr int mrTeljesLista = 4;

    QString CallerId;
    QString HelpPage = QStringLiteral("lapok_aruszurese.htm");
    // F1's page: the product-pairs list and the price list have their own, the others the one they set.
    QString HelpPageOfCaller() const;
    TAruSzuroAdatok SzuroAdatok;
    QHash<QString, TAruSzuroAdatok> Saved;
    // The items of the four price-column boxes, and the price list (KOD) of each item from index 9 on.
    QStringList PriceChoiceNames;
    QList<int> PriceChoiceListCodes;

    static const QStringList& CallerIds();
    void Configure(bool showService, bool showWarehouses, bool showDeleted, bool showZeroStock, bool reload);
    void ResetFilter();
    void PrepareForCaller();
    void StoreCriteria();
    // Shows the window modally: OK (1), Cancel (2) or mrTeljesLista.
    int Run();
    // The caption of the window for a caller id (compared without regard to case).
    static QString CaptionFor(const QString& callerId);
    // The price list of a price-column item (0 for the other kinds).
    int PriceListOfChoice(int itemIndex) const;
    // The names of the price kinds and price lists in the current language, the choices kept.
    void LoadPriceChoices();

    void ChooseComponent();
    void KesztermekVCBClick();
    void IdoszakGombClick();
    void ApplyPeriod(int kind);

    QLineEdit* ArukodEdit;
    QLineEdit* CikkszamEdit;
    QLineEdit* MegnevezesEdit;
    QComboBox* AFACombo;
    QComboBox* ArlistaCombo;
    QLineEdit* MeeEdit;
    QCheckBox* SzolgaltatasCb;
    QLabel* VamtarifaLabel;
    QLineEdit* VamtarifaEdit;
    QLineEdit* MegjegyzesEdit;
    QLabel* OsszetevoLabel;
    QLineEdit* OsszetevoEdit;
    QToolButton* OsszetevoBtn;
    QTabWidget* PageControl1;
    QWidget* tsCsoportok;
    QWidget* tsArlista;
    QWidget* tsFokszam;
    std::array<QGroupBox*, 3> CsoportGroup;
    std::array<QListWidget*, 3> CsoportBox;
    QGroupBox* GroupBoxRaktar;
    QListWidget* csoportRBox;
    QCheckBox* CNulla;
    QCheckBox* ToroltCb;
    QGroupBox* GroupBox5;
    QCheckBox* KesztermekVCB;
    QCheckBox* CBKesztermek;
    QCheckBox* CBGyartas;
    QCheckBox* AruCB;
    QCheckBox* CBAlkatresz;
    QWidget* IdoszakPanel;
    QDateEdit* DatumTolPicker;
    QDateEdit* DatumigPicker;
    QPushButton* IdoszakGomb;
    QComboBox* HonapokCOmbo;
    QWidget* pnlArListak;
    std::array<QComboBox*, 4> cbArLista;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* TeljesBtn;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadLists();
    bool m_configuredService = true;
    QString m_componentName;
    QString m_componentId;
};

// The program's one product filter, made by the first caller that needs it.
TAruSzuresForm& ProductFilter();

} // namespace cv::products
