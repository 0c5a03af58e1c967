#include "game/MultiPlayer/DirectoryPack.h"

#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

#include <filesystem>

#include <zlib.h>

namespace fs = std::filesystem;

namespace
{
struct cFileEntry
{
    std::string m_Name;
    std::string m_Contents;
};

std::vector<std::byte> Block(const std::vector<cFileEntry>& files)
{
    cByteWriter writer;
    for (const cFileEntry& file : files)
    {
        writer.WriteZString(file.m_Name);
        writer.Write<uint32_t>(static_cast<uint32_t>(file.m_Contents.size()));
        writer.WriteBytes(file.m_Contents);
    }
    return {writer.GetBytes().begin(), writer.GetBytes().end()};
}

cDirectoryPack Received(std::span<const std::byte> bytes)
{
    cDirectoryPack pack;
    pack.SetSize(bytes.size());
    pack.SetData(bytes);
    return pack;
}

std::vector<std::string> FilesUnder(const fs::path& directory)
{
    std::vector<std::string> names;
    if (fs::exists(directory))
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory))
            names.push_back(fs::relative(entry.path(), directory).generic_string());
    std::ranges::sort(names);
    return names;
}
} // namespace

TEST(DirectoryPack, TheLevelsFilesTravelWholeButTheExcludedKind)
{
    Testing::WriteFile("level/level.inf", "MultiPlayerName = \"Here\"\n");
    Testing::WriteFile("level/empty.txt", "");
    Testing::WriteFile("level/solace.GRD", "grid");
    Testing::WriteFile("level/grd.inf", "packed");
    Testing::WriteFile("level/deeper/skipped.inf", "a subdirectory");

    cDirectoryPack sent("grd");
    sent.PackDirectory("level");
    EXPECT_EQ(sent.GetSize(), (7 + 5 + 6) + (9 + 5 + 0) + (9 + 5 + 25)) << "name, zero, length and bytes of each";

    fs::create_directory("received");
    Testing::WriteFile("received/level.inf", "an older level");
    Received(sent.GetData()).UnpackToDirectory("received/");
    EXPECT_THAT(FilesUnder("received"), testing::ElementsAre("empty.txt", "grd.inf", "level.inf"));
    EXPECT_EQ(Testing::ReadFile("received/level.inf"), "MultiPlayerName = \"Here\"\n");
    EXPECT_EQ(Testing::ReadFile("received/empty.txt"), "");

    cDirectoryPack none;
    none.PackDirectory("nowhere");
    EXPECT_EQ(none.GetSize(), 0u);
    none.UnpackToDirectory("received");
    EXPECT_EQ(FilesUnder("received").size(), 3u);
}

TEST(DirectoryPack, AHostileBlockWritesNothing)
{
    std::vector<cFileEntry> tooMany;
    for (int i = 0; i <= static_cast<int>(cDirectoryPack::MAX_FILES); ++i)
        tooMany.push_back({"f" + std::to_string(i), "x"});
    std::vector<std::byte> runsPast = Block({{"fine.inf", "ok"}, {"cut.inf", "12345678"}});
    runsPast.resize(runsPast.size() - 3);
    std::vector<std::byte> noEnd = Block({{"fine.inf", "ok"}});
    noEnd.push_back(std::byte{'a'});

    const struct
    {
        const char* m_Name;
        std::vector<std::byte> m_Block;
    } cases[] = {
        {"absolute", Block({{"fine.inf", "ok"}, {"/x", "evil"}})},
        {"absolute with a backslash", Block({{"\\x", "evil"}})},
        {"a drive", Block({{"C:x", "evil"}})},
        {"empty", Block({{"", "evil"}})},
        {"a parent", Block({{"a/..", "evil"}})},
        {"itself", Block({{".", "evil"}})},
        {"a name too long for a file", Block({{"fine.inf", "ok"}, {std::string(256, 'n'), "evil"}})},
        {"an entry past the end", runsPast},
        {"a name without its end", noEnd},
        {"too many files", Block(tooMany)},
    };
    fs::create_directory("target");
    for (const auto& [name, bytes] : cases)
    {
        SCOPED_TRACE(name);
        EXPECT_THROW(Received(bytes).UnpackToDirectory("target"), cException);
        EXPECT_THAT(FilesUnder("."), testing::ElementsAre("target"));
    }
    EXPECT_THROW(cDirectoryPack().SetSize(cDirectoryPack::MAX_SIZE + 1), cException);
}

TEST(DirectoryPack, ANameWithDirectoriesStaysInTheTarget)
{
    fs::create_directory("target");
    Received(Block({{"../up.inf", "1"}, {"a\\..\\b.inf", "2"}})).UnpackToDirectory("target");
    EXPECT_THAT(FilesUnder("."), testing::ElementsAre("target", "target/b.inf", "target/up.inf"));
}

TEST(DirectoryPack, TheStreamComesBackAsTheBlockOrNotAtAll)
{
    const std::vector<std::byte> block = Block({{"level.inf", std::string(5000, 'x')}, {"map.inf", "y"}});
    const std::vector<std::byte> stream = Received(block).Compress();
    EXPECT_LT(stream.size(), block.size());
    cDirectoryPack unpacked;
    unpacked.Decompress(stream);
    EXPECT_TRUE(std::ranges::equal(unpacked.GetData(), block));

    std::vector<std::byte> damaged = stream;
    damaged[damaged.size() / 2] ^= std::byte{0xFF};
    std::vector<std::byte> cut(stream.begin(), stream.begin() + static_cast<ptrdiff_t>(stream.size() / 2));
    const std::string big(cDirectoryPack::MAX_SIZE + 1, 'z');
    std::vector<std::byte> tooLarge(compressBound(static_cast<uLong>(big.size())));
    uLongf size = static_cast<uLongf>(tooLarge.size());
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(tooLarge.data()), &size, reinterpret_cast<const Bytef*>(big.data()),
                        static_cast<uLong>(big.size()), Z_BEST_COMPRESSION),
              Z_OK);
    tooLarge.resize(size);
    for (const auto& [name, bytes] : {std::pair{"damaged", damaged}, {"cut short", cut}, {"too large", tooLarge}})
    {
        SCOPED_TRACE(name);
        EXPECT_THROW(unpacked.Decompress(bytes), cException);
        EXPECT_EQ(unpacked.GetSize(), 0u);
    }
}
