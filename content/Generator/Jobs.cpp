#include "content/Generator/Jobs.h"

#include "content/Generator/EffectTextures.h"
#include "content/Generator/Interface/AdvisorHead.h"
#include "content/Generator/Interface/Characters.h"
#include "content/Generator/Interface/CreditsLogos.h"
#include "content/Generator/Interface/Cursors.h"
#include "content/Generator/Interface/Fonts.h"
#include "content/Generator/Interface/GamePictures.h"
#include "content/Generator/Interface/LeaderHeads.h"
#include "content/Generator/Interface/Panels.h"
#include "content/Generator/Ships/Civilians.h"
#include "content/Generator/Ships/Structures.h"
#include "content/Generator/Ships/Warships.h"
#include "content/Generator/Sounds/Music.h"
#include "content/Generator/Sounds/SoundEffects.h"
#include "content/Generator/Space/Comet.h"
#include "content/Generator/Space/Planets.h"
#include "content/Generator/Space/Skies.h"
#include "content/Generator/Space/Sun.h"

// The slow jobs come first, so that none is left running alone at the end.
std::vector<cJob> AllJobs()
{
    return {
        // Space and ships
        {"sky/azure", MakeAzureSky},
        {"sky/ember", MakeEmberSky},
        {"planet/clouds", MakePlanetClouds},
        {"planet/earth", MakeEarthPlanet},
        {"planet/desert", MakeDesertPlanet},
        {"planet/ice", MakeIcePlanet},
        {"planet/volcanic", MakeVolcanicPlanet},
        {"planet/gas", MakeGasPlanet},
        {"planet/barren", MakeBarrenPlanet},
        {"asteroids", MakeAsteroids},
        {"sun", MakeSun},
        {"comet", MakeComet},
        {"glares", MakeGlares},
        {"ship/battleship", MakeBattleship},
        {"ship/cruiser", MakeCruiser},
        {"ship/corvette", MakeCorvette},
        {"ship/fighter", MakeFighter},
        {"ship/coloniser", MakeColoniser},
        {"ship/transport", MakeTransport},
        {"ship/station", MakeStation},
        {"ship/satellite", MakeSatellite},
        {"jumpnode", MakeJumpNode},

        // Music and sounds
        {"music/battle", MakeBattleMusic},
        {"music/start", MakeStartMusic},
        {"music/peace", MakePeaceMusic},
        {"music/alert", MakeAlertMusic},
        {"music/defeat", MakeDefeatMusic},
        {"sounds", MakeSoundEffects},

        // Effects
        {"effects", MakeEffectTextures},

        // Interface
        {"fonts", MakeFonts},
        {"cursors", MakeCursors},
        {"panels", MakePanels},
        {"starmap pictures", MakeStarmapPictures},
        {"loading pictures", MakeLoadingPictures},
        {"advisor head", MakeAdvisorHead},
        {"leader heads", MakeLeaderHeads},
        {"characters", MakeCharacters},
        {"credits logos", MakeCreditsLogos},
    };
}
