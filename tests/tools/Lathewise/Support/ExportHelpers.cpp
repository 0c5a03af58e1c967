#include "tests/tools/Lathewise/Support/ExportHelpers.h"

#include "tools/Lathewise/Exporter/BmodExport.h"
#include "tools/Lathewise/GltfHost/ConsoleHost.h"
#include "tools/Lathewise/GltfHost/GltfImport.h"

#include <sstream>

namespace Testing
{
cExportOutcome RunExport(const cHostScene& scene, const std::string& fileName, uint32_t options)
{
    std::ostringstream messages;
    cConsoleHost host(messages, false, 0);
    return {cBmodExport().DoExport(fileName.c_str(), scene, host, false, options) != 0, messages.str()};
}

Bmod::cContents ExportAndRead(const cHostScene& scene, const std::string& fileName)
{
    const cExportOutcome outcome = RunExport(scene, fileName);
    if (!outcome.m_Succeeded || !outcome.m_Messages.empty())
        throw std::runtime_error("the export failed: " + outcome.m_Messages);
    return Bmod::Read(fileName);
}

Bmod::cContents ExportAndRead(const cSceneBuilder& scene, const std::string& fileName)
{
    scene.Export(fileName);
    return Bmod::Read(fileName);
}

cSceneBuilder MakeSceneOf(const std::vector<cPrimitiveDesc>& primitives)
{
    cSceneBuilder scene;
    scene.AddNode({.m_Name = "Shape", .m_Mesh = scene.AddMesh(primitives)});
    return scene;
}

cHostScene ToHostScene(const cSceneBuilder& scene)
{
    return ImportGltf(scene.ToGlb(), "").m_Scene;
}

cHostMesh MakeTriangleMesh()
{
    return {{Vec3Zero, Vec3UnitX, Vec3UnitY}, {{{0, 1, 2}, 1}}};
}

cHostNode& AddMeshNode(cHostScene& scene, const std::string& name, cHostMesh mesh)
{
    const cHostObject object{eSuperClass::Geometry, CLASS_TRIANGLE_MESH, std::make_shared<cHostMesh>(std::move(mesh))};
    return scene.AddNode({.m_Name = name,
                          .m_Object = std::make_shared<cHostObject>(object),
                          .m_Material = std::make_shared<cHostMaterial>()});
}

std::string Show(const Point3& point)
{
    return std::to_string(point.x) + ", " + std::to_string(point.y) + ", " + std::to_string(point.z);
}
} // namespace Testing
