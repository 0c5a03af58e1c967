#include "COMMON/Expression/ScriptFindings.h"

CString ScriptFindings::NestedTooDeeply()
{
    return CStringFormat("The element is nested too deeply: more than %d levels", MAX_TREE_DEPTH);
}

CString ScriptFindings::NoSuchTypeName(const CString& typeName)
{
    return CStringFormat("COUNTTYPE: no type has the TypeName '%s', so none is counted", typeName);
}

CString ScriptFindings::IncludesItself(const CString& name)
{
    return CStringFormat("The file includes itself: %s", name);
}
