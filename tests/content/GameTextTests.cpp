#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "game/GameLogic/LanguageServer.h"
#include "tests/Support/Paths.h"
#include "tests/content/Support/ContentCopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace
{
std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

/// Walks a text, keeping apart what stands in double quotes, what is a comment (from an unquoted `comment` to the end
/// of its line) and the rest. A character literal such as '"' is passed over whole.
struct cQuoteScan
{
    std::string m_Kept;     ///< All but the comments.
    std::string m_Literals; ///< Only what stands in quotes, each literal on a line of its own.

    cQuoteScan(const std::string& text, std::string_view comment)
    {
        const auto at = [&text](size_t pos) { return pos < text.size() ? text[pos] : '\0'; };
        bool quoted = false;
        for (size_t pos = 0; pos < text.size(); ++pos)
        {
            const char c = text[pos];
            size_t charLiteral = 0;
            if (c == '\'' && !quoted)
                charLiteral = at(pos + 2) == '\'' ? 3 : at(pos + 1) == '\\' && at(pos + 3) == '\'' ? 4 : 0;
            if (charLiteral)
            {
                m_Kept += text.substr(pos, charLiteral);
                pos += charLiteral - 1;
                continue;
            }
            if (!quoted && text.compare(pos, comment.size(), comment) == 0)
            {
                pos = std::min(text.find('\n', pos), text.size()) - 1;
                continue;
            }
            m_Kept += c;
            if (c == '\n' || (c == '"' && quoted))
            {
                if (quoted)
                    m_Literals += '\n';
                quoted = false;
            }
            else if (c == '"')
                quoted = true;
            else if (quoted)
            {
                m_Literals += c;
                if (c == '\\' && pos + 1 < text.size())
                {
                    m_Kept += text[++pos];
                    m_Literals += text[pos];
                }
            }
        }
    }
};

/// Where each identifier named as "#iID#" is first named, by file.
using cNamedTexts = std::map<std::string, std::string>;

void CollectMarkers(const std::string& text, const std::string& where, cNamedTexts& named)
{
    static const std::regex MARKER("#i([A-Za-z0-9_]+)#");
    for (std::sregex_iterator match(text.begin(), text.end(), MARKER), end; match != end; ++match)
        named.emplace((*match)[1].str(), where);
}

bool IsMissing(const cLanguageServer& texts, const std::string& id)
{
    return texts.GetText(id).EndsWith(cLanguageServer::NOT_FOUND_TEXT);
}

void ExpectAllPresent(const cLanguageServer& texts, const cNamedTexts& named)
{
    for (const auto& [id, where] : named)
        EXPECT_FALSE(IsMissing(texts, id)) << id << ", named in " << where << ", has no English text";
}

class GameTexts : public testing::Test
{
protected:
    void SetUp() override { m_Files = Testing::CopyContent(); }

    std::vector<std::string> m_Files;
    cLanguageServer m_Texts;
};
} // namespace

// Data names texts in its parameter files and the interface description; the interface also asks for them in its
// windows' texts, and the text files themselves may hold one text inside another.
TEST_F(GameTexts, EveryTextThatTheContentNamesHasAnEnglishText)
{
    m_Texts.Load("English");
    cNamedTexts named;
    for (const std::string& name : m_Files)
    {
        const std::filesystem::path path(name);
        const std::string extension = path.extension().string();
        if (extension == ".inf" || extension == ".in2")
            CollectMarkers(cQuoteScan(ReadWhole(path), ";").m_Kept, name, named);
        else if (extension == ".txt")
            CollectMarkers(cQuoteScan(ReadWhole(path), "**").m_Kept, name, named);
    }
    // The loading screen's hints are identifiers without their markers.
    const cInfAnalyzer nameLists("inf/NameGenerator.inf");
    for (const cIASection& list : nameLists.GetRootSection().GetSections())
        if (const cIAItem* type = list.GetItem("type"); type && type->GetString() == "hints")
            for (const cIAItem& item : list.GetItems())
                if (CString(item.GetName()).MakeLower() == "name")
                    named.emplace(item.GetString().Str(), "the hints of inf/NameGenerator.inf");

    EXPECT_GT(named.size(), 10u);
    ExpectAllPresent(m_Texts, named);
}

