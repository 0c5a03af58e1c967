#include "COMMON/Platform/Os/SharedLibrary.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"
#include "tests/tools/Lathewise/Support/ExportHelpers.h"
#include "tools/Lathewise/HostApi/ClassDescriptor.h"
#include "tools/Lathewise/SceneBuilder/Shapes.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{
Testing::cCommandResult Lathewise(const std::string& arguments, const std::string& prefix = "")
{
    return Testing::RunCommand(prefix + " '" + (Testing::DistDirectory() / "Lathewise").string() + "' " + arguments);
}

cSceneBuilder MakeShip()
{
    cSceneBuilder scene;
    const int hull = scene.AddNode({.m_Name = "Hull", .m_Mesh = scene.AddMesh({Shapes::Sphere(10, 16, 8)})});
    scene.AddNode({.m_Name = "Gun", .m_Parent = hull});
    return scene;
}
} // namespace

TEST(Plugin, OffersOneExporterThroughItsFiveExports)
{
    const Os::cSharedLibrary library((Testing::DistDirectory() / "Lathewise.dle").string());
    EXPECT_STREQ(library.GetFunction<decltype(LibDescription)>("LibDescription")(), "Bmod file exporter (Northvane)");
    EXPECT_EQ(library.GetFunction<decltype(LibNumberClasses)>("LibNumberClasses")(), 1);
    EXPECT_EQ(library.GetFunction<decltype(LibVersion)>("LibVersion")(), 0x0FA00800u);
    EXPECT_EQ(library.GetFunction<decltype(CanAutoDefer)>("CanAutoDefer")(), 1u);

    auto& getClass = library.GetFunction<decltype(LibClassDesc)>("LibClassDesc");
    EXPECT_EQ(getClass(1), nullptr);
    const std::unique_ptr<cSceneExporter> exporter = getClass(0)->Create();
    EXPECT_STREQ(exporter->Ext(0), "bmod");
    EXPECT_TRUE(exporter->SupportsOptions(0, 1));
    EXPECT_FALSE(exporter->SupportsOptions(0, 3));
}

TEST(Program, GivesTheSameBytesFromEitherFormAndAsTheSceneBuilder)
{
    Testing::WriteFile("ship.glb", MakeShip().ToGlb());
    Testing::WriteFile("ship.gltf", MakeShip().ToGltf());
    MakeShip().Export("built.bmod");

    for (const std::string scene : {"ship.glb", "ship.gltf"})
    {
        const auto result = Lathewise(scene + " " + scene + ".bmod", "SOURCE_DATE_EPOCH=0");
        EXPECT_EQ(result.m_Status, 0);
        EXPECT_EQ(result.m_Output, "");
        EXPECT_TRUE(Testing::ReadFile(scene + ".bmod") == Testing::ReadFile("built.bmod"));
    }
}

TEST(Program, ExportsOnlyTheNamedNodes)
{
    Testing::WriteFile("ship.glb", MakeShip().ToGlb());
    ASSERT_EQ(Lathewise("ship.glb out.bmod Gun").m_Status, 0);
    EXPECT_EQ(Bmod::Read("out.bmod").Outline(), "DUMY:Gun");
}

TEST(Program, ReportsEachFailureAndLeavesNoFile)
{
    Testing::WriteFile("ship.glb", MakeShip().ToGlb());
    Testing::WriteFile("empty.gltf", R"({"asset": {"version": "2.0"}})");
    const struct
    {
        const char* m_Arguments;
        int m_Status;
        const char* m_Text;
        const char* m_Prefix = "";
    } cases[] = {
        {"--help", 0, "Usage"},
        {"ship.glb", 2, "Usage"},
        {"--fast ship.glb out.bmod", 2, "Usage"},
        {"missing.glb out.bmod", 1, "missing.glb: the file cannot be opened"},
        {"ship.glb out.bmod Keel", 1, "no node named 'Keel'"},
        {"empty.gltf out.bmod", 1, "No data to export"},
        {"ship.glb nowhere/out.bmod", 1, "Can't create output file"},
        {"ship.glb out.bmod", 1, "Write error on file", "trap '' XFSZ; ulimit -f 1;"},
        {"ship.glb out.bmod", 1, "SOURCE_DATE_EPOCH", "SOURCE_DATE_EPOCH=noon"},
    };
    for (const auto& failure : cases)
    {
        SCOPED_TRACE(failure.m_Text);
        const auto result = Lathewise(failure.m_Arguments, failure.m_Prefix);
        EXPECT_EQ(result.m_Status, failure.m_Status);
        EXPECT_THAT(result.m_Output, HasSubstr(failure.m_Text));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
    }
}

// An index beyond what the reader's int holds must not wrap round to a valid one and export the wrong part.
TEST(Program, RefusesAnIndexTooLargeToHoldAsWritten)
{
    const auto scene = [](const std::string& node, const std::string& mesh, const std::string& position) {
        return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [)" + node +
               R"(]}], "nodes": [{"name": "Hull", "mesh": )" + mesh +
               R"(}], "meshes": [{"primitives": [{"attributes": {"POSITION": )" + position +
               R"(}}]}], "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
               "min": [0, 0, 0], "max": [1, 1, 0]}], "bufferViews": [{"buffer": 0, "byteLength": 36}],
               "buffers": [{"uri": "data.bin", "byteLength": 36}]})";
    };
    const std::vector<float> triangle = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    Testing::WriteFile("data.bin", std::string(reinterpret_cast<const char*>(triangle.data()), 36));
    Testing::WriteFile("scene.gltf", scene("0", "0", "0"));
    ASSERT_EQ(Lathewise("scene.gltf out.bmod").m_Status, 0);
    std::filesystem::remove("out.bmod");

    for (const std::string number : {"4294967296", "99999999999"})
    {
        const std::pair<std::string, std::string> cases[] = {
            {scene(number, "0", "0"), "scenes[0].nodes[0]"},
            {scene("0", number, "0"), "nodes[0].mesh"},
            {scene("0", "0", number), "meshes[0].primitives[0].attributes.POSITION"}};
        for (const auto& [json, place] : cases)
        {
            SCOPED_TRACE(place + " " + number);
            Testing::WriteFile("scene.gltf", json);
            const auto result = Lathewise("scene.gltf out.bmod");
            EXPECT_NE(result.m_Status, 0);
            EXPECT_THAT(result.m_Output, HasSubstr(place + ": the number " + number + " is out of range"));
            EXPECT_FALSE(std::filesystem::exists("out.bmod"));
        }
    }

    // A number that the parser reads as one, whole or not, may be as large as it likes.
    std::string farSighted = scene("0", "0", "0");
    farSighted.insert(1, R"("cameras": [{"type": "perspective", "perspective": {"yfov": 1, "znear": 1,
                             "zfar": 10000000000}}], )");
    Testing::WriteFile("scene.gltf", farSighted);
    EXPECT_EQ(Lathewise("scene.gltf out.bmod").m_Status, 0);
    EXPECT_TRUE(std::filesystem::exists("out.bmod"));
}
