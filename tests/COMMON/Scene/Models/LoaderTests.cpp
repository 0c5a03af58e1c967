#include "COMMON/Scene/Flares/Flare.h"
#include "COMMON/Scene/Lights/Light.h"
#include "COMMON/Scene/Meshes/Morphed3dObject.h"
#include "COMMON/Scene/Models/ModelServer.h"
#include "COMMON/Scene/Models/PlanetModel.h"
#include "COMMON/Scene/Models/SkyBox.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Graphics/Support/Throws.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/COMMON/Scene/Support/LitScene.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/Support/Texts.h"

using namespace Testing;
using std::string;

namespace
{
using ModelLoader = cNullGraphicsTest;

// Files by hand, for what the exporter never writes.

constexpr const char* CHUNK_ERROR = "Error in reading Chunk file!";

string Text(const string& text)
{
    return Packed(static_cast<uint32_t>(text.size())) + text;
}

string Chunk(const string& tag, const string& contents = {})
{
    return tag + Packed(static_cast<uint32_t>(contents.size() + 8)) + contents;
}

string File(const string& chunks, int version = 0x1000D)
{
    return Chunk("OMOD", Packed(version) + chunks);
}

string Node(const string& tag, const string& chunks = {}, int index = 0, const quat& rotation = QuatIdentity)
{
    return Chunk(tag, Packed(index) + Text("Part") + Packed(0, 0, Vec3Zero, rotation, Vec3One, Vec4Zero, 1) + chunks);
}

string Vertices(float size = 1, uint32_t fvf = FVF_XYZ)
{
    return Chunk("VERT", Packed(3, fvf, 0, Vec3Zero, Vec3UnitX * size, Vec3UnitZ * size, 0));
}

string Indices(uint16_t last = 2)
{
    return Chunk("ISTR", Packed(3, uint16_t{0}, uint16_t{1}, last));
}

string Section(int firstVertex, int endVertex, int indexCount, int firstIndex)
{
    return Chunk("FSEC", Packed(uint16_t{0}, firstVertex, endVertex, indexCount, 0, firstIndex, 0));
}

string Level(const string& sections, int count = 1)
{
    return Chunk("LODP", Packed(0.0f, count) + sections);
}

string Mesh(const string& levels, const string& buffers = Vertices() + Indices())
{
    return Chunk("MESH", Packed(0, 0, 0) + buffers + Chunk("FACE", Packed(1) + levels));
}

string Shape(int number, const string& chunks)
{
    return Chunk("MMES", Packed(0, 0, 0, number, 0) + Text("Smile") + chunks);
}

string PositionKeys(int count)
{
    string keys = Packed(count);
    for (int key = 0; key < count; ++key)
        keys += Packed(10.0f * key, Vec4Zero, 0.0f, Vec3UnitX * (key + 1));
    return Chunk("TRPS", keys);
}

std::unique_ptr<cDynamicModel> LoadBytes(const string& bytes)
{
    cBMODLoader::RemoveCached("HAND.BMOD");
    WriteIndexedFile("hand.bmod", bytes);
    return cBMODLoader::Load("hand.bmod");
}
} // namespace

