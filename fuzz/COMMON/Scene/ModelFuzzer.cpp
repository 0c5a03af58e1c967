#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/System/Logs.h"
#include "fuzz/Support/Fuzzer.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Scene/Support/LitScene.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/Support/Sandbox.h"

using namespace Testing;

namespace
{
void ShootAtMeshes(c3dNode& node)
{
    if (c3dObject* mesh = KindCast<c3dObject>(&node))
    {
        tVec3<float> point, normal;
        mesh->EnsureCollisionGrid();
        mesh->IntersectMesh({{1, -20, 2}, {-0.04f, 1, -0.1f}}, point, normal);
    }
    for (c3dNode* child : node.GetNodes())
        ShootAtMeshes(*child);
}
} // namespace

std::vector<std::string> MakeSeeds()
{
    WriteShipModel("ship.bmod");
    WriteModel("sampler.bmod", DescribeSampler());
    return {ReadFile("ship.bmod"), ReadFile("sampler.bmod")};
}

void Fuzz(std::string_view input)
{
    [[maybe_unused]] static const bool hasResources = (WriteModelResources(), true);
    const cNullGraphics graphics;
    ErrorLog.SetEnabled(false);
    WriteFile("input.bmod", input);

    const std::unique_ptr<cModel> model = cBMODLoader::Load("input.bmod");
    cBMODLoader::RemoveCachedByModel(*model);

    cLitScene stage;
    model->SetScene(&stage.m_Scene);
    model->SetMorphWeight(1, 1);
    model->SetFrame(0, 1000);
    model->SetFrameBlend(0, 500, 1, 3000, 0.5f);
    stage.DrawFrame();
    ShootAtMeshes(*model);
}
