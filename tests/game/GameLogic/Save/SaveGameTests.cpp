#include "game/GameLogic/Save/SaveGame.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerChannels.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/Random.h"
#include "COMMON/System/Version.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Factory/Support/SampleProducts.h"
#include "tests/Support/FullDisk.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <zlib.h>

using namespace Sample;
using testing::HasSubstr;

namespace
{
/// A small game of sample products: a barge stands for the world, tugs tow each other.
class SaveGame : public testing::Test
{
protected:
    SaveGame()
    {
        std::filesystem::create_directories("Save/CampaignSave");
        cProductHolder::Destroy();
        RegisterClasses();
        m_World = Launch<cBarge>();
        for (int i = 0; i < 4; ++i)
        {
            m_Tugs.push_back(Launch<cTug>());
            m_Tugs.back()->Fill();
            m_Tugs.back()->m_Fuel = static_cast<float>(i);
        }
        m_Tugs[1]->m_Tug = m_Tugs[3].get();
        m_Tugs[2]->m_Towed = {m_Tugs[0].get(), m_World.get()};
    }

    ~SaveGame() override
    {
        EndGame();
        cSaveGame::Destroy();
    }

    /// Ends the running game as a level change would, and leaves a fresh world.
    void EndGame()
    {
        m_Tugs.clear();
        m_World.reset();
        for (cProduct* product : AllProducts<cProduct>().Collect())
            product->DeleteSelf();
    }

    void FreshWorld() { m_World = tProductPtr<cBarge>(new cBarge); }

    static std::vector<std::byte> Uncompressed(std::span<const std::byte> image)
    {
        std::vector<std::byte> bytes(1 << 20);
        uLongf size = bytes.size();
        EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(bytes.data()), &size,
                             reinterpret_cast<const Bytef*>(image.data()), image.size()),
                  Z_OK);
        bytes.resize(size);
        return bytes;
    }

    static std::vector<std::byte> Compressed(std::span<const std::byte> bytes)
    {
        std::vector<std::byte> image(compressBound(bytes.size()));
        uLongf size = image.size();
        compress2(reinterpret_cast<Bytef*>(image.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  bytes.size(), 9);
        image.resize(size);
        return image;
    }

    static std::vector<std::byte> Section(uint32_t type, std::span<const std::byte> content)
    {
        cByteWriter writer;
        writer.Write(type);
        writer.Write(static_cast<uint32_t>(content.size()));
        writer.WriteBytes(content);
        return writer.TakeBytes();
    }

    static int CountProducts() { return static_cast<int>(AllProducts<cProduct>().Collect().size()); }

    /// The sequence of sections less those of one type.
    static std::vector<std::byte> WithoutSection(std::span<const std::byte> sequence, uint32_t left)
    {
        std::vector<std::byte> bytes;
        for (cByteReader reader(sequence, "image"); !reader.IsAtEnd();)
        {
            const size_t start = reader.GetPosition();
            const uint32_t type = reader.Read<uint32_t>();
            reader.Skip(reader.Read<uint32_t>());
            if (type != left)
                bytes.insert(bytes.end(), sequence.begin() + static_cast<ptrdiff_t>(start),
                             sequence.begin() + static_cast<ptrdiff_t>(reader.GetPosition()));
        }
        return bytes;
    }

    cManualClock m_Clock; ///< Made before the game-time server, so that its steps are the test's.

    cSaveGame& m_Save = cSaveGame::Get();
    tProductPtr<cBarge> m_World;
    std::vector<tProductPtr<cTug>> m_Tugs;
};
} // namespace

TEST_F(SaveGame, LoadedGameHasTheStateOfTheSavedOne)
{
    const std::vector<std::byte> before = cDesyncState::Build();
    const auto counters = cProductHolder::Get().GetSequenceCounters();
    m_Save.SaveToFile("Save/quick.dat", m_World.get());

    EndGame();
    cProductHolder::Get().GetSequenceCounters() = {};
    FreshWorld();
    m_Save.LoadFromFile("Save/quick.dat", m_World.get());

    EXPECT_EQ(cDesyncState::Build(), before);
    EXPECT_EQ(cProductHolder::Get().GetSequenceCounters(), counters);
    EXPECT_EQ(m_Save.GetLoadedVersion(), cVersion::SAVE_VERSION);

    // Pointers lead to the loaded products.
    std::vector<cTug*> tugs = AllProducts<cTug>().Collect();
    ASSERT_EQ(tugs.size(), 4u);
    EXPECT_EQ(tugs[1]->m_Tug, tugs[3]);
    EXPECT_THAT(tugs[2]->m_Towed, testing::ElementsAre(tugs[0], m_World.get()));
    EXPECT_EQ(tugs[3]->m_Fuel, 3);
}

