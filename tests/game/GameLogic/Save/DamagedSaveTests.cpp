#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/File.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/Random.h"
#include "game/AI/AIEmpire.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIPlanet.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/EMPProbe.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "game/Pods/InventionPod.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/StarterContent.h"
#include "tests/game/GameLogic/Support/SaveImages.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

using testing::HasSubstr;
using namespace Testing;

namespace
{
constexpr int STEP_MS = 50;

using cSections = std::vector<std::pair<uint32_t, std::string>>;

std::string& Content(cSections& sections, uint32_t type)
{
    return std::ranges::find(sections, type, &std::pair<uint32_t, std::string>::first)->second;
}

uint32_t WordAt(const std::string& bytes, size_t at)
{
    uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}

void SetWordAt(std::string& bytes, size_t at, uint32_t word)
{
    std::memcpy(bytes.data() + at, &word, sizeof word);
}

/// The number of the name in the names section, which takes it as a new one if it lacks it.
uint32_t NameNumber(cSections& sections, const std::string& name)
{
    std::string& names = Content(sections, cSaveGame::SECTION_NAMES);
    for (size_t at = sizeof(uint32_t); at < names.size();)
    {
        const std::string entry = names.c_str() + at;
        at += entry.size() + 1;
        if (entry == name)
            return WordAt(names, at);
        at += sizeof(uint32_t);
    }
    const uint32_t number = WordAt(names, 0);
    SetWordAt(names, 0, number + 1);
    names += name + '\0';
    names.resize(names.size() + sizeof number);
    SetWordAt(names, names.size() - sizeof number, number);
    return number;
}

/// Where the value of the member record of that name number lies in the member block that begins at `block`; npos
/// when the block has none. Each record is its value's length, the name's number and the value.
size_t MemberValueAt(const std::string& products, size_t block, uint32_t number)
{
    const size_t end = block + WordAt(products, block);
    for (size_t at = block + sizeof(uint32_t); at + 2 * sizeof(uint16_t) <= end;)
    {
        uint16_t length = 0, name = 0;
        std::memcpy(&length, products.data() + at, sizeof length);
        std::memcpy(&name, products.data() + at + sizeof length, sizeof name);
        at += sizeof length + sizeof name;
        if (name == number)
            return at;
        at += length;
    }
    return std::string::npos;
}

/// Where the member block of the product begins among the products: behind its record's class and type number, and
/// followed by the product's identifier. npos when it has no record.
size_t MemberBlockOf(const std::string& products, const cProduct& product)
{
    const auto classID = static_cast<uint32_t>(product.GetClassID());
    const std::string head(reinterpret_cast<const char*>(&classID), sizeof classID);
    for (size_t at = products.find(head); at != std::string::npos; at = products.find(head, at + 1))
    {
        const size_t block = at + 2 * sizeof(uint32_t);
        if (block + sizeof(uint32_t) > products.size())
            break;
        const size_t end = block + WordAt(products, block);
        if (end > block && end + sizeof(int32_t) <= products.size() &&
            static_cast<int32_t>(WordAt(products, end)) == product.GetID())
            return block;
    }
    return std::string::npos;
}

template <class T> const cProduct* FirstProduct()
{
    for (const T& product : AllProducts<T>())
        return &product;
    return nullptr;
}

/// A planet that has an owner, whose computer player keeps target lists, and the level's ships.
std::pair<cPlanet*, std::vector<cShip*>> OwnedPlanetAndShips()
{
    cPlanet* planet = nullptr;
    for (cPlanet& candidate : AllProducts<cPlanet>())
        if (candidate.GetAIPlanet() && candidate.GetOwner())
            planet = &candidate;
    std::vector<cShip*> ships;
    for (cShip& ship : AllProducts<cShip>())
        ships.push_back(&ship);
    return {planet, ships};
}

/// Where the saved subscriptions to the handler of that name begin among the products: each an event, the subscriber,
/// the handler's name and its kind.
std::vector<size_t> SubscriptionsTo(const std::string& products, const std::string& handler)
{
    std::vector<size_t> found;
    for (size_t at = products.find(handler + '\0'); at != std::string::npos; at = products.find(handler + '\0', at + 1))
        if (at >= 2 * sizeof(uint32_t) && WordAt(products, at - 2 * sizeof(uint32_t)) < 16)
            found.push_back(at - 2 * sizeof(uint32_t));
    return found;
}

/// The live subscriptions on the entity that call the subscriber's handler of that name.
long Subscriptions(const cEntity& on, const cProduct& subscriber, const char* handler)
{
    const cEventFunction function = subscriber.GetCallbackByName(handler);
    return std::ranges::count_if(on.GetEvents().GetEvents(), [&](const std::unique_ptr<cEvent>& event) {
        return !event->m_Removed && event->Calls(&subscriber, function);
    });
}

/// The design slots that the product holder files: those of the level, and any that nobody frees.
size_t FiledDesignSlots()
{
    return AllProducts<cInventionPod>().Collect().size();
}

/// A level in play half a minute in, with its save, over which damaged copies of that save are loaded.
class DamagedSave : public testing::TestWithParam<const char*>
{
protected:
    DamagedSave()
    {
        UseStarterContent();
        StartSimulation();
        cGame::Get();
        RandomSeed(1);
        std::filesystem::create_directories("Save");
        cGame::Get().StartLevel(CStringFormat("game_inf/Levels/%s/level.inf", GetParam()), 2, 1, 0, "");
        cGame::Get().StartPlay();
        Play(30'000);
        cGame::Get().SaveGame("Save/good.dat");
        m_Sections = SplitSave(InflateSave(ReadFile("Save/good.dat")));
    }

    ~DamagedSave() override
    {
        if (cGame* game = cGame::GetIfExists())
            game->CloseWorld();
    }

    void Play(int milliseconds)
    {
        for (int ms = 0; ms < milliseconds && cGame::Get().GetWorld(); ms += STEP_MS)
        {
            m_Clock.Advance(std::chrono::milliseconds(STEP_MS));
            AnimTimerServer().Refresh();
            GameTimerServer().Refresh();
        }
    }

    /// The save with the content of one section replaced.
    std::string With(size_t index, std::string content) const
    {
        auto sections = m_Sections;
        sections[index].second = std::move(content);
        return DeflateSave(JoinSave(sections));
    }

    static uint64_t StateHash() { return cDesyncState::Hash(cDesyncState::Build()); }

    /// Saves the running game as it stands now, which the test has spoiled, and loads that save.
    void LoadSpoiled(const std::function<void()>& mend)
    {
        cGame::Get().SaveGame("Save/spoiled.dat");
        // The running game is put right before the load ends it, so that only the save is spoiled.
        mend();
        cGame::Get().LoadGame("Save/spoiled.dat", 1);
        ASSERT_NE(cGame::Get().GetWorld(), nullptr);
        cGame::Get().Unfreeze();
    }

    /// Loads the file over the running game: refused with the file named (the save, or the file of that name) and the
    /// running game as it was, or loaded and played on for that long. Then a game is running again for the next.
    void LoadOverRunningGame(const std::string& bytes, const std::string& what, const char* named = "Save/damaged.dat",
                             int playMs = 5'000)
    {
        SCOPED_TRACE(what);
        WriteFile("Save/damaged.dat", bytes);
        const cWorld* world = cGame::Get().GetWorld();
        ASSERT_NE(world, nullptr);
        const uint64_t hash = StateHash();
        const size_t slots = FiledDesignSlots();
        // What a screen gives up for the loaded game, as the start screen does, goes only for a save that passed.
        int accepted = 0;
        const auto accept = [&] {
            EXPECT_EQ(cGame::Get().GetWorld(), world) << "accepted while the running game stands";
            ++accepted;
        };
        try
        {
            cGame::Get().LoadGame("Save/damaged.dat", 1, accept);
            EXPECT_EQ(accepted, 1);
            ASSERT_NE(cGame::Get().GetWorld(), nullptr);
            cGame::Get().Unfreeze();
            Play(playMs);
            ++m_Loaded;
        }
        catch (const cFileException& error)
        {
            EXPECT_THAT(error.what(), HasSubstr(named));
            EXPECT_EQ(cGame::Get().GetWorld(), world) << error.what();
            EXPECT_EQ(StateHash(), hash) << error.what();
            EXPECT_EQ(FiledDesignSlots(), slots) << "what the refused load revived is freed: " << error.what();
            EXPECT_EQ(accepted, 0) << error.what();
            ++m_Refused;
        }
        if (cGame::Get().GetWorld() != world)
            cGame::Get().LoadGame("Save/good.dat", 1);
    }

    cManualClock m_Clock;
    cNullGraphics m_Graphics;
    std::vector<std::pair<uint32_t, std::string>> m_Sections;
    int m_Loaded = 0;
    int m_Refused = 0;
};
} // namespace

TEST_P(DamagedSave, EverySectionSpoiledIsRefusedBeforeTheRunningGameEndsOrLoadsAndPlaysOn)
{
    std::mt19937 random(7);
    for (size_t index = 0; index < m_Sections.size(); ++index)
    {
        const auto& [type, content] = m_Sections[index];
        std::string noise(content.size(), '\0');
        for (char& byte : noise)
            byte = static_cast<char>(random());
        const std::pair<const char*, std::string> damages[] = {
            {"one byte", "\x01"},
            {"emptied", ""},
            {"halved", content.substr(0, content.size() / 2)},
            {"random", noise},
        };
        for (const auto& [damage, spoiled] : damages)
            LoadOverRunningGame(With(index, spoiled), CStringFormat("section %u %s", type, damage).Str());
    }
    EXPECT_GT(m_Refused, 0);
    EXPECT_GT(m_Loaded, 0) << "the timer order, the computer player's view, the random channels and the clock are "
                              "not needed";
}

namespace
{
/// A save with one name changed by a letter: which name, and the sections with it.
struct cRenamed
{
    std::string m_What;
    cSections m_Sections;
};

/// The names of the names section, each with the place of its first letter.
std::vector<std::pair<size_t, std::string>> NamesOf(const std::string& names)
{
    std::vector<std::pair<size_t, std::string>> found;
    for (size_t at = sizeof(uint32_t); at < names.size();)
    {
        std::string name = names.c_str() + at;
        found.emplace_back(at, name);
        at += name.size() + 1 + sizeof(uint32_t);
    }
    return found;
}

/// Each type name and member name that the save holds, changed by a letter: those of the names section, and the type
/// names that the other sections hold as values, in every place of their section.
std::vector<cRenamed> EachNameChangedByALetter(const cSections& sections)
{
    std::vector<cRenamed> renamed;
    for (size_t index = 0; index < sections.size(); ++index)
    {
        const auto& [type, content] = sections[index];
        if (type == cSaveGame::SECTION_NAMES)
        {
            for (const auto& [at, name] : NamesOf(content))
                if (!name.empty())
                {
                    renamed.push_back({"name '" + name + "'", sections});
                    renamed.back().m_Sections[index].second.replace(at, name.size(), WithOneLetterChanged(name));
                }
            continue;
        }
        for (const auto& [text, places] : WholeStrings(content))
            if (!text.empty() && IsPlainFileName(text) && FileExists(cFactory::GetBaseFileName(CString(text))))
            {
                renamed.push_back({CStringFormat("type '%s' in section %u", text.c_str(), type).Str(), sections});
                for (const size_t at : places)
                    renamed.back().m_Sections[index].second.replace(at, text.size(), WithOneLetterChanged(text));
            }
    }
    return renamed;
}

/// A save that loads plays ten minutes, which a sanitized build plays many times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr size_t RENAMED_DRAWN = 6;
#else
constexpr size_t RENAMED_DRAWN = 60;
#endif
} // namespace

TEST_P(DamagedSave, EachTypeAndMemberNameChangedByALetterIsRefusedAtTheLoadOrPlaysTenMinutes)
{
    // A design's ship type, a weapon's projectile or a member that the play looks up later, misspelt, ended the
    // program a few seconds into play; the load's check now finds each, or the game plays on without it.
    std::vector<cRenamed> cases = EachNameChangedByALetter(m_Sections);
    ASSERT_GT(cases.size(), 100U);
    std::ranges::shuffle(cases, std::mt19937(11));
    // The fighter's design, which every empire builds within the first minutes, is always among those drawn.
    const auto fighter = std::ranges::find(cases, "type 'Fighter' in section 4", &cRenamed::m_What);
    ASSERT_NE(fighter, cases.end());
    std::iter_swap(cases.begin(), fighter);
    cases.resize(std::min(cases.size(), RENAMED_DRAWN));
    for (const cRenamed& renamed : cases)
        LoadOverRunningGame(DeflateSave(JoinSave(renamed.m_Sections)), renamed.m_What, "Save/damaged.dat", 600'000);
    EXPECT_GT(m_Refused, 0);
}

TEST_P(DamagedSave, ProductsCutAnywhereAreRefusedWithTheRunningGameAsItWas)
{
    // Each cut stops the revival at another product, part of whose own products came back beside the running game.
    // None of them ever started or was linked, and each goes without reaching through the links that it lacks, or
    // anything of the running game.
    constexpr size_t CUTS = 48;
    size_t products = 0;
    while (m_Sections[products].first != cSaveGame::SECTION_PRODUCTS)
        ++products;
    const std::string& content = m_Sections[products].second;
    for (size_t cut = 1; cut < CUTS; ++cut)
    {
        // A cut that falls between two records leaves a shorter game, which loads.
        LoadOverRunningGame(With(products, content.substr(0, content.size() * cut / CUTS)),
                            CStringFormat("cut at %zu of %zu", cut, CUTS).Str());
    }
    EXPECT_GT(m_Refused, static_cast<int>(CUTS * 3 / 4));
}

TEST_P(DamagedSave, AWorldValueThatDoesNotReadIsRefusedWithTheRunningGameAsItWas)
{
    // The world's block is whole, but the name of its level file has lost its end: the record's length passes the
    // block's check, its value only the world's own load.
    auto sections = m_Sections;
    const uint32_t number = NameNumber(sections, "ScenarioFileName");
    std::string& products = Content(sections, cSaveGame::SECTION_PRODUCTS);
    const size_t at = MemberValueAt(products, 0, number);
    ASSERT_NE(at, std::string::npos);
    uint16_t length = 0;
    std::memcpy(&length, products.data() + at - 2 * sizeof length, sizeof length);
    ASSERT_GT(length, 0);
    std::memset(products.data() + at, 'x', length);
    LoadOverRunningGame(DeflateSave(JoinSave(sections)), "world's level file");
    EXPECT_EQ(m_Refused, 1);
}

namespace
{
std::vector<cAIFleet*> AllFleets()
{
    std::vector<cAIFleet*> fleets;
    for (cEmpire& empire : AllProducts<cEmpire>())
        if (const cAIEmpire* ai = empire.GetAIEmpire())
            for (const tProductPtr<cAIFleet>& fleet : ai->GetFleets())
                fleets.push_back(fleet.get());
    return fleets;
}

/// The fleet's subscriptions to the group's end, and whom each names as the member that goes.
std::vector<const cRoot*> MembersNamedToFleet(const cGroup& group, const cAIFleet& fleet)
{
    std::vector<const cRoot*> named;
    for (const std::unique_ptr<cEvent>& event : group.GetEvents().GetEvents())
        if (!event->m_Removed && event->m_ID == ENTITY_EVENT_DESTROYED && event->m_CallBack->m_Target == &fleet)
        {
            const auto* callBack = KindCast<cEvent::cCallBackRoot>(event->m_CallBack.get());
            named.push_back(callBack ? callBack->m_Arg : nullptr);
        }
    return named;
}
} // namespace

TEST_P(DamagedSave, AFleetLeadsTheGroupsThatTellItOfTheirEndAndNameItAsTheirs)
{
    // A save whose fleets' members lack the subscription that lets them go, or name the wrong member in it, or
    // name no fleet of their own: a member kept, whose group then went, was ordered from its freed memory.
    std::vector<std::pair<cAIFleet*, cAIGroup*>> spoiled;
    for (cAIFleet* fleet : AllFleets())
    {
        if (fleet->m_AIGroupsArray.empty())
            continue;
        // Each fleet of the level's first minute leads one group; it takes another of its empire.
        const cEmpire* owner = fleet->m_AIGroupsArray.front()->GetGroup()->GetOwner();
        for (cGroup& group : AllProducts<cGroup>())
            if (fleet->m_AIGroupsArray.size() < 2 && group.GetOwner() == owner && !group.GetAI()->m_Fleet)
                fleet->AddGroup(group.GetAI());
        if (fleet->m_AIGroupsArray.size() >= 2)
            spoiled.emplace_back(fleet, fleet->m_AIGroupsArray[0]);
    }
    ASSERT_FALSE(spoiled.empty());
    for (auto [fleet, member] : spoiled)
    {
        member->GetGroup()->GetEvents().RemoveTarget(fleet);
        cAIGroup* other = fleet->m_AIGroupsArray[1];
        other->GetGroup()->GetEvents().RemoveTarget(fleet);
        other->GetGroup()->GetEvents().Add(std::make_unique<cEvent>(
            ENTITY_EVENT_DESTROYED,
            std::make_unique<cEvent::cCallBackRoot>(fleet, fleet->GetCallbackByName("OnGroupDeath"), member)));
    }
    // One more fleet names a member that names no fleet.
    cAIGroup* stray = spoiled.front().first->m_AIGroupsArray.back();
    stray->LeaveFleet();
    LoadSpoiled([&] {
        stray->m_Fleet = spoiled.front().first;
        for (const auto& entry : spoiled)
            entry.first->RemoveAllGroups();
    });

    // A group's computer player and a fleet name each other, and only then does the group tell that fleet of its
    // end, naming its own computer player.
    for (cGroup& group : AllProducts<cGroup>())
        for (const cAIFleet* fleet : AllFleets())
        {
            cAIGroup* ai = group.GetAI();
            const auto listed = std::ranges::count(fleet->m_AIGroupsArray, ai);
            EXPECT_LE(listed, 1);
            EXPECT_EQ(listed == 1, ai->m_Fleet == fleet);
            EXPECT_EQ(MembersNamedToFleet(group, *fleet),
                      listed ? std::vector<const cRoot*>{ai} : std::vector<const cRoot*>{});
        }

    // Each member's group goes; no fleet may keep it.
    for (cAIFleet* fleet : AllFleets())
        while (!fleet->m_AIGroupsArray.empty())
        {
            const cAIGroup* member = fleet->m_AIGroupsArray.front();
            member->GetGroup()->DeleteSelf();
            for (const cAIFleet* any : AllFleets())
                ASSERT_FALSE(std::ranges::count(any->m_AIGroupsArray, member)) << "a fleet keeps a member that went";
        }
    Play(10'000);
}

TEST_P(DamagedSave, EachProductionEntryIsLoadedIntoOnePlaceOfOneQueue)
{
    // A save whose queue has an empty place, lists an entry twice, and shares one with another planet's queue: the
    // empty place was read by the computer player's census, and a shared entry was destroyed by both queues.
    std::vector<cProduction*> queues;
    for (cPlanet& planet : AllProducts<cPlanet>())
        if (cProduction* queue = planet.GetProduction())
            queues.push_back(queue);
    ASSERT_GE(queues.size(), 2U);
    const auto full = std::ranges::find_if(queues, [](const cProduction* queue) { return queue->GetItemCount() > 0; });
    ASSERT_NE(full, queues.end());
    cProduction& queue = **full;
    cProduction& other = *(queues.front() == &queue ? queues.back() : queues.front());
    cProductionItem* shared = queue.GetItem(0);
    const auto queueItems = queue.m_ProductionItems;
    const auto otherItems = other.m_ProductionItems;
    queue.m_ProductionItems.insert(queue.m_ProductionItems.begin(), nullptr);
    queue.m_ProductionItems.push_back(shared);
    other.m_ProductionItems.push_back(shared);
    LoadSpoiled([&] {
        queue.m_ProductionItems = queueItems;
        other.m_ProductionItems = otherItems;
    });

    std::vector<const cProductionItem*> entries;
    for (cPlanet& planet : AllProducts<cPlanet>())
        if (const cProduction* loaded = planet.GetProduction())
            for (int i = 0; i < loaded->GetItemCount(); ++i)
            {
                ASSERT_NE(loaded->GetItem(i), nullptr) << planet.GetStringID().Str();
                ASSERT_EQ(std::ranges::count(entries, loaded->GetItem(i)), 0) << planet.GetStringID().Str();
                entries.push_back(loaded->GetItem(i));
            }
    // The computer players count their queues every five seconds, and the end of the level destroys each queue.
    Play(10'000);
}

TEST_P(DamagedSave, TheComputerPlayersGuardedEntitiesAndEscapeTargetsAreWatchedWhereTheyAre)
{
    // A save can lack a link's subscription on its target, and the link then outlived the target; or hold it on
    // another entity, which then called the computer player after its end.
    std::vector<cGroup*> groups;
    for (cGroup& group : AllProducts<cGroup>())
        groups.push_back(&group);
    const std::vector<cAIFleet*> fleets = AllFleets();
    ASSERT_GE(groups.size(), 3U);
    ASSERT_FALSE(fleets.empty());
    cGroup& stray = *groups[0];
    cGroup& escape = *groups[1];
    cGroup& guarded = *groups[2];
    cAIGroup& ai = *stray.GetAI();
    cAIFleet& fleet = *fleets.front();
    cAIEmpire& empire = *fleet.m_AI;
    ai.SetEscapeTargetGroup(&escape);
    ai.SetGuardedEntity(&guarded);
    fleet.SetGuardedEntity(&escape);
    empire.SetGuardedEntity(&guarded);
    struct cLink
    {
        cProduct* m_Subscriber;
        const char* m_Handler;
        cGroup* m_Target;
        long m_Watches; ///< A fleet watches its guarded entity's change too.
    };
    const cLink links[] = {{&ai, "OnEscapeTargetGroupDeath", &escape, 1},
                           {&ai, "OnGuardedEntityDeath", &guarded, 1},
                           {&fleet, "OnGuardedEntityDeath", &escape, 2},
                           {&empire, "OnGuardedEntityDeath", &guarded, 1}};
    const auto watches = [](const cLink& link) {
        return [&link](const cEvent& event) {
            return event.Calls(link.m_Subscriber, link.m_Subscriber->GetCallbackByName(link.m_Handler));
        };
    };
    for (const cLink& link : links)
    {
        link.m_Target->GetEvents().RemoveIf(watches(link));
        stray.GetEvents().Add(std::make_unique<cEvent>(
            ENTITY_EVENT_DESTROYED, std::make_unique<cEvent::cCallBackVoid>(
                                        link.m_Subscriber, link.m_Subscriber->GetCallbackByName(link.m_Handler))));
    }
    const int ids[] = {stray.GetID(), escape.GetID(), guarded.GetID(), fleet.GetID(), empire.GetID()};
    LoadSpoiled([&] {
        for (const cLink& link : links)
            stray.GetEvents().RemoveIf(watches(link));
        ai.SetEscapeTargetGroup(nullptr);
        ai.SetGuardedEntity(nullptr);
        fleet.SetGuardedEntity(nullptr);
        empire.SetGuardedEntity(nullptr);
    });

    cGroup* loadedStray = FindProductByID<cGroup>(ids[0]);
    cGroup* loadedEscape = FindProductByID<cGroup>(ids[1]);
    cGroup* loadedGuarded = FindProductByID<cGroup>(ids[2]);
    auto* loadedFleet = FindProductByID<cAIFleet>(ids[3]);
    auto* loadedEmpire = FindProductByID<cAIEmpire>(ids[4]);
    ASSERT_TRUE(loadedStray && loadedEscape && loadedGuarded && loadedFleet && loadedEmpire);
    cAIGroup& loadedAI = *loadedStray->GetAI();
    const cLink loadedLinks[] = {{&loadedAI, "OnEscapeTargetGroupDeath", loadedEscape, 1},
                                 {&loadedAI, "OnGuardedEntityDeath", loadedGuarded, 1},
                                 {loadedFleet, "OnGuardedEntityDeath", loadedEscape, 2},
                                 {loadedEmpire, "OnGuardedEntityDeath", loadedGuarded, 1}};
    for (const cLink& link : loadedLinks)
    {
        SCOPED_TRACE(link.m_Handler);
        EXPECT_EQ(Subscriptions(*link.m_Target, *link.m_Subscriber, link.m_Handler), link.m_Watches);
        EXPECT_EQ(Subscriptions(*loadedStray, *link.m_Subscriber, link.m_Handler), 0);
    }

    // The targets go, and each link with them. The empire's guarded entity goes last: its end lets the empire
    // disband fleets that lead no group.
    loadedEscape->DeleteSelf();
    EXPECT_NE(loadedAI.m_EscapeTargetGroup, loadedEscape);
    EXPECT_EQ(loadedFleet->m_GuardedEntity, nullptr);
    loadedGuarded->DeleteSelf();
    EXPECT_EQ(loadedAI.m_GuardedEntity, nullptr);
    EXPECT_EQ(loadedEmpire->m_GuardedEntity, nullptr);
    loadedStray->DeleteSelf();
    Play(10'000);
}

TEST_P(DamagedSave, TheComputerPlayersLinksAreWatchedOnTheEventsThatTheyWaitFor)
{
    // A save can give a link's subscription to its target's change in place of its end: the computer player let go of
    // a target that still lived, and the change subscription outlived the computer player.
    const std::vector<cAIFleet*> fleets = AllFleets();
    const auto fleet = std::ranges::find_if(fleets, [](const cAIFleet* f) { return !f->m_AIGroupsArray.empty(); });
    ASSERT_NE(fleet, fleets.end());
    cAIFleet& leader = **fleet;
    cAIGroup& member = *leader.m_AIGroupsArray.front();
    cGroup& guarded = *member.GetGroup();
    std::vector<cGroup*> others;
    for (cGroup& group : AllProducts<cGroup>())
        if (&group != &guarded)
            others.push_back(&group);
    ASSERT_GE(others.size(), 2U);
    cAIGroup& ai = *others[0]->GetAI();
    cGroup& escape = *others[1];
    ai.SetEscapeTargetGroup(&escape);
    ai.SetGuardedEntity(&guarded);
    leader.m_AI->SetGuardedEntity(&escape);
    struct cLink
    {
        cProduct* m_Subscriber;
        const char* m_Handler;
        cGroup* m_Target;
        cRoot* m_Argument;
    };
    const cLink links[] = {{&ai, "OnEscapeTargetGroupDeath", &escape, nullptr},
                           {&ai, "OnGuardedEntityDeath", &guarded, nullptr},
                           {leader.m_AI, "OnGuardedEntityDeath", &escape, nullptr},
                           {&leader, "OnGroupDeath", member.GetGroup(), &member}};
    // Each link's subscription moves to the event, and back again for the running game.
    const auto move = [](const cLink& link, int event) {
        const cEventFunction handler = link.m_Subscriber->GetCallbackByName(link.m_Handler);
        cEventHolder& events = link.m_Target->GetEvents();
        events.RemoveIf([&](const cEvent& held) { return held.Calls(link.m_Subscriber, handler); });
        if (link.m_Argument)
            events.Add(std::make_unique<cEvent>(
                event, std::make_unique<cEvent::cCallBackRoot>(link.m_Subscriber, handler, link.m_Argument)));
        else
            events.Add(
                std::make_unique<cEvent>(event, std::make_unique<cEvent::cCallBackVoid>(link.m_Subscriber, handler)));
    };
    for (const cLink& link : links)
        move(link, ENTITY_EVENT_CHANGED);
    const int ids[] = {ai.GetGroup()->GetID(), escape.GetID(), guarded.GetID(), leader.GetID(), leader.m_AI->GetID()};
    LoadSpoiled([&] {
        for (const cLink& link : links)
            move(link, ENTITY_EVENT_DESTROYED);
    });

    auto* loadedAI = FindProductByID<cGroup>(ids[0])->GetAI();
    auto* loadedEscape = FindProductByID<cGroup>(ids[1]);
    auto* loadedGuarded = FindProductByID<cGroup>(ids[2]);
    auto* loadedLeader = FindProductByID<cAIFleet>(ids[3]);
    auto* loadedEmpire = FindProductByID<cAIEmpire>(ids[4]);
    ASSERT_TRUE(loadedAI && loadedEscape && loadedGuarded && loadedLeader && loadedEmpire);
    const cLink loadedLinks[] = {{loadedAI, "OnEscapeTargetGroupDeath", loadedEscape, nullptr},
                                 {loadedAI, "OnGuardedEntityDeath", loadedGuarded, nullptr},
                                 {loadedEmpire, "OnGuardedEntityDeath", loadedEscape, nullptr},
                                 {loadedLeader, "OnGroupDeath", loadedGuarded, nullptr}};
    for (const cLink& link : loadedLinks)
    {
        SCOPED_TRACE(link.m_Handler);
        const cEventFunction handler = link.m_Subscriber->GetCallbackByName(link.m_Handler);
        std::vector<int> events;
        for (const std::unique_ptr<cEvent>& event : link.m_Target->GetEvents().GetEvents())
            if (!event->m_Removed && event->Calls(link.m_Subscriber, handler))
                events.push_back(event->m_ID);
        EXPECT_EQ(events, std::vector<int>{ENTITY_EVENT_DESTROYED});
    }

    // A change is no end: every link stays.
    constexpr int NO_EMPIRES_CHANGE = 1000;
    loadedEscape->FireChanged(NO_EMPIRES_CHANGE);
    loadedGuarded->FireChanged(NO_EMPIRES_CHANGE);
    EXPECT_EQ(loadedAI->m_EscapeTargetGroup, loadedEscape);
    EXPECT_EQ(loadedAI->m_GuardedEntity, loadedGuarded);
    EXPECT_EQ(loadedEmpire->m_GuardedEntity, loadedEscape);
    EXPECT_EQ(std::ranges::count(loadedLeader->m_AIGroupsArray, loadedGuarded->GetAI()), 1);
    Play(10'000);
}

TEST_P(DamagedSave, AProductWithoutTheTypeThatItsClassNeedsIsRefused)
{
    // A record of an EMP probe that names no type: a probe cannot take the shared definition of the products that
    // have none. It was made before that was found, and went without any, which its teardown read.
    auto sections = m_Sections;
    const uint32_t noName = NameNumber(sections, "");
    std::string& products = Content(sections, cSaveGame::SECTION_PRODUCTS);
    for (const uint32_t word : {static_cast<uint32_t>(cEMPProbe::StaticClassID()), noName, 0U, 0U, 0U, 0U})
    {
        products.resize(products.size() + sizeof word);
        SetWordAt(products, products.size() - sizeof word, word);
    }
    LoadOverRunningGame(DeflateSave(JoinSave(sections)), "EMP probe without type");
    EXPECT_EQ(m_Refused, 1);
}

TEST_P(DamagedSave, ALinkKeepsTheSubscriptionOnItsTargetAndNoneElsewhere)
{
    // One invention's record gives the subscription of its planet's link to another planet, whose link holds
    // another invention. The first planet would not hear of its invention's end, and the invention would call the
    // second planet after it had gone, as the level's end has planets go before inventions.
    auto sections = m_Sections;
    std::string& products = Content(sections, cSaveGame::SECTION_PRODUCTS);
    const std::vector<size_t> links = SubscriptionsTo(products, "OnInventionLost");
    ASSERT_GE(links.size(), 2U);
    const int32_t first = static_cast<int32_t>(WordAt(products, links[0] + 4));
    const int32_t second = static_cast<int32_t>(WordAt(products, links[1] + 4));
    ASSERT_NE(first, second);
    SetWordAt(products, links[0] + 4, static_cast<uint32_t>(second));
    WriteFile("Save/damaged.dat", DeflateSave(JoinSave(sections)));
    cGame::Get().LoadGame("Save/damaged.dat", 1);

    const cPlanet* losing = FindProductByID<cPlanet>(first);
    const cPlanet* other = FindProductByID<cPlanet>(second);
    ASSERT_TRUE(losing && other && losing->GetInvention() && other->GetInvention());
    ASSERT_NE(losing->GetInvention(), other->GetInvention());
    EXPECT_EQ(Subscriptions(*losing->GetInvention(), *losing, "OnInventionLost"), 1);
    EXPECT_EQ(Subscriptions(*losing->GetInvention(), *other, "OnInventionLost"), 0);
    EXPECT_EQ(Subscriptions(*other->GetInvention(), *other, "OnInventionLost"), 1);
    cGame::Get().Unfreeze();
    Play(5'000);
}

// The cases that need a battle under way half a minute in: Tarrow has one, the script level not yet.
class DamagedSaveInBattle : public DamagedSave
{
};

TEST_P(DamagedSaveInBattle, AGroupControllerKeepsNoSubscriptionOnWhatItDoesNotFollow)
{
    // The subscription to the end of a controller's target, given to another controller, which follows nothing there:
    // the entity would call that controller once its group had gone.
    auto sections = m_Sections;
    std::string& products = Content(sections, cSaveGame::SECTION_PRODUCTS);
    const std::vector<size_t> targets = SubscriptionsTo(products, "OnTargetLost");
    ASSERT_FALSE(targets.empty()) << "a group of this level has a target half a minute in";
    const std::vector<size_t> arrivals = SubscriptionsTo(products, "EventHandler");
    const int32_t follower = static_cast<int32_t>(WordAt(products, targets[0] + 4));
    const auto stranger = std::ranges::find_if(
        arrivals, [&](size_t at) { return static_cast<int32_t>(WordAt(products, at + 4)) != follower; });
    ASSERT_NE(stranger, arrivals.end());
    const int32_t other = static_cast<int32_t>(WordAt(products, *stranger + 4));
    SetWordAt(products, targets[0] + 4, static_cast<uint32_t>(other));
    WriteFile("Save/damaged.dat", DeflateSave(JoinSave(sections)));
    cGame::Get().LoadGame("Save/damaged.dat", 1);

    const cGroupController* following = FindProductByID<cGroupController>(follower);
    const cGroupController* notFollowing = FindProductByID<cGroupController>(other);
    ASSERT_TRUE(following && notFollowing && following->m_TargetEntity);
    ASSERT_NE(notFollowing->m_TargetEntity, following->m_TargetEntity);
    EXPECT_EQ(Subscriptions(*following->m_TargetEntity, *notFollowing, "OnTargetLost"), 0);
    EXPECT_EQ(Subscriptions(*following->m_TargetEntity, *following, "OnTargetLost"), 1);
    cGame::Get().Unfreeze();
    Play(5'000);
}

TEST_P(DamagedSave, AGroupControllersTargetListNamesEachEntityOnce)
{
    // A save whose controller lists one enemy twice: its end took one entry out, the other stayed and was read as a
    // target after the enemy had gone.
    cGroup* attacker = nullptr;
    cGroup* enemy = nullptr;
    for (cGroup& group : AllProducts<cGroup>())
        for (cGroup& other : AllProducts<cGroup>())
            if (!attacker && group.GetOwner() && other.GetOwner() && group.GetOwner() != other.GetOwner())
            {
                attacker = &group;
                enemy = &other;
            }
    ASSERT_TRUE(attacker && enemy);
    cGroupController& controller = attacker->GetController();
    controller.AddTargetEntityCannon(enemy);
    controller.m_TargetEntityCannonArray.Add(enemy);
    const int ids[] = {attacker->GetID(), enemy->GetID()};
    LoadSpoiled([&] { controller.m_TargetEntityCannonArray.Remove(enemy, true); });

    auto* loadedAttacker = FindProductByID<cGroup>(ids[0]);
    auto* loadedEnemy = FindProductByID<cGroup>(ids[1]);
    ASSERT_TRUE(loadedAttacker && loadedEnemy);
    const cGroupController& loadedController = loadedAttacker->GetController();
    EXPECT_EQ(std::ranges::count(loadedController.m_TargetEntityCannonArray, loadedEnemy), 1);
    EXPECT_EQ(Subscriptions(*loadedEnemy, loadedController, "OnRemoveTargetEntityCannon"), 1);
    loadedEnemy->DeleteSelf();
    EXPECT_EQ(std::ranges::count(loadedController.m_TargetEntityCannonArray, loadedEnemy), 0);
    Play(5'000);
}

TEST_P(DamagedSave, AGroupControllersPlaceThatIsNoNumberIsRefused)
{
    // The offset of a group's formation, which every ship's place in it takes up: a ship went to no number, and with
    // it its model's rotation.
    auto sections = m_Sections;
    const uint32_t number = NameNumber(sections, "FormationVector");
    std::string& products = Content(sections, cSaveGame::SECTION_PRODUCTS);
    const uint32_t record = sizeof(tVec3<float>) | number << 16;
    const size_t at = products.find(std::string(reinterpret_cast<const char*>(&record), sizeof record));
    ASSERT_NE(at, std::string::npos);
    SetWordAt(products, at + sizeof record + sizeof(float), 0x7FC00000); // a quiet not-a-number as y
    LoadOverRunningGame(DeflateSave(JoinSave(sections)), "formation offset");
    EXPECT_EQ(m_Refused, 1);
}

TEST_P(DamagedSave, AScriptBesideTheSaveThatDoesNotParseIsRefusedBeforeTheRunningGameEnds)
{
    // The file beside a save that a load runs in place of the mission script's saved nodes, cut short behind the tie
    // of its root: the script would have run without nodes. The save of a level without a mission script runs none,
    // and loads.
    const bool runsScript = std::string_view(GetParam()) == "TestScriptsAF";
    const std::string own = runsScript ? ReadFile("Save/good.dat.scp") : "<Script>";
    WriteFile("Save/damaged.dat.scp", own.substr(0, own.find('>') + 1) + "\n<Command>ADDMONEY");
    LoadOverRunningGame(ReadFile("Save/good.dat"), "cut script beside the save", "Save/damaged.dat.scp");
    EXPECT_EQ(m_Refused, runsScript ? 1 : 0);
    EXPECT_EQ(m_Loaded, runsScript ? 0 : 1);
}

namespace
{
/// The bytes that a group's record holds for its enemy list: the count, then each enemy and its squared distance.
std::string EnemyListBytes(const cGroup& group)
{
    std::string bytes(sizeof(int32_t), '\0');
    SetWordAt(bytes, 0, static_cast<uint32_t>(group.GetEnemyInRadarRangeArray().size()));
    for (const cGroup::cEnemy& enemy : group.GetEnemyInRadarRangeArray())
    {
        bytes.resize(bytes.size() + 2 * sizeof(uint32_t));
        SetWordAt(bytes, bytes.size() - 8, static_cast<uint32_t>(enemy.m_Group->GetID()));
        std::memcpy(bytes.data() + bytes.size() - 4, &enemy.m_DistanceSq, sizeof(float));
    }
    return bytes;
}
} // namespace

TEST_P(DamagedSave, AnEnemyListHoldsEachEnemyOnceAndHearsOfItsEndThroughOneSubscriptionNamingIt)
{
    // A save whose enemy list names an enemy twice, and whose enemies' subscriptions to the list's handler name no
    // group or wait for another event. The list kept an enemy that had gone, and at the level's end the group read
    // it; or the enemy called the group after the group had gone.
    const cGroup* listener = nullptr;
    for (const cGroup& group : AllProducts<cGroup>())
        if (!listener && group.GetEnemyInRadarRangeArray().size() >= 2)
            listener = &group;
    ASSERT_NE(listener, nullptr) << "a group of this level has two enemies half a minute in";
    auto sections = m_Sections;
    std::string& products = Content(sections, cSaveGame::SECTION_PRODUCTS);
    const std::string list = EnemyListBytes(*listener);
    const size_t at = products.find(list);
    ASSERT_NE(at, std::string::npos);
    SetWordAt(products, at + 12, WordAt(products, at + 4));

    const std::string handler = "OnExistsEnemyInRadarrangeDeath";
    const std::vector<size_t> subscriptions = SubscriptionsTo(products, handler);
    ASSERT_GE(subscriptions.size(), 2U);
    const size_t argument = 2 * sizeof(uint32_t) + handler.size() + 1 + sizeof(uint32_t);
    SetWordAt(products, subscriptions[0] + argument, static_cast<uint32_t>(NO_ENTITY_ID));
    SetWordAt(products, subscriptions[1], ENTITY_EVENT_DESTROYED);
    WriteFile("Save/damaged.dat", DeflateSave(JoinSave(sections)));
    cGame::Get().LoadGame("Save/damaged.dat", 1);

    std::vector<cGroup*> groups;
    for (cGroup& group : AllProducts<cGroup>())
        groups.push_back(&group);
    for (const cGroup* group : groups)
        for (const cGroup* other : groups)
        {
            const auto listed = std::ranges::count(group->GetEnemyInRadarRangeArray(), other, &cGroup::cEnemy::m_Group);
            EXPECT_LE(listed, 1);
            const cEventFunction function = group->GetCallbackByName(handler.c_str());
            long named = 0, live = 0;
            for (const std::unique_ptr<cEvent>& event : other->GetEvents().GetEvents())
                if (!event->m_Removed && event->Calls(group, function))
                {
                    ++live;
                    const auto* callBack = KindCast<cEvent::cCallBackRoot>(event->m_CallBack.get());
                    named += event->m_ID == ENTITY_EVENT_CHANGED && callBack && callBack->m_Arg == other;
                }
            EXPECT_EQ(live, listed);
            EXPECT_EQ(named, listed);
        }

    // The groups go one by one; no list keeps one that went.
    while (!groups.empty())
    {
        cGroup* gone = groups.back();
        groups.pop_back();
        gone->DeleteSelf();
        for (const cGroup* group : groups)
            ASSERT_EQ(std::ranges::count(group->GetEnemyInRadarRangeArray(), gone, &cGroup::cEnemy::m_Group), 0);
    }
    cGame::Get().Unfreeze();
    Play(5'000);
}

namespace
{
/// For each entity, the live subscriptions on it in the order in which it calls them: the event, the subscriber and
/// the handler's name.
std::vector<std::string> SubscribersOfEntities()
{
    std::vector<std::string> lines;
    for (const cEntity& entity : AllProducts<cEntity>())
        for (const std::unique_ptr<cEvent>& event : entity.GetEvents().GetEvents())
            if (const auto* subscriber = KindCast<cProduct>(event->m_CallBack->m_Target);
                subscriber && !event->m_Removed)
                lines.push_back(CStringFormat("%d: event %d, %d %s", entity.GetID(), event->m_ID, subscriber->GetID(),
                                              subscriber->GetCallbackName(event->m_CallBack->GetFunction()).c_str())
                                    .c_str());
    return lines;
}
} // namespace

TEST_P(DamagedSave, ALoadedGameCallsEachEntitysSubscribersInTheOrderOfTheUnbrokenGame)
{
    // An entity's event calls its subscribers in their order, which is the order in which their handlers act. An
    // entry of a group's enemy list that a save brought back did not hold its subscription, so the group's next look
    // around let it go and subscribed again behind the others, where the unbroken game kept it in its place.
    const std::vector<std::string> saved = SubscribersOfEntities();
    Play(3'000);
    const std::vector<std::string> unbroken = SubscribersOfEntities();
    cGame::Get().LoadGame("Save/good.dat", 1);
    ASSERT_NE(cGame::Get().GetWorld(), nullptr);
    EXPECT_EQ(SubscribersOfEntities(), saved);
    cGame::Get().Unfreeze();
    Play(3'000);
    EXPECT_EQ(SubscribersOfEntities(), unbroken);
}

TEST_P(DamagedSave, EveryDesignSlotOfALoadedGameGoesWithItsDesignOrWithTheLevel)
{
    // A save whose design slots name no design, one of them in its design's list and one in none. Neither was freed:
    // every level loaded so left them behind, and the design lost a slot that its ships' pods stand for.
    std::vector<cInvention*> designs;
    for (cInvention& invention : AllProducts<cInvention>())
        if (!invention.m_InventionPodArray.empty())
            designs.push_back(&invention);
    ASSERT_GE(designs.size(), 2U);
    cInvention& design = *designs[0];
    cInvention& other = *designs[1];
    cInventionPod& listed = *design.m_InventionPodArray.front();
    cInventionPod& unlisted = *other.m_InventionPodArray.back();
    const size_t slotCount = design.m_InventionPodArray.size();
    const int ids[] = {design.GetID(), listed.GetID(), unlisted.GetID()};
    listed.m_BaseInvention = nullptr;
    unlisted.m_BaseInvention = nullptr;
    other.m_InventionPodArray.pop_back();
    LoadSpoiled([&] {
        listed.m_BaseInvention = &design;
        unlisted.m_BaseInvention = &other;
        other.m_InventionPodArray.push_back(&unlisted);
    });

    const auto* loadedDesign = FindProductByID<cInvention>(ids[0]);
    const auto* loadedListed = FindProductByID<cInventionPod>(ids[1]);
    ASSERT_TRUE(loadedDesign && loadedListed);
    EXPECT_EQ(loadedListed->m_BaseInvention, loadedDesign);
    EXPECT_EQ(loadedDesign->m_InventionPodArray.size(), slotCount);
    EXPECT_EQ(loadedDesign->m_InventionPodArray.front(), loadedListed);
    Play(5'000);
    cGame::Get().CloseWorld();
    EXPECT_EQ(FiledDesignSlots(), 0U);
}

TEST_P(DamagedSave, TwoProductsOfOneIdentifierAreRefused)
{
    // A save in which two inventions have one identifier: every link to either reached the first, and the level's
    // end freed one of its design slots twice.
    std::vector<cInvention*> inventions;
    for (cInvention& invention : AllProducts<cInvention>())
        inventions.push_back(&invention);
    ASSERT_GE(inventions.size(), 2U);
    cInvention& renamed = *inventions[0];
    const int own = renamed.GetID();
    renamed.SetID(inventions[1]->GetID());
    cGame::Get().SaveGame("Save/spoiled.dat");
    renamed.SetID(own);
    LoadOverRunningGame(ReadFile("Save/spoiled.dat"), "two inventions of one identifier");
    EXPECT_EQ(m_Refused, 1);
}

TEST_P(DamagedSave, ASolarSystemThatTheWorldDoesNotHaveIsRefused)
{
    // A group, a ship, a planet, a shot or a solar system that stands in a solar system of the world's count or more,
    // or below -1, or a world that shows one: each solar system's lists of groups and of obstacles were made for every
    // index up to it, millions of them, and the computer player's read past its own.
    const cWorld& world = *cGame::Get().GetWorld();
    const auto systems = static_cast<int32_t>(world.m_SolarSystems.size());
    std::vector<std::pair<const char*, const cProduct*>> standing = {
        {"world", nullptr},
        {"group", FirstProduct<cGroup>()},
        {"ship", FirstProduct<cShip>()},
        {"planet", FirstProduct<cPlanet>()},
        {"solar system", FirstProduct<cSolarSystem>()},
    };
    ASSERT_EQ(std::ranges::count(standing, nullptr, &std::pair<const char*, const cProduct*>::second), 1);
    // Half a minute in, Tarrow has no shot in flight.
    if (const cProduct* shot = FirstProduct<cBulletEntity>())
        standing.emplace_back("shot", shot);
    for (const auto& [what, product] : standing)
        for (const int32_t system : {-2, systems, 5'000'000})
        {
            auto sections = m_Sections;
            const uint32_t number = NameNumber(sections, product ? "SolarSystemID" : "ActSolarSystemID");
            std::string& products = Content(sections, cSaveGame::SECTION_PRODUCTS);
            const size_t block = product ? MemberBlockOf(products, *product) : 0;
            ASSERT_NE(block, std::string::npos) << what;
            const size_t at = MemberValueAt(products, block, number);
            ASSERT_NE(at, std::string::npos) << what;
            SetWordAt(products, at, static_cast<uint32_t>(system));
            LoadOverRunningGame(DeflateSave(JoinSave(sections)), CStringFormat("%s in %d", what, system).Str());
        }
    EXPECT_EQ(m_Refused, static_cast<int>(standing.size() * 3));
}

TEST_P(DamagedSave, APlanetTypeThatTheGameDoesNotDescribeIsRefused)
{
    // A planet type takes its looks again from the game's planet types by its identifier as it starts, once the
    // running game has ended: one of an identifier that they lack ended the load there, and a world half started was
    // torn down.
    cPlanetType& type = *cGame::Get().GetWorld()->m_PlanetTypes.front();
    const CString own = type.GetStringID();
    type.SetStringID("qorvette planet");
    cGame::Get().SaveGame("Save/spoiled.dat");
    type.SetStringID(own);
    LoadOverRunningGame(ReadFile("Save/spoiled.dat"), "planet type that the game lacks");
    EXPECT_EQ(m_Refused, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, DamagedSave, testing::Values("Tarrow", "TestScriptsAF"));
INSTANTIATE_TEST_SUITE_P(Levels, DamagedSaveInBattle, testing::Values("Tarrow"));

TEST_P(DamagedSave, APlanetsTargetListsAreWatchedOnTheirTargetsAlone)
{
    // A save can lack a listed target's subscription, and the entry then outlived its target; name another ship in
    // it, which the subscription then took from the list in the target's place; or hold one on a ship that no list
    // names, which then called the planet's computer player after its end.
    const auto [planet, ships] = OwnedPlanetAndShips();
    ASSERT_NE(planet, nullptr);
    ASSERT_GE(ships.size(), 3U);
    cAIPlanet& ai = *planet->GetAIPlanet();
    cShip& listed = *ships[0];
    cShip& stray = *ships[1];
    cShip& misnamed = *ships[2];
    // The ship's subscriptions to the list's handler give way to one that names another ship, or to none.
    const auto resubscribe = [&](cShip& ship, const char* handler, cShip* named) {
        ship.GetEvents().RemoveIf([&](const cEvent& event) { return event.Calls(&ai, ai.GetCallbackByName(handler)); });
        if (named)
            ship.GetEvents().Add(std::make_unique<cEvent>(
                ENTITY_EVENT_CHANGED,
                std::make_unique<cEvent::cCallBackRoot>(&ai, ai.GetCallbackByName(handler), named)));
    };
    ai.ClearTargetEntityCannonArray();
    ai.ClearTargetEntityTurretArray();
    ai.ClearTargetEntityBlasterArray();
    ai.AddTargetEntityCannon(&listed);
    resubscribe(listed, "RemoveTargetEntityCannon", nullptr);
    resubscribe(stray, "RemoveTargetEntityTurret", &stray);
    ai.AddTargetEntityBlaster(&misnamed);
    resubscribe(misnamed, "RemoveTargetEntityBlaster", &listed);
    const int ids[] = {planet->GetID(), listed.GetID(), stray.GetID(), misnamed.GetID()};
    LoadSpoiled([&] {
        ai.ClearTargetEntityBlasterArray();
        resubscribe(stray, "RemoveTargetEntityTurret", nullptr);
        ai.ClearTargetEntityCannonArray();
    });

    auto* loadedPlanet = FindProductByID<cPlanet>(ids[0]);
    auto* loadedListed = FindProductByID<cShip>(ids[1]);
    auto* loadedStray = FindProductByID<cShip>(ids[2]);
    auto* loadedMisnamed = FindProductByID<cShip>(ids[3]);
    ASSERT_TRUE(loadedPlanet && loadedListed && loadedStray && loadedMisnamed);
    cAIPlanet& loadedAI = *loadedPlanet->GetAIPlanet();
    EXPECT_EQ(Subscriptions(*loadedListed, loadedAI, "RemoveTargetEntityCannon"), 1);
    EXPECT_EQ(Subscriptions(*loadedStray, loadedAI, "RemoveTargetEntityTurret"), 0);

    loadedMisnamed->DeleteSelf();
    EXPECT_TRUE(std::ranges::find(loadedAI.m_TargetEntityBlasterArray, loadedMisnamed) ==
                loadedAI.m_TargetEntityBlasterArray.end());
    loadedListed->DeleteSelf();
    EXPECT_TRUE(std::ranges::find(loadedAI.m_TargetEntityCannonArray, loadedListed) ==
                loadedAI.m_TargetEntityCannonArray.end());
    loadedStray->DeleteSelf();
    Play(10'000);
}

TEST_P(DamagedSave, APlanetWithoutAnOwnerKeepsNoTargetAndNoSubscriptionToItsLists)
{
    // A save of a planet without an owner that still lists a target, with its subscription, and a subscription to
    // another list's handler on a ship that no list names: the lists were emptied at the load, and both
    // subscriptions stayed, where nothing takes them back when the planet's computer player goes.
    const auto [planet, ships] = OwnedPlanetAndShips();
    ASSERT_NE(planet, nullptr);
    ASSERT_GE(ships.size(), 2U);
    cAIPlanet& ai = *planet->GetAIPlanet();
    cShip& listed = *ships[0];
    cShip& stray = *ships[1];
    const cEventFunction turret = ai.GetCallbackByName("RemoveTargetEntityTurret");
    ai.AddTargetEntityCannon(&listed);
    stray.GetEvents().Add(
        std::make_unique<cEvent>(ENTITY_EVENT_CHANGED, std::make_unique<cEvent::cCallBackRoot>(&ai, turret, &stray)));
    cEmpire* owner = planet->GetOwner();
    planet->GetOwnerRef() = nullptr;
    const int ids[] = {planet->GetID(), listed.GetID(), stray.GetID()};
    LoadSpoiled([&] {
        planet->GetOwnerRef() = owner;
        ai.RemoveTargetEntityCannon(&listed);
        stray.GetEvents().RemoveIf([&](const cEvent& event) { return event.Calls(&ai, turret); });
    });

    auto* loadedPlanet = FindProductByID<cPlanet>(ids[0]);
    auto* loadedListed = FindProductByID<cShip>(ids[1]);
    auto* loadedStray = FindProductByID<cShip>(ids[2]);
    ASSERT_TRUE(loadedPlanet && loadedListed && loadedStray);
    ASSERT_EQ(loadedPlanet->GetOwner(), nullptr);
    const cAIPlanet& loadedAI = *loadedPlanet->GetAIPlanet();
    EXPECT_TRUE(loadedAI.m_TargetEntityCannonArray.empty());
    EXPECT_EQ(Subscriptions(*loadedListed, loadedAI, "RemoveTargetEntityCannon"), 0);
    EXPECT_EQ(Subscriptions(*loadedStray, loadedAI, "RemoveTargetEntityTurret"), 0);
    Play(5'000);
}