// The code names fixed texts in its string literals, as "#iID#" inside quotes.
TEST_F(GameTexts, EveryTextThatTheCodeNamesHasAnEnglishText)
{
    m_Texts.Load("English");
    cNamedTexts named;
    for (const char* folder : {"game", "COMMON"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Testing::SourceDirectory() / folder))
        {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h")
                continue;
            const std::string where = std::filesystem::relative(entry.path(), Testing::SourceDirectory()).string();
            CollectMarkers(cQuoteScan(ReadWhole(entry.path()), "//").m_Literals, where, named);
        }

    EXPECT_GT(named.size(), 100u);
    ExpectAllPresent(m_Texts, named);
}

// A comment or an empty line between two texts of a file becomes a token of its own and pairs every identifier after
// it with the wrong text; each line "[ID][text]" must read back as written.
TEST_F(GameTexts, EachTextOfTheEnglishFilesIsReadWithItsOwnIdentifier)
{
    m_Texts.Load("English");
    static const std::regex PAIR(R"(^\[([^\]\[]*)\]\[([^\]\[]*)\]\r?$)");
    const cInfAnalyzer index(cLanguageServer::INDEX_FILE);
    const cIASection& english = index.GetRootSection().GetSectionOrEmpty("GameTextsList").GetSectionOrEmpty("English");
    ASSERT_FALSE(english.GetItems().IsEmpty());
    std::map<std::string, std::string> firstText;
    for (const cIAItem& item : english.GetItems())
    {
        const cByteBuffer bytes = cFile::LoadWhole(item.GetString());
        std::istringstream lines(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        int pairs = 0;
        for (std::string line; std::getline(lines, line);)
            if (std::smatch pair; std::regex_match(line, pair, PAIR))
            {
                ++pairs;
                const std::string id = CString(pair[1].str()).MakeLower().Str();
                const auto [first, added] = firstText.emplace(id, pair[2].str());
                EXPECT_EQ(m_Texts.GetText(id).Str(), first->second) << item.GetString() << ": " << line;
            }
        EXPECT_GT(pairs, 0) << item.GetString();
    }
}

// An advisor message that the code asks for by name and the definitions lack is dropped: the player never hears of
// a lost hero or a won level. General messages take the prefix of the campaign, OF_ or OM_, and need both.
TEST_F(GameTexts, EveryAdvisorMessageThatTheCodeNamesIsDefined)
{
    std::set<std::string> defined;
    const cInfAnalyzer definitions("game_inf/messages/messages.inf");
    for (const cIASection& section : definitions.GetRootSection().GetSections())
        defined.insert(CString(section.GetName()).MakeUpper().Str());

    static const std::regex NAMED(R"(\b(cMessages::Get\(\)\.Add|AddAdvisorMessage|OnWin|OnLose)\("(\w+)\")");
    static const std::regex PREFIXED(R"(\b(ShowGeneralMessage|ShowPrefixedMessage)\("(\w+)\")");
    std::map<std::string, std::string> wanted;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Testing::SourceDirectory() / "game"))
    {
        if (entry.path().extension() != ".cpp")
            continue;
        const std::string code = cQuoteScan(ReadWhole(entry.path()), "//").m_Kept;
        const std::string where = std::filesystem::relative(entry.path(), Testing::SourceDirectory()).string();
        for (std::sregex_iterator match(code.begin(), code.end(), NAMED), end; match != end; ++match)
            wanted.emplace(CString((*match)[2].str()).MakeUpper().Str(), where);
        for (std::sregex_iterator match(code.begin(), code.end(), PREFIXED), end; match != end; ++match)
            for (const char* prefix : {"OF_", "OM_"})
                wanted.emplace(prefix + CString((*match)[2].str()).MakeUpper().Str(), where);
    }

    EXPECT_GT(wanted.size(), 10u);
    for (const auto& [id, where] : wanted)
        EXPECT_TRUE(defined.contains(id)) << id << ", named in " << where << ", is not an advisor message";
}

