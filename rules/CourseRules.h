#pragma once
// The rules of the courses' form.

namespace CourseRules {

// Registers the courses' rules: an inactive course cannot be edited.
void RegisterRules();

}  // namespace CourseRules
