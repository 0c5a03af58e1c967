#pragma once

#include "tests/tools/Lathewise/Support/BmodContents.h"
#include "tools/Lathewise/HostApi/HostScene.h"
#include "tools/Lathewise/SceneBuilder/SceneBuilder.h"

namespace Testing
{
struct cExportOutcome
{
    bool m_Succeeded = false;
    std::string m_Messages; ///< Boxes and log lines.
};

cExportOutcome RunExport(const cHostScene& scene, const std::string& fileName = "model.bmod", uint32_t options = 0);

/// These throw unless the export went through without a word.
Bmod::cContents ExportAndRead(const cHostScene& scene, const std::string& fileName = "model.bmod");
Bmod::cContents ExportAndRead(const cSceneBuilder& scene, const std::string& fileName = "model.bmod");

/// A scene of one node, named "Shape".
cSceneBuilder MakeSceneOf(const std::vector<cPrimitiveDesc>& primitives);
cHostScene ToHostScene(const cSceneBuilder& scene);

/// A right triangle in the xy plane with sides of 1, in smoothing group 1.
cHostMesh MakeTriangleMesh();

/// The node has a standard material without textures.
cHostNode& AddMeshNode(cHostScene& scene, const std::string& name, cHostMesh mesh = MakeTriangleMesh());

std::string Show(const Point3& point);
} // namespace Testing

#define EXPECT_POINT(actual, ...) EXPECT_LT(Distance((actual), Point3(__VA_ARGS__)), 1e-3f) << Testing::Show(actual)
