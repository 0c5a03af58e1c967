#include "content/Generator/LightningTexture.h"

#include "content/Generator/Output.h"
#include "content/Generator/Palette.h"
#include "content/Generator/Pictures/Canvas.h"
#include "content/Generator/Ramps.h"

void MakeLightningTexture(const cOutput& output)
{
    const auto colorAt = [](tVec2<float> uv) {
        const float across = std::abs(2 * uv.y - 1);
        const float core = Bell(across, 0.22f);
        const float sheath = 0.5f * Square(LinearStep(0.97f, 0, across));
        return WithAlpha(Lerp(Palette::Ice, FrgbaWhite, core), Lerp(sheath, 1.0f, core));
    };
    output.Write("gfx/textures/villam.dds", cCanvas::FromFunction(32, 32, colorAt));
}
