#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/System/File.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Version.h"
#include "game/AI/AIPlanet.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/EntityAssistantClasses/HeroSkill.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/StarterContent.h"
#include "tests/game/GameLogic/Support/SaveImages.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

using testing::HasSubstr;
using namespace Testing;

namespace
{
constexpr const char* LEVEL = "game_inf/Levels/TestDuel/level.inf";

/// The starter duel in play, with a save of it written a moment in.
class LoadCheck : public testing::Test
{
protected:
    LoadCheck()
    {
        Testing::UseStarterContent();
        StartSimulation();
        cGame::Get().StartLevel(LEVEL, 2, 1, 0, "");
        cGame::Get().StartPlay();
        std::filesystem::create_directories("Save/CampaignSave");
        cGame::Get().SaveGame("Save/good.dat");
        cGame::Get().SaveCampaignData("Save/CampaignSave/x 001.cdat");
        m_Good = Testing::ReadFile("Save/good.dat");
    }

    ~LoadCheck() override
    {
        if (cGame* game = cGame::GetIfExists())
            game->CloseWorld();
    }

    static uint64_t StateHash() { return cDesyncState::Hash(cDesyncState::Build()); }

    /// Loads the file, which is refused with its name and the cause, and leaves the running game as it was. A fault of
    /// the game's data is refused with the name of the data's file, `named`, in place of the save's.
    static void ExpectRefusedWithTheRunningGameAsItWas(const char* file, const char* cause, const char* named = nullptr)
    {
        const cWorld* world = cGame::Get().GetWorld();
        const uint64_t hash = StateHash();
        // The saves page leaves the start screen only for a save that the load has accepted.
        bool accepted = false;
        try
        {
            cGame::Get().LoadGame(file, 1, [&] { accepted = true; });
            ADD_FAILURE() << "the save was loaded";
        }
        catch (const cFileException& error)
        {
            EXPECT_THAT(error.what(), HasSubstr(named ? named : file));
            EXPECT_THAT(error.what(), HasSubstr(cause));
        }
        EXPECT_FALSE(accepted);
        EXPECT_EQ(cGame::Get().GetWorld(), world);
        EXPECT_EQ(StateHash(), hash);
    }

    cManualClock m_Clock;
    cNullGraphics m_Graphics;
    std::string m_Good;
};

/// The live subscriptions on the entity in their order, each as its event, its subscriber and its handler's name.
std::vector<std::string> Subscribers(const cEntity& entity)
{
    std::vector<std::string> subscribers;
    for (const std::unique_ptr<cEvent>& event : entity.GetEvents().GetEvents())
        if (const auto* subscriber = KindCast<cProduct>(event->m_CallBack->m_Target); subscriber && !event->m_Removed)
            subscribers.push_back(std::to_string(event->m_ID) + ' ' + std::to_string(subscriber->GetID()) + ' ' +
                                  subscriber->GetCallbackName(event->m_CallBack->GetFunction()).c_str());
    return subscribers;
}

std::vector<int> IDsOf(const std::vector<cSpaceEntity*>& list)
{
    std::vector<int> ids;
    for (const cSpaceEntity* entity : list)
        ids.push_back(entity ? entity->GetID() : NO_ENTITY_ID);
    return ids;
}
} // namespace

