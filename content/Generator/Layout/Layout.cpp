#include "content/Generator/Layout/Layout.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/InfTextWriter.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace
{
constexpr std::string_view CONTROL_TYPES[] = {
    "Button",    "CheckBox", "ComboBox", "EditField", "HorizontalScrollBar", "Image",        "KeyFramer",
    "ListBox",   "LongText", "Model",    "PopupMenu", "ProgressBar",         "RadioButton",  "Scene",
    "ScrollBar", "Slider",   "Spinner",  "Text",      "TextButton",          "ToggleButton",
};

/// Keys by which a control names another of its screen.
constexpr std::string_view CONTROL_REFERENCES[] = {"ScrollBar",      "UpButton",          "DownButton",
                                                   "LeftButton",     "RightButton",       "TimeEditField",
                                                   "ValueEditField", "MinValueEditField", "MaxValueEditField"};

/// Keys that only the generator reads.
constexpr std::string_view GENERATOR_KEYS[] = {"Look", "Area", "Caption"};

constexpr std::string_view MAKE_BLOCK = "Make";

constexpr const char* HOVER_SOUND = "sounds/interface/hover.wav";
constexpr const char* CLICK_SOUND = "sounds/interface/click.wav";

constexpr std::pair<eButtonState, std::string_view> BUTTON_IMAGES[] = {
    {eButtonState::Normal, "BackgroundImage"},
    {eButtonState::Lit, "MouseOverImage"},
    {eButtonState::Pressed, "PressImage"},
    {eButtonState::Disabled, "DisableImage"},
};

bool SameKey(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

bool IsOneOf(std::string_view key, std::span<const std::string_view> keys)
{
    return std::ranges::any_of(keys, [&](std::string_view other) { return SameKey(key, other); });
}

[[noreturn]] void Refuse(const cIASection& block, const std::string& fault)
{
    const CString where = block.GetParent() && block.GetParent()->GetParent()
                              ? block.GetParent()->GetName() + ", control " + block.GetName()
                              : "screen " + block.GetName();
    throw cException(CStringFormat("%s, %s: %s", block.GetFileName(), where, fault));
}

void CopyItem(const cIAItem& item, cIASection& target)
{
    cIAItem& copy = target.AddItem(item.GetName());
    for (const cIAValue& value : item)
        copy.AddValue(value);
}

void CopySection(const cIASection& section, cIASection& target)
{
    for (const cIAItem& item : section.GetItems())
        CopyItem(item, target);
    for (const cIASection& child : section.GetSections())
        CopySection(child, target.AddSection(child.GetName()));
}

eLook ReadLook(const cIASection& control, const CString& name)
{
    try
    {
        return ParseLook(name);
    }
    catch (const std::exception& error)
    {
        Refuse(control, error.what());
    }
}

/// x, y, width and height, which must be whole and not negative.
std::array<int, 4> ReadArea(const cIASection& block, std::string_view key)
{
    const cIAItem* item = block.GetItem(key);
    if (!item || item->GetValueCount() != 4)
        Refuse(block, "its look needs " + std::string(key) + " = x, y, width, height");
    std::array<int, 4> area{};
    for (int i = 0; i < 4; ++i)
        area[i] = item->GetInt(i);
    if (area[2] <= 0 || area[3] <= 0)
        Refuse(block, "its " + std::string(key) + " is empty");
    return area;
}

/// An opening of the picture, which must lie wholly inside it.
cWindow ReadWindow(const cIASection& block, const cIAItem& item, const cLookOrder& picture)
{
    if (item.GetValueCount() != 4)
        Refuse(block, "a Window is x, y, width, height");
    const cWindow window{item.GetInt(0), item.GetInt(1), item.GetInt(2), item.GetInt(3)};
    if (window.m_Width <= 0 || window.m_Height <= 0 || window.m_Left < 0 || window.m_Top < 0 ||
        window.m_Left + window.m_Width > picture.m_Width || window.m_Top + window.m_Height > picture.m_Height)
        Refuse(block, "a Window must lie inside the picture's Size");
    return window;
}
} // namespace

cLayout::cLayout(const std::string& folder) : m_Description(std::make_unique<cIASection>())
{
    const cInfAnalyzer& master =
        *m_Files.emplace_back(std::make_unique<cInfAnalyzer>(folder + "/Interface.layout", cInfLoadOptions::ForTool()));
    m_ToolTip = master.GetRootSection().GetSection("ToolTip");
    for (const cIAItem& item : master.GetRootSection().RequireSection("Screens").GetItems())
        ReadScreen(folder, item.GetString());

    if (m_ToolTip)
        CopySection(*m_ToolTip, m_Description->AddSection(m_ToolTip->GetName()));
    for (const cIASection* screen : m_Screens)
        WriteScreen(*screen, *m_Description);
}

cLayout::~cLayout() = default;

CString cLayout::Describe() const
{
    return "; Written by the content generator from the layout of the interface, which is the place to change it.\r\n" +
           WriteInfText(*m_Description);
}

void cLayout::ReadScreen(const std::string& folder, const CString& name)
{
    if (std::ranges::any_of(m_Screens, [&](const cIASection* screen) { return screen->GetName() == name; }))
        throw cException("The screen " + name + " is listed twice");

    const cInfAnalyzer& file = *m_Files.emplace_back(
        std::make_unique<cInfAnalyzer>(CString(folder) + "/" + name + ".layout", cInfLoadOptions::ForTool()));
    const cIASection& root = file.GetRootSection();
    const auto screen = std::ranges::find(root.GetSections(), name, &cIASection::GetName);
    if (root.GetSectionCount() != 1 || screen == root.GetSections().end())
        throw cException(file.GetFileName() + " must hold the screen " + name + " and nothing else");

    m_Screens.push_back(&*screen);
    for (const cIASection& block : screen->GetSections())
    {
        if (SameKey(block.GetName(), MAKE_BLOCK) && block.GetString("File").Str().ends_with(".tga"))
            OrderPicture(block);
        else if (SameKey(block.GetName(), MAKE_BLOCK))
        {
            cModelPlan plan = ReadModelPlan(block);
            if (FindModel(plan.m_File))
                Refuse(block, "the model " + plan.m_File + " is made twice");
            m_Models.push_back(std::move(plan));
        }
    }
}

void cLayout::WriteScreen(const cIASection& screen, cIASection& target)
{
    cIASection& written = target.AddSection(screen.GetName());
    for (const cIAItem& item : screen.GetItems())
        CopyItem(item, written);
    CheckTracks(screen, screen);
    CheckHotKeys(screen);

    std::set<CString> names;
    for (const cIASection& control : screen.GetSections())
    {
        if (SameKey(control.GetName(), MAKE_BLOCK))
            continue;
        if (!names.insert(control.GetName()).second)
            Refuse(control, "another control of the screen has that name");
        WriteControl(control, screen, written);
    }
}

void cLayout::WriteControl(const cIASection& control, const cIASection& screen, cIASection& target)
{
    CheckControl(control, screen);
    CheckTracks(control, screen);

    cIASection& written = target.AddSection(control.GetName());
    for (const cIAItem& item : control.GetItems())
    {
        if (!IsOneOf(item.GetName(), GENERATOR_KEYS))
            CopyItem(item, written);
    }
    for (const cIASection& child : control.GetSections())
        CopySection(child, written.AddSection(child.GetName()));
    ApplyLook(control, written);
}

void cLayout::ApplyLook(const cIASection& control, cIASection& target)
{
    const cIAItem* lookItem = control.GetItem("Look");
    if (!lookItem)
        return;

    const eLook look = ReadLook(control, lookItem->GetString());
    const CString type = control.GetString("type");
    const CString caption = control.GetString("Caption");
    if (look == eLook::Label && caption.IsEmpty())
        Refuse(control, "a label needs a Caption");

    if (type == "Image")
    {
        const auto [x, y, width, height] = ReadArea(control, "Area");
        cLookOrder picture{.m_Look = look, .m_Width = width, .m_Height = height, .m_Caption = caption.Str()};
        picture.m_File = NameLookFile(look, picture.m_State, width, height, picture.m_Caption);
        target.AddItem("Pos", x, y);
        target.AddItem("Filename", picture.m_File.c_str());
        Order(std::move(picture));
        return;
    }

    const auto [x, y, width, height] = ReadArea(control, "TwoDArea");
    if (look != eLook::Button)
    {
        cLookOrder picture{.m_Look = look, .m_Width = width, .m_Height = height, .m_Caption = caption.Str()};
        picture.m_File = NameLookFile(look, picture.m_State, width, height, picture.m_Caption);
        target.AddItem("BackgroundImage", picture.m_File.c_str());
        Order(std::move(picture));
        return;
    }

    for (const auto& [state, key] : BUTTON_IMAGES)
    {
        if (control.HasItem(key))
            continue;
        cLookOrder picture{.m_Look = look, .m_State = state, .m_Width = width, .m_Height = height};
        picture.m_File = NameLookFile(look, state, width, height, {});
        target.AddItem(CString(key), picture.m_File.c_str());
        Order(std::move(picture));
    }
    if (!control.HasItem("OnMouseOverSound"))
        target.AddItem("OnMouseOverSound", HOVER_SOUND);
    if (!control.HasItem("OnClickSound"))
        target.AddItem("OnClickSound", CLICK_SOUND);
}

void cLayout::CheckControl(const cIASection& control, const cIASection& screen) const
{
    const CString type = control.GetString("type");
    if (!IsOneOf(type, CONTROL_TYPES))
        Refuse(control, "\"" + type.Str() + "\" is no type of control");

    const auto exists = [&](const CString& name) {
        return std::ranges::any_of(screen.GetSections(), [&](const cIASection& other) {
            return other.GetName() == name && !SameKey(name, MAKE_BLOCK);
        });
    };
    for (const cIAItem& item : control.GetItems())
    {
        const bool namesControls = SameKey(item.GetName(), "Children") || IsOneOf(item.GetName(), CONTROL_REFERENCES) ||
                                   (type == "Spinner" && SameKey(item.GetName(), "Text"));
        for (int i = 0; namesControls && i < item.GetValueCount(); ++i)
        {
            if (!exists(item.GetString(i)))
                Refuse(control, "it names " + item.GetString(i).Str() + ", which the screen lacks");
        }
    }
    if (type == "Model" && !control.HasItem("Filename"))
        Refuse(control, "a model needs a Filename");
}

void cLayout::CheckHotKeys(const cIASection& screen) const
{
    std::set<CString> names;
    std::set<std::vector<int>> combinations;
    for (const cIAItem& item : screen.GetItems())
    {
        if (item.GetName() != "shortcut")
            continue;
        std::vector<int> keys;
        for (int i = 1; i < item.GetValueCount(); ++i)
            keys.push_back(item.GetInt(i));
        std::ranges::sort(keys);
        if (keys.empty())
            Refuse(screen, "the hot key " + item.GetString().Str() + " has no keys");
        if (!names.insert(item.GetString()).second)
            Refuse(screen, "the hot key " + item.GetString().Str() + " is there twice");
        if (!combinations.insert(keys).second)
            Refuse(screen, "the hot key " + item.GetString().Str() + " has the keys of another");
    }
}

void cLayout::CheckTracks(const cIASection& block, const cIASection& screen) const
{
    const cModelPlan* model = FindModel(screen.GetString("Model").Str());
    for (const cIAItem& item : block.GetItems())
    {
        const std::string_view key = item.GetName();
        const bool isTrack = key.size() > 5 && SameKey(key.substr(key.size() - 5), "Track");
        if (isTrack && !model)
            Refuse(block, std::string(key) + " plays a track, and the screen has no model made here");
        if (isTrack && !model->HasTrack(item.GetString().Str()))
            Refuse(block,
                   std::string(key) + " plays " + item.GetString().Str() + ", which " + model->m_File + " lacks");
    }
}

const cModelPlan* cLayout::FindModel(std::string_view file) const
{
    const auto model =
        std::ranges::find_if(m_Models, [&](const cModelPlan& plan) { return SameKey(plan.m_File, file); });
    return model == m_Models.end() ? nullptr : &*model;
}

void cLayout::OrderPicture(const cIASection& block)
{
    const cIAItem* size = block.GetItem("Size");
    if (!size || size->GetValueCount() != 2 || size->GetInt(0) <= 0 || size->GetInt(1) <= 0)
        Refuse(block, "a picture needs Size = width, height");
    const cIAItem* look = block.GetItem("Look");
    if (!look)
        Refuse(block, "a picture needs a Look");
    cLookOrder picture{.m_File = block.GetString("File").Str(),
                       .m_Look = ReadLook(block, look->GetString()),
                       .m_Width = size->GetInt(0),
                       .m_Height = size->GetInt(1),
                       .m_Caption = block.GetString("Caption").Str()};
    for (const cIAItem& item : block.GetItems())
        if (SameKey(item.GetName(), "Window"))
            picture.m_Windows.push_back(ReadWindow(block, item, picture));
    Order(std::move(picture));
}

void cLayout::Order(cLookOrder picture)
{
    if (std::ranges::find(m_Pictures, picture) == m_Pictures.end())
        m_Pictures.push_back(std::move(picture));
}
