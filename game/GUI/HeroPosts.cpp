#include "game/GUI/HeroPosts.h"

#include "COMMON/Factory/Products.h"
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
