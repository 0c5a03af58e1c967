#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/Logs.h"
#include "fuzz/Support/Fuzzer.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"

// An input is an interface description. Every control that it makes is drawn and put through the usual input.

namespace
{
constexpr size_t MAX_CONTROLS_WORKED = 8;

void Work(cVellocDriver& driver, cVellocControl& control)
{
    const cVellocRect rect = control.GetArea().GetRect();
    const tVec2<int> corner(FloatToInt<int16_t>(rect.x) + 2, FloatToInt<int16_t>(rect.y) + 2);
    control.Show();
    driver.Drag(corner, corner + tVec2<int>(30, 30));
    driver.Click(corner);
    driver.Wheel(-1);
    driver.Type("7\xFF\xC1\x80");
    driver.Press({KEY_DOWN, KEY_BACKSPACE, KEY_ENTER});
    driver.Click(corner, KEY_RIGHT_BUTTON);
    control.Hide();
}

/// Takes down what a run made, as the end of a test does, so that each run frees all that it allocates.
struct cRunEnd
{
    cRunEnd() = default;
    cRunEnd(const cRunEnd&) = delete;
    cRunEnd& operator=(const cRunEnd&) = delete;

    ~cRunEnd()
    {
        cVelloc::Destroy();
        AnimTimerServer().PurgeRemoved();
        GameTimerServer().PurgeRemoved();
    }
};
} // namespace

std::vector<std::string> MakeSeeds()
{
    std::vector<std::string> seeds;
    for (const std::string type : {"Button",      "ToggleButton", "TextButton", "CheckBox",  "ComboBox",
                                   "EditField",   "Image",        "ListBox",    "Model",     "PopupMenu",
                                   "ProgressBar", "RadioButton",  "Scene",      "ScrollBar", "HorizontalScrollBar",
                                   "Slider",      "Spinner",      "Text",       "LongText",  "KeyFramer"})
    {
        seeds.push_back(R"([ToolTip] { Delay = 0 Align = 1 Color = 1, 2, 3, 4 [BorderDrawer] { } }
            [Menu] { shortcut = "Quit", 13 LightPos = 1, 2, 3
                [Other] { type = "ScrollBar" TwoDArea = 200, 10, 16, 90 }
                [First] { type = ")" +
                        type + R"(" TwoDArea = 10, 10, 100, 50 Scales = 0 NonScalingCenter = 4, 3
                    Text = "#cred#Word" Font = "job" ToolTip = "Hint" Children = "Other" ScrollBar = "Other" Steps = 5
                    BackgroundImage = "gfx/a.tga" [BorderDrawer] { SimpleBorder = 0 Top = "gfx/a.tga" } } })");
    }
    return seeds;
}

void Fuzz(std::string_view input)
{
    if (!cGfxApi::Device)
    {
        ErrorLog.SetEnabled(false); // The parser then goes on behind an error.
        cGfxApi::Init(cGfxApi::eBackend::Null);
        cGfxApi::CreateDevice(nullptr, false, 1024, 768);
        Testing::WriteTga("gfx/a.tga", 16, 16);
    }

    static cManualClock clock;
    const cRunEnd runEnd;
    cVellocDriver driver(clock);
    size_t worked = 0;
    for (const auto& screen : Testing::LoadInterface(input).GetScreens())
    {
        screen->Activate();
        for (const auto& control : screen->GetControls())
        {
            if (++worked <= MAX_CONTROLS_WORKED)
                Work(driver, *control);
        }
        screen->Deactivate();
    }
}