TEST_F(SaveGame, FullSaveIsOneZlibStreamOfSectionsInTheirOrder)
{
    const std::unique_ptr<cGameSection> image = m_Save.Write(cSaveGame::MODE_FULL, m_World.get());
    ASSERT_EQ(image->GetType(), 1u);
    EXPECT_EQ(image->GetData()[0], std::byte{0x78});
    EXPECT_EQ(image->GetData()[1], std::byte{0xDA});

    const std::vector<std::byte> sequence = Uncompressed(image->GetData());
    cByteReader reader(sequence, "image");
    std::vector<uint32_t> types;
    while (!reader.IsAtEnd())
    {
        types.push_back(reader.Read<uint32_t>());
        const uint32_t size = reader.Read<uint32_t>();
        if (types.size() == 1)
        {
            EXPECT_EQ(size, 4u);
            EXPECT_EQ(reader.Read<int32_t>(), 52);
        }
        else
            reader.Skip(size);
    }
    EXPECT_THAT(types, testing::ElementsAre(0, 7, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12));

    // The reader takes the same sequence uncompressed.
    EndGame();
    FreshWorld();
    m_Save.Read(cGameSection(1, sequence), m_World.get(), "plain.dat");
    EXPECT_EQ(AllProducts<cTug>().Collect().size(), 4u);
}

TEST_F(SaveGame, CampaignDataIsPlainAndGoesToItsOwner)
{
    std::vector<std::string> loaded;
    m_Save.SetSectionOwner(cSaveGame::SECTION_CAMPAIGN,
                           {[](cByteWriter& writer, cProduct* world) {
                                EXPECT_EQ(world, nullptr);
                                writer.WriteZString("campaign");
                            },
                            [&](cByteReader& reader, cProduct*) { loaded.push_back(reader.ReadZString().Str()); }});
    m_Save.SaveCampaignFile("Save/CampaignSave/c 001.cdat");
    const std::string file = Testing::ReadFile("Save/CampaignSave/c 001.cdat");
    EXPECT_EQ(file.substr(0, 12), std::string("\0\0\0\0\4\0\0\0\x34\0\0\0", 12));
    EXPECT_THAT(file, HasSubstr(std::string("\2\0\0\0\x09\0\0\0campaign\0", 17)));

    const int products = CountProducts();
    m_Save.LoadCampaignFile("Save/CampaignSave/c 001.cdat");
    EXPECT_THAT(loaded, testing::ElementsAre("campaign"));
    EXPECT_EQ(CountProducts(), products);
}

TEST_F(SaveGame, FailedWriteLeavesTheOldSaveWholeAndIsReported)
{
    m_Save.SaveToFile("Save/slot.dat", m_World.get());
    const std::string old = Testing::ReadFile("Save/slot.dat");
    m_Tugs[0]->m_Fuel = 99;
    {
        const cFullDisk disk(100);
        EXPECT_THROW(m_Save.SaveToFile("Save/slot.dat", m_World.get()), cFileException);
    }
    std::filesystem::permissions("Save/slot.dat", std::filesystem::perms::owner_read);
    EXPECT_THROW(m_Save.SaveToFile("Save/slot.dat", m_World.get()), cFileException);
    EXPECT_EQ(Testing::ReadFile("Save/slot.dat"), old);
}

