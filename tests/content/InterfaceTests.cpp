#include "COMMON/Graphics/Textures/DdsFile.h"
#include "COMMON/Graphics/Textures/TgaFile.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Gpu/BlockDecoder.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Meshes/Morphed3dObject.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/BaseModel.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/Velloc/Controls/VellocImage.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/GUI/Editor/EditorScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GameLogic/LanguageServer.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/Support/Sandbox.h"
#include "tests/content/Support/ContentCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <map>
#include <string>

namespace
{
class StarterInterface : public cNullGraphicsTest
{
protected:
    StarterInterface()
    {
        Testing::CopyContent();
        cText::Get().LoadFonts();
    }
    ~StarterInterface() override { cVelloc::Destroy(); }

    const cVellocScreen& Screen(std::string_view name) const
    {
        const cVellocScreen* screen = cVelloc::Create("inf/velloc/velloc.in2").FindScreen(name);
        if (!screen)
            throw std::runtime_error("No screen " + std::string(name));
        return *screen;
    }
};

// The game finds these by name as it starts, and cannot do without them.
TEST_F(StarterInterface, HoldsEveryScreenOfTheGameWithTheControlsThatItBinds)
{
    const std::pair<const char*, std::vector<const char*>> screens[] = {
        {"Chat", {"ConsoleField", "Button1", "Button2", "Button3", "FieldButton", "Draw"}},
        {"Credits", {}},
        {"Editor",
         {"Background",
          "CursorPos",
          "ListBoxBack",
          "Text01",
          "EntityListBox",
          "EntityScrollUp",
          "EntityScrollBar",
          "EntityScrollDown",
          "BaseListBoxBack",
          "Text02",
          "BaseEntityListBox",
          "BaseEntityScrollUp",
          "BaseEntityScrollBar",
          "BaseEntityScrollDown",
          "Map Background",
          "MapButton",
          "HeightScrollBarImage",
          "HeightScrollBarUpImage",
          "HeightScrollBarDownImage",
          "ScrollBarUpArrow",
          "ScrollBar",
          "ScrollBarDownArrow",
          "HeightValue",
          "SaveBack",
          "SolarSystemName",
          "Changed",
          "ReloadBack",
          "Reload",
          "Save",
          "InfoBoxBack",
          "EntityName",
          "EntityBaseName",
          "Text0x",
          "EntityPosX",
          "EntityPosY",
          "EntityPosZ",
          "EntityScaleX",
          "EntityScaleY",
          "EntityScaleZ",
          "EntityRotX",
          "EntityRotY",
          "EntityRotZ",
          "EntityRotW",
          "InfoBoxText",
          "PropListBoxBack",
          "PropEntityListBox",
          "PropEntityScrollUp",
          "PropEntityScrollBar",
          "PropEntityScrollDown",
          "PropEntityEdit"}},
        {"EffectEditor",
         {"ActualFileText",
          "StatusBarText",
          "SESText",
          "SESListBox",
          "SESTimeImage",
          "SESTimeText",
          "SESTimeEditField",
          "SESTimeScaleOnImage",
          "SESTimeScaleOffImage",
          "SESTimeScaleButton",
          "SESVisibleOnImage",
          "SESVisibleOffImage",
          "SESVisibleButton",
          "SESNameImage",
          "SESNameText",
          "SESNameEditField",
          "SESPlayImage",
          "SESPlayButton",
          "SESStopImage",
          "SESStopButton",
          "SESRepeatImage",
          "SESRepeatButton",
          "SESSaveImage",
          "SESSaveButton",
          "SESReloadImage",
          "SESReloadButton",
          "SESDeleteImage",
          "SESDeleteButton",
          "SESCreateImage",
          "SESCreateButton",
          "SESLibImage",
          "SESLibButton",
          "APPText",
          "APPImage",
          "APPListBox",
          "APPScrollBar",
          "KFText",
          "KFImage",
          "KFKeyFramer",
          "KFLockImage",
          "KFUnlockImage",
          "KFLockButton",
          "KFKeyTimeImage",
          "KFKeyTimeText",
          "KFKeyTimeEditField",
          "KFKeyValueImage",
          "KFKeyValueText",
          "KFKeyValueEditField",
          "KFMinValueImage",
          "KFMinValueText",
          "KFMinValueEditField",
          "KFMaxValueImage",
          "KFMaxValueText",
          "KFMaxValueEditField",
          "KFListBox",
          "KFEditField",
          "TSImageL",
          "TSImageR",
          "TSImageM",
          "TSHorizontalScrollBar",
          "FCImage",
          "FCText",
          "FCListBox",
          "FCScrollBar",
          "FCOkButton",
          "FCCancelButton"}},
        {"EmpireInfo",
         {"Scene", "Draw", "BekeGomb", "SemlegesGomb", "HaboruGomb", "BackButton", "EmpireText", "ScrollBar"}},
        {"GSRoomName", {"RoomNameField"}},
        {"GameViewport", {"MainScene", "DrawCallback"}},
        {"Help",
         {"Scene", "Draw", "BackButton", "Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7",
          "Button8", "Text", "ScrollBar"}},
        {"MPSetupScreen", {}},
        {"Message", {"Text", "Button1", "Button2", "Ok", "Cancel", "Yes", "No"}},
        {"Messages", {"OkButton", "AcceptButton", "DeclineButton", "Text", "TextNum", "Draw"}},
        {"Options", {}},
        {"PlanetInfo",
         {"Draw", "BackButton", "Button13", "AllPlanetsButton2", "Building14", "ProductPopUp4", "Plusz4", "Minusz4",
          "Num4", "Product4", "DestroyPopUp", "HeroText", "HeroNagyText", "PlanetText", "ScrollBar", "Text_Pop",
          "MoraleText", "PlanetName"}},
        {"Research", {}},
        {"SquadInfo",
         {"Scene", "Draw", "BackButton", "Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "GroupName",
          "InfoText", "ScrollBar", "HeroText", "HeroName"}},
        {"Starmap",
         {"Background", "3dPosSelector", "Rendszer12", "Squad4", "Alap4", "Alap212", "SelectedAlap", "RendszerButton12",
          "SquadButton4", "PlanetInfoButton", "SquadInfoButton", "EmpireInfoButton", "StartMenuButton",
          "StartMenuMemberButton5", "PosSelectorButton", "EntityName", "SolarSystemName", "PostDraw",
          "EntityPopupMenu"}},
        {"Start", {}},
        {"Stat", {}},
        {"TechTree",
         {"Scene", "ShipTechButton", "EquipmentButton", "QuantumButton", "ProtonButton", "IonButton", "MissileButton",
          "PlanetTechButton", "SociologyAndSpyButton", "Window", "BackButton"}},
        {"Transfer", {}},
        {"Win", {}},
        {"YesNoWindow", {}},
        {"Floating", {"SystemMessage"}},
    };
    for (const auto& [name, controls] : screens)
    {
        SCOPED_TRACE(name);
        const cVellocScreen& screen = Screen(name);
        for (const char* control : controls)
            EXPECT_TRUE(screen.FindControl(control)) << control;
    }
    // The system lines scroll over every screen, but a window that asks something stands over them, or they would run
    // over its question.
    const auto& all = cVelloc::Get()->GetScreens();
    const auto order = [&](const char* name) {
        return std::ranges::find_if(all, [&](const auto& screen) { return screen->m_Name == name; }) - all.begin();
    };
    for (const char* window : {"Message", "YesNoWindow", "GSRoomName"})
        EXPECT_LT(order("Floating"), order(window)) << window;
    for (const char* screen : {"Starmap", "PlanetInfo", "SquadInfo", "Options", "Chat", "Messages"})
        EXPECT_GT(order("Floating"), order(screen)) << screen;

    // The status overlay and the menu are drawn over all else of the map.
    const auto& mapControls = Screen("Starmap").GetControls();
    EXPECT_EQ(mapControls.back()->m_Name, "EntityPopupMenu");
    EXPECT_EQ(mapControls[mapControls.size() - 2]->m_Name, "PostDraw");
}

TEST_F(StarterInterface, ModelsHaveTheTracksThatTheGamePlaysByName)
{
    const std::pair<const char*, std::vector<const char*>> models[] = {
        {"gfx/interface/messages/message.bmod", {"nyilik", "vetit", "accept_aktiv", "decline_aktiv", "ketgomb_scale"}},
        {"gfx/interface/chat/chat.bmod", {"nyilik", "sajat", "szov", "mind"}},
        {"gfx/interface/starmap/rendszer.bmod", {"forog"}},
        {"gfx/interface/help/help.bmod",
         {"kinyilik", "gomb1", "gomb2", "gomb3", "gomb4", "gomb5", "gomb6", "gomb7", "gomb8"}},
        {"gfx/interface/empireinfo/empireinfo.bmod",
         {"bejon", "gombok_scale", "beke_kapcs", "semleges_kapcs", "haboru_kapcs"}},
        {"gfx/interface/techtree/techtree.bmod",
         {"bejon", "gomb1", "gomb2", "gomb3", "gomb4", "gomb5", "gomb6", "gomb7", "gomb8"}},
        {"gfx/interface/diplomacy/fejek.bmod", {"bejon", "piros_forog", "bolygo_forog", "fejek_kapcs"}},
        {"gfx/interface/squadinfo/squadinfo.bmod",
         {"bejoves", "shipgomb1", "shipgomb2", "gomb1", "gomb2", "balgomb", "jobbgomb", "bronz1", "bronz2", "bronz3",
          "ezust1", "ezust2", "ezust3", "arany1", "arany2", "arany3", "hero_valaszto", "hero_ures"}},
        {"gfx/interface/screenselect/screenselect.bmod",
         {"screens", "options", "empire", "research", "squad", "planet", "screens_aktiv", "options_aktiv",
          "empire_aktiv", "research_aktiv", "squad_aktiv", "planet_aktiv"}},
    };
    for (const auto& [file, tracks] : models)
    {
        SCOPED_TRACE(file);
        const std::unique_ptr<cModel> model = cBMODLoader::Load(file);
        const cBaseModel& base = *model->GetBaseModel();
        EXPECT_EQ(base.FindAnimationIndex("alap"), 0) << "A name that it lacks plays its rest";
        EXPECT_EQ(base.GetAnimationCount(), std::ssize(tracks) + 1);
        for (const char* track : tracks)
            EXPECT_GT(base.FindAnimationIndex(track), 0) << track;
    }

    // The layout times tracks in seconds, which models keep as 4,000 units each.
    const std::unique_ptr<cModel> chat = cBMODLoader::Load("gfx/interface/chat/chat.bmod");
    EXPECT_FLOAT_EQ(chat->GetBaseModel()->FindAnimation("nyilik").m_Length, 4000);
}

// The game holds a picture once for each name under which it is drawn, so what looks alike is one file.
TEST_F(StarterInterface, NoFolderHoldsTwoPicturesWithTheSameBytes)
{
    std::map<std::pair<std::filesystem::path, std::string>, std::filesystem::path> seen;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("gfx/interface"))
    {
        const std::filesystem::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".tga" && path.extension() != ".dds"))
            continue;
        const auto [found, isNew] = seen.try_emplace({path.parent_path(), Testing::ReadFile(path)}, path);
        EXPECT_TRUE(isNew) << path << " is " << found->second;
    }
    EXPECT_GT(seen.size(), 100u);
}

