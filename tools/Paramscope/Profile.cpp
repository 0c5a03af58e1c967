#include "tools/Paramscope/Profile.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Platform/Os/SettingsStore.h"

#include <algorithm>

namespace
{
constexpr std::string_view STORE = "Brellomont Tools";
constexpr std::string_view TREE_VIEW_WIDTH_KEY = "Paramscope/ScreenPos/TreeViewWidth";
constexpr int MAX_FONT_NAME_LENGTH = 31;
constexpr size_t MAX_INSTALL_PATH_LENGTH = 259;

constexpr int ALL_BITS = ~0;
constexpr int LOW_BYTE = 0xFF;

struct cFontField
{
    const char* m_Name;
    int cFontDescription::*m_Member;
    int m_Mask;
};

constexpr cFontField FONT_FIELDS[] = {
    {"Height", &cFontDescription::m_Height, ALL_BITS},
    {"Width", &cFontDescription::m_Width, ALL_BITS},
    {"Weight", &cFontDescription::m_Weight, ALL_BITS},
    {"Italic", &cFontDescription::m_Italic, LOW_BYTE},
    {"OutPrecision", &cFontDescription::m_OutPrecision, LOW_BYTE},
    {"ClipPrecision", &cFontDescription::m_ClipPrecision, LOW_BYTE},
    {"Quality", &cFontDescription::m_Quality, LOW_BYTE},
    {"Family", &cFontDescription::m_Family, LOW_BYTE},
};

std::string FontKey(const char* name)
{
    return std::string("Paramscope/Font/") + name;
}
} // namespace

cProfile cProfile::Load()
{
    const Os::cSettingsStore store(STORE);
    cProfile profile;
    if (const auto width = store.Find(TREE_VIEW_WIDTH_KEY))
        profile.m_TreeViewWidth = std::max(StringToInt(*width), MIN_TREE_VIEW_WIDTH);
    for (const cFontField& field : FONT_FIELDS)
    {
        if (const auto value = store.Find(FontKey(field.m_Name)))
            profile.m_Font.*field.m_Member = StringToInt(*value) & field.m_Mask;
    }
    if (const auto name = store.Find(FontKey("Name")))
        profile.m_Font.m_Name = CString(*name).Left(MAX_FONT_NAME_LENGTH);
    return profile;
}

void cProfile::Save() const
{
    Os::cSettingsStore store(STORE);
    store.Set(TREE_VIEW_WIDTH_KEY, std::to_string(m_TreeViewWidth));
    for (const cFontField& field : FONT_FIELDS)
        store.Set(FontKey(field.m_Name), std::to_string(m_Font.*field.m_Member));
    store.Set(FontKey("Name"), m_Font.m_Name);
    store.Save();
}

std::optional<std::filesystem::path> FindInstallFolder()
{
    const auto folder = Os::cSettingsStore(Os::GAME_SETTINGS_STORE).Find("InstallPath");
    if (!folder || folder->empty() || folder->size() > MAX_INSTALL_PATH_LENGTH)
        return std::nullopt;
    return *folder;
}
