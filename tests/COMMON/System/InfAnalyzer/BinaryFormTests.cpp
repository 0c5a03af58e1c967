#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "tests/COMMON/System/Support/SampleParameters.h"
#include "tests/Support/Sandbox.h"
#include "tests/Support/Texts.h"

#include <gmock/gmock.h>

using Testing::Repeated;
using namespace std::string_literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace
{
constexpr const char* SAMPLE_TEXT = "[S] { k = S } K = 1.5, K";
const std::string SAMPLE_BYTES = "\xAD\xA5\xFF\xFF"     // mark
                                 "\x2B\0\0\0"           // the strings are at 43
                                 "\1\0\0\0\1\0\0\0"     // the root: one item, one child
                                 "\0\0\2"               // K, with two values
                                 "\1\0\0\xC0\x3F"       // 1.5
                                 "\0\0\0"               // "K"
                                 "\1\0\1\0\0\0\0\0\0\0" // S: one item, no child
                                 "\2\0\1\0\1\0"         // k = "S"
                                 "\3\0\0\0K\0S\0k\0"s;

cInfAnalyzer Read(const std::string& bytes)
{
    return cInfAnalyzer::FromBinary(AsBytes(bytes), "damaged.bin");
}

std::string WithTable(const std::string& tree, const std::string& onlyString)
{
    return "\xAD\xA5\xFF\xFF" + Testing::Packed(static_cast<uint32_t>(8 + tree.size())) + tree + "\1\0\0\0"s +
           onlyString + '\0';
}

} // namespace

TEST(ParameterBinary, MatchesBytesWorkedOutByHand)
{
    const cInfAnalyzer sample = cInfAnalyzer::FromText(SAMPLE_TEXT);
    EXPECT_EQ(AsText(sample.ToBinary()), SAMPLE_BYTES);
    EXPECT_TRUE(Read(SAMPLE_BYTES) == sample);
    EXPECT_EQ(AsText(cInfAnalyzer().ToBinary()), "\xAD\xA5\xFF\xFF\x10"s + std::string(15, '\0'));
}

TEST(ParameterBinary, ReadsBackWhatWasWrittenUnderAnyName)
{
    const cInfAnalyzer ships = Testing::MakeShipDefinitions(50);
    ships.WriteBin("ships.inf");
    EXPECT_TRUE(cInfAnalyzer("ships.inf") == ships);
}

TEST(ParameterBinary, TrimsOnlySectionNamesAndTakesAnyKindForANumber)
{
    const cInfAnalyzer inf = Read(WithTable("\1\0\0\0\1\0\0\0\0\0\1\7\0\0\x80\x3F"s + std::string(10, '\0'), " a "));
    EXPECT_EQ(inf.GetRootSection().GetFloat(" a "), 1);
    EXPECT_TRUE(inf.GetRootSection().HasSection("a"));
}

TEST(ParameterBinary, DamageIsRefusedByName)
{
    std::vector<std::string> damaged;
    for (size_t length = 0; length < SAMPLE_BYTES.size(); ++length)
        damaged.push_back(SAMPLE_BYTES.substr(0, length));
    for (const size_t field : {0, 7, 11, 15, 17, 26, 28, 46})
        damaged.emplace_back(SAMPLE_BYTES).at(field) = '\x7F';
    damaged.push_back(WithTable(Repeated("\0\0\0\0\1\0\0\0\0\0"s, 100'000) + std::string(8, '\0'), "deep"));
    damaged.push_back(WithTable("\0\0\1\0\0\0\0\0"s + std::string(3 << 16, '\0'), std::string(1 << 16, 'x')));

    for (const std::string& bytes : damaged)
        EXPECT_THAT([&] { Read(bytes); }, ThrowsMessage<cFileException>(HasSubstr("damaged.bin")))
            << "case " << &bytes - damaged.data();
}

TEST(ParameterBinary, ATreeThatDoesNotFitLeavesTheOldFile)
{
    const auto expectLimit = [](int limit, const std::function<void(cIASection&, int)>& grow) {
        cInfAnalyzer inf;
        for (int i = 0; i < limit; ++i)
            grow(inf.GetRootSection(), i);
        inf.WriteBin("out.bin");
        EXPECT_TRUE(cInfAnalyzer("out.bin") == inf);

        const std::string before = Testing::ReadFile("out.bin");
        grow(inf.GetRootSection(), limit);
        EXPECT_THAT([&] { inf.WriteBin("out.bin"); }, ThrowsMessage<cFileException>(HasSubstr("out.bin")));
        EXPECT_EQ(Testing::ReadFile("out.bin"), before);
    };

    expectLimit(255, [](cIASection& root, int i) { (i ? *root.GetItem("a") : root.AddItem("a")).AddValue(i); });
    expectLimit(65536, [](cIASection& root, int i) { root.AddItem(CString(i)); });
    expectLimit(0, [](cIASection& root, int) { root.AddItem("a", CString("x\0y"s)); });
    expectLimit(cIASection::MAX_DEPTH, [last = static_cast<cIASection*>(nullptr)](cIASection& root, int) mutable {
        last = &(last ? *last : root).AddSection("a");
    });
}
