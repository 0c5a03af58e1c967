#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/System/Random.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/GuiHelper.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"

#include <filesystem>
#include <set>

namespace
{
class LoadingScreen : public cVellocTest
{
protected:
    LoadingScreen()
    {
        Load("[Floating] { }");
        Testing::WriteIndexedFile("inf/NameGenerator.inf",
                                  "[Hints] { type = \"hints\" chance = 100 name = \"HINT_01\" name = \"HINT_02\" }");
        for (const char* name : {"Loading000.tga", "Loading001.tga", "Start00.tga", "AutoSave00.tga", "load.tga"})
            Testing::WriteTga(std::string("gfx/interface/Loading/") + name, 64, 32);
        m_Helper.LoadLoadingIcons();
        m_Helper.m_FirstStart = false;
    }

    /// The loading screen's frames drawn so far, each as the number of its draws.
    size_t TakeDrawCount()
    {
        const size_t count = Draws().size();
        Draws().clear();
        return count;
    }

    cGuiHelper& m_Helper = cGuiHelper::Get();
};
} // namespace

TEST_F(LoadingScreen, ProgressNeverGoesBackButTo0)
{
    m_Helper.m_LoadingKind = cGuiHelper::LOADING_LOAD;
    m_Helper.BeginLoadingScreen();
    ASSERT_TRUE(m_Helper.m_LoadingShown);
    EXPECT_FALSE(m_Helper.m_LoadingHint.IsEmpty());
    TakeDrawCount();

    const std::pair<int, int> steps[] = {{40, 40}, {30, 40}, {50, 50}, {0, 0}};
    for (const auto& [percent, shown] : steps)
    {
        m_Helper.DrawLoadingScreen(percent);
        EXPECT_EQ(m_Helper.m_LastProgress, shown) << percent;
        EXPECT_EQ(TakeDrawCount() > 0, percent == shown) << "a frame is drawn only for progress that counts";
    }

    m_Helper.EndLoadingScreen();
    EXPECT_GT(TakeDrawCount(), 0u) << "the last frame";
    EXPECT_FALSE(m_Helper.m_LoadingShown);
    EXPECT_EQ(m_Helper.m_LoadingKind, cGuiHelper::LOADING_NONE);
    m_Helper.DrawLoadingScreen(60);
    EXPECT_EQ(TakeDrawCount(), 0u);
}

TEST_F(LoadingScreen, BackgroundsByTheSituationAndNoSharedDraw)
{
    const int sharedBefore = RandomGetState(22);
    std::set<CString> chosen;
    m_Helper.m_LoadingKind = cGuiHelper::LOADING_LOAD;
    for (int i = 0; i < 40; ++i)
        chosen.insert(m_Helper.ChooseLoadingBackground());
    EXPECT_EQ(chosen, (std::set<CString>{"gfx\\interface\\Loading\\Loading000.tga",
                                         "gfx\\interface\\Loading\\Loading001.tga"}));

    m_Helper.m_LoadingKind = cGuiHelper::LOADING_AUTOSAVE;
    EXPECT_EQ(m_Helper.ChooseLoadingBackground(), "gfx\\interface\\Loading\\AutoSave00.tga");
    m_Helper.m_FirstStart = true;
    EXPECT_EQ(m_Helper.ChooseLoadingBackground(), "gfx\\interface\\Loading\\Start00.tga");

    m_Helper.BeginLoadingScreen();
    m_Helper.EndLoadingScreen();
    EXPECT_EQ(RandomGetState(22), sharedBefore) << "whether a loading screen shows is up to this machine alone";

    m_Helper.m_LoadingKind = cGuiHelper::LOADING_OFF;
    m_Helper.BeginLoadingScreen();
    EXPECT_FALSE(m_Helper.m_LoadingShown);
}

TEST_F(LoadingScreen, TheFilesOfAPatternAreCountedSoAGapLeavesTheLaterPicturesOut)
{
    std::filesystem::remove(Os::ResolvePath("gfx/interface/Loading/Loading001.tga"));
    Testing::WriteTga("gfx/interface/Loading/Loading002.tga", 64, 32);
    std::set<CString> chosen;
    m_Helper.m_LoadingKind = cGuiHelper::LOADING_LOAD;
    for (int i = 0; i < 40; ++i)
        chosen.insert(m_Helper.ChooseLoadingBackground());
    EXPECT_EQ(chosen, (std::set<CString>{"gfx\\interface\\Loading\\Loading000.tga",
                                         "gfx\\interface\\Loading\\Loading001.tga"}));
}

TEST_F(LoadingScreen, TheIconIsDrawnOverTheBar)
{
    // Saving shows no hint, so the icon is the frame's last draw and the only one after the bar's two parts.
    Testing::WriteTga("gfx/interface/Loading/save.tga", 16, 16);
    m_Helper.LoadLoadingIcons();
    m_Helper.m_LoadingKind = cGuiHelper::LOADING_SAVE;
    m_Helper.BeginLoadingScreen();
    TakeDrawCount();
    m_Helper.DrawLoadingScreen(50);
    const std::vector<cRecordedDraw>& draws = Draws();
    ASSERT_GE(draws.size(), 3u);
    EXPECT_TRUE(draws.back().m_State.m_Textures[0]) << "the icon";
    EXPECT_FALSE(draws[draws.size() - 2].m_State.m_Textures[0]) << "the bar";
    m_Helper.EndLoadingScreen();
}

TEST(LoadingIcons, MissingOnesAreNamedAtStartUp)
{
    cGuiHelper::Get();
    EXPECT_THROW(
        {
            try
            {
                CheckInterfaceComplete();
            }
            catch (const cException& error)
            {
                EXPECT_NE(std::string(error.what()).find("gfx\\interface\\Loading\\save.tga"), std::string::npos);
                throw;
            }
        },
        cException);
}
