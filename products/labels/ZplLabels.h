// SPDX-License-Identifier: LicenseRef-Corvantis
// Labels for a label printer that speaks ZPL: the named schemes of ZPLEtikett.ini (the printer queue,
// character set, home position, darkness, copies and ten field rows), the commands of a product's
// label, and the print: the labels of all products as one raw job to the scheme's queue.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace cv {

class DataSet;

// The field kinds of a row, by their stored position.
enum class ZplField {
    Empty = 0,
    FixedText,
    ProductName,
    ProductCodeText,
    ProductCodeBarcode,
    ArticleNumberText,
    ArticleNumberBarcode,
    NetPrice,
    GrossPrice,
    ForeignNetPrice,
    ForeignGrossPrice,
    Origin,
};
inline constexpr int kZplRowCount = 10;
// The character widths and heights a row offers (the scheme stores the position).
QStringList ZplFontWidths();
QStringList ZplFontHeights();

struct ZplRow {
    bool checked = false;
    bool rotated = false;
    int field = 0;  // ZplField position
    int option = 0; // language or price entry position
    QString fixedText;
    QString x = QStringLiteral("0");
    QString y = QStringLiteral("0");
    int widthIndex = 1;  // 20
    int heightIndex = 1; // 36
};

struct ZplScheme {
    QString name;
    QString port; // the printer queue
    // The ^CI set the label declares and its text is encoded in; UTF-8 unless a stored scheme names
    // another (27 code page 1252, 31 code page 1250, ...).
    QString characterSet = QStringLiteral("28");
    QString homeX = QStringLiteral("0");
    QString homeY = QStringLiteral("0");
    QString darkness = QStringLiteral("24");
    int copiesMultiplier = 1;
    int spareCopies = 1;
    std::array<ZplRow, kZplRowCount> rows;
};

// The schemes in the order of "Sémák"; none for a missing file.
QList<ZplScheme> LoadZplSchemes(const QString& iniFile);
// Writes the scheme into the section of the "Sémák" key whose value is its name (the last such key);
// false, writing nothing, when no key names it.
bool SaveZplScheme(const QString& iniFile, const ZplScheme& scheme);

// The option entries of a field kind: the five language names for the product name (an empty entry
// first), the price levels and base-currency price lists for the prices, the foreign-currency price
// names and the other price lists for the foreign prices; none for the other kinds.
QStringList ZplOptions(int field);

// The value a row prints for a product; `error` receives why a barcode value cannot be printed.
QString ZplValue(int productId, const ZplRow& row, const QStringList& options, QString* error = nullptr);
// One row's command: the field prefix (with rotation), the position, the value.
QString ZplFieldCommand(const ZplRow& row, const QString& value);
// A product's label, one command per line (CR LF after each).
QString ZplLabel(const ZplScheme& scheme, const QStringList& fieldCommands, int copies);

// The label's commands in the character set it declares: UTF-8 for 28, the code page of a
// single-byte set (27 code page 1252, 31 code page 1250, 13 code page 850, 0 to 12 ASCII) with the
// nearest letter for one it lacks; code page 1250 for a set without one.
QByteArray EncodeZplJob(const QString& commands, const QString& characterSet);
// The commands of every product of the source (from its first row to its last, the row it stood on
// kept), in the scheme's character set; `errors` receives the values that cannot be printed.
QByteArray BuildZplJob(const ZplScheme& scheme, DataSet& source, QStringList* errors);
// Sends the job to the scheme's queue as one raw job; the message of a failure, empty on success.
QString SendZplJob(const ZplScheme& scheme, const QByteArray& job);

} // namespace cv
