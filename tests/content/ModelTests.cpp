#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/PlanetModel.h"
#include "COMMON/Scene/Models/SkyBox.h"
#include "game/Entities/Space/Objects/Comet.h"
#include "game/GUI/Options/OptionsScreen.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/Settings/GameParameters.h"
#include "game/Settings/Options.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"
#include "tests/COMMON/Scene/Support/LitScene.h"
#include "tests/Support/Paths.h"
#include "tests/content/Support/ContentCopy.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

using namespace std::chrono_literals;

namespace
{
struct cHull
{
    std::string m_Name;
    int m_Drives;
    int m_Turrets;
    bool m_HasFixedGun;
};

const cHull HULLS[] = {{"fighter", 2, 0, true},    {"corvette", 3, 1, true},   {"cruiser", 4, 2, false},
                       {"battleship", 5, 6, true}, {"coloniser", 2, 0, false}, {"transport", 2, 0, false},
                       {"station", 0, 4, false},   {"satellite", 0, 1, false}};

c3dNode& NodeOf(const cModel& model, const std::string& name)
{
    c3dNode* node = KindCast<c3dNode>(model.FindNode(name));
    if (!node)
        throw std::runtime_error("No node " + name);
    return *node;
}

uint32_t CountTriangles(const cBase3dObject& mesh, int level)
{
    uint32_t count = 0;
    for (const cFaceSection& section : mesh.GetLevelSections(level))
        count += section.m_TriangleCount;
    return count;
}

using StarterHulls = cNullGraphicsTest;

TEST_F(StarterHulls, HaveLevelsOfDetailAndTheNodesThatEquipmentBindsTo)
{
    Testing::CopyContent();
    for (const cHull& hull : HULLS)
    {
        SCOPED_TRACE(hull.m_Name);
        const auto ship = cBMODLoader::Load("gfx/spaceentity/ship/" + hull.m_Name + ".bmod");
        const cBase3dObject& body = *KindCast<c3dObject>(&NodeOf(*ship, "Body"))->GetBase();
        EXPECT_LT(CountTriangles(body, body.m_Levels.GetCount() * 3 / 4), CountTriangles(body, 0) / 2);
        EXPECT_TRUE(ship->FindNode("Shield"));

        for (int drive = 1; drive <= hull.m_Drives; ++drive)
            EXPECT_LT(NodeOf(*ship, "Drive" + std::to_string(drive)).GetWorldPosition().x, 0) << "Forward is x";
        for (int weapon = 1; weapon <= hull.m_Turrets; ++weapon)
        {
            const std::string number = std::to_string(weapon);
            c3dNode& barrel = NodeOf(*ship, "Barrel" + number);
            c3dNode& muzzle = NodeOf(*ship, "Muzzle" + number + "a");
            EXPECT_TRUE(NodeOf(*ship, "Turret" + number).GetNodes().Contains(&barrel));
            EXPECT_TRUE(barrel.GetNodes().Contains(&muzzle));
            EXPECT_GT(muzzle.GetWorldPosition().x, barrel.GetWorldPosition().x);
        }
        EXPECT_EQ(ship->FindNode("Muzzle" + std::to_string(hull.m_Turrets + 1) + "a") != nullptr, hull.m_HasFixedGun);
    }
}

/// The diameters of the planets of every level, with the files that a level includes, smallest first.
std::vector<float> LevelPlanetDiameters()
{
    std::vector<float> diameters;
    const std::regex diameter(R"(Diameter\s*=\s*([0-9.]+))");
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(Testing::SourceDirectory() / "content/game_inf/Levels"))
    {
        if (entry.path().extension() != ".inf")
            continue;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator at(text.begin(), text.end(), diameter); at != std::sregex_iterator(); ++at)
            diameters.push_back(std::stof((*at)[1].str()));
    }
    std::ranges::sort(diameters);
    return diameters;
}

