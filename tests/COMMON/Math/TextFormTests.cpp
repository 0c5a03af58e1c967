#include "COMMON/Math/TextForms.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Math/Frgba.h"

#include "tests/COMMON/Math/Support/Near.h"

namespace
{
template <class Reader> CString ComplaintOf(Reader read, const char* text)
{
    try
    {
        read(text);
        return "none";
    }
    catch (const cException& error)
    {
        return error.GetText();
    }
}
} // namespace

TEST(TextForms, WritingDropsNeedlessZeros)
{
    EXPECT_EQ(WriteVec3({1, 0.5f, -2}), "1,0.5,-2");
    EXPECT_EQ(WriteVec2({100, 0.00000004f}), "100,0");
    EXPECT_EQ(WriteQuat({0, 0, 0, 2}), "0,0,0,0");
    EXPECT_EQ(WriteQuat({0, 1, 0, 0}), "0,1,0,180");
    EXPECT_EQ(WriteArgb(0xFEFF8000), "255,128,0,254");
}

TEST(TextForms, ReadingForgivesWhatIsNoNumber)
{
    EXPECT_TRUE(Near(ReadVec2("1.5e1, 2x,3"), {15, 2}));
    EXPECT_TRUE(Near(ReadVec3("abc,2,-3"), {0, 2, -3}));
    EXPECT_TRUE(Near(ReadQuat("0,0,2,90"), {0, 0, 1.414214f, 0.707107f}));
    EXPECT_EQ(ReadArgb("300, -1 ,abc,4,5").value, 0x042CFF00u);
    // Channels keep the lowest 8 bits of numbers that need more than 32.
    EXPECT_EQ(ReadArgb("4294967296,-4294967041,99999999999999999999,-99999999999999999999").value, 0x0000FFFFu);
}

TEST(TextForms, MissingFieldsAreRefused)
{
    EXPECT_EQ(ComplaintOf(ReadVec2, ""), "Cannot read vec2 value: ");
    EXPECT_EQ(ComplaintOf(ReadVec3, "1,,3,4"), "Cannot read vec3 value: 1,,3,4");
    EXPECT_EQ(ComplaintOf(ReadQuat, ",1,2,3,4"), "Cannot read quat value: ,1,2,3,4");
    EXPECT_EQ(ComplaintOf(ReadArgb, "1,2,3,"), "Cannot read argb value: 1,2,3,");
}

TEST(Colors, PackedColorsSurviveFloatsAndOverbrightOnesAreLimited)
{
    for (int i = 0; i < 256; ++i)
    {
        const argb color(i, i + 1, i + 2, i + 3);
        EXPECT_EQ(frgba(color).ToArgb().value, color.value);
    }
    EXPECT_EQ(frgba(2, -1, 0.5f, 1).ToArgb().value, 0xFFFF007Fu);
}
