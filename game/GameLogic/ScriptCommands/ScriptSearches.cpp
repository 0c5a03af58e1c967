#include "game/GameLogic/ScriptCommands/ScriptSearches.h"

#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

namespace
{
/// Writes what was found, or that nothing was, and answers whether anything was.
bool Report(const CString& identifier, const char* kind)
{
    if (!kind)
    {
        ScriptRunLog.Write("Script FIND %s *****************  NEM TALALT  ************** ", identifier);
        return false;
    }
    ScriptRunLog.Write("Script FIND %s *****************  TALALT  %s ************** ", identifier, kind);
    return true;
}
} // namespace

bool SearchAnswers::Find(const CString& identifier)
{
    if (FindNamed<cGroup>(identifier))
        return Report(identifier, "Group");
    if (FindNamed<cSpaceEntity>(identifier))
        return Report(identifier, "SpaceEntity");
    return Report(identifier, FindNamed<cHero>(identifier) ? "Hero" : nullptr);
}

bool SearchAnswers::FindHero(const CString& identifier)
{
    return Report(identifier, FindNamed<cHero>(identifier) ? "Hero" : nullptr);
}

bool SearchAnswers::FindShip(const CString& identifier)
{
    return Report(identifier, FindNamed<cGroup>(identifier) ? "Group" : nullptr);
}