// A planet's model is PlanetSizeDivider across, so that a planet of a level is as large as its Diameter; and the
// icons that a system button lists its planets by, which scale that model, each keep within their slot.
TEST_F(StarterHulls, PlanetModelsHaveTheGamesSizeAndFitThePlanetListOfASystemButton)
{
    Testing::CopyContent();
    cGameParameters::Get().Load();
    const float divider = cGameParameters::Get().PlanetSizeDivider;
    const std::vector<float> diameters = LevelPlanetDiameters();
    ASSERT_FALSE(diameters.empty());
    int models = 0;
    for (const auto& entry : std::filesystem::directory_iterator("gfx/spaceentity/planet"))
    {
        if (entry.path().extension() != ".bmod")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++models;
        const auto planet = cBMODLoader::Load(entry.path().string());
        const float halfSize = planet->GetBounds().Size().x / 2; // with the air above the ground
        EXPECT_GE(halfSize, divider / 2);
        EXPECT_LE(halfSize, divider / 2 * 1.2f);
        for (const float across : {diameters.front(), diameters.back()})
            EXPECT_LE(2 * halfSize * cStarmapScreen::PlanetListIconScale(across / 2),
                      cStarmapScreen::PLANET_LIST_SPACING)
                << "a planet " << across << " across";
    }
    EXPECT_GE(models, 4);
}

/// The depth of the deepest point of a level's triangles below the sphere through their corners, in model space.
float LevelDepth(const cBase3dObject& mesh, int level)
{
    float depth = 0;
    for (const cFaceSection& section : mesh.GetLevelSections(level))
        for (uint32_t number = 0; number < section.m_TriangleCount; ++number)
        {
            const tTriangle<float> face = *mesh.GetTriangle(section.m_FirstIndex + 3 * number);
            const tVec3<float> normal = Cross(face.p1 - face.p0, face.p2 - face.p0);
            if (normal.LengthSq() > 0)
                depth = std::max(depth, face.p0.Length() - std::abs(Dot(normal.Normalized(), face.p0)));
        }
    return depth;
}

/// Which level the mesh object would draw for the camera.
int ChosenLevel(c3dObject& object, const cCamera& camera)
{
    const cBase3dObject& mesh = *object.GetBase();
    const std::span<const cFaceSection> drawn = mesh.GetLevelRange(&object, &camera);
    for (int level = 0; level < mesh.m_Levels.GetCount(); ++level)
        if (mesh.GetLevelSections(level).data() == drawn.data())
            return level;
    return -1;
}

/// A camera of the game's on a screen of 1024 x 768, which looks at the origin from that far along -y.
void LookFrom(cCamera& camera, float distance)
{
    camera.SetRect({0, 0}, {1024, 768}, {512, 384});
    camera.m_FieldOfView = DegToRad(52);
    camera.m_Far = 1e6f;
    camera.m_Eye = {0, -distance, 0};
    camera.m_Target = Vec3Zero;
    camera.OnLocalChanged();
}

/// Scenes at the detail setting that a new player finds.
class CoarseBalls : public cNullGraphicsTest
{
protected:
    CoarseBalls() { m_Stage.m_Scene.m_LodFactor = cOptionsScreen::LodFactorOf(cGraphicsOptions{}.LOD); }

    /// Each planet at the largest size that a level gives one, with its clouds swollen as from afar, and the sun.
    std::vector<std::unique_ptr<cModel>> LoadLargest()
    {
        Testing::CopyContent();
        cGameParameters::Get().Load();
        const float planetScale = LevelPlanetDiameters().back() / cGameParameters::Get().PlanetSizeDivider;
        std::vector<std::unique_ptr<cModel>> models;
        for (const auto& entry : std::filesystem::directory_iterator("gfx/spaceentity/planet"))
        {
            if (entry.path().extension() != ".bmod")
                continue;
            auto& planet = models.emplace_back(cBMODLoader::Load(entry.path().string()));
            planet->SetScale(Vec3One * planetScale);
            for (const char* cloud : {"Sphere03", "Sphere04"})
                KindCast<c3dNode>(planet->FindNode(cloud))->SetScale(Vec3One * CLOUD_SWELL);
        }
        models.push_back(cBMODLoader::Load("gfx/spaceentity/sun/sun.bmod"));
        for (auto& model : models)
            model->SetScene(&m_Stage.m_Scene);
        return models;
    }