// The game loads these by their names as it starts, and stops without them.
TEST_F(StarterInterface, HasEveryFileThatTheScreensLoadByName)
{
    std::vector<std::string> names = {
        "gfx/interface/screenselect/screenselect.bmod",
        "gfx/interface/messages/message.bmod",
        "gfx/interface/designareas/glow.bmod",
        "gfx/interface/starmap/info0.tga",
        "gfx/interface/starmap/entityicons/jumpnode2.tga",
        "gfx/interface/starmap/entityicons/jumpnode3.tga",
        "gfx/interface/starmap/kanna.tga",
        "gfx/interface/starmap/FromHQ.tga",
        "gfx/interface/Loading/LoadPlusz.tga",
        "gfx/interface/Loading/Start00.tga",
        "gfx/interface/Loading/Loading000.tga",
        "gfx/interface/Loading/AutoSave00.tga",
        "gfx/interface/credits/Brellomont.tga",
        "gfx/interface/credits/Northvane.tga",
        "game_inf/messages/messages.inf",
        "game_inf/messageinitials.inf",
    };
    for (const char* name : {"load", "save", "process"})
        names.push_back("gfx/interface/Loading/" + std::string(name) + ".tga");
    for (const char* name : {"Gyartas_Icon", "Research_Icon", "Spy_Icon", "Under_Attack_Icon"})
        names.push_back("gfx/interface/starmap/" + std::string(name) + ".tga");
    for (int i = 0; i < 4; ++i)
        names.push_back("gfx/interface/starmap/HeroKep" + std::to_string(i) + ".tga");
    for (int i = 1; i <= 9; ++i)
        names.push_back("gfx/interface/starmap/rang" + std::to_string(i) + ".tga");

    for (const std::string& name : names)
        EXPECT_TRUE(Testing::HasPicture(name)) << name;
}

