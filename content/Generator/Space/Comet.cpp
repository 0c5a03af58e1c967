#include "content/Generator/Space/Comet.h"

#include "content/Generator/Meshes/Globe.h"
#include "content/Generator/Output.h"
#include "content/Generator/Palette.h"
#include "content/Generator/Pictures/NoiseField.h"
#include "content/Generator/Ramps.h"
#include "tools/Lathewise/SceneBuilder/SceneBuilder.h"

namespace
{
/// Large enough for groups to steer round it.
constexpr float NUCLEUS_RADIUS = 250;

constexpr uint32_t SEED = 41;

/// Dirty ice: dark dust in the hollows, frost on the heights.
frgba IceAt(const Point3& direction)
{
    static const cGradient FROST = {{-1, Palette::Gunmetal}, {0.1f, Palette::Slate}, {0.7f, Palette::Ice}};
    return FROST(cNoiseField{.m_Seed = SEED, .m_Octaves = 5, .m_Gain = 0.55f}.Fractal(direction * 3));
}

float RadiusAt(const Point3& direction)
{
    return NUCLEUS_RADIUS *
           (1 + 0.25f * cNoiseField{.m_Seed = SEED + 1, .m_Octaves = 3, .m_Gain = 0.5f}.Fractal(direction));
}

/// Along the picture's width the tail runs from the nucleus's centre to its end; across it, it is brightest in the
/// middle. The first part lies inside the nucleus, so the light stays full until the nucleus's edge and then fades. The
/// colour is not darkened by the fade: the tail's material blends by the alpha alone. The picture repeats along the
/// tail, so its first columns are dark too, or the tail's tip would take their light.
cCanvas PaintTail(int width, int height)
{
    return cCanvas::FromFunction(width, height, [](tVec2<float> uv) {
        const float across = Bell(uv.y * 2 - 1, 0.45f);
        const float along = LinearStep(1.0f, 0.55f, uv.x) * LinearStep(0, 0.05f, uv.x);
        return WithAlpha(Lerp(Palette::Cyan, Palette::Ice, along), across * along);
    });
}
} // namespace

void MakeComet(const cOutput& output)
{
    output.Write("gfx/textures/comet_nucleus.dds", Globe::Paint(128, IceAt));
    output.Write("gfx/textures/comet.tga", PaintTail(128, 32));

    cSceneBuilder scene;
    const int ice = scene.AddMaterial({.m_Name = "Ice 'rock.mat'", .m_BaseTexture = {"comet_nucleus.dds"}});
    scene.AddNode({.m_Name = "Body", .m_Mesh = scene.AddMesh({Globe::Mesh(14, RadiusAt, ice)})});
    output.Write("gfx/spaceentity/comet/comet.bmod", scene);
}
