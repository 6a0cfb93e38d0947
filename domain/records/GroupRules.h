#pragma once
// The rules of the groups' form.

#include <QString>

class TSQLDataSet;

class TDataBaseZUL;

namespace GroupRules {

// Before posting a group: an open transaction, an active course for an active group,
// a course of the group's centre, and, when the course changes, the person's
// agreement (the group's enrolments lose what they had of the old course).
void CheckBeforePost(TSQLDataSet& dataSet);

// After posting a group: its enrolments' inherited concepts follow the group's
// course (none when the group is inactive) and the group.
void AlignAfterPost(TSQLDataSet& dataSet);

// Drops the inherited concepts that no longer fit and applies those of the course
// and group given, under the progress state "Actualizando datos" / `text`.
void RealignConcepts(TDataBaseZUL& db, int curso, int grupo, const QString& text);

// Registers the groups' rules: an inactive group cannot be edited, the post rules
// above, and deletion through the option window (its enrolments deleted or detached).
void RegisterRules();

}  // namespace GroupRules
