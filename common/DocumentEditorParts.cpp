// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/DocumentEditorParts.h"

#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QToolButton>

namespace cv {

DataSource* NewMemDataSetWithSource(MemDataSet*& data, const QString& dataName, const QString& sourceName,
                                    QObject* owner) {
    data = new MemDataSet(dataName, owner);
    auto* source = new DataSource(sourceName, owner);
    source->setDataSet(data);
    return source;
}

QDateEdit* NewCalendarDateEdit(const QString& name, QWidget* parent) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    return d;
}

void NewCustomerField(QWidget* parent, QLabel*& caption, QLineEdit*& name, QToolButton*& browse) {
    caption = NewCaptionLabel(QStringLiteral("lblVevo"), QStringLiteral("Ügyfél:"), parent);
    name = new QLineEdit(parent);
    name->setObjectName(QStringLiteral("VevoCombo"));
    name->setReadOnly(true);
    name->setMinimumWidth(260);
    browse = new QToolButton(parent);
    browse->setObjectName(QStringLiteral("VevoComboButton"));
    browse->setText(QStringLiteral("..."));
    DeclareTextKind(browse, TextKind::Caption);
}

QList<GridColumn> DocumentLineColumns(const QWidget* window) {
    auto text = [window](const char* key, const char* hungarian) {
        return GetComponentFormTextOr(QLatin1String(key), window, QString::fromUtf8(hungarian));
    };
    return {
        {QStringLiteral("AruArukod"), 12, text("msgOszlopTermekkod", "Termékkód"), true},
        {QStringLiteral("AruMegnevezes"), 28, text("msgOszlopMegnevezes", "Megnevezés"), true},
        {QStringLiteral("Mennyiseg"), 9, text("msgOszlopMennyiseg", "Mennyiség"), true},
        {QStringLiteral("Mee"), 6, text("msgOszlopMee", "Me."), true},
        {QStringLiteral("EgysegAr"), 10, text("msgOszlopEgysegar", "Egységár"), true},
        {QStringLiteral("EngedmenySzazalek"), 10, text("msgOszlopEngedmeny", "Engedmény %"), true},
        {QStringLiteral("KedvezmenyesNetto"), 11, text("msgOszlopNetto", "Nettó"), true},
        {QStringLiteral("Afakod"), 6, text("msgOszlopAfa", "Áfa"), true},
    };
}

} // namespace cv
