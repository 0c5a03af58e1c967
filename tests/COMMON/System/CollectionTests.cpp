#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/Collections/PointerArray.h"
#include "COMMON/System/Collections/PointerList.h"
#include "COMMON/System/LeakDetector.h"
#include "tests/COMMON/System/Support/LogCapture.h"

#include <gmock/gmock.h>

#include <climits>

namespace
{
/// Elements point at letters, so that a collection can be spelled out.
void* Letter(char letter)
{
    static char alphabet[] = "abcdefghijklmnopqrstuvwxyz";
    return &alphabet[letter - 'a'];
}

char Spell(const void* element)
{
    return element ? *static_cast<const char*>(element) : '-';
}

std::string Spell(const CPointerList& list)
{
    std::string forward;
    std::string backward;
    for (ListPosition position = list.GetHeadPosition(); position;)
        forward += Spell(list.GetNext(position));
    for (ListPosition position = list.GetTailPosition(); position;)
        backward.insert(0, 1, Spell(list.GetPrev(position)));
    EXPECT_EQ(forward, backward);
    return forward;
}

std::string Spell(const CPointerArray& array)
{
    std::string text;
    for (int i = 0; i < array.GetSize(); ++i)
        text += Spell(array.GetAt(i));
    return text;
}
} // namespace

TEST(PointerList, InsertsFindsAndRemovesAnywhere)
{
    CPointerList list(2);
    const ListPosition c = list.InsertAfter(nullptr, Letter('c'));
    list.InsertBefore(c, Letter('b'));
    list.InsertBefore(nullptr, Letter('a'));
    list.InsertAfter(c, Letter('d'));
    list.AddTail(&list);
    EXPECT_EQ(Spell(list), "abcdabcd");

    EXPECT_EQ(list.Find(Letter('c')), c);
    EXPECT_EQ(list.Find(Letter('c'), c), list.FindIndex(6));
    EXPECT_EQ(list.FindIndex(8), nullptr);

    list.RemoveAt(c);
    EXPECT_EQ(list.RemoveHead(), Letter('a'));
    EXPECT_EQ(list.RemoveTail(), Letter('d'));
    list.AddHead(&list);
    EXPECT_EQ(Spell(list), "bdabcbdabc");
}

TEST(PointerList, HoldsItsBlocksUntilItIsEmpty)
{
    const auto blocks = [] { return LeakDetectorGetCounters().m_BlockCount; };
    CPointerList list(2);
    list.AddTail(Letter('a'));
    list.AddTail(Letter('b'));
    list.RemoveHead();
    list.AddTail(Letter('c'));
    EXPECT_EQ(blocks(), 1U);

    list.AddTail(Letter('d'));
    list.RemoveHead();
    list.RemoveHead();
    EXPECT_EQ(blocks(), 2U);
    list.RemoveHead();
    EXPECT_EQ(blocks(), 0U);
}

TEST(PointerArray, GrowsByItsStep)
{
    const struct
    {
        int m_From, m_To, m_GrowBy, m_Capacity;
    } cases[] = {{0, 5, 50, 5},    {8, 9, 0, 12},    {100, 101, 0, 112}, {20000, 20001, 0, 21024},
                 {10, 11, 50, 60}, {10, 99, 50, 99}, {10, 1, 0, 10},     {10, 0, 0, 0}};
    for (const auto& [from, to, growBy, capacity] : cases)
    {
        CPointerArray array;
        array.SetSize(from, growBy);
        array.SetSize(to);
        EXPECT_EQ(array.GetCapacity(), capacity) << from << " to " << to;
        array.FreeExtra();
        EXPECT_EQ(array.GetCapacity(), to);
    }
}

TEST(PointerArray, InsertsAndRemovesRuns)
{
    CPointerArray array;
    array.SetAtGrow(1, Letter('b'));
    array.SetAt(0, Letter('a'));
    array.InsertAt(1, Letter('p'), 2);
    array.InsertAt(5, Letter('z'), 1);
    EXPECT_EQ(Spell(array), "appb-z");

    array.RemoveAt(1, 2);
    array.RemoveAt(4, 0);
    array.InsertAt(1, &array);
    EXPECT_EQ(Spell(array), "aab-zb-z");

    array.SetSize(2);
    array.SetSize(3);
    CPointerArray other;
    other.Copy(array);
    EXPECT_EQ(other.Append(array), 3);
    EXPECT_EQ(Spell(other), "aa-aa-");
}

TEST(Collections, AFailedCheckIsReportedAndStopsTheOperation)
{
    CPointerList list;
    CPointerList other;
    CPointerArray array;
    array.SetSize(2);
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { CPointerList(0); }, "(nBlockSize > 0)"},
        {[&] { list.RemoveHead(); }, "(m_pNodeHead != 0)"},
        {[&] { list.InsertAfter(other.AddTail(Letter('a')), nullptr); }, "(pOldNode == m_pNodeTail)"},
        {[&] { array.GetAt(2); }, "(nIndex >= 0 && nIndex < m_nSize)"},
        {[&] { array.Append(array); }, "(this != &src)"},
        {[&] { array.RemoveAt(1, INT_MAX); }, "(nIndex + nCount <= m_nSize)"},
        {[&] { array.SetAtGrow(INT_MAX, nullptr); }, "(nNewMax >= m_nMaxSize)"},
    };
    for (const auto& [misuse, condition] : cases)
    {
        ErrorLog.SetEnabled(true);
        EXPECT_THAT(misuse, testing::ThrowsMessage<cFatalError>(testing::EndsWith(condition)));
        ErrorLog.SetEnabled(false);
        EXPECT_THROW(misuse(), cException);
    }
    EXPECT_EQ(Spell(list) + Spell(array), "--");
}
