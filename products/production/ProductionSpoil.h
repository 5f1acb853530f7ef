// SPDX-License-Identifier: LicenseRef-Corvantis
// The spoiling ("rontás") of a saved production or dismantling document: the right, the stock the
// finished product's return needs (production only, unless stock may go negative), an already
// spoiled document, the user's confirmation and the hidden warehouses' reactivation asked first;
// then one transaction: the header locked and checked again with the stock, the warehouses made
// visible, the header marked spoiled, its stock documents voided and the finished product's
// purchase price set back to its last earlier receipt. A refusal or failure writes nothing.
#pragma once

namespace cv::products {

enum class SpoilOutcome { Spoiled, Refused, Cancelled, Failed };

SpoilOutcome SpoilProductionDocument(int id);

// View mode's write-back of a changed group, department and job in one transaction: the header, and
// the department and job of its stock documents and their item rows. None is 0 (null on the header).
// False after the message of a failure, with nothing written.
bool SaveProductionClassification(int id, int group, int department, int job);

} // namespace cv::products