// The spies' and diplomats' messages are named by the missions: every mission that acts has its success and failure
// messages, those without a candidate their "_SPECIAL" one, and a diplomat mission's messages exist.
TEST_F(GameTexts, EveryMissionsMessagesAreDefined)
{
    std::set<std::string> defined;
    const cInfAnalyzer definitions("game_inf/messages/messages.inf");
    for (const cIASection& section : definitions.GetRootSection().GetSections())
        defined.insert(CString(section.GetName()).MakeUpper().Str());
    const cInfAnalyzer spies("game_inf/SpyMissions.inf");
    const auto& missions = spies.GetRootSection().GetSections();
    ASSERT_EQ(missions.GetCount(), 14);
    for (int i = 2; i < missions.GetCount(); ++i)
    {
        const std::string name = missions[i].GetName().Str();
        for (const std::string prefix : {"SPY_WIN_ATTACKER_", "SPY_LOST_ATTACKER_"})
            EXPECT_TRUE(defined.contains(prefix + name)) << prefix + name;
    }
    for (const char* special : {"STEAL_INVENTION", "HUNT_ENEMY_SPY", "ASSASSINATE_LEADER", "ECO_CATASTROPHE"})
        EXPECT_TRUE(defined.contains(std::string("SPY_LOST_ATTACKER_") + special + "_SPECIAL")) << special;
    const cInfAnalyzer diplomats("game_inf/diplomatmissions.inf");
    for (const cIASection& mode : diplomats.GetRootSection().GetSectionOrEmpty("MISSIONS").GetSections())
        for (const char* key : {"Message", "MessageToTarget", "MessageToOther"})
        {
            if (const cIAItem* item = mode.GetItem(key))
            {
                EXPECT_TRUE(defined.contains(CString(item->GetString()).MakeUpper().Str())) << item->GetString();
            }
        }
}

// A general message that the code sends with no argument values fills each "^N" of its text with nothing: the player
// reads "Research complete: ." Such a text must read whole as it stands.
TEST_F(GameTexts, GeneralMessagesSentWithoutValuesCarryNoPlaceholder)
{
    const cInfAnalyzer definitions("game_inf/messages/messages.inf");
    static const std::regex BARE(
        R"re(\b(ShowGeneralMessage|ShowPrefixedMessage)\("(\w+)"(\)|, \{\}\)|, std::vector<CString>\(\w+\)\)))re");
    int calls = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Testing::SourceDirectory() / "game"))
    {
        if (entry.path().extension() != ".cpp")
            continue;
        const std::string code = cQuoteScan(ReadWhole(entry.path()), "//").m_Kept;
        for (std::sregex_iterator match(code.begin(), code.end(), BARE), end; match != end; ++match)
            for (const char* prefix : {"OF_", "OM_"})
            {
                ++calls;
                const CString id = prefix + CString((*match)[2].str());
                const cIASection& message = definitions.GetRootSection().GetSectionOrEmpty(id.Str());
                const std::string text = message.GetString("Text").Str();
                EXPECT_FALSE(text.empty()) << id.Str() << " in " << entry.path().filename().string();
                EXPECT_EQ(text.find('^'), std::string::npos) << id.Str() << ": " << text;
            }
    }
    EXPECT_GE(calls, 8);
}

