// SPDX-License-Identifier: LicenseRef-Corvantis
// Single labels for a label printer: customer address labels and product labels (name, EAN-13 barcode
// of the product code, net and gross unit price). The settings of each kind live in its settings
// file of the current language, section "Alap" (dymoetikett.ini, dymoaruetikett.ini). A run is one
// print job on the printer of the settings with one page per label, each page the label's size.
#pragma once

#include "printing/report/Report.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace cv {

class DbConnection;

enum class DymoLabelKind { Customer, Product };

struct DymoLabelSettings {
    QString deviceType = QStringLiteral("Screen"); // read, never written: the labels always print
    int copies = 1;
    QString printerName = QStringLiteral("Default");
    int orientation = 0; // 0 portrait, 1 landscape
    int marginTop = 10, marginBottom = 10, marginLeft = 10, marginRight = 10;
    QString fontName = QStringLiteral("Arial");
    int fontSize = 10;
    int paperWidth = 89, paperHeight = 27;
    // The field switches, by their keys in the file.
    QHash<QString, bool> fields;

    // The field keys of a kind in the order the window lists them.
    static QStringList FieldKeys(DymoLabelKind kind);
    // The file's section "Alap", the defaults where a key (or the file) is missing.
    static DymoLabelSettings Read(const QString& iniFile, DymoLabelKind kind);
    // Writes section "Alap" whole (DeviceType is left as it stands).
    void Write(const QString& iniFile) const;
    bool field(const QString& key) const { return fields.value(key, true); }
};

// One label's texts: the customer's lines, or the product's name, code and prices.
struct DymoLabel {
    QStringList lines;              // customer: name, contact, postcode, city, street, phone
    QString name, code, net, gross; // product
};

// The customers' labels in the order of the keys: the first further address (with the customer's
// contact and phone) or the main address; the name is the two name lines of the further address
// when it has a first one.
QList<DymoLabel> CustomerDymoLabels(DbConnection& connection, const QList<int>& customers);
// One product's label, `copies` times.
QList<DymoLabel> ProductDymoLabels(DbConnection& connection, int product, int copies);
// The items of a stock document: for each, copies × the whole part of its quantity labels.
QList<DymoLabel> StockDocumentDymoLabels(DbConnection& connection, const QString& documentNumber, int copies);

// The report of a run: a page per label of the settings' size and margins, the shown fields in the
// settings' font (the customer's name bold), the barcode drawn by the program's EAN-13 encoder.
// Product codes that are no EAN-13 code are refused before anything prints.
class DymoLabelReport {
public:
    DymoLabelReport(DymoLabelKind kind, const DymoLabelSettings& settings, const QList<DymoLabel>& labels);
    Report& report() { return *m_report; }
    // The codes that cannot be drawn as EAN-13, with the reason, in the user's language.
    const QStringList& refusedCodes() const { return m_refused; }

private:
    std::unique_ptr<Report> m_report;
    FunctionPipeline m_rows;
    QList<DymoLabel> m_labels;
    QHash<QString, QString> m_modules;
    QStringList m_refused;
};

} // namespace cv
