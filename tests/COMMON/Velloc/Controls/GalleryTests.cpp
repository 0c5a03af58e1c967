#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Velloc/Controls/VellocCheckBox.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocKeyFramer.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "COMMON/Velloc/Controls/VellocRadioButton.h"
#include "COMMON/Velloc/Controls/VellocScrollBar.h"
#include "COMMON/Velloc/Controls/VellocTextButton.h"
#include "COMMON/Velloc/Controls/VellocToggleButton.h"
#include "tests/COMMON/Graphics/Support/RealGraphics.h"
#include "tests/COMMON/Velloc/Support/ControlGallery.h"
#include "tests/COMMON/Velloc/Support/FrameTest.h"
#include "tests/Support/FatalError.h"

#include <gmock/gmock.h>

#include <random>

using namespace std::chrono_literals;
using testing::HasSubstr;

namespace
{
const std::string CONTROL_TYPES[] = {
    "Button",  "ToggleButton", "TextButton",  "CheckBox", "ComboBox",  "EditField",   "Image",
    "ListBox", "Model",        "PopupMenu",   "Scene",    "ScrollBar", "ProgressBar", "HorizontalScrollBar",
    "Slider",  "Spinner",      "RadioButton", "Text",     "LongText",  "KeyFramer"};

class Gallery : public cFrameTest
{
protected:
    Gallery() { Testing::WriteGalleryFiles(); }

    void LoadGallery()
    {
        Load(Testing::CONTROL_GALLERY);
        Testing::FillGallery();
        Screen("Gallery").SetHotKeyHandler("Quit", cEvent::Make<&Gallery::OnQuit>(EventKeyPressed, this));
        NextFrame();
    }

    void OnQuit() { ++m_Quits; }

    void PlayAtRandom(std::mt19937& random);

    int m_Quits = 0;
};

void Gallery::PlayAtRandom(std::mt19937& random)
{
    constexpr int Buttons[] = {KEY_LEFT_BUTTON, KEY_LEFT_BUTTON, KEY_RIGHT_BUTTON, KEY_MIDDLE_BUTTON};
    constexpr int Keys[] = {KEY_BACKSPACE, KEY_ENTER, KEY_ESCAPE, KEY_HOME,   KEY_END, KEY_LEFT,
                            KEY_RIGHT,     KEY_UP,    KEY_DOWN,   KEY_DELETE, 'Q'};
    constexpr std::string_view Texts[] = {"7", "-", ".", "e9", "nan", "#", "#b#", "\xFF", "\xFF\x81\x82", "\x90"};
    const auto below = [&](size_t limit) { return static_cast<int>(random() % limit); };
    const auto pick = [&](const auto& choices) -> auto& { return choices[below(std::size(choices))]; };

    cVellocControl& control = *pick(Screen("Gallery").GetControls());
    const cVellocRect rect = control.GetArea().GetRect();
    const int x = below(static_cast<size_t>(rect.width) + 9);
    const int y = below(static_cast<size_t>(rect.height) + 9);
    const tVec2<int> point = tVec2<int>(rect.x - 4, rect.y - 4) + tVec2<int>(x, y);

    const std::function<void()> actions[] = {
        [&] { Move(point); },
        [&] { Click(point, pick(Buttons)); },
        [&] { Click(point); },
        [&] { Drag(MouseState().GetWholePosition(), point); },
        [&] { Down(pick(Buttons)); },
        [&] { Up(pick(Buttons)); },
        [&] { Wheel(below(5) - 2); },
        [&] { Press(pick(Keys)); },
        [&] { Press(pick(Keys)); },
        [&] { Type(pick(Texts)); },
        [&] { Type(pick(Texts)); },
        [&] { below(8) == 0 ? control.Hide() : control.Show(); },
        [&] { Screen("Gallery").m_InputLock = below(10) == 0; },
    };
    pick(actions)();
}

class GalleryPicture : public cRealGraphicsTest, public testing::WithParamInterface<int>
{
protected:
    GalleryPicture() : cRealGraphicsTest(800 * GetParam(), 600 * GetParam()) {}
    ~GalleryPicture() override { cVelloc::Destroy(); }

    cManualClock m_Clock;
    cVellocDriver m_Driver{m_Clock};
};
} // namespace

