#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/GameEngine/NameGenerator.h"
#include "COMMON/Scene/Flares/BaseFlare.h"
#include "game/GameLogic/LanguageServer.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Effects/Support/EffectStage.h"
#include "tests/game/Entities/Support/EntityStage.h"

#include <gmock/gmock.h>

#include <functional>

using namespace Testing;
using testing::HasSubstr;

namespace
{
/// A weapon of a hull, its keys beside the ID.
std::string TypeWithWeapon(const std::string& weaponKeys)
{
    return "ClassID = 22\n" + SPACE_KEYS + "[Hull]\n{\n[Weapon]\n{\nID = \"gun\"\n" + weaponKeys + "}\n}\n";
}

const std::string GUN_KEYS = "pod_type = \"Laser cannon\"\nMuzzleObjName = \"Muzzle\"\nEllipsoidSize = 1, 1, 1\n";

/// What the player is shown of a refusal: the error box's text, or that of the error that ends the reading.
std::string Refusal(const std::function<void()>& read)
{
    ContinueAfterErrors();
    const cLogCapture errors(ErrorLog);
    std::string thrown;
    try
    {
        read();
    }
    catch (const std::exception& error)
    {
        thrown = error.what();
    }
    return errors.GetText() + thrown;
}

/// Each case has a type of its own, since a type is read once.
void ReadType(const std::string& name, const std::string& keys)
{
    const cEntityStage stage;
    cEntityStage::WriteType(name, keys);
    cFactory::Get().CreateProduct(name.c_str());
}
} // namespace

// Each refusal keeps its own words, and names below them the file that the player must mend, with the line where
// the fault stands on one.
TEST(DamagedData, EveryRefusalOfATypeAnEffectOrATextFileNamesTheFileAtFault)
{
    const struct
    {
        const char* m_Words;
        const char* m_Place;
        std::function<void()> m_Read;
    } cases[] = {
        {"This pod not a weapon", "game_inf/bases/NoWeapon.inf, line 15, the item pod_type",
         [] {
             ReadType("NoWeapon",
                      TypeWithWeapon("pod_type = \"Armor pod\"\nMuzzleObjName = \"M\"\nEllipsoidSize = 1, 1, 1\n"));
         }},
        {"Need MuzzleObjName", "game_inf/bases/NoMuzzle.inf, the section NoMuzzle/Hull/Weapon from line 14",
         [] { ReadType("NoMuzzle", TypeWithWeapon("pod_type = \"Laser cannon\"\nEllipsoidSize = 1, 1, 1\n")); }},
        {"Need EllipsoidSize", "game_inf/bases/NoEllipsoid.inf, the section NoEllipsoid/Hull/Weapon from line 14",
         [] { ReadType("NoEllipsoid", TypeWithWeapon("pod_type = \"Laser cannon\"\nMuzzleObjName = \"M\"\n")); }},
        {"Not enough color parameters in Inf File!", "game_inf/bases/ThreeColors.inf, line 15, the item Color",
         [] {
             ReadType("ThreeColors",
                      "ClassID = 22\n" + SPACE_KEYS +
                          "[Effects]\n{\n[Death]\n{\nEffect = \"effects/none.inf\"\nColor = 1, 2, 3\n}\n}\n");
         }},
        {"Texture not found: gfx/missing.tga", "effects/0.inf",
         [] {
             cEffectStage stage;
             stage.Play(
                 MakeEffect("laser", "Material = \"shaders/materials/add.mat\"\nTexture = \"gfx/missing.tga\"\n"));
         }},
        {"Texture not found: gfx/missing\n", "effects/0.inf",
         [] {
             cEffectStage stage;
             stage.Play(MakeEffect("laser", "Material = \"shaders/materials/add.mat\"\nTexture = \"gfx/missing\"\n"));
         }},
        {"NameGenerator couldn't find such type as: ColPop", "File Error: inf/NameGenerator.inf",
         [] {
             // Its closing brace lost, the record of a colony's names stands inside the one before it.
             WriteFile("inf/NameGenerator.inf",
                       "[Base] { type = \"Base\"  chance = 100  name = \"Fort\"\n"
                       "[Colony] { type = \"ColPop\"  chance = 100  name = \"New Hope\" }\n}\n");
             cNameGenerator::Get().Load();
             cNameGenerator::Get().GenerateName("ColPop");
         }},
        {"Texture not found: GFX/TEXTURES/FLARE/gvost.tga", "flares/sun.inf, line 4, the item Texture",
         [] {
             const cEntityStage stage;
             WriteFile("flares/sun.inf", "[Glow]\n{\n    Material = \"add.mat\"\n    Texture = \"gvost.tga\"\n}\n");
             MakeRef<cBaseFlare>()->Load("flares/sun.inf");
         }},
        {"Texture not found: models/Plating_Gone.TGA", "models/bare.bmod",
         [] {
             const cEntityStage stage;
             cSceneBuilder scene;
             const int material =
                 scene.AddMaterial({.m_Name = "Plating 'hull.mat'", .m_BaseTexture = {"Plating_Gone.TGA"}});
             scene.AddNode({.m_Name = "Hull", .m_Mesh = scene.AddMesh({Shapes::Box({2, 2, 2}, material)})});
             LoadModel("models/bare.bmod", scene);
         }},
        {"line 5: the item Entities names no text file", "File Error: Game_Inf/GameText/GameTexts.inf",
         [] {
             WriteFile(cLanguageServer::INDEX_FILE, "[GameTextsList]\n{\n    [English]\n    {\n        Entities = -1\n"
                                                    "    }\n}\n");
             cLanguageServer::Get().Load("English");
         }},
    };
    for (const auto& [words, place, read] : cases)
    {
        SCOPED_TRACE(words);
        const std::string refusal = Refusal(read);
        EXPECT_THAT(refusal, HasSubstr(words));
        EXPECT_THAT(refusal, HasSubstr(place));
    }
}

// A fault that is met while nothing is being read names no file, rather than a wrong one.
TEST(DamagedData, AnAssertionOutsideAnyReadingNamesNoDataFile)
{
    {
        cEntityStage stage;
        cEntityStage::WriteType("Sound", TypeWithWeapon(GUN_KEYS));
        EXPECT_EQ(Refusal([&] { stage.CreateSpaceEntity("Sound"); }), "");
    }
    const std::string refusal = Refusal([] { LogAssertion("Bad EditField"); });
    EXPECT_THAT(refusal, testing::EndsWith("Bad EditField\n"));
}
