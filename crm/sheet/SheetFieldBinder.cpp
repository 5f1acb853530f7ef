// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/sheet/SheetFieldBinder.h"

#include "common/DataSet.h"
#include "common/NumberEntry.h"
#include "customers/CustomerWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

namespace cv {

// Keeps a map from control to field name and moves values both ways through it. The bind overloads
// connect a control's change signal to store, which writes the field; this constructor listens for
// field changes and calls show for the controls bound to that field. m_showing is set during
// either direction, so that a value on its way does not come back as a new change. The row is held
// by reference and must outlive the binder.
SheetFieldBinder::SheetFieldBinder(DataSet& row, QObject* parent)
    : QObject(parent)
    , m_row(row) {
    connect(&m_row, &DataSet::fieldChanged, this, [this](Field* field) {
        if (m_showing)
            return;
        for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
            if (it.value().compare(field->fieldName(), Qt::CaseInsensitive) == 0)
                show(it.key());
    });
}

Field* SheetFieldBinder::fieldFor(const QWidget* widget) const {
    return m_row.findField(m_fields.value(const_cast<QWidget*>(widget)));
}

QWidget* SheetFieldBinder::widgetOf(const QString& field) const {
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        if (it.value().compare(field, Qt::CaseInsensitive) == 0)
            return it.key();
    return nullptr;
}

QString SheetFieldBinder::fieldOf(const QWidget* widget) const {
    return m_fields.value(const_cast<QWidget*>(widget));
}

// Does nothing while a value is being shown, for an unbound control or when the row is not in
// editing.
void SheetFieldBinder::store(QWidget* widget, const QVariant& value) {
    Field* f = fieldFor(widget);
    if (m_showing || !f || !m_row.isEditing())
        return;
    m_showing = true;
    try {
        f->setValue(value);
    } catch (...) {
        // Without the reset a rejected value would leave the binder deaf to all later input.
        m_showing = false;
        throw;
    }
    m_showing = false;
}

void SheetFieldBinder::bind(QLineEdit* edit, const QString& field) {
    m_fields.insert(edit, field);
    // textEdited comes from typing and not from setText, so showing a value does not store it. In
    // a numeric field, text that cannot be read as a number is stored as no value.
    connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
        Field* f = fieldFor(edit);
        if (f && f->isNumeric()) {
            double v = 0;
            store(edit, ParseTypedNumber(text, v) ? QVariant(v) : QVariant());
        } else {
            store(edit, text);
        }
    });
}

void SheetFieldBinder::bind(QComboBox* combo, const QString& field, bool noneIsZero) {
    m_fields.insert(combo, field);
    m_noneIsZero.insert(combo, noneIsZero);
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo](int index) {
        // Needs both a chosen item and data behind it; an item without data counts as none chosen.
        if (index >= 0 && combo->itemData(index).isValid())
            store(combo, combo->itemData(index));
        else
            store(combo, m_noneIsZero.value(combo) ? QVariant(0) : QVariant());
    });
}

void SheetFieldBinder::bind(QCheckBox* box, const QString& field) {
    m_fields.insert(box, field);
    connect(box, &QCheckBox::toggled, this, [this, box](bool on) { store(box, on); });
}

void SheetFieldBinder::bind(QDateEdit* edit, const QString& field) {
    m_fields.insert(edit, field);
    connect(edit, &QDateEdit::dateChanged, this, [this, edit] {
        const QDate d = DateOf(edit);
        store(edit, d.isValid() ? QVariant(d) : QVariant());
    });
}

void SheetFieldBinder::bind(QPlainTextEdit* memo, const QString& field) {
    m_fields.insert(memo, field);
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { store(memo, memo->toPlainText()); });
}

void SheetFieldBinder::show(QWidget* widget) {
    const Field* f = fieldFor(widget);
    if (!f || !m_row.isActive())
        return;
    m_showing = true;
    const QVariant v = f->value();
    if (auto* e = qobject_cast<QLineEdit*>(widget)) {
        // Fifteen significant digits keep a typed 0.1 as 0.1, without the tail of its binary form.
        if (f->isNumeric() && !v.isNull())
            e->setText(f->dataType() == FieldType::Float ? QLocale().toString(v.toDouble(), 'g', 15)
                                                         : v.toString());
        else
            e->setText(v.toString());
    } else if (auto* c = qobject_cast<QComboBox*>(widget)) {
        // The code is looked up with its own type first and then as text, for lists that hold
        // their codes as strings. No match leaves the box without a choice.
        c->setCurrentIndex(v.isNull() ? -1 : c->findData(v));
        if (c->currentIndex() < 0 && !v.isNull())
            c->setCurrentIndex(c->findData(v.toString()));
    } else if (auto* b = qobject_cast<QCheckBox*>(widget)) {
        b->setChecked(f->asBoolean());
    } else if (auto* d = qobject_cast<QDateEdit*>(widget)) {
        SetDate(d, f->asDate());
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(widget)) {
        // Setting equal text again would move the cursor to the start and clear the undo history.
        if (m->toPlainText() != v.toString())
            m->setPlainText(v.toString());
    }
    m_showing = false;
}

void SheetFieldBinder::refresh() {
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        show(it.key());
}

} // namespace cv
