#include "COMMON/Graphics/Materials/VertexShader.h"

#include "COMMON/Graphics/Api/Device.h"

cVertexShader::cVertexShader(std::span<const uint32_t> declaration, CString file, eVertexProgram program)
    : cShader(std::move(file)), m_Declaration(declaration.begin(), declaration.end())
{
    if (cGfxApi::Device)
        m_Handle = cGfxApi::Device->CreateVertexShader(m_Declaration, program);
}

cVertexShader::~cVertexShader()
{
    if (cGfxApi::Device && m_Handle != eVertexShaderHandle::None)
        cGfxApi::Device->DeleteVertexShader(m_Handle);
}

void cVertexShader::CallSetupRoutine(cDrawnObject* object) const
{
    if (m_SetupRoutine)
        m_SetupRoutine(object);
}

eVertexBlend VertexBlendFromFVF(uint32_t fvf)
{
    using enum eVertexBlend;

    // Where the last blend value holds matrix indices, there is one weight fewer.
    const bool indexed = (fvf & FVF_LASTBETA_UBYTE4) != 0;
    switch (fvf & FVF_POSITION_MASK)
    {
    case FVF_XYZB1:
        return indexed ? NoWeights : OneWeight;
    case FVF_XYZB2:
        return indexed ? OneWeight : TwoWeights;
    case FVF_XYZB3:
        return indexed ? TwoWeights : ThreeWeights;
    case FVF_XYZB4:
        return indexed ? ThreeWeights : Disable;
    default:
        return Disable;
    }
}
