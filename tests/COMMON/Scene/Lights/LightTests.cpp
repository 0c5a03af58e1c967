#include "COMMON/Math/Rotation.h"
#include "COMMON/Scene/Lights/BaseLightFactory.h"
#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "COMMON/Scene/Lights/PointLight.h"
#include "COMMON/Scene/Lights/SimulatedPointLight.h"
#include "COMMON/Scene/Lights/SpotLight.h"
#include "COMMON/Scene/Lights/Universe.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Graphics/Support/Throws.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/COMMON/Scene/Support/Stage.h"

#include <gmock/gmock.h>

namespace
{

using Light = cNullGraphicsTest;

TEST_F(Light, APointLightSendsWhatItsDefinitionSays)
{
    const tRef<cBaseLight> base = cBaseLightFactory::Get().Create("LAMP", LIGHT_POINT);
    auto& point = static_cast<cBasePointLight&>(*base);
    point.m_Position = {1, 2, 3};
    point.m_Range = 10;
    point.m_Diffuse = {1, 0.5f, 0, 1};
    point.m_Intensity = 2;

    const auto light = Testing::Instantiate<cLight>(*base);
    light->Apply(nullptr, 3);

    const cLightRecord& sent = State().m_Lights[3];
    EXPECT_EQ(sent.Type, eLightType::Point);
    EXPECT_EQ(sent.Position, point.m_Position);
    EXPECT_EQ(sent.Diffuse, frgba(2, 1, 0, 2));
    EXPECT_FLOAT_EQ(sent.Attenuation2, 0.09f);
    EXPECT_EQ(light->GetName(), "LAMP");
    EXPECT_FALSE(cBaseLightFactory::Get().Create("LAMP", 4));
}

TEST_F(Light, EveryKindFollowsItsOwnMovesAndItsParents)
{
    c3dNode parent;
    auto& sun = parent.AddElement(std::make_unique<cSimulatedPointLight>("sun"));
    auto& spot = parent.AddElement(std::make_unique<cSpotLight>("spot"));
    auto& far = parent.AddElement(std::make_unique<cDirectionalLight>("far"));
    for (cLight* light : parent.GetLights())
        light->GetDeviceRecord();

    sun.SetPosition({1, 0, 0});
    spot.SetPosition({2, 0, 0});
    EXPECT_EQ(sun.GetWorldPosition().x, 1);
    EXPECT_EQ(spot.GetWorldPosition().x, 2);

    parent.SetLocalMatrix(mat4x4::FromAxes(Vec3UnitX, Vec3UnitZ, -Vec3UnitY, {10, 0, 0}));
    EXPECT_FLOAT_EQ(sun.GetWorldPosition().x, 11);
    EXPECT_FLOAT_EQ(spot.GetWorldPosition().x, 12);
    EXPECT_TRUE(Near(far.GetWorldDirection(), -Vec3UnitY));
}

TEST_F(Light, ASunShinesFromItsPlaceOnEachModel)
{
    cSimulatedPointLight sun("sun");
    sun.SetPosition({5, 5, 0});
    c3dNode model;

    const std::pair<tVec3<float>, tVec3<float>> cases[] = {{{5, 9, 0}, Vec3UnitY}, {{5, 5, 0}, Vec3UnitX}};
    for (const auto& [position, direction] : cases)
    {
        model.SetPosition(position);
        sun.Apply(&model, 0);
        EXPECT_EQ(State().m_Lights[0].Type, eLightType::Directional);
        EXPECT_EQ(State().m_Lights[0].Direction, direction);
    }
}

TEST_F(Light, HidingSwitchesOffOnlyPointLights)
{
    cStage stage;
    cPointLight point("point");
    cSpotLight spot("spot");
    for (cLight* light : std::array<cLight*, 2>{&point, &spot})
    {
        light->SetScene(&stage.m_Scene);
        light->SetHidden(true);
    }
    stage.DrawFrame();
    EXPECT_THAT(stage.m_Scene.GetFrameLights(), testing::ElementsAre(&spot));
}

TEST_F(Light, GroupsKeepTrackOfTheirMembers)
{
    cUniverse& universe = cUniverse::Get();
    c3dNode root;
    c3dNode& child = root.AddElement(std::make_unique<c3dNode>());
    root.SetLightGroup(2);
    EXPECT_THAT(universe.GetNodes(2), testing::ElementsAre(&root, &child));
    EXPECT_TRUE(universe.GetNodes(0).empty());
    {
        cDirectionalLight light("light");
        light.JoinGroup(2);
        light.JoinGroup(2);
        light.LeaveGroup(2);
        EXPECT_THAT(universe.GetLights(2), testing::ElementsAre(&light));
    }
    EXPECT_TRUE(universe.GetLights(2).IsEmpty());

    universe.RemoveNode(root, 2);
    universe.RemoveNode(child, 2);
    EXPECT_THAT([&] { universe.GetLights(2); }, Testing::ThrowsNaming("Nincs ilyen LightGroup"));

    // At the program's end, the universe may go before its members.
    root.SetLightGroup(1);
    cUniverse::Destroy();
    EXPECT_EQ(root.GetLightGroup()->GetKey(), 1u);
}

} // namespace
