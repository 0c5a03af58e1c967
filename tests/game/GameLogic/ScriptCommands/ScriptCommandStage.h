#pragma once

#include "game/GameLogic/World.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptFunctions.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace Testing
{
/// The main script of the world, for running its commands as a level's script would.
class cScriptCommandStage
{
public:
    explicit cScriptCommandStage(cWorld& world) : m_World(world) {}

    CScript& Script() const { return *m_World.GetMainScript(); }
    cBaseScriptFunction& Command(const char* name) const { return Script().GetRegistry().Find(name); }

    /// The statement form with these name and expression pairs. Expressions here may write a string between single
    /// quotes, which the language writes between double ones.
    void Statement(const char* name, std::initializer_list<const char*> pairs) const
    {
        cScriptParameters parameters;
        for (std::string text : pairs)
        {
            std::replace(text.begin(), text.end(), '\'', '"');
            parameters.Add(CString(text));
        }
        Command(name).Execute(parameters);
    }

    /// A call that stands alone, or one whose value is wanted, written with single quotes as above.
    void Call(std::string text) const { Script().GetEvaluator().Exec(Quoted(std::move(text))); }
    bool Bool(std::string text) const { return Script().GetEvaluator().EvalBool(Quoted(std::move(text))); }
    float Number(std::string text) const { return Script().GetEvaluator().EvalNumber(Quoted(std::move(text))); }
    tVec3<float> Vector(std::string text) const { return Script().GetEvaluator().EvalVector(Quoted(std::move(text))); }
    std::string String(std::string text) const
    {
        return Script().GetEvaluator().EvalString(Quoted(std::move(text))).Str();
    }

private:
    static std::string Quoted(std::string text)
    {
        std::replace(text.begin(), text.end(), '\'', '"');
        return text;
    }

    cWorld& m_World;
};
} // namespace Testing
