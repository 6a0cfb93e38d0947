#pragma once
// The rules of the courses' form.

namespace CourseRules {

// Registers the courses' rules: an inactive course cannot be edited, a post needs an
// open transaction, and deletion goes through the option window (the course's groups
// deleted with it, or kept without course).
void RegisterRules();

}  // namespace CourseRules
