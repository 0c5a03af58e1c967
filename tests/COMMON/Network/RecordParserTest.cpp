#include "COMMON/Network/Transport/RecordParser.h"

#include <gmock/gmock.h>

using namespace Network;
using testing::ElementsAre;

namespace
{
using cByteVector = std::vector<std::byte>;

cByteVector MakeBytes(std::initializer_list<int> values)
{
    cByteVector bytes;
    for (const int value : values)
        bytes.push_back(static_cast<std::byte>(value));
    return bytes;
}

/// Hands the parser the bytes in pieces cut at the given places, and returns the records it passed on.
std::vector<cByteVector> ParseInPieces(cRecordParser& parser, const cByteVector& bytes, std::vector<size_t> cuts)
{
    std::vector<cByteVector> records;
    cuts.push_back(bytes.size());
    size_t begin = 0;
    for (const size_t end : cuts)
    {
        EXPECT_TRUE(parser.ParseRecords(cBytes(bytes).subspan(begin, end - begin),
                                        [&](cBytes record) { records.emplace_back(record.begin(), record.end()); }));
        begin = end;
    }
    return records;
}

TEST(RecordParser, BytesCutAnywhereGiveEachRecordOnceAndInOrder)
{
    // Two bytes, an empty record and three bytes.
    const cByteVector stream = MakeBytes({2, 0, 'a', 'b', 0, 0, 3, 0, 'c', 'd', 'e'});
    const std::vector<cByteVector> expected = {MakeBytes({'a', 'b'}), {}, MakeBytes({'c', 'd', 'e'})};

    for (size_t first = 0; first <= stream.size(); ++first)
    {
        for (size_t second = first; second <= stream.size(); ++second)
        {
            cRecordParser parser;
            EXPECT_EQ(ParseInPieces(parser, stream, {first, second}), expected) << first << ' ' << second;
        }
    }
}

TEST(RecordParser, ALengthBeyondTheMostEndsTheStreamAfterTheRecordsBeforeIt)
{
    cRecordParser parser(sizeof(uint32_t), 4);
    std::vector<cByteVector> records;
    const auto keep = [&](cBytes record) { records.emplace_back(record.begin(), record.end()); };

    EXPECT_TRUE(parser.ParseRecords(MakeBytes({4, 0, 0, 0, 'w', 'x', 'y', 'z', 5, 0}), keep));
    EXPECT_FALSE(parser.ParseRecords(MakeBytes({0, 0, 'a', 'b', 'c', 'd', 'e'}), keep));
    EXPECT_THAT(records, ElementsAre(MakeBytes({'w', 'x', 'y', 'z'})));
}
} // namespace
