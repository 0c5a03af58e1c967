#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"
#include "game/Settings/ParameterList.h"

class cIASection;

/// The numbers of the game's rules: a public field for each row of GameParameterTable.h, named as its key.
/// Each is zero, false or empty until it is loaded.
class cGameParameters : public tSingleton<cGameParameters>
{
public:
    /// Reads game_inf/GameParameters.inf, then the start level from game_inf/StartLevel.inf if there is one,
    /// then any /Key=value of the command line, for keys with one value. Warns of each key that the file lacks.
    void Load();

    /// The name of a directory in game_inf/Levels.
    const CString& GetStartLevel() const { return StartLevel; }

#define GAME_PARAMETER(Type, name) Type name = {};
#include "game/Settings/GameParameterTable.h"
#undef GAME_PARAMETER

private:
    void LoadRules();
    /// A RankNr below 2 or a Trader_Standard_Distance of 0 or less would divide by zero: a cFileException that names
    /// the file and the key.
    void CheckDivisors(const cIASection& rules) const;
    void LoadStartLevel();
    void ApplyCommandLine();
};
