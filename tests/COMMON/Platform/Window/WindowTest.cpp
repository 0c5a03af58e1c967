#include "COMMON/Platform/Window/Window.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Platform/Os/Links/LinkClient.h"
#include "COMMON/Platform/Os/Links/WindowMessage.h"
#include "COMMON/Platform/Window/KeyTranslation.h"
#include "tests/Support/Process.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <thread>

using eKind = cWindowEvent::eKind;
using testing::ElementsAre;

namespace
{
class Window : public testing::Test
{
protected:
    Window() { Drain(); }

    std::vector<cWindowEvent> Drain()
    {
        std::vector<cWindowEvent> events;
        while (const auto event = m_Window.PollEvent())
            events.push_back(*event);
        return events;
    }

    static void Push(SDL_Event event) { SDL_PushEvent(&event); }
    static void Push(SDL_WindowEventID what)
    {
        Push({.window = {.type = SDL_WINDOWEVENT, .event = static_cast<uint8_t>(what)}});
    }

    cWindow m_Window{{.m_Title = "Test", .m_Size = {1000, 600}, .m_Hidden = true, .m_Class = "TestWindow"}};
};
} // namespace

TEST(Letterbox, EveryPixelOfThePictureIsFoundAgainInALargerWindow)
{
    const cLetterbox box({800, 600}, {1920, 1080});
    EXPECT_EQ(box.Corner(), (cPixelPoint{240, 0}));
    EXPECT_EQ(box.Size(), (cPixelSize{1440, 1080}));
    for (int i = 0; i < 800; ++i)
        ASSERT_EQ(box.ToPicture(box.ToWindow({i, i * 3 / 4})), (cPixelPoint{i, i * 3 / 4}));

    EXPECT_EQ(box.ToPicture({0, 5000}), (cPixelPoint{0, 599}));
    EXPECT_EQ(cLetterbox({800, 600}, {400, 900}).Corner(), (cPixelPoint{0, 300}));
    EXPECT_EQ(cLetterbox({800, 600}, {0, 0}).Size(), (cPixelSize{1, 1}));
}

TEST(KeyTranslation, LettersFollowTheLayoutAndOtherKeysTheirPlace)
{
    const std::pair<SDL_Keysym, int> cases[] = {
        {{SDL_SCANCODE_Y, SDLK_z}, 'Z'},         {{SDL_SCANCODE_R, 0x43A}, 'R'},
        {{SDL_SCANCODE_1, SDLK_AMPERSAND}, '1'}, {{SDL_SCANCODE_0, SDLK_0}, '0'},
        {{SDL_SCANCODE_M, SDLK_COMMA}, 188},     {{SDL_SCANCODE_RCTRL, SDLK_RCTRL}, 17},
        {{SDL_SCANCODE_F12, SDLK_F12}, 123},     {{SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM}, 104},
        {{SDL_SCANCODE_KP_8, SDLK_KP_8}, 38},    {{SDL_SCANCODE_MUTE, SDLK_MUTE}, 0},
    };
    for (const auto& [key, code] : cases)
        EXPECT_EQ(TranslateKey(key), code) << key.scancode;
}

TEST_F(Window, InputArrivesInThePicturesTerms)
{
    m_Window.SetPictureSize({1600, 1200});
    Push(
        {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .state = SDL_PRESSED, .x = 110, .y = 20}});
    Push({.wheel = {.type = SDL_MOUSEWHEEL, .y = -2}});
    Push({.text = {.type = SDL_TEXTINPUT, .text = "a\xC5\x91"}});

    const cPixelPoint pointer{21, 41};
    EXPECT_THAT(Drain(),
                ElementsAre(cWindowEvent{eKind::ButtonDown, 2, pointer}, cWindowEvent{eKind::Wheel, -240, pointer},
                            cWindowEvent{eKind::Character, 'a', pointer},
                            cWindowEvent{eKind::ComposedCharacter, 0x151, pointer}));
}