// The squad screen raises one badge of the nine for the squad's rank: each stands at a fifth of its track at rest and
// at four fifths when lit.
TEST_F(StarterInterface, ARankBadgeRestsSmallAndLightsLarge)
{
    const std::unique_ptr<cModel> model = cBMODLoader::Load("gfx/interface/squadinfo/squadinfo.bmod");
    const c3dNode& badge = *KindCast<c3dNode>(model->FindNode("Ezust1"));
    const float length = model->GetBaseModel()->FindAnimation("ezust1").m_Length;
    model->PlayAnimation("ezust1", length * 0.2f);
    const float rest = badge.GetScale().x;
    model->PlayAnimation("ezust1", length * 0.8f);
    const float lit = badge.GetScale().x;
    EXPECT_GT(rest, 0.2f);
    EXPECT_GT(lit, rest * 2);
}

// A light that is off is folded in every direction: one folded in its width alone stands as a line of light through
// the caption of its button.
TEST_F(StarterInterface, ALightThatIsOffLeavesNoLine)
{
    const struct
    {
        const char* m_File;
        const char* m_Track;
        const char* m_Part;
        float m_Share; ///< Of the track's length, where the light is off.
    } LIGHTS[] = {
        {"gfx/interface/mainmenu/main.bmod", "quit_aktiv", "QuitLight", 0},
        {"gfx/interface/mainmenu/main.bmod", "main_vetit", "Beam", 1},
        {"gfx/interface/options/options.bmod", "load_save_aktiv", "LoadSaveLight", 0},
        {"gfx/interface/options/options.bmod", "load_aktiv", "LoadLight", 0},
        {"gfx/interface/research/research.bmod", "iv01_scale", "Arc1Light", 0},
        {"gfx/interface/research/research.bmod", "stop_eltunik", "StopMark", 1},
        {"gfx/interface/transfer/transfer.bmod", "ok_aktiv", "AcceptLight", 0},
        {"gfx/interface/squadinfo/squadinfo.bmod", "gomb1", "AssignLight", 0},
        {"gfx/interface/squadinfo/squadinfo.bmod", "jobbgomb", "HeroNextLight", 0},
    };
    for (const auto& light : LIGHTS)
    {
        SCOPED_TRACE(light.m_Part);
        const std::unique_ptr<cModel> model = cBMODLoader::Load(light.m_File);
        const c3dNode* part = KindCast<c3dNode>(model->FindNode(light.m_Part));
        ASSERT_NE(part, nullptr);
        model->PlayAnimation(light.m_Track,
                             light.m_Share * model->GetBaseModel()->FindAnimation(light.m_Track).m_Length);
        EXPECT_LT(part->GetScale().x, 0.05f);
        EXPECT_LT(part->GetScale().z, 0.05f);
    }
}

// The planet screen folds its production rows away for the description page, and its headers and the description's
// page for each other: a part folded to a hundredth of its length still stands as a dotted strip behind the text.
TEST_F(StarterInterface, APartThatThePlanetScreenFoldsAwayLeavesNothingOfItself)
{
    const struct
    {
        const char* m_Track;
        const char* m_Part;
        float m_Length; ///< Along the folded side, in virtual units.
        bool m_Width;   ///< Folded in its width, else in its height.
        float m_Share;  ///< Of the track's length, where the part is folded.
    } FOLDED[] = {
        {"1sor_scale", "Row1", 400, true, 0},        {"4sor_scale", "Row4", 400, true, 0},
        {"fejlec_info", "InfoHeader", 404, true, 0}, {"fejlec_prod", "ProductionHeader", 196, true, 0},
        {"info_nyilik", "InfoPage", 6, false, 0},    {"ikon1_valtas", "Icon1", 24, true, 1},
        {"fej_becsuk", "HeroHead", 226, true, 1},
    };
    const std::unique_ptr<cModel> model = cBMODLoader::Load("gfx/interface/planetinfo/planetinfo.bmod");
    for (const auto& folded : FOLDED)
    {
        SCOPED_TRACE(folded.m_Part);
        const c3dNode* part = KindCast<c3dNode>(model->FindNode(folded.m_Part));
        ASSERT_NE(part, nullptr);
        model->PlayAnimation(folded.m_Track,
                             folded.m_Share * model->GetBaseModel()->FindAnimation(folded.m_Track).m_Length);
        const float scale = folded.m_Width ? part->GetScale().x : part->GetScale().z;
        EXPECT_LT(scale * folded.m_Length, 0.01f);
    }
}

