#include "game/Settings/GameParameters.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/CommandLine.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Profiler.h"

#include <variant>

namespace
{
constexpr const char* RULES_FILE = "game_inf/GameParameters.inf";
constexpr const char* START_LEVEL_FILE = "game_inf/StartLevel.inf";

template <class... Types> using tFieldOfAny = std::variant<Types cGameParameters::*...>;

struct cKey
{
    const char* m_Name;
    tFieldOfAny<bool, int, float, CString, tParameterList<int>, tParameterList<float>, tParameterList<CString>> m_Field;
};

constexpr cKey KEYS[] = {
#define GAME_PARAMETER(Type, name) {#name, &cGameParameters::name},
#include "game/Settings/GameParameterTable.h"
#undef GAME_PARAMETER
};

template <class T> void ReadItem(const cIAItem& item, T& field)
{
    field = item.GetValue(0).As<T>();
}

template <class T> void ReadItem(const cIAItem& item, tParameterList<T>& field)
{
    std::vector<T> values;
    for (const cIAValue& value : item)
        values.push_back(value.As<T>());
    field = tParameterList<T>(std::move(values));
}

template <class T> void ReadSwitch(const cCommandLine& commandLine, const CString& name, T& field)
{
    if constexpr (std::is_same_v<T, CString>)
        field = commandLine.GetOptionText(name);
    else if constexpr (std::is_floating_point_v<T>)
        field = commandLine.GetOptionFloat(name);
    else if constexpr (std::is_integral_v<T>)
        field = static_cast<T>(commandLine.GetOptionInt(name));
}
} // namespace

void cGameParameters::Load()
{
    LoadRules();
    LoadStartLevel();
    ApplyCommandLine();
    cProfiler::SetEnabled(WantProfile);
}

void cGameParameters::LoadRules()
{
    const cInfAnalyzer file(RULES_FILE);
    for (const cKey& key : KEYS)
    {
        const cIAItem* item = file.GetRootSection().GetItem(key.m_Name);
        if (!item)
            WarningLog.Write("%s is not initialized in gameparameter files", key.m_Name);
        std::visit([&](auto field) { ReadItem(item ? *item : cIAItem(), this->*field); }, key.m_Field);
    }
    CheckDivisors(file.GetRootSection());
}

void cGameParameters::CheckDivisors(const cIASection& rules) const
{
    // Counter-intelligence divides by 2 x RankNr - 2 and traders by their standard distance.
    if (rules.HasItem("RankNr") && RankNr < 2)
        throw cFileException(RULES_FILE, CStringFormat("RankNr is %d; it must be at least 2", RankNr));
    if (rules.HasItem("Trader_Standard_Distance") && !(Trader_Standard_Distance > 0))
        throw cFileException(RULES_FILE, CStringFormat("Trader_Standard_Distance is %g; it must be above 0",
                                                       static_cast<double>(Trader_Standard_Distance)));
}

void cGameParameters::LoadStartLevel()
{
    if (!FileExists(START_LEVEL_FILE) && !FileExists(CString(START_LEVEL_FILE) + ".bin"))
        return;

    const cInfAnalyzer file(START_LEVEL_FILE);
    file.GetRootSection().Read("StartLevel", StartLevel);
    file.GetRootSection().Read("SelectedCampaign", SelectedCampaign);
}

void cGameParameters::ApplyCommandLine()
{
    const cCommandLine& commandLine = cCommandLine::Get();
    for (const cKey& key : KEYS)
    {
        // Switches match as substrings: without what follows the name, /InBattleTimeForMusic would set InBattleTime
        // too. The value follows an '=' or a blank.
        for (const char separator : {'=', ' '})
        {
            const CString name = CString(key.m_Name) + separator;
            if (!commandLine.HasOption(name))
                continue;
            std::visit([&](auto field) { ReadSwitch(commandLine, name, this->*field); }, key.m_Field);
            break;
        }
    }
}
