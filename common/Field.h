// SPDX-License-Identifier: LicenseRef-Corvantis
// One field of a dataset: a column of its rows (data field), a value computed per row by the
// dataset's calculation handler (calculated field), or a value looked up in another dataset by key
// (look-up field). Reads and writes go to the dataset's current row, or to the row being edited.
// A field is a child object of its dataset named as the original's persistent field components
// (dataset name + field name, "TallozArumegnevezes"), so that translation by name reaches its label.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

namespace cv {

class DataSet;

enum class FieldType { String, Integer, Float, Boolean, Date, DateTime, Memo, Bytes };
enum class FieldKind { Data, Calculated, Lookup };

class Field : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString displayLabel MEMBER displayLabel)
public:
    Field(DataSet& owner, QString name, FieldType type, int size, FieldKind kind, int index);

    DataSet& dataSet() const { return m_owner; }
    const QString& fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    FieldKind kind() const { return m_kind; }
    int size() const { return m_size; }
    int index() const { return m_index; }
    bool isCalculated() const { return m_kind != FieldKind::Data; }
    bool isNumeric() const { return m_type == FieldType::Integer || m_type == FieldType::Float; }

    // What the grids and the layout store use: label, width in characters, visibility.
    QString displayLabel;
    int displayWidth;
    bool visible = true;
    bool readOnly = false;
    bool required = false;
    // Number formats in the house notation ("###,###0.00 Ft"); empty: the plain value.
    QString displayFormat;
    QString editFormat;
    // A number the windows use to group fields (kind of amount, ...).
    int tag = 0;

    // Look-up fields: the value of lookupResultField of the row of lookupDataSet whose lookupKeyFields
    // equal this dataset's keyFields (names separated by ";").
    DataSet* lookupDataSet = nullptr;
    QString keyFields;
    QString lookupKeyFields;
    QString lookupResultField;

    // Called after the value changed in an edited row.
    std::function<void(Field&)> onChange;
    // Replaces the shown text of a value (the original's OnGetText).
    std::function<QString(const Field&, const QVariant& value)> onGetText;

    QVariant value() const;
    // Raises unless the dataset is editing, inserting or calculating the row.
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }
    bool isNull() const;
    QString asString() const;
    int asInteger() const;
    double asFloat() const;
    bool asBoolean() const;
    QDate asDate() const;
    QDateTime asDateTime() const;

    // The text the grid shows: through onGetText, else the display format, else the plain value.
    QString displayText() const { return displayTextOf(value()); }
    QString displayTextOf(const QVariant& value) const;
    // The value converted to the field's type (text to number, 0/1 to a flag, ...).
    QVariant convert(const QVariant& value) const;

private:
    DataSet& m_owner;
    QString m_name;
    FieldType m_type;
    int m_size;
    FieldKind m_kind;
    int m_index;
};

} // namespace cv