    static constexpr float CLOUD_SWELL = 1.12f; ///< At most, as a planet's model swells its clouds far away.
    cStage m_Stage;
};

// Wherever the game draws a coarser level of a planet's layer or of a sun, even at the largest size that a level
// places it at, its triangles sink less than half a pixel below the ball on a screen of 1024 x 768, so that its
// outline stays within half a pixel of that of the finest level. Each coarser level is drawn somewhere, and none of a
// planet, which is lit at the vertices, before the planet is below 80 pixels across.
TEST_F(CoarseBalls, OutlineOfACoarserLevelStaysWithinHalfAPixel)
{
    const auto models = LoadLargest();
    int meshes = 0;
    for (const auto& model : models)
    {
        const bool isPlanet = KindCast<c3dObject>(model->FindNode("Sphere01")) != nullptr;
        for (c3dNode* node : model->GetNodes())
        {
            auto* object = KindCast<c3dObject>(node);
            if (!object || object->GetBase()->m_Levels.GetCount() < 2)
                continue;
            SCOPED_TRACE(model->GetName().View());
            SCOPED_TRACE(object->GetName().View());
            ++meshes;
            const cBase3dObject& mesh = *object->GetBase();
            std::vector<bool> drawn(static_cast<size_t>(mesh.m_Levels.GetCount()));
            for (float distance = 500; distance < 4e5f; distance *= 1.02f)
            {
                LookFrom(m_Stage.m_Camera, distance);
                const int level = ChosenLevel(*object, m_Stage.m_Camera);
                ASSERT_GE(level, 0);
                drawn[static_cast<size_t>(level)] = true;
                const float depth = LevelDepth(mesh, level) * object->GetMaxWorldScale();
                const float pixels = depth * m_Stage.m_Camera.GetProjection().m[1][1] * 384 / distance;
                if (level == 0)
                    continue;
                EXPECT_LE(pixels, 0.5f) << "level " << level << " at " << distance;
                const float across = object->GetBase()->GetBounds().Size().x * object->GetMaxWorldScale() *
                                     m_Stage.m_Camera.GetProjection().m[1][1] * 384 / distance;
                if (isPlanet)
                {
                    EXPECT_LE(across, 80) << "level " << level << " at " << distance;
                }
            }
            EXPECT_EQ(std::ranges::count(drawn, true), mesh.m_Levels.GetCount());
        }
    }
    EXPECT_EQ(meshes, 6 * 4 + 1);
}

// The level that the ground of a planet draws goes with its distance against its size, as does its size on the
// screen: a planet of the usual 1000 across (at 4 times the model's size) keeps its finest level up to 10000 away, and
// the largest one, of 3400, up to 34000.
TEST_F(CoarseBalls, GroundOfAPlanetTakesCoarserLevelsFurtherAway)
{
    Testing::CopyContent();
    for (const float scale : {4.0f, 13.6f})
    {
        const auto planet = cBMODLoader::Load("gfx/spaceentity/planet/planet_earth.bmod");
        planet->SetScene(&m_Stage.m_Scene);
        planet->SetScale(Vec3One * scale);
        c3dObject& ground = *KindCast<c3dObject>(planet->FindNode("Sphere01"));
        for (const auto& [distance, level] :
             {std::pair{1000.0f, 0}, {2500, 0}, {3000, 1}, {4500, 2}, {8000, 3}, {12000, 4}})
        {
            LookFrom(m_Stage.m_Camera, distance * scale);
            EXPECT_EQ(ChosenLevel(ground, m_Stage.m_Camera), level) << distance << " times the scale " << scale;
        }
    }
}

