#include "bench/COMMON/Velloc/InterfaceFrames.h"
#include "bench/Support/Figure.h"

namespace
{
/// A page of 40 labels of 40 characters each, outlined or plain.
std::string DescribeScreen(const std::string& name, bool shadowed)
{
    std::string screen = "[" + name + "] { ";
    for (int row = 0; row < 40; ++row)
        screen +=
            CStringFormat(
                R"([L%d] { type = "Text" TwoDArea = 10, %d, 600, 14 Text = "Label %02d: forty letters of a status line" Shadow = %d } )",
                row, 10 + 14 * row, row, shadowed ? 1 : 0)
                .Str();
    return screen + "}";
}
} // namespace

// On the null device, whose drawing is free: this is what the outline costs the interface's own work.
FIGURE(ShadowedLabelsFrame, "A frame of 40 outlined labels against the same labels plain: time ratio", AtMost(6))
{
    const cNullGraphics graphics;
    Testing::LoadInterface(DescribeScreen("Shadowed", true) + DescribeScreen("Plain", false));

    const double ratio = TimeRatio([&] { Testing::RunFramesOf("Shadowed"); }, [&] { Testing::RunFramesOf("Plain"); });
    cVelloc::Destroy();
    return ratio;
}