TEST_F(LoadCheck, APlanetsTargetListsComeBackWithTheirWatchesInTheirPlaces)
{
    // The load checks each list against the subscriptions on its targets; a running game's lists and subscriptions
    // pass it untouched, each subscription in its place among the target's subscribers, which is the order in which
    // a change tells them.
    cPlanet* planet = nullptr;
    for (cPlanet& candidate : AllProducts<cPlanet>())
        if (!planet && candidate.GetAIPlanet() && candidate.GetOwner())
            planet = &candidate;
    ASSERT_NE(planet, nullptr);
    std::vector<cGroup*> enemies;
    for (cGroup& group : AllProducts<cGroup>())
        if (group.GetOwner() && group.GetOwner() != planet->GetOwner())
            enemies.push_back(&group);
    ASSERT_GE(enemies.size(), 1U);
    cGroup& first = *enemies.front();
    cGroup& last = *enemies.back();
    cAIPlanet& ai = *planet->GetAIPlanet();
    ai.AddTargetEntityCannon(&first);
    ai.AddTargetEntityTurret(&first);
    ai.AddTargetEntityBlaster(&last);
    ai.AddTargetEntityCannon(&last);
    const int planetID = planet->GetID();
    const int targetIDs[] = {first.GetID(), last.GetID()};
    const std::vector<std::vector<int>> lists = {
        IDsOf(ai.m_TargetEntityCannonArray), IDsOf(ai.m_TargetEntityTurretArray), IDsOf(ai.m_TargetEntityBlasterArray)};
    const std::vector<std::string> subscribers[] = {Subscribers(first), Subscribers(last)};
    const uint64_t hash = StateHash();
    cGame::Get().SaveGame("Save/targets.dat");

    cGame::Get().LoadGame("Save/targets.dat", 1);
    auto* loadedPlanet = FindProductByID<cPlanet>(planetID);
    ASSERT_NE(loadedPlanet, nullptr);
    const cAIPlanet& loadedAI = *loadedPlanet->GetAIPlanet();
    EXPECT_EQ(IDsOf(loadedAI.m_TargetEntityCannonArray), lists[0]);
    EXPECT_EQ(IDsOf(loadedAI.m_TargetEntityTurretArray), lists[1]);
    EXPECT_EQ(IDsOf(loadedAI.m_TargetEntityBlasterArray), lists[2]);
    for (size_t i = 0; i < std::size(targetIDs); ++i)
    {
        const auto* target = FindProductByID<cGroup>(targetIDs[i]);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(Subscribers(*target), subscribers[i]);
    }
    EXPECT_EQ(StateHash(), hash);
}

TEST_F(LoadCheck, AFileThatIsNoSaveOfThisProgramLeavesTheRunningGameAsItWas)
{
    // The version is the first section: its type, its size and the number.
    std::string newer = InflateSave(m_Good);
    const int32_t version = cVersion::SAVE_VERSION + 1;
    std::memcpy(newer.data() + 8, &version, sizeof version);
    struct sFile
    {
        const char* m_Name;
        std::string m_Bytes;
        const char* m_Cause;
    };
    const sFile files[] = {
        {"Save/cut.dat", m_Good.substr(0, m_Good.size() / 2), "cut short"},
        {"Save/garbage.dat", std::string(4000, '\x5a'), "damaged"},
        {"Save/text.dat", "[Level]\r\nName = \"not a save\"\r\n", "damaged"},
        {"Save/campaign.dat", Testing::ReadFile("Save/CampaignSave/x 001.cdat"), "holds no game"},
        {"Save/newer.dat", DeflateSave(newer), "newer than this program"},
        {"Save/foreign.dat", WithUnknownShipType(m_Good), "game_inf/bases/qorvette.inf"},
    };
    const uint64_t hash = StateHash();
    const cWorld* world = cGame::Get().GetWorld();
    cGameDataHolder* holder = &cGameDataHolder::Get();
    const CString levelName = holder->m_LevelName;
    for (const sFile& file : files)
    {
        Testing::WriteFile(file.m_Name, file.m_Bytes);
        try
        {
            cGame::Get().LoadGame(file.m_Name, 1);
            ADD_FAILURE() << file.m_Name << " was loaded";
        }
        catch (const cFileException& error)
        {
            EXPECT_THAT(error.what(), HasSubstr(file.m_Name));
            EXPECT_THAT(error.what(), HasSubstr(file.m_Cause)) << file.m_Name;
        }
        EXPECT_EQ(cGame::Get().GetWorld(), world) << file.m_Name;
        EXPECT_EQ(&cGameDataHolder::Get(), holder) << file.m_Name;
        EXPECT_EQ(holder->m_LevelName, levelName) << file.m_Name;
        EXPECT_EQ(StateHash(), hash) << file.m_Name;
    }

    cGame::Get().LoadGame("Save/good.dat", 1);
    EXPECT_NE(cGame::Get().GetWorld(), nullptr) << "a good save still loads";
}