// Some texts are used as a format with numbers of the code's: the several-squads line of the star map's panel puts the
// number of squads into its text, and the empire line puts income and expenses after their two names.
TEST_F(GameTexts, TextsUsedAsFormatsCarryTheirPlaceholders)
{
    m_Texts.Load("English");
    struct cCase
    {
        const char* m_Id;
        int m_Numbers; ///< How many "%d" the text must carry; no other '%' may stand in it.
    };
    for (const cCase& c :
         {cCase{"C_STARMAP_15", 1}, cCase{"C_STARMAP_16", 0}, cCase{"C_STARMAP_20", 0}, cCase{"C_STARMAP_21", 0}})
    {
        const std::string text = m_Texts.GetText(c.m_Id).Str();
        int numbers = 0;
        int percents = 0;
        for (size_t pos = text.find('%'); pos != std::string::npos; pos = text.find('%', pos + 1))
        {
            ++percents;
            numbers += text.compare(pos, 2, "%d") == 0;
        }
        EXPECT_EQ(numbers, c.m_Numbers) << c.m_Id << ": " << text;
        EXPECT_EQ(percents, c.m_Numbers) << c.m_Id << ": " << text;
    }
    // The empire line names what it counts: money coming in and going out, not planets and systems.
    EXPECT_EQ(m_Texts.GetText("C_STARMAP_20").Str(), "Income");
    EXPECT_EQ(m_Texts.GetText("C_STARMAP_21").Str(), "Costs");
}

// A notice tells the player what has just happened to them; one that speaks of another event misleads. A colony that
// the player founds is no group lost, and a base that dies is neither seized nor finished.
TEST_F(GameTexts, NoticesSayWhatHappened)
{
    const cInfAnalyzer definitions("game_inf/messages/messages.inf");
    struct cCase
    {
        const char* m_Id;
        const char* m_Word; ///< What the text must speak of.
    };
    for (const cCase& c : {cCase{"ING_13", "colony"}, cCase{"scc_message", "destroyed"},
                           cCase{"residential_message", "destroyed"}, cCase{"squad_lost_message", "destroyed"}})
        for (const char* prefix : {"OF_", "OM_"})
        {
            const std::string id = prefix + std::string(c.m_Id);
            const std::string text = definitions.GetRootSection().GetSectionOrEmpty(id.c_str()).GetString("Text").Str();
            EXPECT_NE(text.find(c.m_Word), std::string::npos) << id << ": " << text;
            EXPECT_NE(text.find("^0"), std::string::npos) << id << " names the place: " << text;
        }
}

// The objective of the moment stands only at the end of the player's own page of the empire screen: the advisor's
// announcement of a new one, and the help's page of keys, send the player there.
TEST_F(GameTexts, TheNewObjectiveIsLookedForWhereItIsShown)
{
    const cInfAnalyzer definitions("game_inf/messages/messages.inf");
    const cIASection* definition = definitions.GetRootSection().GetSection("ING_4");
    ASSERT_NE(definition, nullptr);
    const std::string announcement = definition->GetString("Text").Str();
    EXPECT_NE(announcement.find("empire screen (F6)"), std::string::npos) << announcement;

    const std::string keys = ReadWhole("game_inf/GameText/English/Help/Shortcuts.txt");
    const size_t empireKey = keys.find("#t40#F6#");
    ASSERT_NE(empireKey, std::string::npos);
    const std::string line = keys.substr(empireKey, keys.find("#b#", empireKey) - empireKey);
    EXPECT_NE(line.find("objective"), std::string::npos) << line;
}

// The defeat of the world's check comes when the last planet and colony ship are gone, often with warships still in
// space, which go down with the empire: the box says so. The menu's aiming items name the part of a target that
// their value makes the squad's weapons aim at (0 the hull, 1 the weapons, 2 the engines).
TEST_F(GameTexts, ResultsAndOrdersSayWhatTheyMean)
{
    m_Texts.Load("English");
    const cInfAnalyzer definitions("game_inf/messages/messages.inf");
    const std::string defeat = definitions.GetRootSection().GetSectionOrEmpty("ING_10").GetString("Text").Str();
    EXPECT_NE(defeat.find("last planet"), std::string::npos) << defeat;
    EXPECT_NE(defeat.find("fleets"), std::string::npos) << defeat;
    struct cCase
    {
        const char* m_Id;
        const char* m_Text;
    };
    for (const cCase& c :
         {cCase{"C_STARMAP_37", "Hull"}, cCase{"C_STARMAP_38", "Weapons"}, cCase{"C_STARMAP_39", "Engines"}})
        EXPECT_EQ(m_Texts.GetText(c.m_Id).Str(), c.m_Text) << c.m_Id;
}
