#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/StoredGroupSets.h"

// Before a new or loaded game plays, the map forgets the views of the last one. The selection, the numbered sets and
// the followed entity stay: the world's end has already emptied what died with it.
void cStarmapScreen::ResetForNewGame()
{
    m_LabelHits.RemoveAll();
    // The saved copy goes too, so that a new game is not saved in the last one's overview.
    ViewModes().m_ZoomOut = false;
    cStoredGroupSets::Get().m_ZoomedOut = false;
    m_NamesShown = true;
    m_LabelsDrawn = false;
    m_NamesFade = 0;
}
