#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/DDEOptionsLink.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Sound/Music/MusicServer.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/Effects/EffectSystem.h"
#include "game/Effects/Kinds/KindTable.h"
#include "game/PreviewScreen.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Sound/Support/SoundStudio.h"
#include "tests/content/Support/ContentCopy.h"

#include <malloc.h>

namespace
{
class PreviewScreen : public cNullGraphicsTest
{
protected:
    PreviewScreen()
    {
        cDDEOptionsLink::Create(cDDEOptionsLink::eMode::Server);
        cText::Get().LoadFonts();
        cVelloc::Create("inf/velloc/velloc.in2");
        RegisterSubEffectKinds();
        GameTimerServer().Reset();
        Device().m_Recording = false;
        m_Screen.emplace().Show();
        cMusicServer::Get().m_Running = false;
    }

    ~PreviewScreen() override
    {
        m_Screen.reset();
        cVelloc::Destroy();
        ShutdownEffectSystem();
        cDDEOptionsLink::Destroy();
    }

    /// Returns the loudest sample.
    double Run(int seconds)
    {
        constexpr int FRAMES_PER_SECOND = 10;
        double peak = 0;
        for (int frame = 0; frame < seconds * FRAMES_PER_SECOND; ++frame)
        {
            const Testing::cRecording heard = m_Studio.Listen(1.0 / FRAMES_PER_SECOND);
            peak = std::max({peak, Testing::Peak(heard.m_Left), Testing::Peak(heard.m_Right)});
            GameTimerServer().Refresh();
            cVelloc::Get()->Draw();
        }
        return peak;
    }

    const std::vector<std::string> m_Names = Testing::CopyContent();
    Testing::cSoundStudio m_Studio;
    std::optional<cPreviewScreen> m_Screen;
};

TEST_F(PreviewScreen, SkirmishLeavesRoomForMusicAndKeepsItsMemory)
{
    const double peak = Run(60);
    EXPECT_GT(peak, 0.1);
    EXPECT_LT(peak, 0.5);

    // By now everything has been played. Some 400 shots follow.
    constexpr size_t MARGIN = 4096;
    const size_t settled = mallinfo2().uordblks;
    Run(180);
    EXPECT_LT(mallinfo2().uordblks, settled + MARGIN);
    EXPECT_TRUE(m_Studio.m_Errors.empty());
}
} // namespace