TEST_F(ModelLoader, FileIsReadOnceAndItsModelsShareOnlyTheDefinition)
{
    const cLogCapture log(ProgLog);
    WriteShipModel("models/ship.bmod");
    const auto first = cBMODLoader::Load("models/ship.bmod");
    WriteFile("models/ship.bmod", "gone");
    const auto second = cBMODLoader::Load("MODELS/Ship.bmod");

    EXPECT_THAT(log.GetLines(), testing::ElementsAre("cBMODLoader: MODELS/SHIP.BMOD Storing"));
    EXPECT_EQ(first->GetBaseModel(), second->GetBaseModel());
    EXPECT_NE(first->FindNode("turret1"), second->FindNode("turret1"));
    EXPECT_NE(first->GetMaterial(0)->GetPass(0), second->GetMaterial(0)->GetPass(0));

    const int count = cModel::GetLiveModelCount();
    EXPECT_EQ(&GetModelServer().GetModel("models/ship.bmod"), cBMODLoader::FindCached("MODELS/SHIP.BMOD"));
    EXPECT_EQ(cModel::GetLiveModelCount(), count);

    const std::unique_ptr<cModel> asPlanet = cBMODLoader::Load(cPlanetModel::StaticKind(), "models/ship.bmod");
    EXPECT_TRUE(asPlanet->IsKindOf<cPlanetModel>());
    EXPECT_EQ(asPlanet->GetBounds(), first->GetBounds());

    WriteSkyModel("models/sky.bmod");
    cBMODLoader::Load<cSkyBox>("models/sky.bmod");
    EXPECT_FALSE(cBMODLoader::Load<cStaticModel>("models/sky.bmod")->IsKindOf<cSkyBox>());

    EXPECT_TRUE(cBMODLoader::RemoveCachedByModel(*first));
    EXPECT_THAT([] { cBMODLoader::Load("models/ship.bmod"); }, ThrowsNaming("This is not a BMOD file: MODELS/SHIP"));
}

TEST_F(ModelLoader, LightsFlaresCloudsAndMaterialStatesArriveInTheClone)
{
    const auto model = LoadModel("models/sampler.bmod", DescribeSampler());
    model->SetPosition({100, 0, 0});
    model->SetScale(Vec3One * 2);

    const c3dNode& hull = GetNode(*model, "Hull");
    ASSERT_EQ(hull.GetLights().GetCount(), 1);
    EXPECT_TRUE(Near(hull.GetLights()[0]->GetWorldPosition(), {107, -8, 4}));
    EXPECT_EQ(hull.GetLights()[0]->GetDiffuse(), frgba(1, 0, 0, 1));
    EXPECT_EQ(hull.GetLights()[0]->GetRange(), 9);

    const cFlare& flare = GetNode<cFlare>(*model, "glare.flr");
    EXPECT_TRUE(Near(flare.GetWorldPosition(), {100, 0, 12}));
    EXPECT_NEAR(flare.GetRadius(), 4, 1e-4);
    EXPECT_EQ(model->GetSpriteGroups().GetCount(), 1);

    const cMaterialPass& pass = *model->GetMaterial(0)->GetPass(0);
    EXPECT_NE(pass.Cull, eCull::None);
    EXPECT_EQ(pass.ZFunc, eCompare::LessEqual);
    EXPECT_NE(pass.GetLayer(0).GetTexture(), nullptr);
}

TEST_F(ModelLoader, DamagedFileIsRefusedByNameAndNotKept)
{
    string deep;
    for (int depth = 0; depth < 1100; ++depth)
        deep = Node("DUMY", deep);
    const string whole = Level(Section(0, 3, 3, 0));
    ASSERT_TRUE(LoadBytes(File(Node("OBST", Mesh(whole)))));

    const struct
    {
        const char* m_What;
        string m_Bytes;
        const char* m_Error = CHUNK_ERROR;
    } cases[] = {
        {"another format", Chunk("RIFF"), "This is not a BMOD file: "},
        {"too old", File("", 0x10009), "cBMODLoader: Incompatible file version!"},
        {"too new", File("", 0x1000E), "cBMODLoader: Incompatible file version!"},
        {"no rotation", File(Node("DUMY", "", 0, {0, 0, 0, 0})), "quat(0,0,0,0) nem letezhet!"},
        {"cut short", File(Node("DUMY")).substr(0, 40)},
        {"size below 8", File("JUNK" + Packed(0))},
        {"chunk past its parent", File("JUNK" + Packed(12)) + "more"},
        {"count past the end", File(Node("OBST", Mesh(whole, Chunk("VERT", Packed(-1, FVF_XYZ, 0)))))},
        {"too deep", File(deep)},
        {"absurd node index", File(Node("BONE", "", 1 << 30))},
        {"absurd shape", File(Node("OBMO", Shape(1 << 30, "")))},
        {"shape beyond the streams", File(Node("OBST", Shape(16, Vertices())))},
        {"mesh in a dummy", File(Node("DUMY", Mesh(whole)))},
        {"box in a bone", File(Node("BONE", Chunk("OBOX", Packed(box3()))))},
        {"further animation first", File(Node("DUMY", Chunk("ASEC", Packed(1))))},
        {"no positions", File(Node("OBST", Mesh(whole, Vertices(1, FVF_NORMAL) + Indices())))},
        {"index past the vertices", File(Node("OBST", Mesh(whole, Vertices() + Indices(3))))},
        {"section past the indices", File(Node("OBST", Mesh(Level(Section(0, 3, 3, 1)))))},
        {"section past the vertices", File(Node("OBST", Mesh(Level(Section(0, 4, 3, 0)))))},
        {"section reversed", File(Node("OBST", Mesh(Level(Section(3, 0, 3, 0)))))},
    };
    for (const auto& [what, bytes, error] : cases)
    {
        EXPECT_THAT([&bytes = bytes] { LoadBytes(bytes); }, ThrowsNaming("HAND.BMOD", error)) << what;
        EXPECT_EQ(cBMODLoader::FindCached("HAND.BMOD"), nullptr) << what;
    }
    EXPECT_THAT([] { cBMODLoader::Load("missing.bmod"); }, ThrowsNaming("missing.bmod"));
    EXPECT_EQ(cModel::GetLiveModelCount(), 0);
}

