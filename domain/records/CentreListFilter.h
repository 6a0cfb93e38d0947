#pragma once
// Lists open on the current centre's records: a list whose table has a centre field
// (students, teachers, courses, groups, enrolments, invoices...) gets the filter
// "centro" of its query, captioned "Centro: (01) Academia Norte", which the person
// may remove to see every centre. The centres' own list, and every list while there
// is no current centre, show everything.

#include <QString>

class TQuerySQL;

namespace CentreListFilter {

inline constexpr QLatin1StringView kName{"centro"};

// The field of the query's table that holds its centre ("IDCentroT01"), empty when it has none.
QString CentreField(TQuerySQL& query);
// "Centro: (01) Academia Norte" for the current centre.
QString Caption();
// Narrows the list to the current centre (true), or removes the filter when there is
// no current centre or the table has no centre field (false).
bool Apply(TQuerySQL& query);

}  // namespace CentreListFilter
