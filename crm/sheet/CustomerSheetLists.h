// SPDX-License-Identifier: LicenseRef-Corvantis
// The working lists of the CRM customer sheet: contacts, further addresses, period discounts and
// relations, each with its New, Modify, Delete and Restore, and the master-data items of the side bar.
#pragma once

#include <QString>

namespace cv {

class DataSet;
class Tcrm_ugyfelszerk;

class CustomerSheetLists {
public:
    explicit CustomerSheetLists(Tcrm_ugyfelszerk& sheet)
        : m_sheet(sheet) {}

    bool NewFurtherAddress();
    void NewKapcstartClick(bool fromDefaultClerk);
    void dbgKapcsolattartokDblClick();
    void markListRow(DataSet& list, bool deleted);
    void DelTorzsItemButtonClick();
    void fcShapeBtn19Click();
    void btnUjTovabbiCimClick();
    void dbgTovabbiCimekDblClick();
    void btnTorolTovabbiCimClick();
    void btnVisszaallitTovabbiCimClick();
    void updateListButtons();
    void btnUjEgyediEngClick();
    void btnModositEgyediEngClick();
    void btnTorolEgyediEngClick();
    void btnVisszaallitEgyediEngClick();
    void EditRelation(bool isNew);
    void btnTorolUgyfelKapcsClick();
    void UpdateRelationButtons();
    void ActUjTorzsItemExecute();
    void ActDelTorzsitemExecute();

private:
    Tcrm_ugyfelszerk& m_sheet;
};

} // namespace cv
