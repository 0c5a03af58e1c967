#include "game/GameLogic/ScriptCommands/ScriptCampaign.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/GameLogic/Campaign/GroupHolder.h"
#include "game/GameLogic/Campaign/HeroHolder.h"
#include "game/GameLogic/Campaign/SystemSlot.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptContext.h"

#include <algorithm>

namespace
{
/// The walk over a level's objects is charged to the script's step budget, a step for so many objects.
constexpr size_t OBJECTS_PER_STEP = 64;

/// The variable's value by the kind that its first character tells; none for any other.
cScriptValue CurrentValue(cScriptEvaluator& evaluator, const CString& name)
{
    switch (name.IsEmpty() ? '\0' : name[0])
    {
    case '%':
        return cScriptValue(evaluator.EvalNumber(name.View()));
    case '$':
        return cScriptValue(evaluator.EvalString(name.View()));
    case '!':
        return cScriptValue(evaluator.EvalVector(name.View()));
    case '^':
        return cScriptValue(evaluator.EvalBool(name.View()));
    default:
        return {};
    }
}

bool HasKind(const CString& name)
{
    return !name.IsEmpty() && (name[0] == '%' || name[0] == '$' || name[0] == '!' || name[0] == '^');
}
} // namespace

template <bool Global> bool tScriptSet<Global>::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue&)
{
    if (arguments.size() >= 2)
        Assign(arguments[0].GetString(), arguments[1].GetString());
    return true;
}

template <bool Global> void tScriptSet<Global>::Execute(const cScriptParameters& parameters)
{
    CString variable;
    CString value;
    for (int index = 0; index + 1 < parameters.GetCount(); index += 2)
    {
        const CString name = StringToLower(parameters[index].Str());
        if (name == "variable")
            variable = parameters[index + 1];
        else if (name == "value")
            value = parameters[index + 1];
    }
    Assign(variable, value);
}

template <bool Global> void tScriptSet<Global>::Assign(const CString& variable, const CString& value) const
{
    cScriptEvaluator* evaluator = &GetEvaluator();
    if constexpr (Global)
    {
        const cWorld* world = cWorld::GetIfExists();
        CScript* main = world ? world->GetMainScript() : nullptr;
        if (!main)
            return;
        evaluator = &main->GetEvaluator();
    }
    const CString assignment = variable + " = " + value;
    evaluator->Exec(assignment.View());
}

template class tScriptSet<false>;
template class tScriptSet<true>;

void cScriptSaveVariable::Run(const cValues& values, eScriptForm form)
{
    CString name = std::get<0>(values);
    name.TrimLeft();
    const cScriptValue value = CurrentValue(GetEvaluator(), name);
    if (!HasKind(name) && form == eScriptForm::Function)
        ScriptLog.Write("A %s valtozonak nem ismerem a tipusat!!!", name);
    name.MakeLower();
    std::vector<cGameDataHolder::cScriptVariable>& saved = cGameDataHolder::Get().m_SavedVariables;
    const auto found = std::ranges::find(saved, name, &cGameDataHolder::cScriptVariable::m_Name);
    if (found != saved.end())
        found->m_Value = value;
    else
    {
        cGameDataHolder::cScriptVariable record;
        record.m_Name = name;
        record.m_Value = value;
        cGameDataHolder::Get().AddSavedVariable(record);
    }
    if (form == eScriptForm::Statement)
        ScriptRunLog.Write("SaveVariable: %s  %s", name, value.GetString());
}

void cScriptSaveSystem::Run(const cValues& values, eScriptForm)
{
    const auto& [system, slot] = values;
    const size_t walked = cGameDataHolder::Get().SaveSystemToSlot(slot, system);
    GetRegistry().GetContext()->Spend(walked / OBJECTS_PER_STEP);
}

void CampaignActions::SaveEntity(eScriptForm, const CString& identifier, int number)
{
    cGameDataHolder& holder = cGameDataHolder::Get();
    if (const cGroup* group = FindLiveNamed<cGroup>(identifier))
        holder.TakeSlot(number).m_Groups.push_back(cGameDataHolder::SaveGroup(*group));
    else if (const cHero* hero = FindLiveNamed<cHero>(identifier))
        holder.TakeSlot(number).m_Heroes.push_back(std::make_unique<cGameDataHolder::cHeroHolder>(*hero));
    else
        ScriptLog.Write("Entity not found: \"%s\" in Command %s", identifier, "Script/ScriptSaveEntity");
}

void CampaignActions::ResetSlot(eScriptForm, int number)
{
    if (cGameDataHolder::cSystemSlot* slot = cGameDataHolder::Get().FindSlot(number))
        slot->Clear();
}
