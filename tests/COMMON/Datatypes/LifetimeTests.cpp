#include "COMMON/Datatypes/RefCounted.h"
#include "COMMON/Datatypes/Singleton.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace
{
std::string trace;

template <char Letter> void Note()
{
    trace += Letter;
}

struct cLink : cRefCounted
{
    ~cLink() override { Note<'x'>(); }
    tRef<cLink> m_Next;
};

struct cService : tSingleton<cService>
{
    ~cService() { Note<'s'>(); }
};

struct cClient : tSingleton<cClient>
{
    cClient() : m_SelfDuringConstruction(&Get()) { cService::Get(); }
    ~cClient() { trace += &Get() == this ? 'c' : '?'; }

    cClient* m_SelfDuringConstruction;
};

struct cBroken : tSingleton<cBroken>
{
    cBroken() { throw std::runtime_error("broken"); }
};

struct Lifetime : testing::Test
{
    Lifetime() { trace.clear(); }
};
} // namespace

TEST_F(Lifetime, RefMayBeAssignedFromTheObjectThatItReleases)
{
    tRef<cLink> link = MakeRef<cLink>();
    link->m_Next = MakeRef<cLink>();
    link = link->m_Next;
    EXPECT_EQ(trace, "x");
    EXPECT_EQ(link->GetRefCount(), 1);

    tRef<cRefCounted> base = std::move(link);
    base.Reset();
    EXPECT_EQ(trace, "xx");
}

TEST_F(Lifetime, RefsAreCountedAcrossThreads)
{
    const tRef<cLink> link = MakeRef<cLink>();
    const auto copyOften = [&] { std::vector<tRef<cLink>> copies(100'000, link); };
    {
        const std::jthread other(copyOften);
        copyOften();
    }
    EXPECT_EQ(link->GetRefCount(), 1);
}

TEST_F(Lifetime, ExitListRunsBackwardsAndStopsAtAThrow)
{
    AtExitRegister(Note<'a'>);
    AtExitRegister([] { throw 1; });
    AtExitRegister(Note<'b'>);
    AtExitRegister([] { AtExitRegister(Note<'c'>); });
    AtExitRegister(Note<'d'>);
    AtExitRun();
    AtExitRun();
    EXPECT_EQ(trace, "dcb");
}

TEST_F(Lifetime, ExitListHoldsAFunctionOnceAtItsLatestPlace)
{
    // As a singleton that is destroyed and made again registers its Destroy each time.
    AtExitRegister(Note<'a'>);
    AtExitRegister(Note<'b'>);
    AtExitRegister(Note<'a'>);
    AtExitRun();
    EXPECT_EQ(trace, "ab");
}

TEST_F(Lifetime, SingletonsOutliveThoseThatUseThem)
{
    const cClient& client = cClient::Get();
    EXPECT_EQ(client.m_SelfDuringConstruction, &client);
    AtExitRun();
    EXPECT_EQ(trace, "cs");
    EXPECT_FALSE(cClient::Exists());
}

TEST_F(Lifetime, OnlyAFinishedGetMakesTheSingleton)
{
    const cService local;
    EXPECT_FALSE(cService::Exists());
    EXPECT_THROW(cBroken::Get(), std::runtime_error);
    EXPECT_FALSE(cBroken::Exists());
}
