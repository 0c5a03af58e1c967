#include "COMMON/Datatypes/Callback.h"

#include <gtest/gtest.h>

namespace
{
struct cPadding
{
    virtual ~cPadding() = default;
};

struct cCounter
{
    virtual ~cCounter() = default;
    virtual int Add(int amount) { return m_Count += amount; }
    void Clear() { m_Count = 0; }
    void AlsoClear() { m_Count = 0; }

    int m_Count = 0;
};

struct cDoubler : cPadding, cCounter
{
    int Add(int amount) override { return cCounter::Add(2 * amount); }
};

using cIntCallback = tCallback<int(int)>;
} // namespace

TEST(Callback, CallsThroughAnyBaseAndAdaptsShorterMethods)
{
    cDoubler doubler;
    const tCallback<int(int), cPadding> add = MakeCallback<&cCounter::Add>(&doubler);
    EXPECT_EQ(add(4), 8);
    EXPECT_EQ(add.GetTarget(), &doubler);

    EXPECT_EQ(cIntCallback(MakeCallback<&cCounter::Clear>(&doubler))(4), 0);
    EXPECT_EQ(doubler.m_Count, 0);
}

TEST(Callback, IsIdentifiedByObjectAndMethod)
{
    cDoubler one;
    cDoubler other;
    const cIntCallback clear = MakeCallback<&cDoubler::Clear>(&one);
    EXPECT_TRUE(clear == MakeCallback<&cCounter::Clear>(static_cast<cCounter*>(&one)));
    EXPECT_FALSE(clear == MakeCallback<&cCounter::Clear>(&other));
    EXPECT_FALSE(clear == MakeCallback<&cCounter::AlsoClear>(&one)); // Although their code is the same.
    EXPECT_EQ(clear.GetMethod(), MethodId<&cCounter::Clear>());
}
