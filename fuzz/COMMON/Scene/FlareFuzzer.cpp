#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Scene/Flares/Flare.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzerServer.h"
#include "COMMON/System/Logs.h"
#include "fuzz/Support/Fuzzer.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Scene/Support/Stage.h"
#include "tests/Support/Sandbox.h"

std::vector<std::string> MakeSeeds()
{
    return {"[Core]\n{\nTexture = \"glow.tga\"\nMaterial = \"add.mat\"\nSize = 2\nColor = 1, 2, 3, 4\nOffset = 0.5\n"
            "ZTest = 1\n}\n"};
}

void Fuzz(std::string_view input)
{
    if (!cGfxApi::Device)
    {
        // Or the report of a missing texture would end the program.
        ErrorLog.SetEnabled(false);
        cGfxApi::Init(cGfxApi::eBackend::Null);
        cGfxApi::CreateDevice(nullptr, false, 800, 600);
        Testing::WriteTga("gfx/textures/flare/glow.tga");
        Testing::WriteMaterial("shaders/materials/add.mat");
        Testing::WriteIndexedFile("input.flr", "");
    }
    Testing::WriteFile("input.flr", input);
    cInfAnalyzerServer::Get().Remove("input.flr", "BaseFlare");

    const auto base = MakeRef<cBaseFlare>();
    base->m_Position = {1, 10, 0};
    base->m_Distance = 1;
    base->Load("input.flr");

    cStage stage;
    const auto flare = Testing::Instantiate<cFlare>(*base);
    flare->SetScene(&stage.m_Scene);
    flare->Draw(stage.m_Camera);
    stage.DrawFrame();
}
