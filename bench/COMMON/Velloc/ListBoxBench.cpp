#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "bench/COMMON/Velloc/InterfaceFrames.h"
#include "bench/Support/Figure.h"

namespace
{
std::string DescribeScreen(const std::string& name)
{
    return "[" + name + R"(] { [List] { type = "ListBox" TwoDArea = 10, 10, 400, 480 ScrollBar = "Bar" }
                               [Bar] { type = "ScrollBar" TwoDArea = 410, 10, 16, 480 } })";
}

void FillAndScroll(cVellocListBox& list, int lines)
{
    for (int line = 0; line < lines; ++line)
        list.AddLine(CStringFormat("Line %05d of the list", line));
    list.SetTopLine(lines / 2);
}
} // namespace

// On the null device, whose drawing is free and so cannot hide the list's own work.
FIGURE(ListBoxFrame, "A frame with a list box of 10,000 lines against one of 100: time ratio", AtMost(2))
{
    const cNullGraphics graphics;
    Testing::LoadInterface(DescribeScreen("Long") + DescribeScreen("Short"));
    FillAndScroll(cVellocDriver::Control<cVellocListBox>("Long/List"), 10'000);
    FillAndScroll(cVellocDriver::Control<cVellocListBox>("Short/List"), 100);

    const double ratio = TimeRatio([&] { Testing::RunFramesOf("Long"); }, [&] { Testing::RunFramesOf("Short"); });
    cVelloc::Destroy();
    return ratio;
}