// A leader's head shows one face of nine, by its race and its relation with the player, at the share of its track that
// the empire screen sets: every share that the screen uses shows exactly one face, at its full size, also where the
// share falls between two of the samples that the exporter takes of a track.
TEST_F(StarterInterface, ALeadersHeadShowsOneFaceForEachShareThatTheEmpireScreenSets)
{
    const std::unique_ptr<cModel> model = cBMODLoader::Load("gfx/interface/diplomacy/fejek.bmod");
    const float length = model->GetBaseModel()->FindAnimation("fejek_kapcs").m_Length;
    std::vector<const c3dNode*> faces;
    for (const char* race : {"Human", "Quellan", "Morvith"})
        for (const char* relation : {"Allied", "Neutral", "Hostile"})
            faces.push_back(KindCast<c3dNode>(model->FindNode(std::string(race) + relation)));
    ASSERT_EQ(std::ranges::count(faces, nullptr), 0);
    for (const float percent : {0, 20, 30, 40, 50, 60, 70, 80, 90})
    {
        model->PlayAnimation("fejek_kapcs", percent / 100 * length);
        const auto shown = std::ranges::count_if(faces, [](const c3dNode* face) { return face->GetScale().x > 0.05f; });
        const auto whole =
            std::ranges::count_if(faces, [](const c3dNode* face) { return std::abs(face->GetScale().x - 1) < 0.01f; });
        EXPECT_EQ(shown, 1) << percent << "%";
        EXPECT_EQ(whole, 1) << percent << "%";
    }
}

// The advisor window opens its frame, raises the beam and lights a button each by a track of its own.
TEST_F(StarterInterface, ATrackLeavesThePartsOfItsModelThatItDoesNotMove)
{
    const std::unique_ptr<cModel> model = cBMODLoader::Load("gfx/interface/messages/message.bmod");
    const c3dNode& frame = *KindCast<c3dNode>(model->FindNode("Frame"));
    const c3dNode& beam = *KindCast<c3dNode>(model->FindNode("Beam"));
    EXPECT_FLOAT_EQ(frame.GetScale().z, 0.02f) << "Folded before it opens";

    model->PlayAnimation("nyilik", 4000);
    model->PlayAnimation("vetit", 2000);
    model->PlayAnimation("no such track", 0);
    EXPECT_FLOAT_EQ(frame.GetScale().z, 1);
    EXPECT_GT(beam.GetScale().z, 0.4f);
    EXPECT_LT(beam.GetScale().z, 0.6f);
}

// The advisor window closes the eyes with target 2 and moves the lips with 4 to 6.
TEST_F(StarterInterface, TheAdvisorsHeadHasTheMorphTargetsThatTheWindowSets)
{
    const std::unique_ptr<cModel> head = cBMODLoader::Load("gfx/interface/messages/heads/advisor.bmod");
    auto* face = KindCast<cMorphed3dObject>(head->FindNode("Head"));
    ASSERT_TRUE(face);
    for (const int target : {2, 4, 5, 6})
    {
        head->SetMorphWeight(target, 0.5f);
        EXPECT_EQ(face->GetWeight(target), 0.5f) << target;
    }
}

// The loading screen shows the text of a name drawn from them.
TEST_F(StarterInterface, EveryHintOfTheLoadingScreenHasItsText)
{
    cLanguageServer texts;
    texts.Load("English");
    int hints = 0;
    const cInfAnalyzer names("inf/NameGenerator.inf");
    for (const cIASection& list : names.GetRootSection().GetSections())
    {
        if (list.GetString("type") != "hints")
            continue;
        for (const cIAItem& item : list.GetItems())
        {
            if (item.GetName() != "name")
                continue;
            ++hints;
            EXPECT_FALSE(texts.GetText(item.GetString()).EndsWith(cLanguageServer::NOT_FOUND_TEXT)) << item.GetString();
        }
    }
    EXPECT_GT(hints, 0);
}

// While a message waits behind the mission-end screen or the star map's animation, the advisor's window stays open
// with its parts hidden; outside its frame it must not take the clicks meant for the screens below it, such as the
// mission-end screen's Continue or the star map.
TEST_F(StarterInterface, TheAdvisorsWindowTakesTheMouseOnlyOverItsFrame)
{
    cVellocScreen* window = cVelloc::Create("inf/velloc/velloc.in2").FindScreen("Messages");
    ASSERT_TRUE(window);
    for (const char* name : {"OkButton", "AcceptButton", "DeclineButton", "Text", "TextNum"})
        if (cVellocControl* control = window->FindControl(name))
            control->Hide();
    window->RebuildHitAreas();
    const std::pair<const char*, tVec2<int>> belowIt[] = {{"mission-end Continue", {406, 458}},
                                                          {"statistics Continue", {110, 566}},
                                                          {"map centre", {400, 300}},
                                                          {"squad button", {40, 560}},
                                                          {"screen corner", {5, 595}}};
    for (const auto& [place, point] : belowIt)
        EXPECT_EQ(window->GetControlAt(point.x, point.y), nullptr) << place;
}

// A scroll bar without a bar image draws nothing between its arrows, and the player cannot see how far a list goes
// nor drag it. The saves list past its 17 lines had such a bar.
TEST_F(StarterInterface, EveryScrollBarShowsItsBar)
{
    const cInfAnalyzer layout("inf/velloc/velloc.in2");
    int bars = 0;
    const auto visit = [&bars](const auto& self, const cIASection& section) -> void {
        for (const cIASection& control : section.GetSections())
        {
            const CString type = control.GetString("type");
            if (type == "ScrollBar" || type == "HorizontalScrollBar")
            {
                ++bars;
                const CString image = control.GetString("BarImage");
                EXPECT_FALSE(image.IsEmpty()) << control.GetName().c_str();
                EXPECT_TRUE(image.IsEmpty() || std::filesystem::exists(image.Str())) << image.c_str();
            }
            self(self, control);
        }
    };
    visit(visit, layout.GetRootSection());
    EXPECT_GT(bars, 10);
}