TEST_F(SaveGame, DamagedImageIsRefusedByNameAndChangesNothing)
{
    const std::unique_ptr<cGameSection> image = m_Save.Write(cSaveGame::MODE_FULL, m_World.get());
    const std::vector<std::byte> sequence = Uncompressed(image->GetData());
    const auto with = [&](std::vector<std::byte> extra) {
        std::vector<std::byte> bytes = sequence;
        bytes.insert(bytes.end(), extra.begin(), extra.end());
        return bytes;
    };
    cByteWriter badCounters;
    badCounters.Write<uint32_t>(300);
    cByteWriter badName;
    badName.Write<uint32_t>(1);
    badName.WriteZString("x");
    badName.Write<uint32_t>(5);

    // Everything but the version, then sections that spoil it.
    std::vector<std::byte> versionOnly = Section(0, std::as_bytes(std::span("\x34\0\0", 4)));
    const struct
    {
        const char* m_Name;
        std::vector<std::byte> m_Image;
    } cases[] = {
        {"unknown section", with(Section(cSaveGame::SECTION_COUNT, {}))},
        {"section twice", with(Section(5, {}))},
        {"truncated section", std::vector<std::byte>(sequence.begin(), sequence.end() - 3)},
        {"truncated stream", std::vector<std::byte>(image->GetData().begin(), image->GetData().end() - 9)},
        {"too many counters",
         [&] {
             std::vector<std::byte> bytes = versionOnly;
             const auto counters = Section(1, badCounters.GetBytes());
             bytes.insert(bytes.end(), counters.begin(), counters.end());
             return bytes;
         }()},
        {"name number out of range",
         [&] {
             std::vector<std::byte> bytes = versionOnly;
             const auto names = Section(7, badName.GetBytes());
             bytes.insert(bytes.end(), names.begin(), names.end());
             return bytes;
         }()},
        {"no version", Section(5, {})},
        {"expands beyond any save", Compressed(std::vector<std::byte>(cSaveGame::MAX_IMAGE_SIZE + 1))},
        {"garbage", std::vector<std::byte>(37, std::byte{0x5A})},
    };

    EndGame();
    const int products = CountProducts();
    const auto counters = cProductHolder::Get().GetSequenceCounters();
    for (const auto& [name, bytes] : cases)
    {
        SCOPED_TRACE(name);
        FreshWorld();
        try
        {
            m_Save.Read(cGameSection(1, bytes), m_World.get(), "Save/bad.dat");
            ADD_FAILURE() << "read";
        }
        catch (const cFileException& error)
        {
            EXPECT_THAT(error.GetFileName().Str(), testing::EndsWith("bad.dat"));
            if (std::string_view(name) == "unknown section")
            {
                EXPECT_THAT(error.what(), testing::HasSubstr("Undefined Game Section! (type 13)"));
            }
        }
        m_World.reset();
        EXPECT_EQ(CountProducts(), products);
        EXPECT_EQ(cProductHolder::Get().GetSequenceCounters(), counters);
    }
}

TEST_F(SaveGame, ADamagedTimerOrderStillLoadsTheGame)
{
    const std::unique_ptr<cGameSection> image = m_Save.Write(cSaveGame::MODE_FULL, m_World.get());
    const std::vector<std::byte> sequence = Uncompressed(image->GetData());
    std::vector<std::byte> bytes;
    for (cByteReader reader(sequence, "image"); !reader.IsAtEnd();)
    {
        const size_t start = reader.GetPosition();
        const uint32_t type = reader.Read<uint32_t>();
        reader.Skip(reader.Read<uint32_t>());
        if (type != cSaveGame::SECTION_TIMER_ORDER)
            bytes.insert(bytes.end(), sequence.begin() + static_cast<ptrdiff_t>(start),
                         sequence.begin() + static_cast<ptrdiff_t>(reader.GetPosition()));
    }
    cByteWriter order;
    order.Write<uint32_t>(1);
    order.Write<uint32_t>(TIMER_CHANNEL_COUNT); // no such channel
    order.Write<uint32_t>(0);
    const std::vector<std::byte> damaged = Section(cSaveGame::SECTION_TIMER_ORDER, order.GetBytes());
    bytes.insert(bytes.end(), damaged.begin(), damaged.end());

    EndGame();
    const int products = CountProducts();
    FreshWorld();
    EXPECT_NO_THROW(m_Save.Read(cGameSection(1, bytes), m_World.get(), "Save/odd.dat"));
    EXPECT_GT(CountProducts(), products);
}

TEST_F(SaveGame, ALoadSetsTheSimulationsRandomChannelsAsTheyStoodAtTheSave)
{
    RandomSeed(77);
    Random(5, 0, 100);
    const std::unique_ptr<cGameSection> image = m_Save.Write(cSaveGame::MODE_FULL, m_World.get());
    std::vector<int32_t> saved;
    for (int channel = 1; channel < cRandom::CHANNEL_COUNT; ++channel)
        saved.push_back(RandomGetState(channel));

    EndGame();
    RandomSeed(3);
    const int32_t looks = RandomGetState(0);
    FreshWorld();
    m_Save.Read(*image, m_World.get(), "Save/random.dat");
    std::vector<int32_t> loaded;
    for (int channel = 1; channel < cRandom::CHANNEL_COUNT; ++channel)
        loaded.push_back(RandomGetState(channel));
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(RandomGetState(0), looks) << "the looks channel stays this machine's";
}

