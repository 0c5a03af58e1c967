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
}

cGameScreen::~cGameScreen()
{
    AnimTimerServer().RemoveAll(this);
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
