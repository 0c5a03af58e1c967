#include "COMMON/Reflection/Class.h"
#include "COMMON/Reflection/Events/EventHolder.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
constexpr int CLICK = 4;

enum class eTab
{
    Map = 7
};

struct cListener : cRoot
{
    void OnPlain() { m_Heard += "plain "; }
    int OnNumber(int number)
    {
        m_Heard += std::to_string(number) + " ";
        return number + 1;
    }
    void OnTab(eTab tab) { OnNumber(static_cast<int>(tab)); }
    void OnOther(cListener* other) { m_Other = other; }
    void OnObject(cObject* object) { m_Object = object; }
    void OnInput(const cVellocUserInput& input) { OnNumber(input.X); }
    void OnAct()
    {
        std::exchange(m_Action, [] {})();
    }

    std::string TakeHeard() { return std::exchange(m_Heard, {}); }

    std::string m_Heard;
    cListener* m_Other = nullptr;
    cObject* m_Object = nullptr;
    std::function<void()> m_Action;
};

class Events : public testing::Test
{
protected:
    cEvent& AddNumber(int number) { return m_Holder->Add(cEvent::Make<&cListener::OnNumber>(CLICK, &m_Ear, number)); }

    void AddAction(std::function<void()> action)
    {
        m_Ear.m_Action = std::move(action);
        m_Holder->Add(cEvent::Make<&cListener::OnAct>(CLICK, &m_Ear));
    }

    std::string Fire(int param = cEvent::ANY_PARAM)
    {
        m_Holder->Fire(CLICK, param);
        return m_Ear.TakeHeard();
    }

    std::unique_ptr<cEventHolder> m_Holder = std::make_unique<cEventHolder>();
    cListener m_Ear;
};
} // namespace

TEST_F(Events, EachKindPassesItsArgument)
{
    cListener other;
    cObject object;
    m_Holder->Add(cEvent::Make<&cListener::OnPlain>(CLICK, &m_Ear));
    m_Holder->Add(cEvent::Make<&cListener::OnTab>(CLICK, &m_Ear, eTab::Map));
    m_Holder->Add(cEvent::Make<&cListener::OnOther>(CLICK, &m_Ear, &other));
    m_Holder->Add(cEvent::Make<&cListener::OnObject>(CLICK, &m_Ear));
    m_Holder->Add(cEvent::Make<&cListener::OnInput>(CLICK, &m_Ear)).m_CallBack->m_Input.X = 400;

    m_Holder->Fire(CLICK, cEvent::ANY_PARAM, &object);

    EXPECT_EQ(m_Ear.m_Heard, "plain 7 400 ");
    EXPECT_EQ(m_Ear.m_Other, &other);
    EXPECT_EQ(m_Ear.m_Object, &object);
}

TEST_F(Events, IdentifierAndParameterSelect)
{
    AddNumber(1);
    AddNumber(2).m_Param = 2;
    AddNumber(3).m_Param = 3;
    AddNumber(4).m_ID = CLICK + 1;

    EXPECT_EQ(Fire(), "1 2 3 ");
    EXPECT_EQ(Fire(2), "1 2 ");
}

TEST_F(Events, RemovalTellsFunctionsAndTargetsApart)
{
    cListener other;
    AddNumber(1);
    m_Holder->Add(cEvent::Make<&cListener::OnPlain>(CLICK, &m_Ear));
    m_Holder->Add(cEvent::Make<&cListener::OnPlain>(CLICK, &other));

    m_Holder->Remove<&cListener::OnPlain>(CLICK, &m_Ear);

    EXPECT_EQ(Fire(), "1 ");
    EXPECT_EQ(other.m_Heard, "plain ");
}

TEST_F(Events, HandlerThatReplacesItselfTakesEffectNextRound)
{
    AddAction([&] {
        m_Holder->Set(cEvent::Make<&cListener::OnPlain>(CLICK, &m_Ear));
        EXPECT_EQ(m_Holder->GetEvents().size(), 3u);
    });
    AddNumber(1);

    EXPECT_EQ(Fire(), "");
    EXPECT_EQ(m_Holder->GetEvents().size(), 1u);
    EXPECT_EQ(Fire(), "plain ");
}

