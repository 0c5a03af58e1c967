#include "COMMON/Velloc/VellocSpanBuffer.h"
#include "tests/Support/Sandbox.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
using cPoints = std::vector<tVec2<float>>;

/// The top left corner of the buffer, a digit or a dot for each point and a blank after each row.
std::string Sketch(const cVellocSpanBuffer& buffer, int width, int height)
{
    std::string sketch;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
            sketch += ".0123456789"[1 + buffer.GetValueAt(static_cast<float>(x), static_cast<float>(y))];
        sketch += ' ';
    }
    return sketch;
}
} // namespace

TEST(SpanBuffer, EveryPointBelongsToTheFirstRectangleThatCoversIt)
{
    std::minstd_rand random(3);
    const auto draw = [&](int from, int to) { return from + static_cast<int>(random() % (to - from)); };

    cVellocSpanBuffer buffer;
    std::vector<int> owners(800 * 600, -1);
    for (int value = 0; value < 200; ++value)
    {
        const int left = draw(-100, 820), top = draw(-100, 620), width = draw(-10, 150), height = draw(-10, 150);
        buffer.AddRectangle(left, top, width, height, value);
        for (int y = std::max(top, 0); y < std::min(top + height, 600); ++y)
        {
            for (int x = std::max(left, 0); x < std::min(left + width, 800); ++x)
                owners[y * 800 + x] = owners[y * 800 + x] < 0 ? value : owners[y * 800 + x];
        }
    }

    cVellocSpanBuffer copy;
    copy.AddBuffer(buffer);
    copy.WriteImage("hits.raw");
    const std::string image = Testing::ReadFile("hits.raw");
    ASSERT_EQ(image.size(), owners.size() * 3);
    for (int point = 0; point < 800 * 600; ++point)
    {
        ASSERT_EQ(buffer.GetValueAt(point % 800 + 0.9f, point / 800 + 0.9f), owners[point]) << point;
        ASSERT_EQ(image[point * 3 + 2], static_cast<char>(std::max(owners[point], 0))) << point;
    }
}

TEST(SpanBuffer, FillsCounterClockwisePolygonsHoweverFarTheyReach)
{
    const std::pair<cPoints, const char*> cases[] = {
        {{{0, 0}, {0, 4}, {4, 4}}, ".... 1... 11.. 111. "},
        {{{0, 0}, {4, 4}, {0, 4}}, ".... .... .... .... "},
        {{{2, -1}, {0, 1}, {2, 3}, {4, 1}}, ".11. 1111 .11. .... "},
        {{{0.5f, 1.5f}, {0.5f, 3.5f}, {2.5f, 3.5f}, {2.5f, 1.5f}}, ".... .11. .11. .... "},
        {{{-1e30f, -1e30f}, {0, 1e30f}, {1e30f, -1e30f}}, "1111 1111 1111 1111 "},
        {{{0, 1e20f}, {0, 1e30f}, {4, 1e30f}}, ".... .... .... .... "},
        {{{0, 0}, {0, INFINITY}, {4, 4}}, ".... .... .... .... "},
        {{{0, 0}, {NAN, 4}, {4, 4}}, ".... .... .... .... "},
    };
    for (const auto& [points, sketch] : cases)
    {
        cVellocSpanBuffer buffer;
        buffer.AddPolygon(points, 1);
        EXPECT_EQ(Sketch(buffer, 4, 4), sketch);
        EXPECT_EQ(buffer.GetValueAt(0, 600), -1);
        EXPECT_EQ(buffer.GetValueAt(65536, 2), -1);
    }
}

TEST(SpanBuffer, DiscIsRound)
{
    cVellocSpanBuffer buffer;
    buffer.AddDisc(100, 100, 50, 1);
    for (float y = 40; y < 160; ++y)
    {
        for (float x = 40; x < 160; ++x)
        {
            const float distance = Distance(tVec2<float>(x, y), {100, 100});
            ASSERT_TRUE(buffer.GetValueAt(x, y) == 1 ? distance < 52 : distance > 48) << x << ", " << y;
        }
    }
}
