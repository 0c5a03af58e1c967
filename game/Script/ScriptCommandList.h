#pragma once

#include "COMMON/Datatypes/HashMap.h"

#include <functional>
#include <memory>

class cBaseScriptFunction;
class CScriptFunctions;

/// The commands that scripts may use, and how to make each. A script makes its own object of a command when it first
/// meets the name.
class cScriptCommandList
{
public:
    using cCreator = std::function<std::unique_ptr<cBaseScriptFunction>(CScriptFunctions&)>;

    /// Of two commands with one name, the first is found.
    void Add(CString name, cCreator creator) { m_Creators.Add(std::move(name.MakeUpper()), std::move(creator)); }

    /// Adds classes that have a constant `NAME` and are constructed from a registry; see cScriptCommand.
    template <class... Commands> void Add()
    {
        (Add(Commands::NAME, [](CScriptFunctions& registry) { return std::make_unique<Commands>(registry); }), ...);
    }

    /// Throws cItemNotFoundException if no command has the name.
    const cCreator& Get(std::string_view upperCaseName) const { return m_Creators.Get(upperCaseName); }

    int GetCount() const { return m_Creators.GetCount(); }

private:
    tHashMap<cCreator> m_Creators;
};