TEST_F(Events, AReplacementTakesThePlaceOfThePickedEventOrComesLast)
{
    AddNumber(1);
    AddNumber(2);
    AddNumber(3);
    const auto isTwo = [](const cEvent& event) {
        return static_cast<const cEvent::cCallBackDWord&>(*event.m_CallBack).m_Arg == 2;
    };
    m_Holder->Replace(isTwo, cEvent::Make<&cListener::OnNumber>(CLICK, &m_Ear, 20));
    EXPECT_EQ(Fire(), "1 20 3 ");
    m_Holder->Replace(isTwo, cEvent::Make<&cListener::OnNumber>(CLICK, &m_Ear, 4));
    EXPECT_EQ(Fire(), "1 20 3 4 ") << "none picked";

    // While the holder fires, the picked one goes and the replacement waits at the end for the next round.
    AddAction([&] { m_Holder->Replace(isTwo, cEvent::Make<&cListener::OnNumber>(CLICK, &m_Ear, 5)); });
    m_Holder->Replace([](const cEvent& event) { return event.m_ID == CLICK; },
                      cEvent::Make<&cListener::OnNumber>(CLICK, &m_Ear, 2));
    EXPECT_EQ(Fire(), "2 20 3 4 ");
    EXPECT_EQ(Fire(), "20 3 4 5 ");
}

TEST_F(Events, NestedFiringReachesEventsAddedInTheOuterRound)
{
    AddAction([&] {
        AddNumber(1);
        m_Holder->Fire(CLICK);
    });

    // The outer round passes over it, as over anything added while it runs.
    EXPECT_EQ(Fire(), "1 ");
    EXPECT_EQ(Fire(), "1 ");
}

TEST_F(Events, HandlerMayDestroyTheHolderInANestedFiring)
{
    AddAction([&] {
        m_Ear.m_Action = [&] { m_Holder.reset(); };
        EXPECT_FALSE(m_Holder->Fire(CLICK));
    });
    AddNumber(1);

    EXPECT_FALSE(m_Holder->Fire(CLICK));
    EXPECT_EQ(m_Ear.m_Heard, "");
}

TEST_F(Events, HandlerMayDestroyItsOwnObject)
{
    auto doomed = std::make_unique<cListener>();
    doomed->m_Action = [&] {
        m_Holder->RemoveTarget(doomed.get());
        doomed.reset();
    };
    m_Holder->Add(cEvent::Make<&cListener::OnAct>(CLICK, doomed.get()));
    m_Holder->Add(cEvent::Make<&cListener::OnPlain>(CLICK, doomed.get()));
    AddNumber(1);

    EXPECT_EQ(Fire(), "1 ");
    EXPECT_EQ(m_Holder->GetEvents().size(), 1u);
}

TEST_F(Events, ExceptionEndsTheFiring)
{
    AddAction([&] {
        m_Holder->RemoveAll();
        throw cException("Out of order");
    });

    EXPECT_THROW(Fire(), cException);
    EXPECT_FALSE(m_Holder->IsFiring());
    EXPECT_TRUE(m_Holder->GetEvents().empty());
}

TEST_F(Events, CallbackCanBeRebuiltFromItsClassName)
{
    const tRef<cObject> object = cClass::FindClass("cEvent::cCallBackDWord").Create();
    EXPECT_FALSE(object->IsKindOf<cEvent::cCallBackRoot>());
    auto* callBack = KindCast<cEvent::cCallBackDWord>(object.Get());
    ASSERT_TRUE(callBack);
    EXPECT_EQ(callBack->Invoke(), 0);

    callBack->m_Target = &m_Ear;
    callBack->m_Arg = 41;
    callBack->SetFunction(cEventFunction::Of<&cListener::OnNumber>());

    EXPECT_EQ(callBack->Invoke(), 42);
}
