#include "tests/content/Generator/PaintedPicture.h"

#include "content/Generator/Pictures/PictureFiles.h"
#include "content/Generator/Ramps.h"

cPaintedPicture PaintDdsPicture(int width, int height, bool opaque, bool exact)
{
    const cCanvas picture = cCanvas::FromFunction(width, height, [=](tVec2<float> uv) {
        const float alpha = opaque ? 1 : Saturate(1.2f - (uv - tVec2<float>(0.5f, 0.5f)).Length() * 1.6f);
        return frgba(uv.x, uv.y, 0.3f + 0.4f * uv.x * uv.y, alpha);
    });
    return {MakeDdsFile(picture, exact ? eDdsPixels::Exact : eDdsPixels::Blocks), picture.GetPixels()};
}
