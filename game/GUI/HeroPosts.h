#pragma once

#include <functional>
#include <span>

class cHero;
class cVellocScreen;

/// What the hero buttons of the squad and planet screens share: a hero serves one post, a squad or a planet.
namespace HeroPosts
{
/// A press of the assign button: the post's present hero is let go, and the chosen one, when it is another, is sent to
/// the post if it is free. One that serves elsewhere is only freed, so that the next press assigns it.
void Assign(cHero& chosen, cHero* current, const std::function<void()>& sendToPost);

/// The hero that a yes to the question whether to dismiss it may still dismiss: one that the screen lists, that
/// exists and that is not the empire's main hero; null otherwise.
cHero* FindDismissable(std::span<const int> listed, int heroID);

/// The names of a screen's buttons that send the chosen hero to the post, dismiss it and page to the one before and
/// the next, and what the first does.
struct sButtons
{
    const char* m_Assign;
    const char* m_AssignTip;
    const char* m_Dismiss;
    const char* m_Previous;
    const char* m_Next;
};

/// Sets the buttons' tips to say before a click what it cannot do: the main hero is refused without a question, and
/// the arrows page through nothing where the screen lists no hero, and without a chosen hero there is none to send or
/// dismiss.
void ShowWhatTheButtonsDo(cVellocScreen& screen, const sButtons& buttons, const cHero* chosen, bool anyListed);
} // namespace HeroPosts
