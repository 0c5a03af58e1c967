#include "COMMON/Graphics/Textures/TextureAtlas.h"
#include "fuzz/Support/Fuzzer.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/Support/Sandbox.h"

using namespace Testing;

std::vector<std::string> MakeSeeds()
{
    return {
        MakeTga(4, 8, [](int x, int y) { return argb(255, x, y, 0); }),
        MakeDds({.Height = 4, .Width = 8, .MipMapCount = 4, .BitCount = 24}, 129),
        MakeDds({.Height = 2, .Width = 2, .BitCount = 16}, 8),
        MakeDds({.Height = 6, .Width = 8, .MipMapCount = 2, .FourCC = static_cast<uint32_t>(ePixelFormat::Dxt5)}, 80)};
}

void Fuzz(std::string_view input)
{
    const cNullGraphics graphics;
    const char* name = input.starts_with("DDS") ? "input.dds" : "input.tga";
    WriteFile(name, input);

    const tRef<cTexture> texture = cTexture::New();
    texture->Load(name);
    texture->ReduceToMax(16, 16);
    texture->GenerateMipmaps();
    texture->ConvertFormat(input.size() % 2 ? ePixelFormat::V8U8 : ePixelFormat::A4R4G4B4);
    texture->CreateDeviceTextureDefault();

    // The null device unpacks no compressed blocks; this does.
    cTextureAtlas::Pack({&texture, 1});
}