TEST_F(LoadCheck, AFileLargerThanAnySaveIsRefusedBeforeItIsRead)
{
    // Sparse, so it costs the disk nothing; read whole, it would ask for a terabyte of memory.
    Testing::WriteFile("Save/huge.dat", m_Good);
    std::filesystem::resize_file("Save/huge.dat", uintmax_t{1} << 40);
    ExpectRefusedWithTheRunningGameAsItWas("Save/huge.dat", "larger than any saved game");
    std::filesystem::remove("Save/huge.dat");

    cGame::Get().LoadGame("Save/good.dat", 1);
    EXPECT_NE(cGame::Get().GetWorld(), nullptr) << "a good save still loads";
}

TEST_F(LoadCheck, AnOlderSaveTakesHowItsLevelWasStartedFromTheSavedMode)
{
    // Files from before the world kept the mode that its level was started in and whether it plays by itself: each
    // level but a campaign's mission is played by itself, and a network game's goes on in the campaign's mode.
    struct sCase
    {
        int m_Mode;
        bool m_Single;
        int m_LoadedMode;
    };
    for (const sCase& started : {sCase{cWorld::GAME_MODE_CAMPAIGN, false, cWorld::GAME_MODE_CAMPAIGN},
                                 sCase{cWorld::GAME_MODE_MULTI, true, cWorld::GAME_MODE_CAMPAIGN},
                                 sCase{cWorld::GAME_MODE_SINGLE, true, cWorld::GAME_MODE_SINGLE},
                                 sCase{cWorld::GAME_MODE_EDITOR, true, cWorld::GAME_MODE_EDITOR}})
    {
        cWorld& world = *cGame::Get().GetWorld();
        world.m_GameMode = started.m_Mode;
        world.m_StartGameMode = started.m_Mode;
        world.m_SingleLevel = started.m_Single;
        cGame::Get().SaveGame("Save/newer.dat");
        const std::string newer = Testing::ReadFile("Save/newer.dat");
        Testing::WriteFile("Save/older.dat",
                           WithStringChanged(WithStringChanged(newer, "StartGameMode", "XtartGameMode"), "SingleLevel",
                                             "XingleLevel"));
        for (const char* file : {"Save/newer.dat", "Save/older.dat"})
        {
            cGame::Get().LoadGame(file, 1);
            const cWorld& loaded = *cGame::Get().GetWorld();
            EXPECT_EQ(loaded.m_StartGameMode, started.m_Mode) << file << ", mode " << started.m_Mode;
            EXPECT_EQ(loaded.m_SingleLevel, started.m_Single) << file << ", mode " << started.m_Mode;
            EXPECT_EQ(loaded.m_GameMode, started.m_LoadedMode) << file << ", mode " << started.m_Mode;
        }
    }
}

TEST_F(LoadCheck, AnOlderSaveOfAnUnknownTypeIsRefusedByNameWithTheRunningGameAsItWas)
{
    // Without the list of its products' types only the products' own blocks say which names are types, so this is
    // found as they are revived beside the running game; what was revived by then goes again without ever having had
    // its pointers set.
    Testing::WriteFile("Save/foreign.dat", DeflateSave(WithoutSection(InflateSave(WithUnknownShipType(m_Good)),
                                                                      cSaveGame::SECTION_PRODUCT_TYPES)));
    ExpectRefusedWithTheRunningGameAsItWas("Save/foreign.dat", "game_inf/bases/qorvette.inf");

    cGame::Get().LoadGame("Save/good.dat", 1);
    EXPECT_NE(cGame::Get().GetWorld(), nullptr) << "a good save still loads";
}

TEST_F(LoadCheck, ProductsRevivedBesideTheRunningGameAreNotMetByItAndGoWithoutTrace)
{
    // A revival is kept out of the running game's walks and searches until that game ends; discarded, it leaves it
    // as it was.
    const uint64_t hash = StateHash();
    const size_t products = AllProducts<cProduct>().Collect().size();
    const cGameSection image(cSaveGame::MODE_FULL, std::as_bytes(std::span(m_Good)));
    cSaveGame::Get().CheckAndRevive(image, "Save/good.dat");
    EXPECT_EQ(AllProducts<cProduct>().Collect().size(), products);
    EXPECT_EQ(StateHash(), hash);
    cSaveGame::Get().DiscardRevived();
    EXPECT_EQ(AllProducts<cProduct>().Collect().size(), products);
    EXPECT_EQ(StateHash(), hash);

    cGame::Get().LoadGame("Save/good.dat", 1);
    EXPECT_EQ(StateHash(), hash) << "the save was written at once, so the loaded game is the running one";
}