TEST_F(SaveGame, ALoadPutsTheGameClockBackAsItStoodAtTheSaveUnlessTheFileHoldsNoneThatCounts)
{
    for (int step = 0; step < 3; ++step)
    {
        m_Clock.Advance(std::chrono::milliseconds(333 + step));
        GameTimerServer().Refresh();
    }
    const cTimerServer::cClock saved = GameTimerServer().GetClock();
    ASSERT_GT(saved.m_Time, 0);
    const std::unique_ptr<cGameSection> image = m_Save.Write(cSaveGame::MODE_FULL, m_World.get());
    const std::vector<std::byte> sequence = Uncompressed(image->GetData());
    const auto advance = [&] {
        m_Clock.Advance(std::chrono::milliseconds(1234));
        GameTimerServer().Refresh();
        return GameTimerServer().GetClock();
    };

    advance();
    EndGame();
    FreshWorld();
    m_Save.Read(*image, m_World.get(), "Save/clock.dat");
    EXPECT_EQ(GameTimerServer().GetClock(), saved);

    // A file of an older program has no clock; one with a channel twice has none that counts. Both load, on the clock
    // as it stands.
    cByteWriter twice;
    twice.Write<int32_t>(saved.m_Time);
    twice.Write<uint32_t>(TIMER_CHANNEL_COUNT);
    for (int k = 0; k < TIMER_CHANNEL_COUNT; ++k)
    {
        twice.Write<int32_t>(0);
        twice.Write<int32_t>(saved.m_Time);
        twice.Write<int32_t>(saved.m_Time);
    }
    for (const std::vector<std::byte>& replacement :
         {std::vector<std::byte>(), Section(cSaveGame::SECTION_GAME_CLOCK, twice.GetBytes())})
    {
        const cTimerServer::cClock standing = advance();
        std::vector<std::byte> bytes = WithoutSection(sequence, cSaveGame::SECTION_GAME_CLOCK);
        bytes.insert(bytes.end(), replacement.begin(), replacement.end());
        EndGame();
        FreshWorld();
        EXPECT_NO_THROW(m_Save.Read(cGameSection(1, bytes), m_World.get(), "Save/old.dat"));
        EXPECT_EQ(AllProducts<cTug>().Collect().size(), 4u);
        EXPECT_EQ(GameTimerServer().GetClock(), standing);
    }
}

TEST_F(SaveGame, ProductThatFailsToLoadTakesTheOthersWithIt)
{
    const std::unique_ptr<cGameSection> image = m_Save.Write(cSaveGame::MODE_FULL, m_World.get());
    const std::vector<std::byte> sequence = Uncompressed(image->GetData());
    // The products section loses its last bytes, so that the revival fails after the other products have come back.
    cByteWriter fixed;
    cByteReader reader(sequence, "image");
    while (!reader.IsAtEnd())
    {
        const uint32_t type = reader.Read<uint32_t>();
        std::span<const std::byte> content = reader.ReadBytes(reader.Read<uint32_t>());
        if (type == cSaveGame::SECTION_PRODUCTS)
            content = content.first(content.size() - 2);
        fixed.WriteBytes(Section(type, content));
    }

    EndGame();
    const int products = CountProducts();
    FreshWorld();
    EXPECT_THROW(m_Save.Read(cGameSection(1, fixed.GetBytes()), m_World.get(), "cut.dat"), cFileException);
    m_World.reset();
    EXPECT_EQ(CountProducts(), products);
}

TEST(SaveGameOfAWorld, BulletInFlightIsSavedInTheFolderOfBulletsAndFoundByItsBareName)
{
    Testing::cSpaceWorld world;
    Testing::WriteFile("game_inf/bases/Spark.inf", "[Spark]\n{\n    ClassID = 80\n}\n");
    tProductPtr<> spark = cFactory::Get().CreateProduct("Spark");
    spark->FinishCreation();
    const int id = spark->GetID();
    spark.release();

    const std::unique_ptr<cGameSection> image = cSaveGame::Get().Write(cSaveGame::MODE_FULL, &world.GetWorld());
    std::vector<std::byte> sequence(1 << 22);
    uLongf size = sequence.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(sequence.data()), &size,
                         reinterpret_cast<const Bytef*>(image->GetData().data()), image->GetSize()),
              Z_OK);
    std::string text(AsText(std::span(sequence).first(size)));
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_NE(text.find(std::string("bullets\\spark\0", 14)), std::string::npos);
    world.SaveAndLoad();

    const cBulletEntity* loaded = FindProductByID<cBulletEntity>(id);
    ASSERT_NE(loaded, nullptr);
    EXPECT_THAT(loaded->GetBase()->GetName().Str(), testing::EndsWith("Spark.inf"));
}