TEST_F(Gallery, EveryControlAnswersAClickWithItsEventsInOrder)
{
    const struct
    {
        const char* m_Control;
        int m_Button;
        const char* m_Events; ///< From the mouse coming to its going.
    } cases[] = {
        {"Button", KEY_LEFT_BUTTON, "0 2 5 11 4 8 6 12 2 1"},
        {"ToggleButton", KEY_RIGHT_BUTTON, "0 2 5 15 4 9 6 16 2 1"},
        {"TextButton", KEY_MIDDLE_BUTTON, "0 2 5 13 4 10 6 14 2 1"},
        {"CheckBox", KEY_LEFT_BUTTON, "0 2 5 11 2 1"},
        {"RadioButton", KEY_RIGHT_BUTTON, "0 2 5 15 2 1"},
        {"ComboBox", KEY_LEFT_BUTTON, "0 2 2 1"},
        {"Image", KEY_LEFT_BUTTON, "0 2 2 1"},
        {"ProgressBar", KEY_LEFT_BUTTON, "0 2 2 1"},
        {"Spinner", KEY_LEFT_BUTTON, "0 2 2 1"},
        {"Text", KEY_LEFT_BUTTON, ""},
        {"LongText", KEY_LEFT_BUTTON, ""},
        {"Model", KEY_LEFT_BUTTON, ""},
        {"Scene", KEY_LEFT_BUTTON, ""},
        {"EditField", KEY_LEFT_BUTTON, "0 2 30 20 2 1"}, // A mouse button is a key too.
        {"ListBox", KEY_LEFT_BUTTON, "0 2 33 5 2 1"},
        {"ScrollBar", KEY_LEFT_BUTTON, "0 2 33 4 8 2 1"},
        {"HorizontalScrollBar", KEY_RIGHT_BUTTON, "0 2 33 4 9 2 1"},
        {"Slider", KEY_MIDDLE_BUTTON, "0 2 33 4 10 2 1"},
        {"KeyFramer", KEY_LEFT_BUTTON, "0 2 33 33 2 1"},
        {"PopupMenu", KEY_RIGHT_BUTTON, "0 2 30 21 2"},
    };
    static_assert(std::size(cases) == std::extent_v<decltype(CONTROL_TYPES)>);

    for (const auto& [name, button, expected] : cases)
    {
        SCOPED_TRACE(name);
        LoadGallery();
        Watch(name);
        Click(name, button);
        Move({799, 599});

        CString events = TakeEvents();
        events.Replace(CString(name) + ":", "");
        EXPECT_EQ(events, expected);
    }
}

TEST_F(Gallery, DrawingIsFramedByItsTwoEvents)
{
    LoadGallery();
    for (const std::string& name : CONTROL_TYPES)
    {
        SCOPED_TRACE(name);
        Control(name).Show();
        Watch(name, {EventDraw, EventPostDraw});
        NextFrame();
        Control(name).Hide();

        const bool isBare = name == "ComboBox" || name == "Model" || name == "Spinner";
        const std::string before = name + ":24", after = name + ":25";
        EXPECT_EQ(TakeEvents(), isBare ? before : name == "ProgressBar" ? after : before + " " + after);
    }
}

TEST_F(Gallery, DisabledControlsIgnoreTheMouseUnlessTheyAreBare)
{
    LoadGallery();
    for (const std::string& name : CONTROL_TYPES)
    {
        Watch(name, {EventMouseEnter, EventButtonHeld, EventButtonPressed, EventValueChanged, EventFocusGained});
        Control(name).m_bEnabled = false;
        Click(name);
    }
    EXPECT_EQ(TakeEvents(), "ComboBox:0 Image:0 Spinner:0");
}

TEST_F(Gallery, ButtonsAndChoicesKeepTheirStates)
{
    LoadGallery();
    auto& toggle = Control<cVellocToggleButton>("ToggleButton");
    Move("ToggleButton");
    Down(KEY_LEFT_BUTTON);
    EXPECT_TRUE(toggle.IsPressed());
    EXPECT_FALSE(toggle.IsToggled());
    Up(KEY_LEFT_BUTTON);
    EXPECT_TRUE(toggle.IsToggled());

    // The label of "Check" ends at 20 + 16 + 8 + 5 * 8.
    Click({84, 85});
    EXPECT_FALSE(Control<cVellocCheckBox>("CheckBox").IsChecked());
    Click({83, 85});
    EXPECT_TRUE(Control<cVellocCheckBox>("CheckBox").IsChecked());

    EXPECT_EQ(Screen("Gallery").GetCheckedRadioButton(2), &Control("OtherRadio"));
    Click("RadioButton");
    Click("RadioButton");
    EXPECT_EQ(Screen("Gallery").GetCheckedRadioButton(2), &Control("RadioButton"));
    EXPECT_FALSE(Control<cVellocRadioButton>("OtherRadio").IsChecked());
    EXPECT_EQ(Screen("Gallery").GetCheckedRadioButton(0), nullptr);

    Move({799, 599});
    TakeSounds();
    Click("TextButton");
    EXPECT_EQ(TakeSounds(), "TextButton:OnMouseOverSound TextButton:OnMouseOverSound TextButton:OnClickSound");
}