TEST_F(ModelLoader, CharactersAskForSoftwareVertexProcessingByTheirFileNames)
{
    const string file = File(Node("OBST", Mesh(Level(Section(0, 3, 3, 0)))));
    for (const char* path : {"data/man1.bmod", "data/Trader5.BMOD", "data/man1.bmod.old", "data/woman7.bmod"})
        WriteIndexedFile(path, file);

    const struct
    {
        const char* m_Name;
        bool m_InSoftware;
    } cases[] = {{"data/man1.bmod", true},
                 {"data\\man1.bmod", false},
                 {"data/man1.bmod.old", false},
                 {"DATA/Trader5.BMOD", true},
                 {"data/woman7.bmod", false}};
    for (const auto& [name, inSoftware] : cases)
    {
        const auto model = cBMODLoader::Load(name);
        const uint32_t usage = GetNode<c3dObject>(*model, "Part").GetBase()->GetVertexBuffer().GetUsage();
        EXPECT_EQ((usage & USAGE_SOFTWAREPROCESSING) != 0, inSoftware) << name;
        EXPECT_EQ(usage & ~USAGE_SOFTWAREPROCESSING, USAGE_WRITEONLY) << name;
    }
}

TEST_F(ModelLoader, OldVersionsLackTheLaterFields)
{
    const string placement = Packed(Vec3UnitY, QuatIdentity, Vec3One, Vec4Zero);
    const string mesh = Chunk("MESH", Packed(0, 0, 0) + Chunk("VERT", Packed(1, FVF_XYZ, 0, Vec3UnitZ)));
    const struct
    {
        int m_Version;
        string m_Fields;
        bool m_Hidden;
    } cases[] = {{0x1000A, placement, false},
                 {0x1000B, placement + Packed(0), true},
                 {0x1000C, Packed(7, 7) + placement + Packed(0), true}};

    for (const auto& [version, fields, hidden] : cases)
    {
        const auto model = LoadBytes(File(Chunk("OBST", Packed(0) + Text("Old") + fields + mesh), version));
        c3dObject& node = GetNode<c3dObject>(*model, "OLD");
        EXPECT_EQ(node.IsHidden(), hidden);
        EXPECT_EQ(node.GetHullSphere().center, tVec3<float>(0, 1, 1));
    }
}

