// SPDX-License-Identifier: LicenseRef-Corvantis
// Binds the customer data sheet's edit controls to the fields of its working row, which stays in
// editing while the sheet is open: what the user types goes into the field at once, and a field
// changed by the program (the city from the postal code, the due days from the payment mode) shows in
// its control. Number boxes keep an empty text as no value; a combo box keeps the item's data as the
// code, no item as 0 or no value; a date box its lowest date as no date.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace cv {

class DataSet;
class Field;

class SheetFieldBinder : public QObject {
    Q_OBJECT
public:
    explicit SheetFieldBinder(DataSet& row, QObject* parent = nullptr);

    void bind(QLineEdit* edit, const QString& field);
    // `noneIsZero`: no chosen item stores 0 instead of no value.
    void bind(QComboBox* combo, const QString& field, bool noneIsZero = false);
    void bind(QCheckBox* box, const QString& field);
    void bind(QDateEdit* edit, const QString& field);
    void bind(QPlainTextEdit* memo, const QString& field);

    // Every control shows its field again.
    void refresh();
    QWidget* widgetOf(const QString& field) const;
    QString fieldOf(const QWidget* widget) const;

private:
    void show(QWidget* widget);
    void store(QWidget* widget, const QVariant& value);
    Field* fieldFor(const QWidget* widget) const;

    DataSet& m_row;
    QHash<QWidget*, QString> m_fields;
    QHash<QWidget*, bool> m_noneIsZero;
    bool m_showing = false;
};

} // namespace cv