TEST_F(LoadCheck, AWorldWhoseEmpiresAreNotEachInTheirPlaceIsRefused)
{
    // The game reads the world's lists by index: a gap, or an empire in another's place, as a damaged save gives
    // them, would be read as an empire. The running game stays.
    using tEmpires = std::vector<cEmpire*>;
    const std::pair<const char*, std::function<void(tEmpires&)>> damages[] = {
        {"a gap", [](tEmpires& empires) { empires.push_back(nullptr); }},
        {"two swapped", [](tEmpires& empires) { std::swap(empires.at(0), empires.at(1)); }},
    };
    for (const auto& [what, damage] : damages)
    {
        SCOPED_TRACE(what);
        tEmpires& empires = cGame::Get().GetWorld()->m_Empires;
        const tEmpires whole = empires;
        damage(empires);
        cGame::Get().SaveGame("Save/lists.dat");
        empires = whole;
        ExpectRefusedWithTheRunningGameAsItWas("Save/lists.dat", "list of empires");
    }
}

TEST_F(LoadCheck, TheHeroSkillsThatARefusedLoadFirstAskedForStay)
{
    // The skills are made when first asked for, as the revival of a group does; a refused load keeps them, wherever
    // its products section was cut.
    const auto sections = SplitSave(InflateSave(m_Good));
    for (const int tenths : {3, 6, 9})
    {
        SCOPED_TRACE(tenths);
        auto cut = sections;
        for (auto& [type, content] : cut)
            if (type == cSaveGame::SECTION_PRODUCTS)
                content.resize(content.size() * tenths / 10);
        Testing::WriteFile("Save/cut.dat", DeflateSave(JoinSave(cut)));
        cHeroSkillServer::Get().Clear();
        EXPECT_THROW(cGame::Get().LoadGame("Save/cut.dat", 1), cFileException);
        for (const tProductPtr<cHeroSkill>& skill : cHeroSkillServer::Get().GetSkills())
            EXPECT_EQ(cProductHolder::Get().Search(skill->GetID()), skill.get());
    }
}

TEST_F(LoadCheck, ATerraformingIntoAPlanetTypeThatTheGameLacksIsRefused)
{
    // The new type is looked up by name when the terraforming ends, minutes after the load.
    cPlanet& planet = *AllProducts<cPlanet>().begin();
    planet.m_TerraformNewPlanetType = "planet_nowhere";
    cGame::Get().SaveGame("Save/terraform.dat");
    planet.m_TerraformNewPlanetType.Empty();
    ExpectRefusedWithTheRunningGameAsItWas("Save/terraform.dat", "'planet_nowhere', which the game lacks");
}

TEST_F(LoadCheck, APlanetDrawnWithATextureThatTheGameLacksIsRefused)
{
    // The planet takes its model and textures again as it is revived: a texture that was not there ended the program.
    cPlanet& planet = *AllProducts<cPlanet>().begin();
    planet.m_PlanetModelInfo.m_DiffuseTexture = "planet_nowhere";
    cGame::Get().SaveGame("Save/texture.dat");
    planet.m_PlanetModelInfo.m_DiffuseTexture.Empty();
    ExpectRefusedWithTheRunningGameAsItWas("Save/texture.dat", "planet_nowhere");
}

TEST_F(LoadCheck, APlanetTypeWhoseLookHasNoTextureIsRefused)
{
    // After a load the types take their looks again from their level, or from the planet types file once the level
    // no longer describes them, and a terraforming or a script may give a planet any of them in play, where the
    // missing texture ended the program.
    const auto withoutTexture = [](const char* file) {
        std::string types = Testing::ReadFile(file);
        const std::string earth = "Modelname = \"planet_earth\"";
        ASSERT_NE(types.find(earth), std::string::npos) << file;
        types.insert(types.find(earth) + earth.size(), "  CloudTexture = \"planet_nowhere\"");
        Testing::WriteFile(file, types);
    };
    const std::string level = Testing::ReadFile(LEVEL);
    // The file at fault is the data's, which is there: the save is not named for it.
    withoutTexture(LEVEL);
    ExpectRefusedWithTheRunningGameAsItWas("Save/good.dat", "names the texture 'planet_nowhere'", LEVEL);

    Testing::WriteFile(LEVEL, level);
    std::filesystem::rename(LEVEL, "level.inf");
    withoutTexture("game_inf/planet types.inf");
    ExpectRefusedWithTheRunningGameAsItWas("Save/good.dat", "line 24: the look [Earth] names the texture",
                                           "game_inf/planet types.inf");
}

