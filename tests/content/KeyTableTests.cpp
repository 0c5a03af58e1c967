#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "tests/Support/Paths.h"
#include "tests/content/Support/ContentCopy.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace
{
/// The README's words for a key code.
std::string KeyName(int code)
{
    static const std::map<int, std::string> names = {
        {9, "Tab"},     {13, "Enter"}, {16, "Shift"},   {17, "Ctrl"},      {18, "Alt"},    {19, "Pause"},
        {27, "Escape"}, {32, "Space"}, {33, "Page Up"}, {34, "Page Down"}, {35, "End"},    {36, "Home"},
        {37, "Left"},   {38, "Up"},    {39, "Right"},   {40, "Down"},      {107, "pad +"}, {109, "pad -"},
        {188, ","},     {190, "."},    {191, "/"},      {219, "["},        {221, "]"}};
    constexpr int F1 = 112;
    constexpr int F12 = 123;
    if (const auto name = names.find(code); name != names.end())
        return name->second;
    if (code >= F1 && code <= F12)
        return "F" + std::to_string(code - F1 + 1);
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return std::string(1, static_cast<char>(code));
    return "key " + std::to_string(code);
}

/// A combination as the README writes it: Ctrl, Alt and Shift first, in that order, then the key.
std::string Combination(const cIAItem& shortcut)
{
    std::vector<int> keys;
    for (int value = 1; value < shortcut.GetValueCount(); ++value)
        keys.push_back(shortcut.GetInt(value));
    std::string text;
    for (const int modifier : {17, 18, 16})
        if (std::erase(keys, modifier) > 0)
            text += KeyName(modifier) + "+";
    for (const int key : keys)
        text += KeyName(key);
    return text;
}

/// Every hot key of the two screens whose keys the star map hears, by name.
std::map<std::string, std::string> Bindings()
{
    const cInfAnalyzer interface("inf/velloc/velloc.in2");
    std::map<std::string, std::string> bindings;
    for (const char* screen : {"GameViewport", "Starmap"})
        for (const cIAItem& item : interface.GetRootSection().GetSectionOrEmpty(screen).GetItems())
            if (item.GetName() == "shortcut")
                bindings.emplace(item.GetString().Str(), Combination(item));
    return bindings;
}

std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');)
    {
        part.erase(0, part.find_first_not_of(" `"));
        part.erase(part.find_last_not_of(" `") + 1);
        parts.push_back(part);
    }
    return parts;
}

struct sRow
{
    std::vector<std::string> m_Keys;
    std::vector<std::string> m_Bindings;
};

/// The rows of the README's key table: keys, what they do, bindings.
std::vector<sRow> KeyTable()
{
    std::ifstream readme(Testing::SourceDirectory() / "README.md");
    std::vector<sRow> rows;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);)
    {
        if (line == "| keys | what they do | binding |")
            inTable = true;
        else if (inTable && !line.starts_with("|"))
            break;
        else if (inTable && !line.starts_with("|---"))
        {
            const size_t first = line.find('|', 1);
            const size_t second = line.find('|', first + 1);
            rows.push_back({SplitList(line.substr(1, first - 1)),
                            SplitList(line.substr(second + 1, line.rfind('|') - second - 1))});
        }
    }
    return rows;
}
/// Whether the text names the keys as a word of their own: after a markup sign or a blank, before a comma, a blank or a
/// markup sign.
bool NamesKeys(const std::string& text, const std::string& keys)
{
    for (size_t at = text.find(keys); at != std::string::npos; at = text.find(keys, at + 1))
    {
        const size_t end = at + keys.size();
        const bool starts = at == 0 || text[at - 1] == '#' || text[at - 1] == ' ';
        const bool ends = end == text.size() || std::string_view(", #").find(text[end]) != std::string_view::npos;
        if (starts && ends)
            return true;
    }
    return false;
}
} // namespace

// A binding that moves to another key, or a row that names a key the binding does not have, fails here.
TEST(KeyTable, NamesTheKeysThatTheBindingsHold)
{
    Testing::CopyContent();
    const std::map<std::string, std::string> bindings = Bindings();
    const std::vector<sRow> rows = KeyTable();
    ASSERT_GT(rows.size(), 20U) << "The README has no key table";
    for (const sRow& row : rows)
    {
        ASSERT_EQ(row.m_Keys.size(), row.m_Bindings.size()) << "Each key of a row has its binding: " << row.m_Keys[0];
        for (size_t i = 0; i < row.m_Keys.size(); ++i)
        {
            std::string name = row.m_Bindings[i];
            std::string keys = row.m_Keys[i];
            // "Ctrl+0-9" and "GroupSelection0-9" stand for the ten digits.
            const bool digits = name.ends_with("0-9") && keys.ends_with("0-9");
            for (char digit = '0'; digit <= (digits ? '9' : '0'); ++digit)
            {
                const std::string each = digits ? name.substr(0, name.size() - 3) + digit : name;
                const std::string expected = digits ? keys.substr(0, keys.size() - 3) + digit : keys;
                const auto binding = bindings.find(each);
                ASSERT_NE(binding, bindings.end()) << "No binding " << each;
                EXPECT_EQ(binding->second, expected) << "The README names other keys for " << each;
            }
        }
    }
}

// The help's page of keys names the keys that a new player needs, as the bindings hold them.
TEST(KeyTable, TheHelpsPageOfKeysNamesTheKeysThatAPlayerNeeds)
{
    Testing::CopyContent();
    const std::map<std::string, std::string> bindings = Bindings();
    std::ifstream file("game_inf/GameText/English/Help/Shortcuts.txt");
    ASSERT_TRUE(file) << "No page of keys";
    const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* name :
         {"Help",       "Starmap",           "Research",           "PlanetInfo",        "SquadInfo",
          "EmpireInfo", "NextOwnPlanet",     "PreviousSquad",      "NextSquad",         "ZoomOutMode",
          "FollowMode", "SpecialCameraMode", "SuspendResumeTime2", "SuspendResumeTime", "TimeSpeed1",
          "TimeSpeed2", "TimeSpeed4",        "AccelerateTime",     "SlowTime",          "QuickSave",
          "QuickLoad",  "Screenshot"})
    {
        const auto binding = bindings.find(name);
        ASSERT_NE(binding, bindings.end()) << "No binding " << name;
        EXPECT_TRUE(NamesKeys(page, binding->second)) << name << ", " << binding->second;
    }
}