// The tail starts at the comet's centre, so its first part lies inside the nucleus. Where it leaves the nucleus its
// picture must still shine: the material blends by alpha, so what shows is the colour times the alpha.
TEST_F(StarterHulls, CometTailShinesWhereItLeavesTheNucleus)
{
    Testing::CopyContent();
    const auto nucleus = cBMODLoader::Load("gfx/spaceentity/comet/comet.bmod");
    const float radius = nucleus->GetBounds().Size().x / 2;
    const tRef<cTexture> tail = cTexture::New();
    tail->Load("gfx/textures/comet.tga");
    ASSERT_EQ(tail->GetFormat(), ePixelFormat::A8R8G8B8);

    const auto shown = [&](float u) {
        const auto column =
            std::min(static_cast<uint32_t>(u * static_cast<float>(tail->GetWidth())), tail->GetWidth() - 1);
        const auto* texels = reinterpret_cast<const argb*>(tail->GetLevelCopy(0).data());
        const frgba texel(texels[tail->GetHeight() / 2 * tail->GetWidth() + column]);
        return std::max({texel.r, texel.g, texel.b}) * texel.a;
    };
    const float leaves = radius / cComet::TAIL_LENGTH;
    ASSERT_LT(leaves, 0.8f) << "the nucleus hides most of the tail";
    EXPECT_GT(shown(leaves), 0.6f);
    EXPECT_GT(shown((leaves + 1) / 2), 0.25f) << "half way from the nucleus to the tail's end";
    EXPECT_LT(shown(0.99f), 0.05f) << "the tail fades out at its end";
}

TEST_F(StarterHulls, StationWheelTurnsOnceInItsAnimation)
{
    constexpr float TICKS_PER_SECOND = 4000;

    Testing::CopyContent();
    const auto station = cBMODLoader::Load("gfx/spaceentity/ship/station.bmod");
    for (const auto& [seconds, heading] : {std::pair(15.0f, Vec3UnitY), {30.0f, -Vec3UnitX}, {59.99f, Vec3UnitX}})
    {
        station->PlayAnimation("Idle", seconds * TICKS_PER_SECOND);
        EXPECT_TRUE(Vec3IsEqual(NodeOf(*station, "Wheel").GetWorldMatrix().Row(0), heading, 0.01f)) << seconds;
    }
}

// Each starter sky closes around the game's camera, so the view's colour clear under it is left out.
TEST_F(StarterHulls, SkiesCoverTheGamesView)
{
    constexpr argb PENDING(255, 1, 2, 3);
    Testing::CopyContent();
    cLitScene stage;
    stage.m_Camera.m_FieldOfView = DegToRad(52); // The near and far planes and the field of view of the game's camera.
    stage.m_Camera.m_Near = 5;
    stage.m_Camera.m_Far = 300000;
    stage.Look({4000, -2500, 300}, {4100, -2400, 310});
    Device().m_Recording = true;
    for (const std::string name : {"azure", "ember"})
    {
        const auto sky = cBMODLoader::Load<cSkyBox>("gfx/spaceentity/sky/" + name + ".bmod");
        sky->SetScene(&stage.m_Scene);
        Device().m_Clears.clear();
        Device().ClearColorLater(PENDING);
        stage.m_Scene.Render();
        stage.m_Scene.Draw(true, false, true, ArgbBlack);
        EXPECT_TRUE(std::ranges::none_of(Device().m_Clears, [&](const cRecordedClear& clear) {
            return clear.m_Color == PENDING;
        })) << name;
        EXPECT_FALSE(Device().IsColorClearPending()) << name;
        sky->SetScene(nullptr);
    }
}

class StarterModelPicture : public cRealGraphicsTest
{
protected:
    StarterModelPicture()
    {
        m_Stage.m_Camera.m_FieldOfView = DegToRad(45);
        m_Stage.m_Camera.m_Near = 5;
        m_Stage.m_Camera.m_Far = 100000;
        m_Stage.m_Camera.Invalidate();
        m_Stage.m_Sun.SetDirection(tVec3<float>(-0.75f, 0.15f, -0.65f).Normalized());
        m_Stage.m_Sun.SetDiffuse({1, 0.96f, 0.88f, 1});
        m_Stage.m_Sun.SetSpecular(FrgbaWhite);
        m_Stage.m_Scene.m_AmbientColor = argb(0xFF282C34);
    }

