#pragma once

#include "COMMON/Nomfc/CString.h"

/// What the game tells an author of the shape of a script, in the same words wherever it is checked.
namespace ScriptFindings
{
/// How deep the elements of a script's tree may stand, its root's children at depth 1; deeper ones are left out.
constexpr int MAX_TREE_DEPTH = 256;

/// Of an element deeper than MAX_TREE_DEPTH.
CString NestedTooDeeply();

/// Of a COUNTTYPE of a type name, in lower case, that no type has: it counts nothing.
CString NoSuchTypeName(const CString& typeName);

/// Of an include of the script itself, or of a file whose include is being expanded: `name` as the game names it.
CString IncludesItself(const CString& name);
} // namespace ScriptFindings