TEST_F(LoadCheck, APlanetTypeThatTakesItsLooksFromOutsideTheGamesFolderIsRefused)
{
    // The save names the level that a type's looks come from again, and a load reads it.
    cPlanetType& type = *AllProducts<cPlanetType>().begin();
    const CString level = type.m_LooksFile;
    ASSERT_EQ(level, CString(LEVEL));
    for (const char* outside : {"/tmp/level.inf", "../TestDuel/level.inf", "game_inf/../../level.inf"})
    {
        type.m_LooksFile = outside;
        cGame::Get().SaveGame("Save/outside.dat");
        type.m_LooksFile = level;
        ExpectRefusedWithTheRunningGameAsItWas("Save/outside.dat", "outside the game's folder");
    }
}

TEST_F(LoadCheck, ASaveWhoseLevelLiesOutsideTheGamesFolderOrIsNotNamedIsRefused)
{
    // The level that a save plays is opened by its restart, and its planet types take their looks from it again.
    cWorld& world = *cGame::Get().GetWorld();
    cPlanetType& type = *AllProducts<cPlanetType>().begin();
    for (const char* level : {"/etc/passwd", "../../../../../../etc/passwd", "game_inf/../../level.inf", ""})
    {
        SCOPED_TRACE(level);
        world.m_ScenarioFileName = level;
        type.m_LooksFile = world.m_ScenarioFileName;
        cGame::Get().SaveGame("Save/elsewhere.dat");
        world.m_ScenarioFileName = type.m_LooksFile = LEVEL;
        ExpectRefusedWithTheRunningGameAsItWas("Save/elsewhere.dat", *level ? "outside the game's folder" : "no level");
    }
}

TEST_F(LoadCheck, ARestartOfALoadedGameWhoseLevelFileIsGoneLeavesForTheMenu)
{
    // The save names its level's file, which only a restart reads again: one that is not there ended the program.
    Testing::WriteFile("Save/moved.dat", WithStringChanged(m_Good, LEVEL, "game_inf/Levels/TestDuZl/level.inf"));
    cGame::Get().LoadGame("Save/moved.dat", 1);
    ASSERT_NE(cGame::Get().GetWorld(), nullptr);
    cGame::Get().SetExitGameNeed(cGame::EXIT_RESTART, false);
    cGame::Get().ExitGameStateCheck();
    EXPECT_EQ(cGame::Get().GetWorld(), nullptr);

    cGame::Get().LoadGame("Save/good.dat", 1);
    cGame::Get().SetExitGameNeed(cGame::EXIT_RESTART, false);
    cGame::Get().ExitGameStateCheck();
    EXPECT_NE(cGame::Get().GetWorld(), nullptr) << "a level that is there starts again";
}

TEST_F(LoadCheck, AScriptsRestartOfALoadedLevelStartsItAsItWasStarted)
{
    // A load plays a network game's level in the campaign's mode; its script's restart still starts it by itself.
    cGame& game = cGame::Get();
    game.StartLevel(LEVEL, cWorld::GAME_MODE_MULTI, 1, 0, "");
    game.StartPlay();
    const int startedMode = game.GetWorld()->m_GameMode;
    game.SaveGame("Save/multi.dat");
    game.LoadGame("Save/multi.dat", 1);
    ASSERT_EQ(game.GetWorld()->m_GameMode, cWorld::GAME_MODE_CAMPAIGN);
    game.RequestScriptRestart();
    game.ExitGameStateCheck();
    const cWorld& restarted = *game.GetWorld();
    EXPECT_EQ(restarted.m_StartGameMode, cWorld::GAME_MODE_MULTI);
    EXPECT_EQ(restarted.m_GameMode, startedMode);
    EXPECT_TRUE(restarted.m_SingleLevel);
}

