#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/PlanetInfo/PlanetInfoScreen.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/EconomyCommands.h"
#include "game/MultiPlayer/Commands/HeroCommands.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/GUI/Support/MessageBoxScreen.h"
#include "tests/game/GUI/Support/StarmapStage.h"

#include <gtest/gtest.h>

#include <string>

using namespace Testing;

namespace
{
/// The planet screen's controls as the game's description has them, with the star map under it and the message box
/// over it.
std::string Screens()
{
    std::string planet = R"(
    [GameViewport] { shortcut = "PlanetInfo", 115 }
    [Starmap] { [Background] { type = "Button" TwoDArea = 0, 0, 800, 600 } }
    [PlanetInfo]
    {
        shortcut = "SelectCat1", 49
        shortcut = "SelectCat2", 50
        [Draw] { type = "Text" TwoDArea = 0, 0, 1, 1 }
        [PlanetText] { type = "LongText" TwoDArea = 80, 426, 376, 132 ScrollBar = "ScrollBar" }
        [ScrollBar] { type = "ScrollBar" TwoDArea = 460, 426, 14, 132 }
        [BackButton] { type = "Button" TwoDArea = 700, 558, 90, 32 }
        [AllPlanetsButton1] { type = "Button" TwoDArea = 60, 120, 96, 26 }
        [AllPlanetsButton2] { type = "Button" TwoDArea = 644, 120, 96, 26 }
        [DestroyPopUp] { type = "PopupMenu" TwoDArea = 0, 0, 1, 1 Width = 180 }
)";
    for (const char* text :
         {"HeroText", "HeroNagyText", "Text_Pop", "MoraleText", "PlanetName", "CapacityValue", "TaxValue"})
        planet += std::string("        [") + text + "] { type = \"Text\" TwoDArea = 0, 0, 10, 10 }\n";
    for (int i = 1; i <= 13; ++i)
        planet += "        [Button" + std::to_string(i) + "] { type = \"Button\" TwoDArea = " + std::to_string(i * 40) +
                  ", 300, 36, 26 }\n";
    for (int i = 1; i <= 14; ++i)
        planet += "        [Building" + std::to_string(i) + "] { type = \"Button\" TwoDArea = 0, 0, 32, 32 }\n";
    for (int i = 1; i <= 4; ++i)
    {
        const std::string row = std::to_string(i);
        const std::string y = std::to_string(400 + 32 * i);
        planet += "        [Product" + row + "] { type = \"Text\" TwoDArea = 108, " + y + ", 270, 22 }\n";
        planet += "        [Num" + row + "] { type = \"Text\" TwoDArea = 382, " + y + ", 32, 22 }\n";
        planet += "        [Minusz" + row + "] { type = \"Button\" TwoDArea = 418, " + y + ", 26, 26 }\n";
        planet += "        [Plusz" + row + "] { type = \"Button\" TwoDArea = 448, " + y + ", 26, 26 }\n";
        planet += "        [ProductPopUp" + row + "] { type = \"PopupMenu\" TwoDArea = 78, " + y +
                  ", 300, 28 Width = 240 LeftButtonWorks = 1 }\n";
    }
    return planet + "    }" + MessageBoxScreen();
}

/// The planet screen over a level of the group stage: a planet of the player's empire "Red" near one of its groups,
/// a planet of the enemy "Blue", and two researched products of Red: fighters for groups and a planet installation.
/// Every game command that the screen sends is written down, and carried out at once, as in a single-player game.
class PlanetInfoScreen : public ::testing::Test
{
protected:
    PlanetInfoScreen()
    {
        WriteFile("game_inf/bases/Hero.inf", "[Hero] { ClassID = 20 }");
        // New groups of the fighters take their names from here.
        WriteFile("inf/NameGenerator.inf", R"([Fighters] { type = "Fightername" chance = 100 name = "Wasp" })");
        m_Star.m_System->StartScenario();
        m_Stage.GetWorld().SetActiveSolarSystem(0);
        m_Own.SetOwner(&m_Stage.Red());
        m_Own.m_Name = "Ashar";
        m_Foreign.SetOwner(&m_Stage.Blue());
        m_Stage.Red().m_Money = 5000;
        // The box of an earlier test knew another interface.
        cMessageScreen::Destroy();
        cMessageScreen::Get();
        cPlanetInfoScreen::Get();
        cVellocDriver::Screen("GameViewport").Activate();
        cMPApi::Get().m_SendObserver = [this](const cGameMessage& message) { Record(message); };
        cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
        m_Driver.NextFrame();
    }

