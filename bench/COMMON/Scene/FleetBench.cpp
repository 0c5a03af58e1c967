#include "COMMON/Math/Rotation.h"
#include "bench/Support/Allocations.h"
#include "bench/Support/Figure.h"
#include "tests/COMMON/Graphics/Support/BareDrawLoop.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Scene/Support/LitScene.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"

namespace
{
/// Ships that are all in view, and near enough for their turrets to be drawn.
class cFleet
{
public:
    explicit cFleet(int count)
    {
        m_Stage.Look({0, -220, 0});
        while (count-- > 0)
        {
            std::unique_ptr<cModel> model = Testing::LoadShipModel();
            model->SetScene(&m_Stage.m_Scene);
            const std::array turrets{&Testing::GetNode(*model, "Turret1"), &Testing::GetNode(*model, "Turret2")};
            m_Ships.push_back({std::move(model), turrets});
        }
    }

    /// Moves and turns every ship and every turret, and draws them.
    void RunFrame()
    {
        const float time = 0.01f * static_cast<float>(++m_Frame % 100);
        const quat heading = QuatFromAngles({0, 0, time}), aim = QuatFromAngles({0, 0, -2 * time});
        for (size_t number = 0; number < m_Ships.size(); ++number)
        {
            const cShip& ship = m_Ships[number];
            const tVec3<float> station(number % 40 * 6.0f, number / 1000 * 5.0f, number / 40 % 25 * 6.0f);
            ship.m_Model->SetPosition(station + tVec3<float>(-120, time, -75));
            ship.m_Model->SetRotation(heading);
            for (c3dNode* turret : ship.m_Turrets)
                turret->SetRotation(aim);
        }

        const size_t drawsBefore = cNullGraphics::Device().m_DrawCount;
        cGfxApi::BeginRender();
        m_Stage.DrawFrame();
        cGfxApi::EndRender();
        if (cNullGraphics::Device().m_DrawCount - drawsBefore != 3 * m_Ships.size())
            throw std::runtime_error("Not every hull and turret was drawn.");
    }

private:
    struct cShip
    {
        std::unique_ptr<cModel> m_Model;
        std::array<c3dNode*, 2> m_Turrets;
    };

    cLitScene m_Stage;
    std::vector<cShip> m_Ships;
    int m_Frame = 0;
};
} // namespace

FIGURE(FleetFrame, "A frame of 1,000 moving ships with two turrets each: time against a bare OpenGL loop", AtMost(0.1))
{
    cBareDrawLoop bare;
    const cNullGraphics graphics;
    cFleet fleet(1000);
    return TimeRatio([&] { fleet.RunFrame(); }, [&] { bare.DrawFrame(); }, 25);
}

FIGURE(FleetScales, "A frame of 10 times the ships: time ratio", AtMost(12))
{
    const cNullGraphics graphics;
    cFleet small(1000), large(10000);
    return TimeRatio([&] { large.RunFrame(); }, [&] { small.RunFrame(); }, 25);
}

FIGURE(FleetAllocations, "Allocations in a steady frame of 1,000 ships", AtMost(0))
{
    const cNullGraphics graphics;
    cFleet fleet(1000);
    fleet.RunFrame();
    fleet.RunFrame();
    return CountAllocations([&] { fleet.RunFrame(); });
}
