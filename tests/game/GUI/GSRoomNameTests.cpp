#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "game/GUI/GSRoomName.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"

namespace
{
class RoomName : public cVellocTest
{
protected:
    RoomName()
    {
        Screen("GSRoomName").Deactivate();
        m_Window.m_CreateRoom = [this](const CString& name) { m_Rooms.push_back(name); };
        m_Window.Open("Ada's Room! ");
        NextFrame();
    }

    cVellocEditField& Field() const { return Control<cVellocEditField>("RoomNameField"); }

    bool m_Loaded = (Load(R"([GSRoomName]
        {
            [RoomNameField] { type = "EditField" TwoDArea = 200, 280, 400, 20 }
            shortcut = "Enter", 13
        })"),
                     true);
    cGSRoomName& m_Window = cGSRoomName::Get();
    std::vector<CString> m_Rooms;
};
} // namespace

TEST_F(RoomName, EnterHandsTheNameOverAsItStands)
{
    EXPECT_EQ(cVelloc::Get()->GetFocus(), &Field());
    Type("x");
    Press(13);
    NextFrame();
    EXPECT_EQ(m_Rooms, std::vector<CString>{"Ada's Room! x"});
    EXPECT_FALSE(Screen("GSRoomName").m_Active);
}

TEST_F(RoomName, AnEmptyNameKeepsTheWindowOpen)
{
    Field().SetText("");
    Press(13);
    NextFrame();
    EXPECT_TRUE(m_Rooms.empty());
    EXPECT_TRUE(Screen("GSRoomName").m_Active);

    // Escape gives the focus up and puts back what was set; the window takes the focus again.
    Press(27);
    NextFrame(2);
    EXPECT_EQ(cVelloc::Get()->GetFocus(), &Field());
}
