#pragma once

#include "tests/COMMON/Velloc/Support/VellocDriver.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <string_view>

class cCameraEntity;
class cSolarSystem;
class cStarmapScreen;

namespace Testing
{
/// The star map shown over a level of the group stage, in a single-player game: the interface of the description,
/// the files that the map reads, and one solar system with its game camera, which the stage's level lacks.
///
///     cStarmapStage stage(SCREENS);
///     cGroup& group = stage.m_Stage.MakeGroup(stage.m_Stage.Red(), {0, 0, 0}, 3);
///     stage.Settle();
///     stage.m_Map->SelectEntity(&group, false);
/// The interface's frames advance the stage's clock, so that the map's refreshes on real time run with them.
class cStarmapStage : public cGroupStage, public cVellocDriver
{
public:
    explicit cStarmapStage(std::string_view screens);
    ~cStarmapStage();

    /// Lets the groups made so far take their places and be seen.
    void Settle();

    /// Groups of `perGroup` ships on a square grid, 15 a row and 500 apart around the origin, of the blue and the
    /// red empire in turn, until `ships` stand; `placed` counts the ships of the grid so far. Gives the first group
    /// made, or null.
    cGroup* FillGrid(int& placed, int ships, int perGroup);

    cCameraEntity& Camera() const;

    /// Whether the tip of the control, named "Screen/Control", holds the text: as set until the tip is first drawn,
    /// and translated after.
    static bool TipSays(std::string_view control, const char* text);

    /// Frames of the interface with the game running under them, as the application has them: 10 ms of the stage's
    /// game before each.
    void Play(int frames);

    cGroupStage& m_Stage = *this;
    cStarmapScreen* m_Map = nullptr;
    cSolarSystem* m_System = nullptr;
};
} // namespace Testing
