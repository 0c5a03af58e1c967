#pragma once

#include "COMMON/Platform/Gpu/GpuState.h"

/// The values that generated programs read, packed as a few arrays of vec4. An array is worked out from
/// the state only when a program wants it, and has a revision that tells who is behind.
class cUniforms
{
public:
    static constexpr size_t ARRAY_COUNT = 9;

    /// GLSL that declares the arrays and names their parts.
    static const char* const DECLARATIONS;
    static const char* NameOf(size_t array);

    struct cArray
    {
        std::vector<tVec4> m_Values;
        uint64_t m_Revision = 0;
    };

    /// Takes CHANGED_ bits.
    void NoteChanges(uint32_t changes);
    const cArray& Get(size_t array, const cGpuState& state);

private:
    std::array<cArray, ARRAY_COUNT> m_Arrays;
    std::array<uint32_t, ARRAY_COUNT> m_Changes{};
    std::vector<tVec4> m_Scratch;
};
