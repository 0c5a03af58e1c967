#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/GameEngine/SavedRoot.h"

#include <gtest/gtest.h>

using namespace std::string_view_literals;

namespace
{
struct cRecord : cSavedRoot
{
    void RegisterFields(cSavedFields& fields) override
    {
        fields.Add("Count", m_Count);
        fields.Add("Ready", m_Ready);
        fields.Add("Mass", m_Mass);
        fields.Add("Name", m_Name);
        fields.Add("Place", m_Place);
        fields.Add("Size", m_Size);
    }

    int m_Count = 0;
    bool m_Ready = false;
    float m_Mass = 0;
    CString m_Name;
    tVec3<float> m_Place;
    tVec2<float> m_Size;
};

struct cNode : cSavedRoot
{
    void RegisterFields(cSavedFields& fields) override
    {
        fields.AddEmbedded("Child", m_Child);
        fields.AddReference("Peer", m_Peer);
    }

    void SaveExtra(cByteWriter& writer) const override { writer.Write(m_Extra); }
    void LoadExtra(cByteReader& reader) override { reader.Read(m_Extra); }

    std::unique_ptr<cNode> m_Child;
    cNode* m_Peer = nullptr;
    char m_Extra = 0;
};
} // namespace

TEST(SavedRoot, ValuesAreSavedSummedAndDumped)
{
    cRecord record;
    record.m_Count = 5;
    record.m_Ready = true;
    record.m_Mass = 1;
    record.m_Name = "a\x80";
    record.m_Place = {0, 0, 2};
    record.m_Size = {0, -0.5f};

    cByteWriter writer;
    record.Save(writer);
    EXPECT_EQ(AsText(writer.GetBytes()), "\0\0\0\0\5\0\0\0\1\0\0\x80\x3F"
                                         "a\x80\0"
                                         "\0\0\0\0\0\0\0\0\0\0\0\x40\0\0\0\0\0\0\0\xBF"sv);
    EXPECT_EQ(record.GetChecksum(), 5 ^ 1 ^ 0x3F800000 ^ 0x61 ^ 0xFFFF8000 ^ 0x40000000 ^ 0xBF000000);
    EXPECT_EQ(record.Dump(), "Count               5\nReady               TRUE\nMass                1.000000\n"
                             "Name                a\x80\nPlace               0.000000 0.000000 2.000000\n"
                             "Size                0.000000 -0.500000\n\n");

    cRecord loaded;
    EXPECT_FALSE(loaded.Equals(record));
    cByteReader reader(writer.GetBytes(), "save");
    EXPECT_EQ(loaded.Load(reader), writer.GetSize());
    EXPECT_TRUE(loaded.Equals(record));
    EXPECT_FALSE(loaded.Equals(cNode()));
}

TEST(SavedRoot, EmbeddedObjectsAndReferencesComeBack)
{
    cByteWriter writer;
    {
        cNode parent;
        parent.m_Child = std::make_unique<cNode>();
        parent.m_Child->m_Peer = &parent;
        parent.m_Extra = 'x';
        parent.Save(writer);
    }
    EXPECT_EQ(SavedRootFind(0), nullptr);

    cNode loaded;
    const int formerId = loaded.GetID();
    cByteReader reader(writer.GetBytes(), "save");
    loaded.Load(reader);
    loaded.ResolveReferences();
    ASSERT_NE(loaded.m_Child, nullptr);
    EXPECT_EQ(loaded.m_Child->m_Peer, &loaded);
    EXPECT_EQ(loaded.m_Peer, nullptr);
    EXPECT_EQ(loaded.m_Extra, 'x');
    EXPECT_EQ(SavedRootFind(1), loaded.m_Child.get());
    EXPECT_EQ(SavedRootFind(formerId), nullptr);
}

TEST(SavedRoot, EndlessEmbeddingIsRefused)
{
    const std::vector<std::byte> zeros(4'000'000);
    cByteReader reader(zeros, "save");
    EXPECT_THROW(cNode().Load(reader), cFileException);
}
