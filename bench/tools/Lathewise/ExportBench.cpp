#include "bench/Support/Figure.h"
#include "tests/tools/Lathewise/Support/ExportHelpers.h"
#include "tools/Lathewise/SceneBuilder/Shapes.h"

FIGURE(ExportScales, "Exporting 39,200 triangles against 9,800: time ratio", AtMost(6))
{
    const cSceneBuilder small = Testing::MakeSceneOf({Shapes::Torus(100, 40, 70, 70)});
    const cSceneBuilder large = Testing::MakeSceneOf({Shapes::Torus(100, 40, 140, 140)});
    return TimeRatio([&] { large.Export("large.bmod"); }, [&] { small.Export("small.bmod"); }, 3);
}
