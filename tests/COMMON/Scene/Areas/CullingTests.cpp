#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Scene/Areas/Sector.h"
#include "COMMON/Scene/Lights/PointLight.h"
#include "COMMON/Scene/Models/MobileModel.h"
#include "COMMON/Scene/Models/SkyBox.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/COMMON/Scene/Support/Stage.h"

#include <gmock/gmock.h>
#include <random>

namespace
{

/// A cube that counts how often it is asked to draw.
struct cProbe : c3dNode
{
    bool AccumulateBounds(const mat4x4& space, box3& bounds) override
    {
        const mat4x4 toSpace = Concatenate(GetLocalMatrix(), space);
        bounds.Include(toSpace.TransformPoint(-Vec3One));
        bounds.Include(toSpace.TransformPoint(Vec3One));
        return true;
    }

    void Render(cCamera&, cModel&, eVisibility) override { ++m_Draws; }

    int m_Draws = 0;
};

struct cProbedModel
{
    explicit cProbedModel(cScene& scene) { m_Model->SetScene(&scene); }

    std::unique_ptr<cModel> m_Model = std::make_unique<cMobileModel>("probe");
    cProbe* m_Probe = &m_Model->AddElement(std::make_unique<cProbe>());
};

struct Culling : cNullGraphicsTest
{
    float Draw(float low, float high) { return std::uniform_real_distribution(low, high)(m_Random); }
    tVec3<float> DrawPoint() { return {Draw(-150, 1150), Draw(-150, 1150), Draw(-200, 200)}; }

    /// Makes the same random change to both.
    void Change(cProbedModel& a, cProbedModel& b, int kind)
    {
        const tVec3<float> point = DrawPoint();
        const tVec3<float> size = Vec3One * Pow(2.0f, Draw(-1, 6));
        for (cProbedModel* each : {&a, &b})
        {
            cModel& model = *each->m_Model;
            if (kind == 0)
                model.SetPosition(point);
            else if (kind == 1)
                model.SetPosition({model.GetPosition().XY(), point.z});
            else if (kind == 2)
                model.SetRotation(QuatFromAngles(point));
            else
                each->m_Probe->SetScale(size);
        }
    }

    void CompareQuadTreeWithPlainWalk(int columns, int rows);

    std::mt19937 m_Random{7};
};

TEST_F(Culling, TheQuadTreeDrawsJustWhatThePlainWalkDrawsAndNothingInViewIsDropped)
{
    // The second grid has blocks that can only be halved one way.
    for (const auto& [columns, rows] : {std::pair(16, 16), {12, 5}})
    {
        SCOPED_TRACE(testing::Message() << columns << " x " << rows << " cells");
        CompareQuadTreeWithPlainWalk(columns, rows);
    }
}

void Culling::CompareQuadTreeWithPlainWalk(int columns, int rows)
{
    cStage plain;
    cStage tree;
    tree.m_Scene.CreateQuadTree(columns, rows, {{0, 0, 0}, {1000, 1000, 0}});

    std::vector<std::pair<cProbedModel, cProbedModel>> pairs;
    for (int i = 0; i < 400; ++i)
    {
        auto& [a, b] = pairs.emplace_back(plain.m_Scene, tree.m_Scene);
        Change(a, b, 0);
    }

    int drawn = 0;
    int culled = 0;
    for (int frame = 0; frame < 100; ++frame)
    {
        for (auto& [a, b] : pairs)
            Change(a, b, static_cast<int>(m_Random() % 4));
        pairs.erase(pairs.begin() + frame);

        const tVec3<float> eye = DrawPoint();
        const tVec3<float> target = DrawPoint();
        for (cStage* stage : {&plain, &tree})
        {
            stage->Look(eye, target);
            stage->DrawFrame();
        }

        for (auto& [a, b] : pairs)
        {
            const int draws = std::exchange(a.m_Probe->m_Draws, 0);
            ASSERT_EQ(std::exchange(b.m_Probe->m_Draws, 0), draws) << "frame " << frame;
            ++(draws ? drawn : culled);
            for (const tVec3<float>& corner : a.m_Model->GetHullCorners())
            {
                const tVec4 pixel = plain.m_Camera.Project(corner);
                ASSERT_TRUE(draws || pixel.w <= 0 || !plain.m_Camera.ContainsPixel({pixel.x, pixel.y}));
            }
        }
    }
    EXPECT_GT(drawn, 5000);
    EXPECT_GT(culled, 5000);
}

TEST_F(Culling, TheQuadTreeSparesDistantModelsTheirTest)
{
    cStage stage;
    cProbedModel behind(stage.m_Scene);
    behind.m_Model->SetPosition({0, -400, 0});
    stage.m_Scene.CreateQuadTree(8, 8, {{-500, -500, 0}, {500, 500, 0}});
    stage.DrawFrame();
    EXPECT_EQ(behind.m_Model->GetDrawnFrame(), 0u);

    behind.m_Model->SetPosition({0, 400, 0});
    stage.DrawFrame();
    EXPECT_EQ(behind.m_Probe->m_Draws, 1);

    for (const auto& [columns, rows] : {std::pair(0, 0), {4, 0}, {0, 4}})
        EXPECT_THROW(stage.m_Scene.CreateQuadTree(columns, rows, {Vec3Zero, Vec3One}), cException);
}

TEST_F(Culling, TheQuadTreeDoesNotLoseASkyThatHasYetToReachTheEye)
{
    cStage stage;
    stage.m_Scene.CreateQuadTree(8, 8, {{-500, -500, 0}, {500, 500, 0}});
    stage.Look({400, 400, 0}, {400, 500, 0});
    cSkyBox sky;
    const cProbe& probe = sky.AddElement(std::make_unique<cProbe>());
    sky.SetScene(&stage.m_Scene);

    stage.DrawFrame();

    EXPECT_EQ(probe.m_Draws, 1);
}

TEST_F(Culling, AHullIsTheTransformedBox)
{
    cScene scene;
    const cProbedModel cube(scene);
    cModel& model = *cube.m_Model;
    model.SetScale({1, 2, 2});
    model.SetPosition({10, 0, 0});

    EXPECT_EQ(model.GetHullCorners()[1], tVec3<float>(11, -2, -2));
    EXPECT_EQ(model.GetHullCorners()[6], tVec3<float>(9, 2, 2));
    EXPECT_EQ(model.GetHullSphere().center, tVec3<float>(10, 0, 0));
    EXPECT_EQ(model.GetHullSphere().radius, 3);
    EXPECT_EQ(model.GetHullBox(), (box3{{9, -2, -2}, {11, 2, 2}}));
}

TEST(Sector, AncestorsGrowWithItAndCountItsObjects)
{
    cScene scene;
    cSector& outer = cSector::Create({Vec3Zero, Vec3One}, scene);
    cSector& inner = cSector::Create({Vec3Zero, {5, 1, 1}}, outer);
    EXPECT_EQ(outer.GetBounds(), (box3{Vec3Zero, {5, 1, 1}}));

    cPointLight light("light");
    c3dNode node;
    inner.AddObject(light);
    inner.AddObject(node);
    EXPECT_EQ(scene.GetDescendantObjectCount(), 1);
    EXPECT_EQ(inner.GetDescendantObjectCount(), 0);

    outer.RemoveChildArea(inner);
    EXPECT_EQ(scene.GetDescendantObjectCount(), 0);
}

} // namespace
