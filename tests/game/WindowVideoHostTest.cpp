#include "game/WindowVideoHost.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Platform/Os/Links/LinkClient.h"
#include "COMMON/Platform/Os/Links/WindowMessage.h"
#include "COMMON/Sound/Video/BinkPlayer.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"
#include "tests/COMMON/Platform/Media/Support/Encoding.h"

TEST(WindowVideoHost, ShowsTheClipAcrossTheScreenUntilEscape)
{
    Testing::RunFfmpeg("-f lavfi -i 'color=red:s=40x10:r=10:d=3,format=bgr0' -c:v ffv1 Clip.avi");
    const cManualClock clock;
    cWindow window({.m_Title = "Video", .m_Hidden = true, .m_Class = "Test"});
    cGfxApi::Init();
    ASSERT_TRUE(cGfxApi::CreateDevice(&window, false, 800, 600));
    cWindowVideoHost host(window,
                          [](const cWindowEvent& event) { EXPECT_NE(event.m_Kind, cWindowEvent::eKind::KeyDown); });
    cBinkPlayer& player = cBinkPlayer::Get();
    const auto playFrameAfterKey = [&](uint32_t keyCode) {
        const Os::cWindowMessage message{Os::cWindowMessage::eKind::KeyDown, keyCode};
        Os::cLinkClient::Connect(Os::WindowLinkName("Test", "Video"))->Post(message.Encode());
        player.PlayFrame();
    };

    player.Open("Clip.avi", host, VIDEO_BLOCKING);
    playFrameAfterKey(KEY_SPACE);
    EXPECT_TRUE(player.IsPlaying());
    const cPicture picture = cPicture::Of(*cGfxApi::Device);
    EXPECT_TRUE(IsColor(picture.At(400, 300), 0xFF0000, 4));
    EXPECT_TRUE(IsColor(picture.At(5, 205), 0xFF0000, 4));
    EXPECT_TRUE(IsColor(picture.At(400, 195), 0));

    playFrameAfterKey(KEY_ESCAPE);
    EXPECT_FALSE(player.IsPlaying());
    player.Stop();
    cGfxApi::Release();
}