TEST_F(ModelLoader, OddButExportedShapesLoad)
{
    WriteModelResources();
    const string flare = Packed(0, Vec3Zero, 1, 1.0f, 0) + Text("glare.flr");
    EXPECT_TRUE(LoadBytes(File(Chunk("FLAR", flare)))->m_NoCull);

    const string levels = Level(Section(9, 0, 0, 0) + Section(0, 3, 3, 0), 2) + Level(Section(0, 3, 3, 0));
    const auto model = LoadBytes(File(Chunk("FLAR", flare + Node("BONE", Node("OBST", Mesh(levels)))) + Chunk("OHUL") +
                                      Chunk("BLST", Packed(1, -1, IdentityMat4x4))) +
                                 Chunk("TIME", "late"));

    EXPECT_FALSE(model->m_NoCull);
    EXPECT_EQ(model->GetBonePalette()[0].m_Node, nullptr);
    const cBase3dObject& mesh = *KindCast<c3dObject>(model->FindNode("part", 1))->GetBase();
    EXPECT_EQ(mesh.GetLevelSections(0).size(), 1u);
    EXPECT_EQ(mesh.GetLevel(1).m_FirstSection, 1);

    // Its sections name a material that the file lacks.
    cLitScene stage;
    model->SetScene(&stage.m_Scene);
    stage.m_Scene.Render();
    stage.m_Scene.Draw(false, false, false, argb(0));
    EXPECT_TRUE(std::ranges::none_of(Draws(), [](const cRecordedDraw& draw) { return !draw.m_FromMemory; }));
}

TEST_F(ModelLoader, MorphTargetsLeaveTheBoxToTheBaseShapeOrALaterBox)
{
    const string shapes = Shape(0, Vertices(1)) + Shape(2, Vertices(50));
    const auto model = LoadBytes(File(Node("OBMO", shapes)));
    const cBaseMorphed3dObject& mesh = *GetNode<cMorphed3dObject>(*model, "Part").GetBase();
    EXPECT_EQ(model->GetBounds().max, tVec3<float>(1, 0, 1));
    EXPECT_EQ(mesh.GetTargetCount(), 2);
    EXPECT_EQ(mesh.GetTarget(2)->m_Name, "SMILE");

    const box3 stored{-Vec3One, Vec3One * 7};
    EXPECT_EQ(LoadBytes(File(Node("OBMO", shapes + Chunk("OBOX", Packed(stored)))))->GetBounds(), stored);
}

TEST_F(ModelLoader, TracksWithoutMotionAreDropped)
{
    const string blink = Chunk("TRVS", Packed(2, 0.0f, 1, 5.0f, 0));
    const auto single = LoadBytes(File(Node("DUMY", Chunk("ASEC", Packed(0) + PositionKeys(1) + blink))));
    single->SetFrame(0, 6);
    EXPECT_EQ(GetNode(*single, "Part").GetPosition(), Vec3Zero);
    EXPECT_TRUE(GetNode(*single, "Part").IsHidden());

    const auto two =
        LoadBytes(File(Node("DUMY", Chunk("ASEC", Packed(0)) + Chunk("ASEC", Packed(1) + PositionKeys(1)))));
    two->SetFrame(0, 0);
    EXPECT_EQ(GetNode(*two, "Part").GetPosition(), Vec3Zero);
    two->SetFrame(1, 0);
    EXPECT_EQ(GetNode(*two, "Part").GetPosition(), Vec3UnitX);
}

// The texture is named in the model, so the refusal names the model's file below the cache's own words.
TEST_F(ModelLoader, ATextureThatIsNotThereIsRefusedNamingTheModel)
{
    ContinueAfterErrors();
    const cLogCapture errors(ErrorLog);
    cSceneBuilder scene;
    const int material = scene.AddMaterial({.m_Name = "Plating 'hull.mat'", .m_BaseTexture = {"gone.tga"}});
    scene.AddNode({.m_Name = "Hull", .m_Mesh = scene.AddMesh({Shapes::Box({2, 2, 2}, material)})});
    LoadModel("models/bare.bmod", scene);
    EXPECT_THAT(errors.GetText(), testing::HasSubstr("Texture not found: models/gone.tga\nmodels/bare.bmod\n"));
}