    ~PlanetInfoScreen() override
    {
        cMPApi::Get().m_SendObserver = nullptr;
        cPlanetInfoScreen::Destroy();
        cMessageScreen::Destroy();
    }

    cInvention& MakeProduct(const char* name, int category, int state)
    {
        auto* invention = KindCast<cInvention>(cFactory::Get().CreateProduct("Invention").release());
        invention->SetStringID(CString(name).MakeLower());
        invention->m_Name = name;
        invention->m_Description = CString("About ") + name;
        invention->SetOwner(&m_Stage.Red());
        invention->m_State = INVENTION_RESEARCHED;
        invention->m_ProductionState = state;
        invention->m_ProductionCategory = category;
        invention->m_ProductionOrder = category;
        invention->m_FullProductionCost = 100.0F * static_cast<float>(category);
        invention->m_FullProductionPoint = 100;
        if (state != PRODUCTION_PLANET_INSTALLATION)
            invention->SetProductBaseName("Fighter");
        return *invention;
    }

    void Record(const cGameMessage& message)
    {
        auto& copy = const_cast<cGameMessage&>(message);
        const auto invention = [](int id) {
            const cInvention* found = FindProductByID<cInvention>(id);
            return found ? found->m_Name : CString("-");
        };
        if (const auto* add = copy.As<cAddProductionMessage>())
            m_Sent += CStringFormat("add %s at %d: %d %s for %d; ", PlanetName(add->m_Planet), add->m_Index,
                                    add->m_Number, invention(add->m_Invention), add->m_Group);
        else if (const auto* set = copy.As<cSetProductionMessage>())
            m_Sent += CStringFormat("set %s at %d: %d %s for %d; ", PlanetName(set->m_Planet), set->m_Index,
                                    set->m_Number, invention(set->m_Invention), set->m_Group);
        else if (const auto* remove = copy.As<cDeleteProductionMessage>())
            m_Sent += CStringFormat("delete %s at %d; ", PlanetName(remove->m_Planet), remove->m_Index);
        else if (const auto* number = copy.As<cSetProductedNumber>())
            m_Sent += CStringFormat("number %d; ", number->m_Number);
        else if (const auto* tax = copy.As<cPlanetAddTaxMessage>())
            m_Sent += CStringFormat("tax %s %+d; ", PlanetName(tax->m_Planet), tax->m_Value);
        else if (const auto* slider = copy.As<cPlanetAddCapacitySliderWantedMessage>())
            m_Sent += CStringFormat("capacity %s %+d; ", PlanetName(slider->m_Planet), slider->m_Value);
        else if (const auto* allTax = copy.As<cPlanetSetTaxMessage>())
            m_Sent += CStringFormat("tax of %s = %d; ", PlanetName(allTax->m_Planet), allTax->m_Value);
        else if (const auto* demolition = copy.As<cDestroyBuilding>())
            m_Sent += CStringFormat("demolish %s %d; ", PlanetName(demolition->m_Planet), demolition->m_Value);
        else if (const auto* hero = copy.As<cHeroCommandMessage>())
            m_Sent += CStringFormat("hero %s %d at %s; ", HeroName(hero->m_Hero), hero->m_Command,
                                    PlanetName(hero->m_Target));
        else
            m_Sent += CStringFormat("message %d; ", message.GetType());
    }

    static CString PlanetName(int id)
    {
        const cPlanet* planet = FindProductByID<cPlanet>(id);
        return planet ? planet->m_Name : CString("-");
    }

