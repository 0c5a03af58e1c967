#include "game/GUI/Editor/EditorScreen.h"
#include "game/GUI/EffectEditor/EffectEditorScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"

// The keys that open the in-game editors over the map.

namespace
{
constexpr uint32_t REFUSAL_COLOUR = 0xFFFFFFFF;

/// An editor changes the world outside the game's messages, which the other machines would never hear of.
bool RefuseInNetworkGame()
{
    if (cGame::IsSinglePlayer())
        return false;
    cGuiHelper::Get().AddSystemMessage("Not in a network game: it would act on this machine alone.", REFUSAL_COLOUR,
                                       {});
    return true;
}
} // namespace

void cStarmapScreen::OnEditor()
{
    if (IsScreenActive("EffectEditor") || RefuseInNetworkGame())
        return;
    cEditorScreen::Get().Toggle();
}

void cStarmapScreen::OnEffectEditor()
{
    if (IsEditorShown() || RefuseInNetworkGame())
        return;
    cEffectEditorScreen::Get().Toggle();
}

void cStarmapScreen::OnReloadGame()
{
    // The key is the editor's Reload: it restarts the level being edited, not the configured start level.
    if (IsEditorShown() && !ViewModes().m_ZoomOut)
        cEditorScreen::Get().ReloadLevel();
}
