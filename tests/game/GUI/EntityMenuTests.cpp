#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "game/GUI/EntityMenu.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"

namespace
{
class EntityMenu : public cVellocTest
{
protected:
    EntityMenu()
    {
        Move({300, 200});
        m_Menu.AddItem("-=( Heading )=-", {});
        m_Menu.AddItem("Attack", {[this] { m_Log += "attack "; }, [this] { m_Log += "again "; }});
        m_Menu.AddItem("Stop", {[this] {
                           m_Log += "stop ";
                           m_Menu.AddItem("added", {[this] { m_Log += "never "; }});
                       }});
        m_Menu.Open([this] { m_Log += "cancel "; });
        NextFrame();
    }

    /// The middle of a row of the open menu.
    tVec2<int> Row(int row) const
    {
        const cVellocRect rect = Control<cVellocPopupMenu>("EntityPopupMenu").GetMenuRect();
        const float height = rect.height / 3;
        return {static_cast<int>(rect.x + rect.width / 2), static_cast<int>(rect.y + height * (row + 0.5f))};
    }

    bool m_Loaded = (Load(R"([Starmap] { [EntityPopupMenu] { type = "PopupMenu" TwoDArea = 0, 0, 800, 600 } })"), true);
    cEntityMenu& m_Menu = cEntityMenu::Get();
    CString m_Log;
};
} // namespace

TEST_F(EntityMenu, AChosenRowRunsItsActionsAndTheMenuForgetsEverything)
{
    ASSERT_TRUE(m_Menu.IsOpen());
    Click(Row(1));
    EXPECT_EQ(m_Log.Trim().Str(), "attack again");
    EXPECT_FALSE(m_Menu.IsOpen());
    EXPECT_EQ(Control<cVellocPopupMenu>("EntityPopupMenu").GetItemCount(), 0);
}

TEST_F(EntityMenu, RowsAddedByAnActionGoWithTheClearThatFollows)
{
    Click(Row(2));
    EXPECT_EQ(Control<cVellocPopupMenu>("EntityPopupMenu").GetItemCount(), 0);
    m_Menu.Open();
    NextFrame();
    EXPECT_FALSE(m_Menu.IsOpen() && Control<cVellocPopupMenu>("EntityPopupMenu").GetItemCount() > 0);
    EXPECT_EQ(m_Log.Trim().Str(), "stop");
}

TEST_F(EntityMenu, AHeadingOnlyDismissesTheMenu)
{
    Click(Row(0));
    EXPECT_EQ(m_Log.Trim().Str(), "cancel");
    EXPECT_FALSE(m_Menu.IsOpen());
    EXPECT_EQ(Control<cVellocPopupMenu>("EntityPopupMenu").GetItemCount(), 0);
}

TEST_F(EntityMenu, ClosedByTheProgramItRunsNothing)
{
    m_Menu.Close();
    EXPECT_EQ(m_Log.Trim().Str(), "");
    EXPECT_FALSE(m_Menu.IsOpen());
    EXPECT_EQ(Control<cVellocPopupMenu>("EntityPopupMenu").GetItemCount(), 0);
}
