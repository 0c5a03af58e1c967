#include "tests/COMMON/Velloc/Support/ControlGallery.h"

#include "COMMON/Velloc/Controls/VellocKeyFramer.h"
#include "COMMON/Velloc/Controls/VellocProgressBar.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/COMMON/Velloc/Support/VellocDriver.h"

const std::string_view Testing::CONTROL_GALLERY = R"(
[ToolTip] { Delay = 3 [BorderDrawer] { BackgroundColor = 0, 0, 0, 255 } }
[Gallery]
{
    shortcut = "Quit", 81
    [Scene] { type = "Scene" Render_Screen_Model = 1 DeleteZBuffer = 1 DeleteBackground = 1 }
    [Model] { type = "Model" Filename = "ship.bmod" Pos = 130, 0, 90 Rot = 0.6, 0, 0.8, 1 Scale = 12, 12, 12 }

    [Button] { type = "Button" TwoDArea = 20, 20, 64, 16 ToolTip = "Hint" BackgroundImage = "gfx/plate.tga"
               MouseOverImage = "gfx/lit.tga" PressImage = "gfx/down.tga" }
    [ToggleButton] { type = "ToggleButton" TwoDArea = 100, 20, 64, 16 BackgroundImage = "gfx/plate.tga"
                     PressImage = "gfx/down.tga" }
    [TextButton] { type = "TextButton" TwoDArea = 180, 20, 100, 16 Text = "Caption" Align = 3
                   MouseOverColor = 255, 128, 0, 255 [BorderDrawer] { } }
    [ComboBox] { type = "ComboBox" TwoDArea = 300, 20, 64, 16 BackgroundImage = "gfx/plate.tga" }
    [Image] { type = "Image" TwoDArea = 380, 20, 16, 16 Pos = 380, 20 Filename = "gfx/on.tga" }
    [Text] { type = "Text" TwoDArea = 20, 50, 380, 16 Text = "Right, in #cred#red" Align = 2 Font = "job" }

    [CheckBox] { type = "CheckBox" TwoDArea = 20, 80, 16, 16 Text = "Check" CheckedImage = "gfx/on.tga"
                 UnCheckedImage = "gfx/off.tga" }
    [RadioButton] { type = "RadioButton" TwoDArea = 120, 80, 16, 16 Text = "One" Group = 2 CheckedImage = "gfx/on.tga"
                    UnCheckedImage = "gfx/off.tga" }
    [OtherRadio] { type = "RadioButton" TwoDArea = 200, 80, 16, 16 Text = "Two" Group = 2 Checked = 1
                   CheckedImage = "gfx/on.tga" UnCheckedImage = "gfx/off.tga" }
    [EditField] { type = "EditField" TwoDArea = 280, 80, 120, 14 DefaultText = "Name" [BorderDrawer] { } }

    [ListBox] { type = "ListBox" TwoDArea = 20, 120, 120, 60 ScrollBar = "ScrollBar" [BorderDrawer] { }
                Text = "Ant" Text = "Beetle" Text = "Cricket, which is far too long" Text = "Dragonfly" Text = "Earwig"
                Text = "Flea" Text = "Gnat" Text = "Hornet" }
    [ScrollBar] { type = "ScrollBar" TwoDArea = 144, 120, 16, 60 BarImage = "gfx/on.tga" UsesWheel = 1
                  UpButton = "Up" DownButton = "Down" [BorderDrawer] { } }
    [Up] { type = "Button" TwoDArea = 144, 102, 16, 16 BackgroundImage = "gfx/off.tga" }
    [Down] { type = "Button" TwoDArea = 144, 182, 16, 16 BackgroundImage = "gfx/off.tga" }
    [LongText] { type = "LongText" TwoDArea = 200, 120, 160, 60 Align = 4 ScrollBar = "TextBar" [BorderDrawer] { }
                 Text = "A text of many words that will not fit its box, so that the rest of it has to be scrolled into view, line by line." }
    [TextBar] { type = "ScrollBar" TwoDArea = 364, 120, 16, 60 BarImage = "gfx/on.tga" [BorderDrawer] { } }

    [Slider] { type = "Slider" TwoDArea = 20, 220, 196, 16 BarImage = "gfx/on.tga" [BorderDrawer] { } }
    [ProgressBar] { type = "ProgressBar" TwoDArea = 20, 250, 200, 16 Color = 255, 0, 255, 255 }
    [Spinner] { type = "Spinner" TwoDArea = 260, 220, 40, 16 MinValue = 0 MaxValue = 99 ActValue = 10 Text = "Count"
                UpButton = "More" DownButton = "Less" MouseMoveStep = 0.5 [BorderDrawer] { } }
    [Count] { type = "Text" TwoDArea = 260, 222, 40, 16 Align = 2 }
    [More] { type = "Button" TwoDArea = 304, 212, 16, 16 BackgroundImage = "gfx/off.tga" }
    [Less] { type = "Button" TwoDArea = 304, 230, 16, 16 BackgroundImage = "gfx/off.tga" }

    [KeyFramer] { type = "KeyFramer" TwoDArea = 20, 300, 400, 200 ScrollBar = "HorizontalScrollBar"
                  TimeEditField = "Time" ValueEditField = "Value" MinValueEditField = "Min" MaxValueEditField = "Max"
                  [BorderDrawer] { BackgroundColor = 200, 200, 220, 255 } }
    [HorizontalScrollBar] { type = "HorizontalScrollBar" TwoDArea = 20, 506, 400, 16 BarImage = "gfx/on.tga"
                            LeftButton = "Left" RightButton = "Right" [BorderDrawer] { } }
    [Left] { type = "Button" TwoDArea = 2, 506, 16, 16 BackgroundImage = "gfx/off.tga" }
    [Right] { type = "Button" TwoDArea = 422, 506, 16, 16 BackgroundImage = "gfx/off.tga" }
    [Time] { type = "EditField" TwoDArea = 20, 530, 90, 14 [BorderDrawer] { } }
    [Value] { type = "EditField" TwoDArea = 120, 530, 90, 14 [BorderDrawer] { } }
    [Min] { type = "EditField" TwoDArea = 220, 530, 90, 14 [BorderDrawer] { } }
    [Max] { type = "EditField" TwoDArea = 320, 530, 90, 14 [BorderDrawer] { } }

    [Fixed] { type = "ListBox" Scales = 0 NonScalingCenter = 800, 600 TwoDArea = 660, 540, 120, 36
              Text = "Keeps" Text = "its size" Text = "in pixels" [BorderDrawer] { } }
    [PopupMenu] { type = "PopupMenu" TwoDArea = 480, 300, 300, 200 AutoWidth = 1 DrawBorder = 1
                  Text = "Attack" Text = "Guard" Image = "gfx/on.tga" Text = "Retreat" [BorderDrawer] { } }
}
[Dialog] { [Ok] { type = "Button" TwoDArea = 480, 540, 64, 16 BackgroundImage = "gfx/plate.tga" } }
)";