// The mission-end screen dims the star map with a veil over the whole screen; the veil must leave the clicks to the
// window's button, which the game moves where the mode wants it.
TEST_F(StarterInterface, TheMissionEndVeilTakesNoClick)
{
    cVellocScreen* window = cVelloc::Create("inf/velloc/velloc.in2").FindScreen("Win");
    ASSERT_TRUE(window && window->FindControl("Veil") && window->FindControl("Veil")->m_bVisible);
    window->RebuildHitAreas();
    for (const tVec2<int> point : {tVec2<int>{406, 458}, tVec2<int>{5, 5}, tVec2<int>{700, 100}})
        EXPECT_EQ(window->GetControlAt(point.x, point.y), nullptr) << point.x << ", " << point.y;
    cVellocControl* button = window->FindControl("Button1");
    ASSERT_TRUE(button);
    button->Show();
    window->RebuildHitAreas();
    EXPECT_EQ(window->GetControlAt(406, 458), button);
}

// While a system button's planet list is open, the system's name stands under the button, as the label of the first
// row lies. The buttons are 30 pixels round at (-780, 1200, 620 - 87 row) of the star map's scene, the list's first
// icon at (-660, 1200, 620 - 87 row), hit within 22 pixels of its centre. A name centred in a wide label lay over the
// icons, and one at the left of the button's row over the button.
TEST_F(StarterInterface, ASystemsNameStandsUnderItsButtonAndClearOfThePlanetList)
{
    const cVellocScreen& map = Screen("Starmap");
    const auto* label = map.FindControl<cVellocText>("SolarSystemName");
    ASSERT_TRUE(label);
    const float firstIcon = map.m_Scene->ProjectToScreen({-660, 1200, 620}).x;
    const float button = map.m_Scene->ProjectToScreen({-780, 1200, 620}).y;
    const float nextButton = map.m_Scene->ProjectToScreen({-780, 1200, 533}).y;
    constexpr float BUTTON_RADIUS = 15;
    constexpr float INK_BELOW_TOP = 2; // a line's letters begin a little under its top
    const cVellocRect box = label->GetArea().GetRect();
    EXPECT_GE(box.y + INK_BELOW_TOP, button + BUTTON_RADIUS);
    EXPECT_LE(box.y + cText::Get().GetFontHeight(label->GetFont().View()) - INK_BELOW_TOP,
              nextButton - BUTTON_RADIUS + 2);
    cText::Get().SelectFont(label->GetFont().View());
    for (const char* name : {"Meridian", "Westfall", "Norholt", "Aurel"})
    {
        const float width = cText::Get().GetTextWidth(name);
        const float room = box.width - width;
        const float start = box.x + (label->m_Align == ALIGN_CENTER  ? room / 2
                                     : label->m_Align == ALIGN_RIGHT ? room
                                                                     : 0);
        EXPECT_LT(start + width, firstIcon - 22) << name;
        EXPECT_GE(start, 0) << name;
    }
}

// The solar-system editor's cursor line under its map: figures of seven digits with a sign and a decimal, as far out
// as a level's space reaches, each stand apart from the next column's letter and within the line. At a column of 90
// the X figure ran into the "Y:".
TEST_F(StarterInterface, TheEditorsCursorLineKeepsItsFiguresInTheirColumns)
{
    const auto* line = Screen("Editor").FindControl<cVellocText>("CursorPos");
    ASSERT_TRUE(line);
    cText& text = cText::Get();
    text.SelectFont(line->GetFont().View());
    text.m_Alignment = ALIGN_NONE;
    constexpr float GAP = 8;
    const CString shown = cEditorScreen::CursorPositionText({-9999999.9f, -9999999.9f, -9999999.9f});
    const std::string_view all = shown.View();
    const size_t y = all.find("Y:");
    const size_t z = all.find("Z:");
    ASSERT_TRUE(y != all.npos && z != all.npos);
    // What each column holds, and where the next column begins, as the printer measures them.
    const float xEnd = text.MeasureText(std::string(all.substr(0, all.find('#')))).x;
    const float yStart = text.MeasureText(std::string(all.substr(0, y)) + "#h0#").x;
    const float yEnd = text.MeasureText(std::string(all.substr(0, all.find('#', y)))).x;
    const float zStart = text.MeasureText(std::string(all.substr(0, z)) + "#h0#").x;
    EXPECT_LE(xEnd + GAP, yStart);
    EXPECT_LE(yEnd + GAP, zStart);
    EXPECT_LE(text.MeasureText(shown.View()).x, line->GetArea().GetRect().width);
}

// The planet and research screens print the game's state, such as "4 times normal speed", in one line centred at the
// top of the screen at y 5, in the font "job"; their own texts stand clear of that line. The planet's name lay under
// it.
TEST_F(StarterInterface, TheInformationScreensTextsStandClearOfTheGameStateLine)
{
    cText& text = cText::Get();
    float widest = 0;
    text.SelectFont("job");
    for (const char* line : {"4 times normal speed", "Paused", "Waiting for the others..."})
        widest = std::max(widest, text.GetTextWidth(line));
    const float left = 400 - widest / 2;
    const float right = 400 + widest / 2;
    const float bottom = 5 + text.GetFontHeight("job");
    for (const char* name : {"PlanetInfo", "Research", "SquadInfo", "EmpireInfo", "Help", "TechTree"})
        for (const auto& control : Screen(name).GetControls())
            if (const auto* shown = KindCast<cVellocText>(control.get()))
            {
                const cVellocRect area = shown->GetArea().GetRect();
                const bool across = area.x < right && area.x + area.width > left && area.y < bottom;
                EXPECT_FALSE(across) << name << ": " << control->m_Name.c_str() << " at " << area.x << ", " << area.y;
            }
}