    static std::unique_ptr<cModel> Load(const std::string& name)
    {
        if (name.find("/sky/") != std::string::npos)
            return cBMODLoader::Load<cSkyBox>(name);
        if (name.find("/planet/") == std::string::npos)
            return cBMODLoader::Load(name);
        auto planet = cBMODLoader::Load<cPlanetModel>(name);
        planet->m_LayerEnabled = {true, true, true, true};
        return planet;
    }

    cPicture Shoot(const std::string& name, int frames = 1)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            m_Clock.Advance(150ms);
            m_Stage.DrawFrame();
        }
        return TakePicture("Content." + name);
    }

    cManualClock m_Clock;
    cLitScene m_Stage;
};

TEST_F(StarterModelPicture, EveryModelShowsInColourFromBothEnds)
{
    struct cView
    {
        const char* m_Name;
        tVec3<float> m_Direction;
    };
    constexpr cView VIEWS[] = {{"Bow", {0.5f, -0.72f, 0.48f}}, {"Stern", {-0.6f, -0.72f, 0.35f}}};

    int modelCount = 0;
    for (const std::string& name : Testing::CopyContent())
    {
        if (!name.starts_with("gfx/spaceentity/") || !name.ends_with(".bmod"))
            continue;
        ++modelCount;
        const std::unique_ptr<cModel> model = Load(name);
        model->SetScene(&m_Stage.m_Scene);
        const bool isSun = name.ends_with("/sun.bmod"); // Its flare needs room, and some frames to fade in.
        const float distance = model->GetBoundingSphere().radius * (isSun ? 6 : 2);
        for (const auto& [view, direction] : VIEWS)
        {
            m_Stage.Look(direction * distance);
            const cPicture picture = Shoot(std::filesystem::path(name).stem().string() + "." + view, isSun ? 4 : 1);
            const auto isColoured = [](argb pixel) { return std::abs(pixel.Red() - pixel.Blue()) > 12; };
            EXPECT_GT(std::ranges::count_if(picture.m_Pixels, isColoured), 5000) << name << ", " << view;
        }
    }
    EXPECT_GT(modelCount, std::ssize(HULLS));
}

// Where few people live the planet switches its city lights off, and their stage with them; the pass then draws the
// ground's light by itself, which must add nothing by day or by night.
TEST_F(StarterModelPicture, CityLightsSwitchedOffAddNothingToTheGround)
{
    const auto brightest = [](argb pixel) { return std::max({pixel.Red(), pixel.Green(), pixel.Blue()}); };

    Testing::CopyContent();
    for (const std::string name : {"planet_earth", "planet_norm"})
    {
        SCOPED_TRACE(name);
        const auto planet = cBMODLoader::Load<cPlanetModel>("gfx/spaceentity/planet/" + name + ".bmod");
        planet->m_LayerEnabled = {true};
        planet->SetScene(&m_Stage.m_Scene);
        // Across the line between day and night.
        m_Stage.Look(tVec3<float>(0.65f, 0, -0.75f).Normalized() * planet->GetBoundingSphere().radius * 2.2f);
        const cPicture shining = Shoot(name + ".CityLights");
        cMaterialPass& lights = *planet->GetMaterial(0)->GetPass(1);
        lights.GetLayer(0).ColorOp = eTextureOp::Disable;
        const size_t drawsBefore = Device().CountDriverDraws();
        const cPicture dark = Shoot(name + ".NoCityLights");
        const size_t drawsWithPass = Device().CountDriverDraws() - drawsBefore;

        // So the planet leaves the pass out: the picture is the same to the bit, with one draw fewer.
        lights.SetIdle(true);
        const cPicture leftOut = Shoot(name + ".NoCityLightsLeftOut");
        EXPECT_EQ(Device().CountDriverDraws() - drawsBefore - drawsWithPass, drawsWithPass - 1);
        EXPECT_TRUE(std::ranges::equal(leftOut.m_Pixels, dark.m_Pixels));
        lights.SetIdle(false);

        int brighter = 0, lightsShown = 0;
        for (size_t i = 0; i < dark.m_Pixels.size(); ++i)
        {
            brighter += brightest(dark.m_Pixels[i]) > brightest(shining.m_Pixels[i]) + 2;
            lightsShown += brightest(shining.m_Pixels[i]) > brightest(dark.m_Pixels[i]) + 8;
        }
        EXPECT_EQ(brighter, 0);
        EXPECT_GT(std::ranges::count_if(dark.m_Pixels, [&](argb pixel) { return brightest(pixel) > 60; }), 20000)
            << "the day side shows";
        if (name == "planet_earth")
        {
            EXPECT_GT(lightsShown, 100) << "its cities shine by night";
        }
    }
}