TEST_F(LoadCheck, TheModelsOfDesignsThatNoProductShowsYetAreReadAheadButNotKept)
{
    // The start and the load read every design's model ahead, to refuse one that play could not build; what no
    // product shows yet is not kept in memory for it, and what one shows stays.
    const auto cached = [](const CString& model) { return cBMODLoader::FindCached(CString(model).MakeUpper()); };
    std::set<CString> designs;
    for (const cInvention& invention : AllProducts<cInvention>())
        if (const cBaseShip* design = invention.GetShipBase(); design && !design->m_Model.IsEmpty())
            designs.insert(design->m_Model);
    std::set<CString> shown;
    for (const cShip& ship : AllProducts<cShip>())
        shown.insert(ship.Type().m_Model);
    ASSERT_FALSE(shown.empty());
    ASSERT_GT(designs.size(), shown.size());
    for (const bool loaded : {false, true})
    {
        if (loaded)
            cGame::Get().LoadGame("Save/good.dat", 1);
        for (const CString& model : designs)
            EXPECT_EQ(cached(model) != nullptr, shown.contains(model)) << model << (loaded ? " after the load" : "");
    }
}

TEST_F(LoadCheck, AModelThatDesignsShareIsReadAheadOnceForDesignsThatBindTheSameNodes)
{
    // Every empire's designs of one hull share its model; the load reads it ahead once for all that bind the same
    // nodes of it, where it read it again for each design.
    std::map<CString, std::set<const cBaseShip*>> designsOfModel;
    for (const cInvention& invention : AllProducts<cInvention>())
        if (const cBaseShip* design = invention.GetShipBase(); design && !design->m_Model.IsEmpty())
            designsOfModel[CString(design->m_Model).MakeUpper()].insert(design);

    const cLogCapture log(ProgLog);
    cGame::Get().LoadGame("Save/good.dat", 1);
    std::map<CString, size_t> reads;
    for (const std::string& line : log.GetLines())
        if (line.starts_with("cBMODLoader: ") && line.ends_with(" Storing"))
            ++reads[CString(line.substr(13, line.size() - 13 - 8))];
    size_t designReads = 0;
    size_t designsRead = 0;
    for (const auto& [model, designs] : designsOfModel)
    {
        EXPECT_LE(reads[model], designs.size()) << model;
        designReads += reads[model];
        designsRead += reads[model] > 0 ? designs.size() : 0;
    }
    ASSERT_GT(designReads, 0u) << "the load reads the designs' models ahead";
    EXPECT_LT(designReads, designsRead) << "designs of one hull that bind the same nodes share its reading";
}

TEST_F(LoadCheck, ALoadedGamePlaysOnAtNormalSpeedWhateverSpeedItWasSavedAt)
{
    // The speed is the player's choice for the game at hand: a game played on from a save starts at 1x again.
    GameTimerServer().m_Speed = 4;
    cGame::Get().SaveGame("Save/fast.dat");
    cGame::Get().LoadGame("Save/fast.dat", 1);
    ASSERT_NE(cGame::Get().GetWorld(), nullptr);
    EXPECT_EQ(GameTimerServer().m_Speed, 1);
}

TEST(LoadCheckOfAScript, SaysNothingOfItWhereTheLoadThatRunsItTellsItsFaultOnce)
{
    const cNullGraphics graphics;
    Testing::UseStarterContent();
    StartSimulation();
    // A fault that the script keeps, so that every start of it tells it.
    Testing::WriteFile("game_inf/Levels/TestScript/script.scp",
                       "<Script>\n<Select Lifetime='0'><Parameter Value=\"'planet'\">SelectTyp</Parameter></Select>\n"
                       "</Script>\n");
    cGame::Get().StartLevel("game_inf/Levels/TestScript/level.inf", 2, 1, 0, "");
    cGame::Get().StartPlay();
    std::filesystem::create_directories("Save");
    cGame::Get().SaveGame("Save/select.dat");

    const cLogCapture log(ScriptLog);
    cGame::Get().LoadGame("Save/select.dat", 1);
    EXPECT_THAT(log.GetLines(), testing::ElementsAre(testing::StartsWith(
                                    "Save/select.dat.scp, line 2: Select takes no parameter 'selecttyp'")));
    cGame::Get().CloseWorld();
}