TEST_F(Gallery, HotKeysRestWhileAFieldOrAMenuHasTheFocusOrTheScreenIsLocked)
{
    LoadGallery();
    const auto quits = [&] {
        Press('Q');
        return std::exchange(m_Quits, 0) > 0;
    };

    EXPECT_TRUE(quits());
    Click("EditField");
    EXPECT_FALSE(quits());
    Click("ListBox");
    EXPECT_TRUE(quits());
    Click("PopupMenu", KEY_RIGHT_BUTTON);
    EXPECT_FALSE(quits());
    Press(KEY_ESCAPE);
    EXPECT_TRUE(quits());

    Watch("Button", {EventButtonPressed});
    Watch("Ok", {EventButtonPressed});
    Screen("Gallery").m_InputLock = true;
    EXPECT_FALSE(quits());
    Click("Button");
    Click("Ok");
    EXPECT_EQ(TakeEvents(), "Ok:5");
}

TEST_F(Gallery, OpenMenuTakesTheClickThatWouldPressAButton)
{
    LoadGallery();
    Watch("Button", {EventButtonPressed});
    Watch("PopupMenu", {EventMenuClosed});
    Click("PopupMenu", KEY_RIGHT_BUTTON);
    Click("Button");
    EXPECT_EQ(TakeEvents(), "PopupMenu:22");
    Click("Button");
    EXPECT_EQ(TakeEvents(), "Button:5");
}

TEST_F(Gallery, ButtonShowsItsToolTipAndOnRequestItsName)
{
    LoadGallery();
    Move("Button");
    EXPECT_THAT(DrawText(), Not(HasSubstr("Hint")));
    Wait(500ms);
    EXPECT_THAT(DrawText(), HasSubstr("Hint"));

    EXPECT_THAT(DrawText(), Not(HasSubstr("ToggleButton")));
    cVelloc::Get()->m_ShowMouseAreas = true;
    EXPECT_THAT(DrawText(), HasSubstr("ToggleButton"));
}

TEST_F(Gallery, RandomPlayKeepsEveryControlSound)
{
    LoadGallery();
    const auto& keys = Control<cVellocKeyFramer>("KeyFramer").GetKeys();
    const auto& list = Control<cVellocListBox>("ListBox");
    const auto& bar = Control<cVellocScrollBar>("ScrollBar");
    const auto& menu = Control<cVellocPopupMenu>("PopupMenu");
    const auto isInRange = [](float value) { return value >= -10 && value <= 10; };

    std::mt19937 random(7);
    for (int action = 0; action < 6000; ++action)
    {
        SCOPED_TRACE(action);
        PlayAtRandom(random);
        ASSERT_TRUE(std::ranges::is_sorted(keys, {}, &cChannelKey::m_Time));
        for (const cChannelKey& key : keys)
            ASSERT_TRUE(std::ranges::all_of(key.m_Values, isInRange));
        ASSERT_EQ(list.m_TopLine, bar.GetStep());
        ASSERT_LT(list.m_Cursor, list.GetLineCount());
        ASSERT_EQ(menu.IsOpen(), cVelloc::Get()->m_CaptureControl == &menu);
        ASSERT_TRUE(cVelloc::Get()->m_HotKeyPass || cVelloc::Get()->GetFocus());
    }
}

