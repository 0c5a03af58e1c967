#pragma once

#include "COMMON/Platform/Gpu/NullDevice.h"
#include "COMMON/Platform/Gpu/Vertices.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Scene.h"
#include "game/Effects/Effect.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"
#include "tests/game/Effects/Support/TestOwner.h"

#include <functional>

namespace Testing
{
/// The `Material` and `Texture` lines of a sub-effect, for files that every stage writes. The first adds a round, soft
/// glow to the picture; the second blends plain white. Both textures are 64 by 64.
extern const std::string GLOW_SKIN;
extern const std::string WHITE_SKIN;

/// An effect file with one sub-effect. The duration is in hundredths of a second.
std::string MakeEffect(const std::string& type, const std::string& parameters, const std::string& tracks = {},
                       float duration = 100);

/// All that it takes to play effects: a device, a manual clock, the kinds, a scene, a world, and an owner at the
/// origin. The camera stands at (0, -100, 0) and looks at the origin; it sees 57 units up and down from there.
///
///     cEffectStage stage;
///     cEffect& beam = stage.Play(MakeEffect("laser", GLOW_SKIN, "Width1 = 1, 5"), {{0, 0, 0}, {30, 0, 0}});
///     stage.AdvanceTo(beam, 0.5f);
///     const auto vertices = stage.DrawFrame().at(0).Vertices<cTexturedVertex>();
class cEffectStage
{
public:
    enum class eDevice
    {
        Null,
        Real
    };

    explicit cEffectStage(eDevice device = eDevice::Null, int width = 480, int height = 360);

    /// Writes the text to a new file, and gives the owner a slot for it. The effect has those fixed anchors, and has
    /// not been started.
    cEffect& Load(const std::string& text, const std::vector<tVec3<float>>& anchors = {});
    cEffect& Play(const std::string& text, const std::vector<tVec3<float>>& anchors = {});

    /// Lets real time pass, and game time unless that is paused. Neither runs a frame.
    void Advance(double seconds);
    void AdvanceTo(cEffect& effect, float shareOfDuration);

    void LookAt(const tVec3<float>& eye, const tVec3<float>& target);

    /// One frame as the game runs it, on black. The null device gives what was drawn, unless its recording has been
    /// switched off; the real one gives nothing.
    const std::vector<cRecordedDraw>& DrawFrame();

    /// Of the last frame, on the real device.
    cPicture TakePicture() const;

    /// Plays the effect on at 50 frames a second, calling `beforeFrame` with its time, and puts the frames of three
    /// moments side by side. The sheet is also left as <name>.png among the build's pictures.
    cPicture MakeSheet(const std::string& name, cEffect& effect, std::array<float, 3> moments = {0.1f, 0.5f, 0.9f},
                       const std::function<void(float)>& beforeFrame = {});

private:
    /// What has to be there before the scene, and to stay until after it.
    struct cServices
    {
        cServices(eDevice device, int width, int height);
        ~cServices();

        cManualClock m_Clock;
        std::optional<cNullGraphics> m_NullGraphics;
        std::optional<cRealGraphics> m_RealGraphics;
    };

    cServices m_Services;

public:
    cCamera m_Camera;
    cScene m_Scene;
    cTestWorld m_World{&m_Scene, &m_Camera};
    cTestOwner m_Owner{&m_Scene};
};
} // namespace Testing
