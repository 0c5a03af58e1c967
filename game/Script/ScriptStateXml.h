#pragma once

#include "COMMON/Nomfc/CString.h"

class cScriptTree;

/// The live nodes of a script as the text of a script file, with the lifetimes that they have left and the resume node
/// marked. Started from it, a script goes on where this one is.
CString GetStateXml(const cScriptTree& tree);
