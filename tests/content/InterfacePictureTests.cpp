#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"
#include "tests/content/Support/ContentCopy.h"

#include <gtest/gtest.h>

namespace
{
struct cResolution
{
    int m_Width;
    int m_Height;
};

/// The windows of the interface as the player meets them, drawn at the smallest and at a large resolution.
class InterfacePictures : public cRealGraphicsTest, public testing::WithParamInterface<cResolution>
{
protected:
    InterfacePictures() : cRealGraphicsTest(GetParam().m_Width, GetParam().m_Height)
    {
        Testing::CopyContent();
        cText::Get().LoadFonts();
        cVelloc::Create("inf/velloc/velloc.in2");
    }
    ~InterfacePictures() override { cVelloc::Destroy(); }

    /// That screen alone, on a cleared picture.
    static cVellocScreen& Show(std::string_view name)
    {
        Resize(GetParam().m_Width, GetParam().m_Height);
        for (const std::unique_ptr<cVellocScreen>& other : cVelloc::Get()->GetScreens())
            other->Deactivate();
        cVellocScreen& screen = *cVelloc::Get()->FindScreen(name);
        screen.Activate();
        return screen;
    }

    static std::string Named(const char* window)
    {
        return std::string("interface_") + window + "_" + std::to_string(GetParam().m_Width);
    }

    /// The colour at a point of the virtual screen.
    static uint32_t At(const cPicture& picture, int x, int y)
    {
        return picture.At(x * GetParam().m_Width / 800, y * GetParam().m_Height / 600).value;
    }
};

TEST_P(InterfacePictures, WindowsShowTheirPanelsWhereTheirControlsAre)
{
    // The message box, with two answers.
    cVellocScreen& box = Show("Message");
    for (const char* shown : {"Button1", "Button2", "Yes", "No"})
        box.FindControl(shown)->Show();
    cVelloc::Get()->Draw();
    const cPicture message = TakePicture(Named("message"));
    EXPECT_NE(At(message, 160, 200) & 0xFFFFFF, 0u) << "The panel lies under the text";

    // The advisor's window, opened, with the frame that the game loads for it.
    cVellocScreen& advisor = Show("Messages");
    const std::unique_ptr<cModel> frame = cBMODLoader::Load("gfx/interface/messages/message.bmod");
    frame->SetScene(advisor.m_Scene.get());
    frame->PlayAnimation("nyilik", 4000);
    // Where and how big the window puts a head, speaking with its mouth half open.
    const std::unique_ptr<cModel> head = cBMODLoader::Load("gfx/interface/messages/heads/advisor.bmod");
    head->SetScene(advisor.m_Scene.get());
    head->SetPosition({143, 0, 85});
    head->SetScale({50, 50, 50});
    head->SetRotation(QuatFromAxAng(Vec3UnitZ, DegToRad(20)));
    head->SetMorphWeight(5, 0.5f);
    advisor.m_Sun->SetDirection({1, 0, 0});
    cVelloc::Get()->Draw();
    const cPicture messages = TakePicture(Named("messages"));
    EXPECT_NE(At(messages, 400, 120) & 0xFFFFFF, 0u) << "The frame lies under the text";
    EXPECT_NE(At(messages, 659, 146), At(messages, 660, 60)) << "The head stands in its beam";

    // The game fades a model through the alpha of its first material's texture factor.
    for (cMaterialPass& pass : frame->GetMaterial(0)->GetPasses())
        pass.TextureFactor = argb(0, 255, 255, 255);
    Show("Messages");
    frame->SetScene(advisor.m_Scene.get());
    cVelloc::Get()->Draw();
    EXPECT_EQ(At(TakePicture(), 400, 120) & 0xFFFFFF, 0u) << "A faded frame is gone";

    // The star map's panels of solar systems and squads, with its start menu unfolded.
    cVellocScreen& map = Show("Starmap");
    const std::unique_ptr<cModel> menu = cBMODLoader::Load("gfx/interface/screenselect/screenselect.bmod");
    menu->SetScene(map.m_Scene.get());
    menu->PlayAnimation("research", 4000);
    for (int member = 3; member <= 5; ++member)
        map.FindControl("StartMenuMemberButton" + std::to_string(member))->Show();
    cVelloc::Get()->Draw();
    TakePicture(Named("starmap"));

    Show("GSRoomName");
    cVelloc::Get()->Draw();
    TakePicture(Named("roomname"));

    // Open, with the allies chosen.
    cModel& chat = *Show("Chat").GetModel();
    chat.PlayAnimation("nyilik", 4000);
    chat.PlayAnimation("szov", 4000);
    cVelloc::Get()->Draw();
    TakePicture(Named("chat"));
}

INSTANTIATE_TEST_SUITE_P(Resolutions, InterfacePictures,
                         testing::Values(cResolution{800, 600}, cResolution{1600, 1200}),
                         [](const auto& info) { return std::to_string(info.param.m_Width); });
} // namespace