// Where a coarser level of a planet's ground takes over, the picture of the planet with all its layers barely changes
// against one of the finest levels: fewer pixels change visibly than a third of those along its outline, where half a
// pixel may turn one from planet to sky, with the highlight and the edge of the night, which are lit at the vertices.
TEST_F(StarterModelPicture, CoarserLevelsOfAPlanetChangeItsPictureByLittle)
{
    const auto brightest = [](argb pixel) { return std::max({pixel.Red(), pixel.Green(), pixel.Blue()}); };
    Testing::CopyContent();
    const auto planet = cBMODLoader::Load<cPlanetModel>("gfx/spaceentity/planet/planet_earth.bmod");
    planet->m_LayerEnabled = {true, true, true, true};
    planet->SetScene(&m_Stage.m_Scene);
    c3dObject& ground = *KindCast<c3dObject>(planet->FindNode("Sphere01"));
    const tVec3<float> side = tVec3<float>(0.65f, -0.2f, -0.75f).Normalized();
    const float detail = cOptionsScreen::LodFactorOf(cGraphicsOptions{}.LOD);

    float distance = 100;
    for (int level = 1; level < ground.GetBase()->m_Levels.GetCount(); ++level)
    {
        SCOPED_TRACE(level);
        m_Stage.m_Scene.m_LodFactor = detail;
        do
        {
            distance *= 1.01f;
            m_Stage.Look(side * distance);
        } while (ChosenLevel(ground, m_Stage.m_Camera) < level);
        const cPicture coarse = Shoot("Planet.Level" + std::to_string(level));
        m_Stage.m_Scene.m_LodFactor = 0;
        const cPicture fine = Shoot("Planet.Level" + std::to_string(level) + "Finest");

        int shown = 0, changed = 0, peak = 0;
        for (size_t i = 0; i < fine.m_Pixels.size(); ++i)
        {
            const int difference = std::abs(brightest(fine.m_Pixels[i]) - brightest(coarse.m_Pixels[i]));
            shown += brightest(fine.m_Pixels[i]) > 8;
            changed += difference > 8;
            peak = std::max(peak, difference);
        }
        const float outline = 2 * std::sqrt(Pi * static_cast<float>(shown));
        EXPECT_GT(shown, 200);
        EXPECT_LE(static_cast<float>(changed), outline / 3) << "at " << distance << ", by up to " << peak;
    }
}

TEST_F(StarterModelPicture, NoLayerOfPlanetOrSkyCoversAShipInFront)
{
    Testing::CopyContent();
    std::vector<std::unique_ptr<cModel>> models;
    const auto place = [&](const std::string& name, const tVec3<float>& position) {
        models.push_back(Load("gfx/spaceentity/" + name + ".bmod"));
        models.back()->SetPosition(position);
        models.back()->SetScene(&m_Stage.m_Scene);
    };
    m_Stage.Look({260, -420, 190});
    place("ship/battleship", Vec3Zero);
    place("ship/cruiser", {-190, -90, -30});
    place("ship/corvette", {130, -110, -20});
    place("ship/fighter", {120, -260, 70});
    place("ship/transport", {-420, 60, -190});
    place("ship/station", {-900, 500, -50});
    const argb deck = Shoot("FleetAlone").At(400, 290);

    place("planet/planet_earth", {-420, 1000, -620});
    place("sky/azure", Vec3Zero);
    EXPECT_FALSE(IsColor(deck, ArgbBlack));
    EXPECT_TRUE(IsColor(Shoot("Fleet").At(400, 290), deck));
}
} // namespace
