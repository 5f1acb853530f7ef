// SPDX-License-Identifier: LicenseRef-Corvantis
// The delivery-note transfer between companies of the repair list: "Szallevfeladas" writes the
// delivery-note items of the company year into a transfer file (an XML datapacket, one record per
// item with its note and product), "Szallevfogadas" books each note of such a file in the receiving
// company as a stock receipt into a warehouse the user names, creating the products it does not know
// (matched by article number) and bringing list prices and stock along. The import is checked whole
// before anything is written and then runs in one transaction: a refusal or a failure writes nothing.
// The receiver keeps each note it booked by the sending company and the note's number
// (SZALLEV_ATVETEL), so that a file imported again is refused, naming the note.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace cv {
class DataSet;
class XmlDatapacket;
} // namespace cv

namespace cv::dbmaint {

struct RepairContext;

// What the export takes (TSzallevszures): the customer code, the dates (invalid: not set), and
// whether voided notes travel too.
struct TransferFilter {
    QString customerCode;
    QDate from;
    QDate to;
    bool withVoided = false;
    // The sending company's name the file carries (empty: the company schema's name).
    QString sender;
};

class DeliveryNoteTransfer {
public:
    // The transfer file's fields in their order.
    static QStringList FieldNames();
    // The fields on a dataset and the packet types they travel with on the writer (the export's and
    // the benchmark's file are made so).
    static void DefineFields(DataSet& items, XmlDatapacket& packet);

    // Writes the items into the file (written whole or not at all). False when an article number is
    // not unique or an item's product has none (the result says which; no file is written). Raises
    // EDbError, EXmlDatapacketError.
    static bool Szallevfeladas(RepairContext& context, const QString& fileName, const TransferFilter& filter);

    // Asks for the receiving warehouse (0 is taken unasked; a code that is no number or no warehouse
    // asks again after "Hibás kód!"; Cancel ends), checks the file and books it. False when the user
    // cancelled or the file was refused (the result says why; nothing written). Raises EDbError.
    static bool Szallevfogadas(RepairContext& context, const QString& fileName);
    // The same into a given warehouse (the tests' and the benchmark's entry).
    static bool ImportInto(RepairContext& context, const QString& fileName, int warehouse);
};

} // namespace cv::dbmaint
