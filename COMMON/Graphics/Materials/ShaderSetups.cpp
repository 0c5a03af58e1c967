#include "COMMON/Graphics/Materials/ShaderSetups.h"

#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Api/TransformMirror.h"
#include "COMMON/Graphics/Materials/DrawnObject.h"

#include <algorithm>

void SetupFaceShader(cDrawnObject* object)
{
    if (object)
        cGfxApi::SetTransform(eTransform::World, object->GetShaderWorldMatrix());
}

void SetupFaceMorphShader(cDrawnObject* object)
{
    if (!object)
        return;
    SetupFaceShader(object);

    const std::span<const float> weights = object->GetMorphWeights();
    std::array<float, MORPH_TARGET_COUNT> streamWeights{};
    size_t used = 0;
    for (size_t target = 1; target < weights.size() && used < streamWeights.size(); ++target)
    {
        if (weights[target] > 0)
            streamWeights[used++] = weights[target];
    }
    cGfxApi::SetMorphWeights(streamWeights);
}

void SetupBone4Shader(cDrawnObject* object)
{
    if (!object)
        return;

    const int boneCount = std::min<int>(object->GetBoneCount(), WORLD_MATRIX_COUNT);
    if (boneCount == 0)
        SetupFaceShader(object);
    for (int bone = 0; bone < boneCount; ++bone)
        cGfxApi::SetTransform(WorldTransform(bone), object->GetBoneMatrix(bone));
}