    static CString HeroName(int id)
    {
        const cHero* hero = FindProductByID<cHero>(id);
        return hero ? hero->m_Name : CString("-");
    }

    std::string TakeSent() { return std::exchange(m_Sent, {}).Trim().Str(); }

    /// Selects the entity on the star map and shows the planet screen, then lets it slide in.
    void Open(cSpaceEntity& selected)
    {
        m_Star.m_Map->ClearSelection();
        m_Star.m_Map->SelectEntity(&selected, false);
        cGuiHelper::Get().RequestScreen(SCREEN_PLANET_INFO);
        m_Star.Play(20);
    }

    /// Frames of the interface with the game running under them, as the application has them.
    cPlanetInfoScreen& Screen() const { return cPlanetInfoScreen::Get(); }

    cVellocPopupMenu& Menu(int row) const
    {
        return cVellocDriver::Control<cVellocPopupMenu>(CStringFormat("ProductPopUp%d", row).Str());
    }

    /// Opens the row's menu with a click, as the player does, and gives its lines.
    std::string OpenMenu(int row)
    {
        m_Driver.Click(CStringFormat("PlanetInfo/ProductPopUp%d", row).Str());
        std::string lines;
        for (int i = 0; i < Menu(row).GetItemCount(); ++i)
            lines += Menu(row).GetItemText(i).Str() + "|";
        return lines;
    }

    /// Clicks the line of the open menu.
    void Choose(int row, int line)
    {
        const cVellocRect rect = Menu(row).GetMenuRect();
        const float height = rect.height / static_cast<float>(Menu(row).GetItemCount());
        const tVec2<int> point{static_cast<int>(rect.x + 20), static_cast<int>(rect.y + height * (line + 0.5f))};
        m_Driver.Move(point);
        m_Driver.Click(point);
        m_Driver.NextFrame();
    }

    cProduction& Queue() const { return *m_Own.GetProduction(); }

    cStarmapStage m_Star{Screens()};
    cGroupStage& m_Stage = m_Star.m_Stage;
    cVellocDriver& m_Driver = m_Star;
    cPlanet& m_Own = m_Stage.MakePlanet({0, 0, 0}, 200);
    cPlanet& m_Foreign = m_Stage.MakePlanet({5000, 0, 0}, 200);
    cInvention& m_Fighter = MakeProduct("Fighter", 1, PRODUCTION_SHIP_PRODUCIBLE);
    cInvention& m_Corvette = MakeProduct("Corvette", 1, PRODUCTION_SHIP_PRODUCIBLE);
    cInvention& m_Battery = MakeProduct("Battery", 3, PRODUCTION_PLANET_INSTALLATION);
    CString m_Sent;
};
} // namespace

