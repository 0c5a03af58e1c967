#include "game/GUI/HeroPosts.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "COMMON/Velloc/VellocToolTip.h"
#include "game/Entities/Empire/Hero.h"

#include <algorithm>

void HeroPosts::Assign(cHero& chosen, cHero* current, const std::function<void()>& sendToPost)
{
    if (current)
        current->SendUnassign();
    if (&chosen == current)
        return;
    if (chosen.m_AssignMode == HERO_FREE)
        sendToPost();
    else
        chosen.SendUnassign();
}

cHero* HeroPosts::FindDismissable(std::span<const int> listed, int heroID)
{
    if (std::ranges::find(listed, heroID) == listed.end())
        return nullptr;
    cHero* hero = FindProductByID<cHero>(heroID);
    return hero && !hero->m_MainHero ? hero : nullptr;
}

void HeroPosts::ShowWhatTheButtonsDo(cVellocScreen& screen, const sButtons& buttons, const cHero* chosen,
                                     bool anyListed)
{
    const auto setTip = [&screen](const char* button, const char* tip) {
        if (cVellocControl* control = screen.FindControl(button))
            control->GetToolTip().SetText(tip);
    };
    const char* noneChosen = anyListed ? "#iC_SQUAD_35#" : "#iC_SQUAD_45#";
    setTip(buttons.m_Assign, chosen ? buttons.m_AssignTip : noneChosen);
    setTip(buttons.m_Dismiss, !chosen ? noneChosen : chosen->m_MainHero ? "#iC_SQUAD_42#" : "#iC_SQUAD_41#");
    setTip(buttons.m_Previous, anyListed ? "#iC_SQUAD_43#" : "#iC_SQUAD_45#");
    setTip(buttons.m_Next, anyListed ? "#iC_SQUAD_44#" : "#iC_SQUAD_45#");
}
