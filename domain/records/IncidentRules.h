#pragma once
// The rules of the incidents form: the records an incident names belong to its
// centre, its resolution is stamped when it is marked resolved, and an automatic
// incident (the trace a process left) is deleted only after a question and keeps
// all but its text, type and resolution read-only.

namespace IncidentRules {

void RegisterRules();

}  // namespace IncidentRules