// The window that ends a level is its picture, with the result's text at the top and the continue button at 331, 440
// below it. A victory's one line and its two lines of time fill most of it; a tall picture around them left a large
// empty middle.
TEST_F(StarterInterface, TheResultWindowHoldsItsTextAndButtonWithLittleRoomBetween)
{
    const cVellocScreen& window = Screen("Win");
    const auto* text = window.FindControl<cVellocText>("Text");
    const cVellocControl* button = window.FindControl("Button1");
    ASSERT_TRUE(text && button);
    const cVellocRect box = text->GetArea().GetRect();
    const cVellocRect place = button->GetArea().GetRect();
    cText::Get().SelectFont(text->GetFont().View());
    ASSERT_LT(cText::Get().GetTextWidth("Victory! Every empire left in the game is on our side."), box.width);
    // The message, an empty line, and the mission and game times.
    const float textBottom = box.y + 4 * cText::Get().GetFontHeight(text->GetFont().View());
    for (const char* name : {"HatterWin", "HatterLoose"})
    {
        SCOPED_TRACE(name);
        const auto* picture = window.FindControl<cVellocImage>(name);
        ASSERT_TRUE(picture);
        const float top = picture->GetPosition().y;
        EXPECT_LE(top, box.y);
        EXPECT_LE(box.y + box.height, place.y) << "the text stays above the button";
        // From the top of the window to the bottom of its button, less than half is empty.
        EXPECT_LT(place.y - textBottom, (place.y + place.height - top) / 2) << "empty room above the button";
    }
}

// The chat's frame lies at 10, 404, 580 x 178 and the light of its first button under that button.
TEST_F(StarterInterface, PlatesOfAScreensModelLieUnderTheirPlaces)
{
    const cVellocScreen& chat = Screen("Chat");
    const std::pair<const char*, tVec2<float>> centres[] = {{"Frame", {300, 493}}, {"OwnLight", {530, 482}}};
    for (const auto& [name, centre] : centres)
    {
        SCOPED_TRACE(name);
        const c3dRoot* node = chat.GetModel()->FindNode(name);
        ASSERT_TRUE(node);
        const tVec3<float> seen = chat.m_Scene->ProjectToScreen(node->GetWorldPosition());
        EXPECT_NEAR(seen.x, centre.x, 0.5f);
        EXPECT_NEAR(seen.y, centre.y, 0.5f);
    }
}

// The planet screen's people and morale stand where the sun passes behind them, on a field that lets some of it
// through: their letters are edged in black.
TEST_F(StarterInterface, ThePlanetScreensPeopleAndMoraleReadOverTheSun)
{
    const cInfAnalyzer layout("inf/velloc/velloc.in2");
    for (const char* name : {"Text_Pop", "MoraleText"})
        EXPECT_TRUE(layout.GetRootSection().GetSectionOrEmpty("PlanetInfo").GetSectionOrEmpty(name).GetBool("Shadow"))
            << name;
}

// Blended cards are drawn from the one whose centre lies farthest from the eye; a plate lower on the screen than the
// panel under it lies farther out along its slant, and the planet screen's third and fourth production rows were drawn
// under their panel. Each plate must come nearer than every plate before it.
TEST_F(StarterInterface, PlatesOfAScreensModelAreDrawnInTheirLayoutOrder)
{
    const cVellocScreen& screen = Screen("PlanetInfo");
    ASSERT_TRUE(screen.GetModel() && screen.m_Scene->GetCamera());
    const tVec3<float> eye = screen.m_Scene->GetCamera()->GetEyePosition();
    const char* const layered[] = {
        "PagePanel", "InfoPage",         "Row1", "Icon1", "Row2", "Icon2", "Row3", "Icon3", "Row4",
        "Icon4",     "HeroPreviousLight"};
    float previous = std::numeric_limits<float>::infinity();
    for (const char* name : layered)
    {
        const c3dRoot* node = screen.GetModel()->FindNode(name);
        ASSERT_TRUE(node) << name;
        const float distance = DistanceSq(eye, node->GetWorldPosition());
        EXPECT_LT(distance, previous) << name;
        previous = distance;
    }
}
} // namespace

// The GUI helper stacks its twenty system lines in a block of 800 x 200 at the top of the screen, over the map.
TEST_F(StarterInterface, TheTwentySystemLinesFitTheirBlock)
{
    const auto* lines = Screen("Floating").FindControl<cVellocText>("SystemMessage");
    ASSERT_TRUE(lines);
    const float lineHeight = cText::Get().GetFontHeight(lines->GetFont());
    EXPECT_GT(lineHeight, 0) << lines->GetFont();
    EXPECT_LE(20 * lineHeight, 200) << lines->GetFont();
}

