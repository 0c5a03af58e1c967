#pragma once

#include "COMMON/Graphics/Materials/Shader.h"
#include "COMMON/Platform/Gpu/GpuState.h"

class cDrawnObject;

/// One of the device's built-in vertex programs, with the routine that sets its inputs before a draw.
/// The file only names it, and is never read.
class cVertexShader : public cShader
{
public:
    using cSetupRoutine = void (*)(cDrawnObject* object);

    cVertexShader(std::span<const uint32_t> declaration, CString file, eVertexProgram program = eVertexProgram::Plain);
    ~cVertexShader() override;

    /// Null removes it.
    void SetSetupRoutine(cSetupRoutine routine) { m_SetupRoutine = routine; }
    void CallSetupRoutine(cDrawnObject* object) const;

    /// None if there was no device when it was made.
    eVertexShaderHandle GetHandle() const { return m_Handle; }
    std::span<const uint32_t> GetDeclaration() const { return m_Declaration; }

private:
    std::vector<uint32_t> m_Declaration;
    eVertexShaderHandle m_Handle = eVertexShaderHandle::None;
    cSetupRoutine m_SetupRoutine = nullptr;
};

/// The blending that the vertices of a format ask for.
eVertexBlend VertexBlendFromFVF(uint32_t fvf);
