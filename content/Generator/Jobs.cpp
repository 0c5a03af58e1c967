#include "content/Generator/Jobs.h"

#include "content/Generator/Interface/Cursors.h"
#include "content/Generator/Interface/Fonts.h"
#include "content/Generator/Interface/Panels.h"
#include "content/Generator/LightningTexture.h"
#include "content/Generator/Sounds/Music.h"
#include "content/Generator/Sounds/SoundEffects.h"

// The slow jobs come first, so that none is left running alone at the end.
std::vector<cJob> AllJobs()
{
    return {
        // Space and ships

        // Music and sounds
        {"music/battle", MakeBattleMusic},
        {"music/start", MakeStartMusic},
        {"music/peace", MakePeaceMusic},
        {"music/alert", MakeAlertMusic},
        {"music/defeat", MakeDefeatMusic},
        {"sounds", MakeSoundEffects},

        // Effects
        {"lightning", MakeLightningTexture},

        // Interface
        {"fonts", MakeFonts},
        {"cursors", MakeCursors},
        {"panels", MakePanels},
    };
}
