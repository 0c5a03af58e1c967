#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptFunctions.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
/// Notes each flight that is asked for: "play", "play at keys" or "record", and the file.
class cFlightLog : public cNullGameUI
{
public:
    void PlayCameraFlight(const CString& fileName, bool stopAtKeys) override
    {
        m_Calls.push_back((stopAtKeys ? "play at keys " : "play ") + fileName);
    }
    void RecordCameraFlight(const CString& fileName) override { m_Calls.push_back("record " + fileName); }

    std::vector<CString> m_Calls;
};

class CameraPathCommands : public testing::Test
{
protected:
    CameraPathCommands() { SetGameUI(&m_UI); }
    ~CameraPathCommands() override { SetGameUI(nullptr); }

    CScript& Script() { return *m_Level.GetWorld().GetMainScript(); }

    void Statement(const char* command, std::initializer_list<const char*> pairs)
    {
        cScriptParameters parameters;
        for (const char* text : pairs)
            parameters.Add(CString(text));
        Script().GetRegistry().Find(command).Execute(parameters);
    }

    cFlightLog m_UI;
    Testing::cSpaceWorld m_Level;
};

TEST_F(CameraPathCommands, EachCallsTheRecorderWithItsPathAndANameThatLeavesTheFolderIsRefused)
{
    Statement("CAMERAPLAY", {});
    Statement("CAMERAPLAYK", {"FileName", R"("Arrival")"});
    Statement("CAMERAREC", {"filename", R"("Tour.cam")"});
    Script().GetEvaluator().Exec(R"(CAMERAPLAY("Orbit"))");
    Script().GetEvaluator().Exec(R"(CAMERAREC(""))");
    for (const char* escape : {R"("../Save/savegame")", R"("sub/path")", R"("C:\\x")"})
        Statement("CAMERAREC", {"filename", escape});

    EXPECT_THAT(m_UI.m_Calls,
                testing::ElementsAre("play Cameras/ScriptAnim.cam", "play at keys Cameras/Arrival.cam",
                                     "record Cameras/Tour.cam.cam", "play Cameras/Orbit.cam", "record Cameras/.cam"));
}
} // namespace