TEST_F(PlanetInfoScreen, QueueOrdersOfTheRowsReachTheGameOnlyAsProductionCommands)
{
    Open(m_Own);
    ASSERT_TRUE(Screen().IsActive());
    EXPECT_EQ(cVellocDriver::Control<cVellocText>("PlanetInfo/Product1").GetText(), "#iC_PLA_02#");

    const std::string lines = OpenMenu(1);
    EXPECT_NE(lines.find("#iC_PLA_35#: 5000|"), std::string::npos) << lines;
    EXPECT_NE(lines.find("$100#t60#- Fighter|"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("Battery"), std::string::npos) << "another category: " << lines;
    EXPECT_NE(lines.find("#iC_PLA_04#|"), std::string::npos) << "the free row's last line only closes: " << lines;
    Choose(1, 1);
    EXPECT_EQ(TakeSent(), "add Ashar at 0: 7 Fighter for 0;");
    ASSERT_EQ(Queue().GetItemCount(), 1);

    // Corvettes replace the fighters in the first row, and then leave the queue by the row's last line.
    ASSERT_NE(OpenMenu(1).find("$100#t60#- Corvette|"), std::string::npos);
    Choose(1, 2);
    EXPECT_EQ(TakeSent(), "set Ashar at 0: 7 Corvette for 0;");
    OpenMenu(1);
    const int last = Menu(1).GetItemCount() - 1;
    EXPECT_EQ(Menu(1).GetItemText(last), "#iC_PLA_03#");
    Choose(1, last);
    EXPECT_EQ(TakeSent(), "delete Ashar at 0;");
    EXPECT_EQ(Queue().GetItemCount(), 0);
}

// The bars of production's share and of the tax say their numbers: the share that production has, and the one asked
// for while the share moves towards it. A planet whose figures the player may not see shows none.
TEST_F(PlanetInfoScreen, TheProductionAndTaxBarsSayTheirNumbersWhereThePlanetMayBeSeen)
{
    struct cCase
    {
        cPlanet* m_Planet;
        float m_Share, m_Wanted;
        int m_Tax;
        const char* m_ShareText;
        const char* m_TaxText;
    };
    for (const cCase& c : {cCase{&m_Own, 60, 60, 30, "60%", "30%"}, cCase{&m_Own, 69.6f, 50, 0, "70% > 50%", "0%"},
                           cCase{&m_Foreign, 60, 60, 30, "", ""}})
    {
        c.m_Planet->m_CapacitySlider = c.m_Share;
        c.m_Planet->m_CapacitySliderWanted = c.m_Wanted;
        c.m_Planet->m_Tax = c.m_Tax;
        Open(*c.m_Planet);
        ASSERT_TRUE(Screen().IsActive());
        EXPECT_EQ(cVellocDriver::Control<cVellocText>("PlanetInfo/CapacityValue").GetText(), c.m_ShareText);
        EXPECT_EQ(cVellocDriver::Control<cVellocText>("PlanetInfo/TaxValue").GetText(), c.m_TaxText);
    }
}

TEST_F(PlanetInfoScreen, AForeignPlanetOffersNoOrderAndItsButtonsSendNothing)
{
    m_Foreign.m_Name = "Vesk";
    Open(m_Foreign);
    ASSERT_TRUE(Screen().IsActive());
    EXPECT_FALSE(Menu(1).m_bVisible);
    for (const char* button : {"PlanetInfo/Button1", "PlanetInfo/Button2", "PlanetInfo/Button3", "PlanetInfo/Button4",
                               "PlanetInfo/AllPlanetsButton2", "PlanetInfo/Plusz1", "PlanetInfo/Button11"})
        m_Driver.Click(button);
    m_Driver.NextFrame();
    EXPECT_EQ(TakeSent(), "");
}

TEST_F(PlanetInfoScreen, AMenuOpenWhileTheQueueMovesUpKeepsItsOwnLinesForTheToolTipAndTheChoice)
{
    Queue().AddProduction(0, tProductPtr<cProductionItem>(new cProductionItem(7, nullptr, &m_Fighter, 0)));
    Open(m_Own);
    OpenMenu(2);
    ASSERT_EQ(Menu(2).GetItemText(2).Find("Corvette"), 11) << Menu(2).GetItemText(2).Str();

    // The fighters are done: the free row is the first now, while the menu of the second stays open.
    Queue().RemoveItem(0);
    m_Star.Play(5);
    const cVellocRect rect = Menu(2).GetMenuRect();
    const float line = rect.height / static_cast<float>(Menu(2).GetItemCount());
    m_Driver.Move({static_cast<int>(rect.x + 20), static_cast<int>(rect.y + line * 2.5f)});
    m_Star.Play(2);
    EXPECT_EQ(Menu(2).GetToolTip().GetText(), "#aj##w270#About Corvette");
    EXPECT_EQ(Menu(1).GetToolTip().GetText(), "");

    Choose(2, 2);
    EXPECT_EQ(TakeSent(), "add Ashar at 0: 7 Corvette for 0;");
}

TEST_F(PlanetInfoScreen, AGroupDestroyedWhileItsReinforcementIsOfferedIsNotOrdered)
{
    cGroup& group = m_Stage.MakeGroup(m_Stage.Red(), {300, 0, 0}, 2);
    group.m_Name = "Ranger";
    for (cShip* ship : group.GetMembers())
        ship->m_Invention = &m_Fighter;
    m_Stage.Step(std::chrono::milliseconds(50));
    Open(m_Own);
    const std::string lines = OpenMenu(1);
    ASSERT_EQ(Menu(1).GetItemCount(), 5) << "heading, two products, the group, close: " << lines;
    const int reinforcement = Menu(1).GetItemCount() - 2;

    group.Death();
    m_Star.Play(5);
    Choose(1, reinforcement);
    EXPECT_EQ(TakeSent(), "");
    EXPECT_EQ(Queue().GetItemCount(), 0);
}

TEST_F(PlanetInfoScreen, OnlyAYesToTheQuestionDismissesAndNeverTheEmpiresMainHero)
{
    struct sCase
    {
        bool m_MainHero;
        int m_Answer; ///< By the box's buttons, or 4 when the program closes it.
        const char* m_Sent;
    };
    const sCase cases[] = {{false, cMessageScreen::RESULT_YES, "hero Ada 3 at -;"},
                           {false, cMessageScreen::RESULT_NO, ""},
                           {false, cMessageScreen::RESULT_NO_ANSWER, ""},
                           {true, cMessageScreen::RESULT_YES, ""}};
    for (const sCase& c : cases)
    {
        auto* hero = KindCast<cHero>(cFactory::Get().CreateProduct("Hero").release());
        hero->m_Name = "Ada";
        hero->SetOwner(&m_Stage.Red());
        hero->m_AssignMode = HERO_FREE;
        hero->m_MainHero = c.m_MainHero;
        const int id = hero->GetID();
        Open(m_Own);
        m_Driver.Click("PlanetInfo/Button8");
        cMessageScreen& box = cMessageScreen::Get();
        EXPECT_EQ(box.IsOpen(), !c.m_MainHero) << "main hero " << c.m_MainHero;
        if (c.m_Answer == cMessageScreen::RESULT_YES)
            m_Driver.Click("Message/Button1");
        else if (c.m_Answer == cMessageScreen::RESULT_NO)
            m_Driver.Click("Message/Button2");
        else
            box.Close();
        m_Star.Play(2);
        EXPECT_EQ(TakeSent(), c.m_Sent) << "answer " << c.m_Answer << ", main hero " << c.m_MainHero;
        // A later close of the box, as the program does, asks nothing again.
        box.Close();
        EXPECT_EQ(TakeSent(), "");
        // A dismissed hero has left the game; any other leaves with the case.
        if (cHero* kept = FindProductByID<cHero>(id))
            tProductPtr<cHero>{kept}.reset();
        cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
        m_Star.Play(2);
    }
}

// The planet's hero buttons take the tips that the squad screen's take (its tests go through them): the arrows' with no
// hero to choose, and Dismiss's for the main hero.
TEST_F(PlanetInfoScreen, TheHeroButtonsSayWhatTheyCannotDo)
{
    Open(m_Own);
    EXPECT_TRUE(cStarmapStage::TipSays("PlanetInfo/Button11", "#iC_SQUAD_45#"));
    EXPECT_TRUE(cStarmapStage::TipSays("PlanetInfo/Button9", "#iC_SQUAD_45#"));
    EXPECT_TRUE(cStarmapStage::TipSays("PlanetInfo/Button10", "#iC_SQUAD_45#"));
    auto* hero = KindCast<cHero>(cFactory::Get().CreateProduct("Hero").release());
    hero->SetOwner(&m_Stage.Red());
    hero->m_AssignMode = HERO_FREE;
    hero->m_MainHero = true;
    m_Star.Play(2);
    EXPECT_TRUE(cStarmapStage::TipSays("PlanetInfo/Button11", "#iC_SQUAD_47#"));
    EXPECT_TRUE(cStarmapStage::TipSays("PlanetInfo/Button8", "#iC_SQUAD_42#"));
    EXPECT_TRUE(cStarmapStage::TipSays("PlanetInfo/Button10", "#iC_SQUAD_44#"));
    tProductPtr<cHero>{hero}.reset();
}

TEST_F(PlanetInfoScreen, AHeldPlusButtonStepsAtOnceThenAfterTheSlowAndTheFastRepeat)
{
    Queue().AddProduction(0, tProductPtr<cProductionItem>(new cProductionItem(1, nullptr, &m_Fighter, 0)));
    Open(m_Own);
    TakeSent();
    // The button held down, with a frame every millisecond after a long pause.
    cVellocControl& plus = cVellocDriver::Control("PlanetInfo/Plusz1");
    const int start = AnimTimerServer().m_Time;
    std::string steps;
    for (int ms = 0; ms <= 800; ++ms)
    {
        plus.m_Events.Fire(EventLeftHeld);
        if (!TakeSent().empty())
            steps += std::to_string(AnimTimerServer().m_Time - start) + " ";
        m_Star.GetClock().Advance(std::chrono::milliseconds(1));
        AnimTimerServer().Refresh();
    }
    EXPECT_EQ(steps, "0 401 552 703 ");
}

TEST_F(PlanetInfoScreen, AnOpeningWithoutAPlanetClosesAtOnceAndGivesBackNoCameraOfAnEarlierVisit)
{
    cCameraEntity& camera = m_Star.Camera();
    camera.SetPos({100, 200, 0});
    camera.SetDistance(3000);
    Open(m_Own);
    cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
    m_Star.Play(30);

    // The player has moved the camera since; an opening with a group selected must not undo that.
    camera.SetPos({-4000, 0, 0});
    camera.SetDistance(2500);
    cGroup& group = m_Stage.MakeGroup(m_Stage.Red(), {-4000, 0, 0}, 1);
    group.SetVisibleTo(&m_Stage.Red(), true);
    for (cShip* ship : group.GetMembers())
        ship->SetVisibleTo(&m_Stage.Red(), true);
    m_Stage.Step(std::chrono::milliseconds(50));
    Open(group);
    ASSERT_EQ(KindCast<cGroup>(m_Star.m_Map->GetSelected(0)), &group);
    EXPECT_FALSE(Screen().IsActive());
    EXPECT_FLOAT_EQ(camera.m_PosTarget.x, -4000);
    EXPECT_FLOAT_EQ(camera.m_DistanceTarget, 2500);
}

TEST_F(PlanetInfoScreen, ABuildingWithoutItsPictureShowsAsAnEmptySlotAndIsDemolishedOnlyOnAnOwnPlanet)
{
    WriteTga("gfx/interface/planetinfo/ikonok/alap.tga", 24, 20);
    m_Battery.m_Icon = "Missing";
    m_Own.m_Population = 2500;
    m_Own.AddBuilding(&m_Battery);
    Open(m_Own);

    // Two slots for the people; the first holds the battery, drawn with the empty slot's picture.
    cVellocControl& first = cVellocDriver::Control("PlanetInfo/Building1");
    EXPECT_TRUE(first.m_bVisible);
    EXPECT_FALSE(cVellocDriver::Control("PlanetInfo/Building2").m_bVisible);
    EXPECT_EQ(first.GetArea().GetRect().GetSize(), (tVec2<float>{24, 20}));
    EXPECT_EQ(first.GetToolTip().GetText().Find("Battery - #ic_squad_09#:"), 0) << first.GetToolTip().GetText().Str();

    const auto demolish = [&] {
        m_Driver.Click("PlanetInfo/Building1");
        cVellocPopupMenu& menu = cVellocDriver::Control<cVellocPopupMenu>("PlanetInfo/DestroyPopUp");
        EXPECT_TRUE(menu.IsOpen());
        const cVellocRect rect = menu.GetMenuRect();
        const float line = rect.height / static_cast<float>(menu.GetItemCount());
        return tVec2<int>{static_cast<int>(rect.x + 20), static_cast<int>(rect.y + line * 2.5f)};
    };
    const tVec2<int> price = demolish();
    m_Driver.Move(price);
    m_Driver.Click(price);
    EXPECT_EQ(TakeSent(), "demolish Ashar 0;");
    EXPECT_EQ(m_Own.GetBuildingCount(), 0);

    // The selection moves on to the enemy's planet while the price line is chosen: it demolishes nothing there.
    m_Own.AddBuilding(&m_Battery);
    m_Foreign.AddBuilding(&m_Battery);
    m_Star.Play(2);
    m_Driver.Move(demolish());
    m_Star.m_Map->ClearSelection();
    m_Star.m_Map->SelectEntity(&m_Foreign, false);
    m_Star.Play(12);
    EXPECT_FALSE(cVellocDriver::Control<cVellocPopupMenu>("PlanetInfo/DestroyPopUp").IsOpen());
    EXPECT_EQ(TakeSent(), "");
    EXPECT_EQ(m_Foreign.GetBuildingCount(), 1);
}

TEST_F(PlanetInfoScreen, AVisitFromTheZoomedOutMapLooksCloseAndLeavesTheMapZoomedOutAgain)
{
    m_Star.m_Map->ToggleZoomOutMode(false);
    ASSERT_TRUE(ViewModes().m_ZoomOut);
    Open(m_Own);
    ASSERT_TRUE(Screen().IsActive());
    EXPECT_FALSE(ViewModes().m_ZoomOut);

    cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
    m_Star.Play(5);
    EXPECT_FALSE(Screen().IsActive());
    EXPECT_TRUE(ViewModes().m_ZoomOut);
}

// The population and morale lines say what the player may know: all of an own planet, a level of morale and its
// number by the bounds of the levels, nothing of an enemy's that is out of sight, and "nobody's" of a free planet.
TEST_F(PlanetInfoScreen, ThePopulationAndMoraleLinesSayOnlyWhatThePlayerMayKnow)
{
    struct sCase
    {
        cPlanet* m_Planet;
        bool m_Ownerless;
        float m_Morale;
        const char* m_Population;
        const char* m_MoraleLine;
    };
    const sCase cases[] = {{&m_Own, false, 10, "12M/40M (+ 2)", "#iC_PLA_41# (10)"},
                           {&m_Own, false, 10.5f, "12M/40M (+ 2)", "#iC_PLA_42# (10)"},
                           {&m_Own, false, 200, "12M/40M (+ 2)", "#iC_PLA_47# (200)"},
                           {&m_Own, false, 201, "12M/40M (+ 2)", " (201)"},
                           {&m_Foreign, false, 50, "", "#iC_PLA_48#"},
                           {&m_Foreign, true, 50, "#iC_PLA_40#", ""}};
    for (const sCase& c : cases)
    {
        if (c.m_Ownerless)
            c.m_Planet->SetOwner(cEmpire::GetOwnerlessEmpire());
        Open(*c.m_Planet);
        ASSERT_TRUE(Screen().IsActive());
        // Set after the opening, so that no turn of the economy moves them before the frame draws them.
        c.m_Planet->m_Population = 12;
        c.m_Planet->m_MaxPopulation = 40;
        c.m_Planet->m_PopulationGrowth = 2;
        c.m_Planet->m_Morale = c.m_Morale;
        m_Driver.NextFrame();
        EXPECT_EQ(cVellocDriver::Control<cVellocText>("PlanetInfo/Text_Pop").GetText(), c.m_Population)
            << "morale " << c.m_Morale << ", ownerless " << c.m_Ownerless;
        EXPECT_EQ(cVellocDriver::Control<cVellocText>("PlanetInfo/MoraleText").GetText(), c.m_MoraleLine)
            << "morale " << c.m_Morale << ", ownerless " << c.m_Ownerless;
    }
}

// The back button leaves as a player does: one deferred request however often it is pressed, the frame slides out,
// and the visit gives back the camera's view and stops the screen's refreshes.
TEST_F(PlanetInfoScreen, TheBackButtonSlidesOutAndGivesTheCameraItsViewBack)
{
    cCameraEntity& camera = m_Star.Camera();
    camera.SetPos({-3000, 500, 0});
    camera.SetDistance(2800);
    Open(m_Own);
    ASSERT_TRUE(Screen().IsActive());
    ASSERT_NE(camera.m_PosTarget.x, -3000) << "the camera turned beside the planet";
    const auto refreshes = [] {
        const std::vector<const cRoot*> order = AnimTimerServer().GetChannelOrder(CHANNEL_ANIM_5HZ);
        return std::count(order.begin(), order.end(), &cPlanetInfoScreen::Get());
    };
    ASSERT_EQ(refreshes(), 1);

    m_Driver.Click("PlanetInfo/BackButton");
    m_Driver.Click("PlanetInfo/BackButton");
    EXPECT_EQ(cGuiHelper::Get().m_RequestedScreen, SCREEN_STARMAP);
    m_Star.Play(10);
    EXPECT_FALSE(Screen().IsActive());
    EXPECT_EQ(cGuiHelper::Get().m_CurrentScreen, SCREEN_STARMAP);
    EXPECT_FLOAT_EQ(camera.m_PosTarget.x, -3000);
    EXPECT_FLOAT_EQ(camera.m_PosTarget.y, 500);
    EXPECT_FLOAT_EQ(camera.m_DistanceTarget, 2800);
    EXPECT_EQ(refreshes(), 0);
    EXPECT_EQ(Screen().GetPlanet(), nullptr);
}

// The information page of an own planet: its title, the modifier block with a row for each of the five types, the
// buildings with their upkeep, and a hero who governs no planet written grey in both texts. The production page
// hides the page and the long hero text.
TEST_F(PlanetInfoScreen, TheInformationPageListsThePlanetAndGreysAHeroWhoGovernsElsewhere)
{
    auto* hero = KindCast<cHero>(cFactory::Get().CreateProduct("Hero").release());
    hero->m_Name = "Ada";
    hero->m_Rank = 2;
    hero->SetOwner(&m_Stage.Red());
    hero->m_AssignMode = HERO_FREE;
    m_Battery.m_UpkeepCost = 12;
    m_Own.m_Population = 2500;
    m_Own.AddBuilding(&m_Battery);
    Open(m_Own);
    m_Driver.Click("PlanetInfo/Button12");
    m_Star.Play(5);
    ASSERT_EQ(Screen().m_Page, cPlanetInfoScreen::PAGE_INFO);

    const auto& page = cVellocDriver::Control<cVellocText>("PlanetInfo/PlanetText");
    const auto& longHero = cVellocDriver::Control<cVellocText>("PlanetInfo/HeroNagyText");
    const std::string text = page.GetText().Str();
    EXPECT_TRUE(page.m_bVisible);
    EXPECT_EQ(text.find("#c255,100,100,255#-Ashar-#b##b#"), 0u) << text;
    EXPECT_NE(text.find("#iC_PLA_49#"), std::string::npos) << text;
    for (const char* row : {"#iNC_PLA_17#", "#iNC_PLA_18#", "#iNC_PLA_19#", "#iC_PLA_20#", "#iNC_PLA_50#"})
        EXPECT_NE(text.find(std::string(row) + ": #cvkek##t150#0% #t240#0% #t330#0%#b#"), std::string::npos) << row;
    EXPECT_NE(text.find("#b#Battery - 12#b#"), std::string::npos) << text;
    EXPECT_EQ(
        cVellocDriver::Control<cVellocText>("PlanetInfo/HeroText").GetText().Find("#c150,150,150,255#Ada (2.)#b#"), 0);
    EXPECT_TRUE(longHero.m_bVisible);
    EXPECT_EQ(longHero.GetText().Find("#c150,150,150,255#"), 0);

    m_Driver.Click("PlanetInfo/Button13");
    m_Star.Play(5);
    ASSERT_EQ(Screen().m_Page, cPlanetInfoScreen::PAGE_PRODUCTION);
    EXPECT_FALSE(page.m_bVisible);
    EXPECT_FALSE(longHero.m_bVisible);
    EXPECT_FALSE(cVellocDriver::Control("PlanetInfo/ScrollBar").m_bVisible);
    tProductPtr<cHero>{hero}.reset();
}
