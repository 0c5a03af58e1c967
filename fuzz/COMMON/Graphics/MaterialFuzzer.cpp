#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/System/Logs.h"
#include "fuzz/Support/Fuzzer.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/Support/Sandbox.h"

using namespace Testing;

std::vector<std::string> MakeSeeds()
{
    return {MakeMaterial("TextureFactor = 1, 2, 3, 4\nStencilEnable = 1\nStencilFunc = 3" + TEXTURED_PASS),
            MakeMaterial("VertexShader = \"a\"\nVertexShaderSetup = \"VSS_BONE4\"\n"
                         "[VertexFormat]\n{\nStream = 0\nReg = 2\nReg = 4, 5\n}")};
}

void Fuzz(std::string_view input)
{
    const cNullGraphics graphics;
    ErrorLog.SetEnabled(false);
    WriteFile("input.mat", input);

    cMaterial material;
    material.Load("input.mat", std::array{MakeTexture()}, nullptr, true);
    for (const cMaterialPass& pass : material.GetPasses())
    {
        const cTexturedVertex corners[3] = {};
        cGfxApi::SetVertexShader(cTexturedVertex::FVF);
        pass.Apply();
        cGfxApi::DrawPrimitiveUP(ePrimitive::TriangleList, 1, corners, sizeof(cTexturedVertex));
    }
}
