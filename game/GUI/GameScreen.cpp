#include "game/GUI/GameScreen.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Velloc/Velloc.h"

#include <algorithm>

namespace
{
/// Destroyed with the other singletons, so that one test's omissions do not reach the next.
struct cMissingParts : tSingleton<cMissingParts>
{
    std::vector<CString> m_Names;
};

std::vector<CString>& MissingParts()
{
    return cMissingParts::Get().m_Names;
}

/// The interface screens that the game's screens need, those of the screens still to come included.
constexpr const char* GAME_SCREENS[] = {
    "Chat",          "Credits", "Editor",   "EffectEditor", "EmpireInfo", "GSRoomName",  "GameViewport", "Help",
    "MPSetupScreen", "Message", "Messages", "Options",      "PlanetInfo", "Research",    "SquadInfo",    "Starmap",
    "Start",         "Stat",    "TechTree", "Transfer",     "Win",        "YesNoWindow", "Floating",
};

/// Every game screen that lives, in the order of their making.
std::vector<const cGameScreen*>& LiveScreens()
{
    static std::vector<const cGameScreen*> screens;
    return screens;
}

cVellocScreen* FindInterfaceScreen(const CString& name)
{
    const cVelloc* velloc = cVelloc::Get();
    return velloc ? velloc->FindScreen(name.Str()) : nullptr;
}
} // namespace

cGameScreen::cGameScreen(const CString& name) : m_Name(name), m_Screen(FindInterfaceScreen(name))
{
    if (!m_Screen)
        NoteMissing("screen " + name);
    LiveScreens().push_back(this);
}

cGameScreen::~cGameScreen()
{
    AnimTimerServer().RemoveAll(this);
    std::erase(LiveScreens(), this);
}

bool cGameScreen::IsDriven(const cVellocScreen* screen)
{
    return screen && std::any_of(LiveScreens().begin(), LiveScreens().end(),
                                 [screen](const cGameScreen* live) { return live->m_Screen == screen; });
}

cVellocControl* cGameScreen::RequireControl(std::string_view name) const
{
    cVellocControl* control = m_Screen ? m_Screen->FindControl(name) : nullptr;
    if (!control && m_Screen)
        NoteMissing(m_Name + "/" + CString(name));
    return control;
}

void cGameScreen::NoteMissing(const CString& what)
{
    std::vector<CString>& missing = MissingParts();
    if (std::find(missing.begin(), missing.end(), what) == missing.end())
        missing.push_back(what);
}

void CheckInterfaceComplete()
{
    const std::vector<CString>& missing = MissingParts();
    if (missing.empty())
        return;

    CString text = "The interface lacks";
    for (size_t i = 0; i < missing.size(); ++i)
        text += (i == 0 ? " " : ", ") + missing[i];
    throw cException(text + ".");
}

void RequireGameScreens()
{
    for (const char* name : GAME_SCREENS)
        if (!FindInterfaceScreen(name))
            cGameScreen::NoteMissing(CString("screen ") + name);
}

void NoteMissingInterfaceFile(const CString& fileName)
{
    cGameScreen::NoteMissing("the file " + fileName);
}

const std::vector<CString>& GetMissingInterfaceParts()
{
    return MissingParts();
}

void ClearMissingInterfaceParts()
{
    MissingParts().clear();
}
