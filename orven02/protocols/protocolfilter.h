#pragma once

// The protocol list's query and its filter: which protocols of the current
// organization are listed, newest first. Quick instructions are never
// listed, filtered or not.

#include "data/dataset.h"

#include <QString>

namespace Orven02 {

// The filter dialog's criteria, kept for the whole run (not in the
// settings file) so the dialog reopens with the last ones.
struct TFilterProtocol {
    bool ByDate = false;
    QString StartDate; // dd.mm.yyyy
    QString EndDate;
    bool ByInstruction = false;
    QString InstructionID; // insID as decimal text
    bool ByDivision = false;
    QString DivisionID; // divID as decimal text
    bool ByStatus = false;
    QString Status;
};

extern TFilterProtocol ProtocolFilter;

namespace ProtocolList {

// The list query: its columns followed by the WHERE and ORDER BY tail.
SqlCommand query(const SqlCommand &where);

// Every protocol of the organization but the quick instructions.
SqlCommand unfilteredWhere(qint64 orgID);

} // namespace ProtocolList

// True when the filter has at least one criterion.
bool filterIsOn(const TFilterProtocol &filter);

// The warning naming every criterion that is checked but not given; empty
// when the filter can be stored.
QString CheckFilter(const TFilterProtocol &filter);

// The tail for the filter's criteria, both ends of the period included; the
// unfiltered tail when there is none. Throws AppError when a period date is
// not a date.
SqlCommand BuildProtocolWhere(const TFilterProtocol &filter, qint64 orgID);

// The day number of a dd.mm.yyyy date, as prtDate stores it; throws
// AppError when the text is not a date.
qint64 DateToSerial(const QString &text);

} // namespace Orven02
