// SPDX-License-Identifier: LicenseRef-Corvantis
// "Főkönyvi számok lekérdezése - szűrés": one text entry and a match mode ("Kezdődik", "Pontosan")
// per column of the list; the entries are kept as "name=value" lines for one opening of the list.
#pragma once

#include <QDialog>
#include <QStringList>

class QGridLayout;
class QPushButton;

namespace cv {
class DataSet;
}

namespace cv::products {

// The saved filter entries: sorted lines "<column><suffix>=<value>", suffix 0 the text, 2 the mode.
class TTorzsSzuresFormSzuroAdatok {
public:
    QStringList Lines;
    void SaveControls(const QWidget* window);
    void RestoreControls(QWidget* window) const;
    QString Value(const QString& name) const;
    void Clear() { Lines.clear(); }
};

class TTorzsSzuresForm : public QDialog {
    Q_OBJECT
public:
    explicit TTorzsSzuresForm(QWidget* parent = nullptr);

    // The result of "Teljes lista".
    static constexpr int mrRetry = 4;

    TTorzsSzuresFormSzuroAdatok SzuroAdatok;
    void BuildFilterControls(DataSet& dataSet);
    int Run();

    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* TeljesBtn;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<QWidget*> m_rows;
    QGridLayout* m_rowsLayout;
};

} // namespace cv::products
