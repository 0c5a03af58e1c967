#include "tools/Quillmere/Tracks/ParamTrackDlg.h"

#include "tools/Quillmere/Xml/XmlDocument.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using testing::ElementsAre;

namespace
{
struct cItem
{
    const char* m_Value;
    const char* m_Type = "Number";
    const char* m_Count = "";
};

class cTrackDocument
{
public:
    explicit cTrackDocument(const std::vector<cItem>& items)
    {
        const cXmlElement anim = m_Document.GetRoot().AppendChild("SECTION", "anim");
        for (const cItem& item : items)
        {
            const cXmlElement element = anim.AppendChild("item", "SIZE");
            element.SetAttribute("Value", item.m_Value);
            element.SetAttribute("Type", item.m_Type);
            element.SetAttribute("ValueCount", item.m_Count);
        }
    }

    cTrackOwner GetOwner() const { return cTrackOwner(m_Document.GetRoot()); }
    CString GetText() const { return WriteElementText(m_Document.GetRoot()); }
    bool Rewrite() const { return CParamTrackDlg(GetOwner(), "Size").LoadTrack(); }

    /// "Value|Type|ValueCount" of each key.
    std::vector<CString> GetKeys() const
    {
        std::vector<CString> keys;
        for (const cXmlElement item : GetOwner().GetAnimItems("size"))
            keys.push_back(item.GetAttribute("Value") + '|' + item.GetAttribute("Type") + '|' +
                           item.GetAttribute("ValueCount"));
        return keys;
    }

private:
    cXmlDocument m_Document{"Section"};
};

/// A line for each section: its name, and each item with its value.
std::vector<CString> Outline(cXmlElement owner)
{
    std::vector<CString> lines;
    for (const cXmlElement section : owner.GetChildren())
    {
        CString& line = lines.emplace_back(section.GetElementText());
        for (const cXmlElement item : section.GetChildren())
            line += ' ' + item.GetElementText().Str() + '=' + item.GetAttribute("Value").Str();
    }
    return lines;
}
} // namespace

TEST(ParamTrack, RewritingKeepsEveryNumber)
{
    const std::pair<std::vector<cItem>, std::vector<CString>> cases[] = {
        {{{"7,-3.3"}, {"3,0", "color"}, {"5000.0001, 98765.4321", ""}},
         {"3.0000,0.0000|Number|", "7.0000,-3.3000|Number|", "5000.0001,98765.4321|Number|"}},
        {{{"1,5"}, {"1,9"}}, {"1.0000,5.0000|Number|", "1.0000,9.0000|Number|"}},
        {{{"2"}}, {"2.0000,2.0000|Number|"}},
        {{{"1,255,128,0,64", "ARGB"}}, {"1.0000,255,128,  0, 64|argb|"}},
        {{{"0.25,1,0.5,0", "frgb", "4"}}, {"0.2500,1.0000,0.5000,0.0000|frgb|"}},
        {{{"1,1.5,2", "vec4"}}, {"1.0000,1.5000,2.0000,2.0000,2.0000|vec4|"}},
        {{{"1,0.5,-2,300", "argb", "4"}}, {"1.0000,0.5000,-2.0000,300.0000|Array|    4"}},
        {{{"1,2,3", "vec3", "3"}}, {"1.0000,2.0000,3.0000|Array|    3"}},
        {{{"1,2,3", "array"}}, {"1.0000,2.0000,3.0000|Array|    3"}},
        {{{"1", "Number", "1"}}, {"1.0000|Array|    1"}},
    };
    for (const auto& [items, keys] : cases)
    {
        const cTrackDocument document(items);
        document.GetOwner().WriteKeyBound("KeyMax", "Size", 0.1);
        for (int pass = 0; pass < 2; ++pass)
        {
            EXPECT_TRUE(document.Rewrite());
            EXPECT_EQ(document.GetKeys(), keys);
        }
    }
}