// The system messages scroll over the screens in a place of each that holds none of its controls: on the star map
// clear of the system buttons and the selection panel, on the planet screen clear of its bars and lines, on the
// research screen above its frame, on the start screen above its title, on the options above their frame, on the
// help, the empire, the squad screen and the technology tree clear of their buttons, pages and name plate. A control
// that fills the screen, or one at the corner that is placed as it is shown, is not in the way.
TEST_F(StarterInterface, TheSystemMessagesScrollWhereTheScreensShowNothingElse)
{
    constexpr float FRAME_TOP = 132; ///< Of the research screen's frame, a picture of its model.
    const std::pair<const char*, int> screens[] = {
        {"Starmap", SCREEN_STARMAP},        {"PlanetInfo", SCREEN_PLANET_INFO},
        {"Research", SCREEN_RESEARCH},      {"Start", SCREEN_START},
        {"Options", SCREEN_OPTIONS},        {"Help", SCREEN_HELP},
        {"EmpireInfo", SCREEN_EMPIRE_INFO}, {"SquadInfo", SCREEN_SQUAD_INFO},
        {"TechTree", SCREEN_TECH_TREE}};
    for (const auto& [name, number] : screens)
    {
        const cGuiHelper::sMessageRoom room = cGuiHelper::GetMessageRoom(number);
        // The block rises by up to a line before the lines move up.
        const float top = std::max(room.m_Top - 14, 0.0f);
        const float bottom = room.m_Top + room.GetHeight();
        EXPECT_GE(room.m_X, 0) << name;
        EXPECT_LE(room.m_X + room.m_Width, 800) << name;
        EXPECT_LE(bottom, 600) << name;
        for (const auto& control : Screen(name).GetControls())
        {
            const cVellocRect rect = control->GetArea().GetRect();
            const bool wholeScreen = rect.width >= 800 && rect.height >= 600;
            const bool placedWhenShown = rect.x == 0 && rect.y == 0;
            if (wholeScreen || placedWhenShown)
                continue;
            const bool apart = rect.x + rect.width <= room.m_X || room.m_X + room.m_Width <= rect.x ||
                               rect.y + rect.height <= top || bottom <= rect.y;
            EXPECT_TRUE(apart) << name << ": " << control->m_Name.c_str() << " at " << rect.x << ", " << rect.y << ", "
                               << rect.width << " x " << rect.height;
        }
        if (number == SCREEN_RESEARCH)
        {
            EXPECT_LE(bottom, FRAME_TOP);
        }
    }

    // The planet screen's frame holds its people and morale on a field, the morale's arrow beside them and the
    // planet's name on a panel of its own; each line's box reaches a little beyond the lines' place.
    constexpr float BOX_MARGIN = 2;
    const cGuiHelper::sMessageRoom planet = cGuiHelper::GetMessageRoom(SCREEN_PLANET_INFO);
    const cVellocRect drawn[] = {
        {12, 156, 236, 54}, {227, 186, 16, 16}, {296, 28, 208, 44}, {10, 36, 196, 120}, {594, 36, 196, 120}};
    for (const cVellocRect& rect : drawn)
    {
        const bool apart = rect.x + rect.width <= planet.m_X - BOX_MARGIN ||
                           planet.m_X + planet.m_Width + BOX_MARGIN <= rect.x ||
                           rect.y + rect.height <= planet.m_Top - 14 || planet.m_Top + planet.GetHeight() <= rect.y;
        EXPECT_TRUE(apart) << "the planet screen's part at " << rect.x << ", " << rect.y;
    }
}

// The star map draws its selection panel's level bar and row of pictures first and the panel's picture over them, at
// 520, 0: the picture must let them show where they lie, and hide the map behind its texts elsewhere.
TEST_F(StarterInterface, TheSelectionPanelShowsItsLevelBarAndPicturesThroughItsPicture)
{
    constexpr int PANEL_X = 520;
    // The panel is large and soft, and so stored in blocks, whose alpha keeps its clear and its opaque ends exactly.
    cFile file("gfx/interface/starmap/info0.dds", cFile::READ);
    const DdsHeader header = ReadDdsHeader(file, "info0.dds");
    const std::vector<argb> pixels =
        DecodeBlocks(GetDdsFormat(header), header.Width, header.Height, ReadDdsLevel(file, header, 0));
    const auto alphaAt = [&](tVec2<int> point) {
        return int{
            pixels[static_cast<size_t>(point.y) * header.Width + static_cast<size_t>(point.x - PANEL_X)].Alpha()};
    };
    const std::pair<const char*, tVec2<int>> beneath[] = {
        {"bar's top row", {784, 9}}, {"bar's bottom row", {784, 49}}, {"bar's left edge", {777, 30}},
        {"bar's icon", {780, 72}},   {"emblem", {745, 76}},           {"rank", {697, 72}},
        {"hero's face", {659, 82}},  {"hero's foot", {659, 103}},     {"en-route mark", {632, 68}}};
    for (const auto& [what, point] : beneath)
        EXPECT_LT(alphaAt(point), 8) << what;
    for (const tVec2<int> text : {tVec2<int>{600, 20}, tVec2<int>{700, 130}, tVec2<int>{560, 80}})
        EXPECT_GT(alphaAt(text), 200) << text.x << ", " << text.y;
}

// A tool tip stands over texts: its frame's pictures are opaque from their line inwards, as the tip's fill is. The
// side pictures are clear only in the row or column outside the line; the corners only beyond its cut.
TEST_F(StarterInterface, ATipsFrameLetsNothingThroughWithinItsLine)
{
    const cInfAnalyzer layout("inf/velloc/velloc.in2");
    const cIASection& frame = layout.GetRootSection().GetSectionOrEmpty("ToolTip").GetSectionOrEmpty("BorderDrawer");
    for (const char* key : {"TopLeft", "Top", "TopRight", "Left", "Right", "BottomLeft", "Bottom", "BottomRight"})
    {
        SCOPED_TRACE(key);
        const cIAItem* item = frame.GetItem(key);
        ASSERT_NE(item, nullptr);
        cFile file(item->GetString(), cFile::READ);
        const TgaHeader header = ReadTgaHeader(file, item->GetString());
        const cByteBuffer pixels = ReadTgaPixels(file, header);
        int seeThrough = 0;
        for (int y = 0; y < header.Height; ++y)
            for (int x = 0; x < header.Width; ++x)
            {
                const int alpha = std::to_integer<int>(pixels[(static_cast<size_t>(y) * header.Width + x) * 4 + 3]);
                seeThrough += alpha > 0 && alpha < 255;
            }
        // The corner's cut is drawn smooth: a few pixels along it are partly covered.
        const bool corner = header.Width == header.Height;
        EXPECT_LE(seeThrough, corner ? header.Width : 0);
    }
}

