#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"

#include <gmock/gmock.h>

using namespace std::string_view_literals;

TEST(ByteCursor, WritesAndReadsLittleEndianBytes)
{
    cByteWriter writer;
    writer.Write<uint16_t>(0);
    writer.Write(1.0f);
    writer.WriteZString("ab\0c"sv);
    writer.Write<uint8_t>(2);
    writer.WriteArray(std::vector<int16_t>{-2, 3});
    writer.WriteAt<uint16_t>(0, 0x1234);
    EXPECT_THROW(writer.WriteAt(writer.GetSize() - 3, 0), cException);
    EXPECT_EQ(AsText(writer.GetBytes()), "\x34\x12\0\0\x80\x3F"
                                         "ab\0\2\xFE\xFF\3\0"sv);

    cByteReader reader(writer.GetBytes(), "test");
    EXPECT_EQ(reader.Read<uint16_t>(), 0x1234);
    EXPECT_EQ(reader.Read<float>(), 1.0f);
    EXPECT_EQ(reader.ReadZString(), "ab");
    EXPECT_EQ(reader.Read<bool>(), true);
    EXPECT_THAT(reader.ReadArray<int16_t>(2), testing::ElementsAre(-2, 3));
    EXPECT_TRUE(reader.IsAtEnd());
}

TEST(ByteCursor, ReadsBigEndianNumbersMostSignificantByteFirst)
{
    cByteReader reader("\x12\x34\x89\xAB\xCD\xEF\x01"sv, "test");
    EXPECT_EQ(reader.ReadBigEndian<uint16_t>(), 0x1234);
    EXPECT_EQ(reader.ReadBigEndian<uint32_t>(), 0x89ABCDEFu);
    EXPECT_EQ(reader.ReadBigEndian<uint8_t>(), 1);
    EXPECT_TRUE(reader.IsAtEnd());
}

TEST(ByteCursor, EveryOverrunNamesTheSource)
{
    void (*const overruns[])(cByteReader&) = {
        [](cByteReader& reader) { reader.Read<double>(); },
        [](cByteReader& reader) { reader.ReadBigEndian<uint64_t>(); },
        [](cByteReader& reader) { reader.ReadZString(); },
        [](cByteReader& reader) { reader.ReadCount(1); },
        [](cByteReader& reader) { reader.ReadArray<int>(SIZE_MAX / 4 + 1); },
        [](cByteReader& reader) { reader.ReadBlock(2).Read<int>(); },
        [](cByteReader& reader) { reader.Skip(SIZE_MAX); },
        [](cByteReader& reader) { reader.Seek(6); },
    };
    for (const auto overrun : overruns)
    {
        cByteReader reader("12345"sv, "ship.dat");
        EXPECT_THAT([&] { overrun(reader); },
                    testing::ThrowsMessage<cFileException>(testing::StartsWith("File Error: ship.dat\nDetail: ")));
    }
}