TEST_F(Gallery, MissingAndWrongKeysGiveDefaults)
{
    const std::string keyNames[] = {
        "ScrollBar",      "UpButton", "DownButton", "LeftButton",      "RightButton",  "Text",
        "Steps",          "Font",     "Align",      "MaxLength",       "Width",        "Pos",
        "BarImageCenter", "BarImage", "Image",      "MinValue",        "CheckedImage", "Fade",
        "DelayTime",      "ActValue", "ClickStep",  "BackgroundObject"};
    const std::string areas[] = {"", "TwoDArea = 0, 0, 0, 0", "TwoDArea = 0, 0, 16, 16", "TwoDArea = 50, 50, -90, -90",
                                 "TwoDArea = -2000000000, -5, 4000000000, 4000000000 Scales = 0"};
    const std::string values[] = {"0", "1", "-3000000000", "3000000000, -7", "\"Self\"", "\"Other\"", "\"gfx/on.tga\""};

    for (const std::string& area : areas)
    {
        for (const std::string& value : values)
        {
            std::string keys = area;
            for (const std::string& key : keyNames)
                keys += " " + key + " = " + value;

            for (const std::string& type : CONTROL_TYPES)
            {
                SCOPED_TRACE(type + " " + keys);
                Load("[S] { [Other] { type = \"" + type + "\" } [Self] { type = \"" + type + "\" " + keys + " } }");
                Drag({5, 5}, {9, 12});
                Type("x");
                Press({KEY_DOWN, KEY_BACKSPACE});
                Wheel(-1);
                Click({5, 5}, KEY_RIGHT_BUTTON);
                Control("Self").Hide();
                Control("Self").Show();

                if (const auto* bar = KindCast<cVellocStepControl>(&Control("Self")))
                {
                    ASSERT_GE(bar->m_Position, 0);
                }
            }
        }
    }
}

TEST_F(Gallery, KeysThatCannotHaveADefaultAreErrors)
{
    EXPECT_THROW(Load(R"([S] { [A] { type = "Text" Color = 1, 2, 3 } })"), cFatalError);
    EXPECT_THROW(Load(R"([S] { [A] { type = "Model" Filename = "none.bmod" } })"), cException);
    EXPECT_THAT([&] { Load(R"([S] { [A] { type = "KeyFramer" TimeEditField = "A" } })"); },
                testing::ThrowsMessage<cFatalError>(HasSubstr("Bad EditField")));
    EXPECT_NO_THROW(Load(R"([S] { [A] { type = "KeyFramer" TimeEditField = "Nobody" ScrollBar = "A" } })"));
}

TEST_P(GalleryPicture, ShowsEveryControlInItsPlace)
{
    const int scale = GetParam();
    Testing::WriteGalleryFiles();
    for (const auto& screen : Testing::LoadInterface(Testing::CONTROL_GALLERY).GetScreens())
        screen->Activate();
    Testing::FillGallery();
    m_Driver.NextFrame();
    for (const char* control : {"ToggleButton", "CheckBox", "Slider", "More", "Down", "ListBox"})
        m_Driver.Click(control);
    m_Driver.Click({220, 330});
    m_Driver.Click("PopupMenu", KEY_RIGHT_BUTTON);
    m_Driver.Move({680, 418});
    m_Driver.NextFrame();

    const cPicture picture = TakePicture("controls-" + std::to_string(800 * scale));
    constexpr argb Sky(255, 102, 124, 147);
    const std::tuple<const char*, int, int, argb> probes[] = {
        {"the scene's background", 790, 10, Sky},
        {"a button", 50, 28, 0xFF404060},
        {"a toggled button", 130, 28, 0xFFC04000},
        {"the image", 388, 28, 0xFF00C000},
        {"a checked box", 28, 88, 0xFF00C000},
        {"an unchecked radio button", 128, 88, 0xFF303030},
        {"the selected line", 22, 150, 0xFF00FFFF},
        {"beside the list, where its long line is cut", 170, 138, Sky},
        {"the slider's knob at step 4", 108, 228, 0xFF00C000},
        {"the end of the progress", 99, 258, 0xFFFF00FF},
        {"beyond the progress", 101, 258, Sky},
        {"the highlighted item", 632, 418, 0xFFFFFF00},
    };
    for (const auto& [what, x, y, color] : probes)
        EXPECT_TRUE(IsColor(picture.At(x * scale, y * scale), color)) << what;
    EXPECT_FALSE(IsColor(picture.At(635 * scale, 137 * scale), Sky)) << "the model";
    EXPECT_TRUE(IsColor(picture.At(800 * scale - 138, 600 * scale - 54), 0xFF00FFFF)) << "the list that does not scale";
}

INSTANTIATE_TEST_SUITE_P(Scale, GalleryPicture, testing::Values(1, 2));