TEST_F(Window, PointerIsReportedWhereTheProgramPutItUntilItMoves)
{
    m_Window.SetPictureSize({1600, 1200});
    m_Window.SetCursorPosition({20, 40});
    Push({.motion = {.type = SDL_MOUSEMOTION, .x = 110, .y = 20}});
    EXPECT_EQ(Drain().back().m_Pointer, (cPixelPoint{20, 40}));

    Push({.motion = {.type = SDL_MOUSEMOTION, .x = 111, .y = 20}});
    EXPECT_EQ(Drain().back().m_Pointer, (cPixelPoint{23, 41}));
}

TEST_F(Window, NothingStaysDownWhenTheFocusGoes)
{
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    Push({.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {SDL_SCANCODE_LALT, SDLK_LALT}}});
    Push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED}});
    Drain();
    EXPECT_TRUE(m_Window.IsKeyDown(KEY_ALT));

    Push(SDL_WINDOWEVENT_MINIMIZED);
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_THAT(Drain(), ElementsAre(cWindowEvent{eKind::ButtonUp, 1}, cWindowEvent{eKind::Deactivated},
                                     cWindowEvent{eKind::Minimized}));
    EXPECT_FALSE(m_Window.IsKeyDown(KEY_ALT));
}

TEST_F(Window, ThePointerIsToldWhenItComesOverTheWindowAndWhenItLeaves)
{
    EXPECT_FALSE(m_Window.IsPointerInside());
    Push(SDL_WINDOWEVENT_ENTER);
    Push({.motion = {.type = SDL_MOUSEMOTION, .x = 0, .y = 20}});
    Push(SDL_WINDOWEVENT_ENTER);
    EXPECT_THAT(Drain(), ElementsAre(cWindowEvent{eKind::PointerEntered}, cWindowEvent{eKind::MouseMove, 0, {0, 20}}));
    EXPECT_TRUE(m_Window.IsPointerInside());

    Push({.motion = {.type = SDL_MOUSEMOTION, .x = -3, .y = 20}});
    Push(SDL_WINDOWEVENT_LEAVE);
    Push(SDL_WINDOWEVENT_LEAVE);
    EXPECT_THAT(Drain(),
                ElementsAre(cWindowEvent{eKind::MouseMove, 0, {0, 20}}, cWindowEvent{eKind::PointerLeft, 0, {0, 20}}));
    EXPECT_FALSE(m_Window.IsPointerInside());
}

TEST_F(Window, AnotherProgramsKeysArriveTogetherAfterTheActivation)
{
    using enum Os::cWindowMessage::eKind;
    std::jthread sender([] {
        auto link = Os::cLinkClient::Connect(Os::WindowLinkName("TestWindow", "Test"));
        for (const Os::cWindowMessage message : {Os::cWindowMessage{Activate}, {KeyDown, 17}, {KeyUp, 17}})
            link->Send(message.Encode());
    });

    std::vector<cWindowEvent> events;
    EXPECT_TRUE(Testing::WaitUntil([&] { return !(events = Drain()).empty(); }));
    EXPECT_THAT(events, ElementsAre(cWindowEvent{eKind::Activated}, cWindowEvent{eKind::KeyDown, 17},
                                    cWindowEvent{eKind::KeyUp, 17}));
}

TEST(WindowStart, AWindowThatCannotBeMadeIsNotBlamedOnTheDriver)
{
    EXPECT_THAT(
        [] {
            cWindow({.m_Title = "Test", .m_Size = {20000, 15000}, .m_Hidden = true});
        },
        testing::ThrowsMessage<cException>(
            testing::AllOf(testing::HasSubstr("The game window of 20000 x 15000 cannot be opened"),
                           testing::Not(testing::HasSubstr("OpenGL")))));
}

TEST(WindowStart, WithoutADisplayItSaysSo)
{
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_THAT([] { cWindow({}); }, testing::ThrowsMessage<cException>(testing::HasSubstr("no display")));
}
