#pragma once

#include "COMMON/Math/Mat4x4.h"

#include <span>

/// What a material pass asks of the object that it is applied for. Mesh objects implement it.
class cDrawnObject
{
public:
    /// For layers with eTextureTransformMode::Object. The index is not negative.
    virtual const mat4x4& GetTextureMatrix(int index) = 0;

    /// The world matrix that a pass with a vertex shader draws the object with.
    virtual mat4x4 GetShaderWorldMatrix() = 0;

    /// Entry i is the weight of morph target i; entry 0 is not used.
    virtual std::span<const float> GetMorphWeights() { return {}; }

    /// The palette of a skinned mesh: each bone's offset matrix times its world matrix.
    virtual int GetBoneCount() { return 0; }
    virtual mat4x4 GetBoneMatrix([[maybe_unused]] int index) { return GetShaderWorldMatrix(); }

protected:
    ~cDrawnObject() = default;
};
