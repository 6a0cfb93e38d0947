#pragma once
// The names stored in an archive ("\" separated, as the earlier versions wrote them)
// and the checks that keep an extraction inside its folder.

#include <QString>
#include <optional>

namespace ZipNames {

// The path of `path` relative to `folder`, "\" separated, when the file lies inside
// it; nullopt otherwise.
std::optional<QString> RelativeName(const QString& path, const QString& folder);

// The stored name as a relative path of this system ("/" separated) when it stays
// inside its folder: not absolute, no drive, no ".." component; nullopt otherwise.
std::optional<QString> SafeRelative(const QString& name);

// The last component of a stored name (either separator).
QString LastComponent(const QString& name);

// The refusal of a name that would leave its folder.
QString OutsideFolderMessage(const QString& name);

// Whether a stored name holds a control character (a NUL, a line break...): no file
// of this system is named so.
bool HasControlCharacter(const QString& name);
// The refusal of such a name (its control characters shown as "?").
QString InvalidNameMessage(const QString& name);

}  // namespace ZipNames
