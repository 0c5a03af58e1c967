#include "game/GameLogic/ScriptCommands/ScriptMiscellany.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/Pods/BasePod.h"
#include "game/Pods/PodServer.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "game/Script/ScriptContext.h"

namespace
{
/// The walk over every object is charged to the script's step budget, a step for so many objects.
constexpr size_t ENTITIES_PER_STEP = 64;

CString PodTypeName(const cPod& pod)
{
    const cBasePod* description = pod.GetDescription();
    return description && description->m_PodType ? StringToLower(description->m_PodType->Name.Str()) : CString();
}
} // namespace

void cScriptSetMusicLevel::Run(const cValues& values, eScriptForm)
{
    GameUI().SetMusicLevelOverride(std::get<0>(values));
}

template <int Chapter> void tScriptSetHelpTopic<Chapter>::Run(const std::tuple<bool>& values, eScriptForm)
{
    cGameDataHolder::Get().m_HelpChapters[Chapter] = std::get<0>(values);
    GameUI().OnHelpFlagsChanged();
}

template class tScriptSetHelpTopic<cGameDataHolder::HELP_PRODUCTION>;
template class tScriptSetHelpTopic<cGameDataHolder::HELP_RESEARCH>;

void MiscellanyActions::SetSkyTessorEffekt(eScriptForm form, const CString& identifier, const CString& given)
{
    const CString spared = form == eScriptForm::Statement ? StringToLower(given.Str()) : given;
    const cGroup* group = FindNamed<cGroup>(identifier);
    const cShip* ship = group ? group->GetFirstShip() : nullptr;
    if (!ship)
        return;
    const auto& pods = ship->GetPods();
    for (auto place = pods.rbegin(); place != pods.rend(); ++place)
    {
        // A ship's pod places may stand empty.
        auto* weapon = KindCast<cWeaponPod>(place->get());
        if (!weapon || PodTypeName(*weapon) == spared)
            continue;
        weapon->Kill();
        weapon->m_Enable = false;
        const cInvention* invention = weapon->GetInvention();
        ScriptRunLog.Write("Disable Weapon %s on %s", invention ? invention->m_InvName : CString(),
                           group->GetStringID());
    }
}

bool cScriptTypeDestroyed::Run(const cValues& values)
{
    const CString empire = StringToLower(std::get<0>(values).Str());
    const CString type = StringToLower(std::get<1>(values).Str());
    size_t walked = 0;
    bool destroyed = true;
    for (const cSpaceEntity& entity : AllProducts<cSpaceEntity>())
    {
        ++walked;
        const cEmpire* owner = entity.GetOwner();
        const cBaseEntity* base = entity.GetBase();
        if (owner && base && owner->GetStringID() == empire && StringToLower(base->GetTypeName().Str()) == type)
        {
            destroyed = false;
            break;
        }
    }
    GetRegistry().GetContext()->Spend(walked / ENTITIES_PER_STEP);
    return destroyed;
}
