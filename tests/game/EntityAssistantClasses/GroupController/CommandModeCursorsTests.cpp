#include "game/EntityAssistantClasses/GroupController/CommandModeCursors.h"

#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

using namespace testing;

TEST(CommandModeCursors, EntriesGoByPlaceInTheFile)
{
    Testing::WriteFile(cCommandModeCursors::FILE_NAME, R"(
        [Stop] { Command = 0
                 Mouse = "COMMAND_STOP" }
        [Move] { Command = 7
                 Mouse = "COMMAND_MOVE" }
        [Guard] { Command = 2 }
        [Attack] { Command = 3
                   Mouse = "COMMAND_ATTACK" }
    )");
    const cLogCapture warnings(WarningLog);
    const cCommandModeCursors& cursors = cCommandModeCursors::Get();

    EXPECT_EQ(cursors.GetCount(), 4);
    EXPECT_EQ(cursors.GetCursor(1), "COMMAND_MOVE") << "a Command that differs from the place does not move it";
    EXPECT_EQ(cursors.GetCursor(2), "") << "a section without Mouse keeps its place";
    EXPECT_EQ(cursors.GetCursor(3), "COMMAND_ATTACK");
    EXPECT_EQ(cursors.GetCursor(4), "");
    EXPECT_EQ(cursors.GetCursor(-1), "");
    EXPECT_THAT(warnings.GetLines(), Contains(HasSubstr("\"Guard\" names no Mouse")));
}

TEST(CommandModeCursors, AMissingFileOnlyWarns)
{
    const cLogCapture warnings(WarningLog);
    EXPECT_EQ(cCommandModeCursors::Get().GetCount(), 0);
    EXPECT_EQ(warnings.GetLines().size(), 1u);
}
