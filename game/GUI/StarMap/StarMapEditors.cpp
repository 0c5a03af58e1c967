#include "game/GUI/Editor/EditorScreen.h"
#include "game/GUI/StarMap/StarMap.h"

// The keys that open the in-game editors over the map.

void cStarmapScreen::OnEditorKey()
{
    if (IsScreenActive("EffectEditor"))
        return;
    cEditorScreen::Get().Toggle();
}

void cStarmapScreen::OnReloadGame()
{
    if (IsEditorShown() && !m_ZoomOutMode)
        cEditorScreen::Get().ReloadLevel();
}