// The editor holds a key as a fraction of the track's bounds, and writes it back from that fraction. A stored bound
// taken as it stands, narrower than the keys, would clip them on the way back: a key at 8 under a stored KeyMax of 1
// comes back as 1. So would bounds read by "ValueCount" alone: a track without it has the range 0 to 0, and every key
// comes back as 0. The bounds are widened to hold every component of every key, and the widened ones are stored.
TEST(ParamTrack, BoundsNarrowerThanTheKeysWouldClipThemAndAreWidened)
{
    const cKeyRange stored{0, 1};
    ASSERT_EQ(stored.ToStored(stored.Normalize(8)), 1) << "what a stored bound taken as it stands does to a key";
    ASSERT_EQ(cKeyRange{}.ToStored(cKeyRange{}.Normalize(8)), 0) << "and bounds of 0 to 0";

    const cTrackDocument document({{"0,-2"}, {"1,8"}});
    document.GetOwner().WriteKeyBound("KeyMax", "Size", 1);
    ASSERT_TRUE(document.Rewrite());
    EXPECT_THAT(document.GetKeys(), ElementsAre("0.0000,-2.0000|Number|", "1.0000,8.0000|Number|"));
    const cTrackBounds bounds = document.GetOwner().GetKeyBounds("Size");
    EXPECT_EQ(bounds.m_Value.m_Min, -2);
    EXPECT_EQ(bounds.m_Value.m_Max, 8);
    EXPECT_THAT(Outline(document.GetOwner().GetElement()), testing::Contains("KeyMax size=8.0000 time=1.0000"));
}

TEST(ParamTrack, TrackThatWouldLoseSomethingIsLeftAlone)
{
    const std::vector<cItem> cases[] = {{},
                                        {{"0,1,2,3", "frgb"}, {"1,1,2,3,4", "vec4"}},
                                        {{"0,1", "Array", "2"}, {"1,1,2", "Array", "3"}},
                                        {{"0,1,2,3,4,5,6,7,8,9,10,11", "Array", "12"}},
                                        {{"0,1"}, {"1,1e300"}}};
    for (const std::vector<cItem>& items : cases)
    {
        const cTrackDocument document(items);
        const CString before = document.GetText();
        EXPECT_FALSE(document.Rewrite());
        EXPECT_EQ(document.GetText(), before);
    }
}

TEST(ParamTrack, SectionsOfOtherParametersSurvive)
{
    const auto document = cXmlDocument::Parse(R"(<Section>
        <Section>Key<Item Value="9">Time</Item><Item Value="9">size</Item><Item Value="8">Spin</Item></Section>
        <Section>Key<Item Value="9">Time</Item><Item Value="9">size</Item></Section>
        <Section>Anim<Item Value="10,8">Spin</Item></Section>
        <Section>Anim<Item Value="5,0.5">Size</Item></Section></Section>)");
    CParamTrackDlg editor(cTrackOwner(document.GetRoot()), "Size");
    ASSERT_TRUE(editor.LoadTrack());
    EXPECT_EQ(editor.GetTitle(), "KeyFrame Editor - size {number}");

    editor.SetComponentValue(0, 0.5);
    EXPECT_THAT(Outline(document.GetRoot()),
                ElementsAre("Key Time=9 Spin=8", "Anim Spin=10,8 Size=5.0000,0.2500", "KeyMin size=0.0000 time=0.0000",
                            "KeyMax size=0.5000 time=10.0000", "Key Size=0.2500 Time=5.0000"));

    editor.DeleteKey();
    EXPECT_THAT(Outline(document.GetRoot()),
                ElementsAre("Key Time=9 Spin=8", "Anim Spin=10,8", testing::_, testing::_));
}

TEST(ParamTrack, NewBoundsRescaleAllButBytes)
{
    for (const auto& [item, key] : {std::pair(cItem{"5,0.5"}, "10.0000,-0.5000|Number|"),
                                    std::pair(cItem{"5,1,2,3,4", "argb"}, "10.0000,  1,  2,  3,  4|argb|")})
    {
        const cTrackDocument document({item});
        CParamTrackDlg editor(document.GetOwner(), "Size");
        ASSERT_TRUE(editor.LoadTrack(cTrackBounds{{0, 10}, {0, 2}}));
        editor.SetBounds({{0, 20}, {-1, 1}});
        editor.CloseTrack();
        EXPECT_THAT(document.GetKeys(), ElementsAre(key));
    }
}

TEST(ParamTrack, KeyDraggedPastTheBoundsDoesNotStretchTheOthers)
{
    const cTrackDocument document({{"0,0,10", "Array"}, {"1,5,5", "Array"}});
    CParamTrackDlg editor(document.GetOwner(), "Size");
    ASSERT_TRUE(editor.LoadTrack());
    editor.BeginDrag({0, 0}, false, 0ms);
    editor.DragTo({0, 0.5}, true, 1s);
    editor.EndDrag();
    editor.CloseTrack();
    EXPECT_THAT(document.GetKeys(),
                ElementsAre("0.0000,5.0000,15.0000|Array|    3", "1.0000,5.0000,5.0000|Array|    3"));
}
