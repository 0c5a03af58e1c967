#include "COMMON/Platform/Window/Window.h"
#include "tests/tools/Quillmere/Support/ScriptedEditor.h"

#include <future>
#include <gmock/gmock.h>

using namespace std::chrono_literals;

TEST(GameLink, ReloadKeyReachesTheGamesWindow)
{
    using enum cWindowEvent::eKind;
    cWindow game({.m_Title = "Brellomont", .m_Class = "BrellomontWindow"});
    cScriptedEditor editor;
    editor.Open("a.inf", "a=1");

    std::vector<std::pair<cWindowEvent::eKind, int>> keys;
    auto command = std::async(std::launch::async, [&] { editor.m_Files.OnRunInGame(); });
    while (command.wait_for(1ms) != std::future_status::ready)
    {
        while (const std::optional<cWindowEvent> event = game.PollEvent())
        {
            if (event->m_Kind == KeyDown || event->m_Kind == KeyUp)
                keys.emplace_back(event->m_Kind, event->m_Value);
        }
    }
    command.get();

    using testing::Pair;
    EXPECT_THAT(keys, testing::ElementsAre(Pair(KeyDown, KEY_CONTROL), Pair(KeyDown, 'R'), Pair(KeyUp, KEY_CONTROL),
                                           Pair(KeyUp, 'R')));
}