void Testing::WriteGalleryFiles()
{
    WriteShipModel("ship.bmod");
    WriteTga("gfx/plate.tga", 64, 16, 0xFF404060);
    WriteTga("gfx/lit.tga", 64, 16, 0xFF8080C0);
    WriteTga("gfx/down.tga", 64, 16, 0xFFC04000);
    WriteTga("gfx/on.tga", 16, 16, 0xFF00C000);
    WriteTga("gfx/off.tga", 16, 16, 0xFF303030);
    for (const std::string corner : {"szelbal", "szeljobb", "szelalsojobb", "szelalsobal"})
        WriteTga("gfx/velloc/popup/" + corner + ".tga", 39, 24, 0x60606000);
}

void Testing::FillGallery()
{
    cVellocDriver::Control<cVellocProgressBar>("ProgressBar").SetStep(4);

    auto& editor = cVellocDriver::Control<cVellocKeyFramer>("KeyFramer");
    editor.Setup(0, 1, -10, 10, 1, {{"Red", 0xFFFF0000}, {"Blue", 0xFF0000FF}});
    for (const auto& [time, red, blue] : {tVec3<float>(0.1f, -5, 8), {0.5f, 7, 0}, {0.75f, 0, -6}})
    {
        const int key = editor.InsertKey(time);
        editor.SetKeyValue(key, 0, red);
        editor.SetKeyValue(key, 1, blue);
    }
    editor.SetCursorTime(0.25f);
}
