#include "COMMON/Platform/Os/MessageBox.h"

#include <gtest/gtest.h>

using namespace Os;

TEST(MessageBox, IsAlwaysPrintedButShownOnlyWhereDialogsAreAllowed)
{
    SetMessageBoxPresenter([](const cMessageBoxRequest&) { return eAnswer::Yes; });
    const auto ask = [](const char* display, const char* noDialogs) {
        setenv("DISPLAY", display, true);
        setenv("BRELLOMONT_NO_DIALOGS", noDialogs, true);
        testing::internal::CaptureStderr();
        const eAnswer answer = ShowMessageBox({"WARNING", "Overwrite?", eSeverity::Warning, eButtons::YesNo});
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "WARNING: Overwrite?\n");
        return answer;
    };

    EXPECT_EQ(ask(":0", ""), eAnswer::Yes);
    EXPECT_EQ(ask(":0", "1"), eAnswer::No);
    EXPECT_EQ(ask("", ""), eAnswer::No);
}