// The credits draw each logo at its size over the moving level, and fade it as they fade the texts: its ground is
// clear, its lettering opaque, and no pixel brighter than its alpha, or the premultiplied drawing would leave a glow
// behind once the logo has faded.
TEST_F(StarterInterface, TheCreditsLogosStandOnAClearGroundAndFadeWhole)
{
    const std::pair<const char*, tVec2<int>> logos[] = {{"Brellomont", {512, 256}}, {"Northvane", {256, 256}}};
    for (const auto& [name, size] : logos)
    {
        SCOPED_TRACE(name);
        cFile file(CString("gfx/interface/credits/") + name + ".tga", cFile::READ);
        const TgaHeader header = ReadTgaHeader(file, name);
        ASSERT_EQ(header.Width, size.x);
        ASSERT_EQ(header.Height, size.y);
        const cByteBuffer pixels = ReadTgaPixels(file, header);
        const auto channel = [&](int x, int y, int index) {
            return std::to_integer<int>(pixels[(static_cast<size_t>(y) * header.Width + x) * 4 + index]);
        };

        int opaque = 0;
        int brighterThanAlpha = 0;
        int edgeAlpha = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
            {
                const int alpha = channel(x, y, 3);
                opaque += alpha == 255;
                brighterThanAlpha += std::max({channel(x, y, 0), channel(x, y, 1), channel(x, y, 2)}) > alpha + 1;
                if (x == 0 || y == 0 || x == size.x - 1 || y == size.y - 1)
                    edgeAlpha = std::max(edgeAlpha, alpha);
            }
        EXPECT_EQ(edgeAlpha, 0) << "A frame shows round the logo";
        EXPECT_GT(opaque, size.x * size.y / 50) << "Too little of it is opaque to read";
        EXPECT_EQ(brighterThanAlpha, 0);
    }
}

// The empire page's books stand in two columns, the expenses from the tab at 240 to the text's right edge; a row that
// does not fit wraps its last word to the left margin, under the income. An upkeep that falls short adds what it
// needs in brackets; the total adds the whole shortfall.
TEST_F(StarterInterface, TheEmpirePagesBooksKeepEachRowOnItsLineWithAShortfallBesideIt)
{
    cLanguageServer texts;
    texts.Load("English");
    const auto& page = static_cast<const cVellocText&>(*Screen("EmpireInfo").FindControl("EmpireText"));
    cText& printer = cText::Get();
    printer.SelectFont(page.GetFont());
    const float width = static_cast<float>(page.GetArea().GetRect().width);
    const auto measure = [&](const char* label, const char* figures) {
        return printer.MeasureText((texts.GetText(label) + ": " + figures).Str()).x;
    };
    constexpr float INCOME_TAB = 40;
    constexpr float EXPENSE_TAB = 240;
    const std::pair<const char*, const char*> expenses[] = {
        {"C_EMP_17", "12345"},
        {"C_EMP_19", "12345"},
        {"C_EMP_21", "999 #c255,100,100,255#(1234)#cwhite#"},
        {"C_EMP_23", "999 #c255,100,100,255#(1234)#cwhite#"},
        {"C_EMP_24", "999 #c255,100,100,255#(1234)#cwhite#"},
        {"C_EMP_25", "1234 #c255,50,50,255#(2345)"},
    };
    for (const auto& [label, figures] : expenses)
        EXPECT_LE(measure(label, figures), width - EXPENSE_TAB) << label;
    for (const char* income : {"C_EMP_16", "C_EMP_18", "C_EMP_20", "C_EMP_22", "GAMESTUFF_33", "C_EMP_25"})
        EXPECT_LE(measure(income, "12345"), EXPENSE_TAB - INCOME_TAB) << income;
}

// The squad page's rows each begin with their label, as the planet and empire pages do: in capitals.
TEST_F(StarterInterface, TheSquadPagesRowsBeginWithACapital)
{
    cLanguageServer texts;
    texts.Load("English");
    for (const char* row :
         {"NEW_C_SQUAD_06", "C_SQUAD_07", "C_SQUAD_09", "NEW_SQUAD_39", "C_SQUAD_11", "C_SQUAD_13", "C_SQUAD_14",
          "C_SQUAD_15",     "C_SQUAD_16", "C_SQUAD_17", "C_SQUAD_03",   "C_SQUAD_18", "C_SQUAD_24", "C_SQUAD_25",
          "C_SQUAD_26",     "C_SQUAD_27", "C_SQUAD_29", "C_SQUAD_30",   "C_SQUAD_31", "C_SQUAD_32", "C_SQUAD_34"})
    {
        const CString text = texts.GetText(row);
        ASSERT_FALSE(text.IsEmpty()) << row;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(text[0]))) << row << ": " << text.Str();
    }
}

// The research screen's area buttons and the technology tree's category buttons stand for the same eight areas in
// the same order, and call each area by one name.
TEST_F(StarterInterface, TheTreeCallsEachResearchAreaAsTheResearchScreenDoes)
{
    const cInfAnalyzer interface("inf/velloc/velloc.in2");
    const cIASection& research = interface.GetRootSection().RequireSection("Research");
    const cIASection& tree = interface.GetRootSection().RequireSection("TechTree");
    const char* categories[] = {"ShipTechButton", "EquipmentButton", "QuantumButton",    "ProtonButton",
                                "IonButton",      "MissileButton",   "PlanetTechButton", "SociologyAndSpyButton"};
    for (int i = 0; i < 8; ++i)
    {
        const CString area = research.RequireSection("Button" + std::to_string(i + 1)).GetString("Text");
        EXPECT_FALSE(area.IsEmpty());
        EXPECT_EQ(tree.RequireSection(categories[i]).GetString("Text"), area) << categories[i];
    }
}
