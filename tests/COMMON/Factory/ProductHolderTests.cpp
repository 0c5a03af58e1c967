#include "COMMON/Factory/Products.h"
#include "tests/COMMON/Factory/Support/SampleProducts.h"
#include "tests/Support/FatalError.h"

#include <gmock/gmock.h>

using namespace Sample;
using testing::ElementsAre;

namespace
{
class cEagerHull : public cProduct
{
    DECLARE_PRODUCT(cEagerHull, cProduct, 10);
    cEagerHull() { AssignNewID(); }
};

class cEagerYacht : public cEagerHull
{
    DECLARE_PRODUCT(cEagerYacht, cEagerHull, 11);
    cEagerYacht() { AssignNewID(); }
};

class ProductHolder : public testing::Test
{
protected:
    ProductHolder() { RegisterClasses(); }

    template <class T> T* Add()
    {
        auto product = Launch<T>();
        T* added = product.get();
        m_Owned.push_back(std::move(product));
        return added;
    }

    cProductHolder& m_Holder = cProductHolder::Get();
    std::vector<tProductPtr<>> m_Owned;
};

std::vector<int> ClassesMet()
{
    const auto buoy = Launch<cBuoy>();
    const auto tug = Launch<cTug>();
    const auto barge = Launch<cBarge>();
    const auto vessel = Launch<cVessel>();
    const auto root = Launch<cProduct>();

    std::vector<int> classes;
    for (const cProduct& product : AllProducts<cProduct>())
        classes.push_back(product.GetClassID());
    return classes;
}
} // namespace

TEST(ProductOrder, DoesNotDependOnTheOrderOfRegistration)
{
    RegisterProductClasses<cBarge, cBuoy, cTug>();
    EXPECT_THAT(ClassesMet(), ElementsAre(255, 2, 3, 200, 5));

    cProductHolder::Destroy();
    RegisterProductClasses<cBuoy, cTug, cBarge>();
    EXPECT_THAT(ClassesMet(), ElementsAre(255, 2, 3, 200, 5));
}

TEST_F(ProductHolder, KnowsWhichClassLiesWithinWhich)
{
    const struct
    {
        int m_Class, m_Ancestor;
        bool m_IsWithin;
    } cases[] = {
        {cTug::StaticClassID(), cVessel::StaticClassID(), true},
        {cTug::StaticClassID(), cTug::StaticClassID(), true},
        {cTug::StaticClassID(), ROOT_CLASS_ID, true},
        {cVessel::StaticClassID(), cTug::StaticClassID(), false},
        {cBarge::StaticClassID(), cTug::StaticClassID(), false},
        {cBuoy::StaticClassID(), cVessel::StaticClassID(), false},
        {77, ROOT_CLASS_ID, false},
        {-1, ROOT_CLASS_ID, false},
    };
    for (const auto& [classID, ancestorID, isWithin] : cases)
        EXPECT_EQ(m_Holder.IsWithinClass(classID, ancestorID), isWithin) << classID << " in " << ancestorID;
}

TEST_F(ProductHolder, SequenceWrapsInsideItsClassAndSkipsWhatIsTaken)
{
    EXPECT_EQ(Add<cBarge>()->GetID(), 0x03000000);
    m_Holder.GetSequenceCounters()[3] = 0xFFFFFF;
    EXPECT_EQ(Add<cBarge>()->GetID(), 0x03FFFFFF);
    EXPECT_EQ(Add<cBarge>()->GetID(), 0x03000001);

    m_Holder.GetSequenceCounters()[ROOT_CLASS_ID] = 0xFFFFFF;
    EXPECT_EQ(Add<cProduct>()->GetID(), MakeEntityID(ROOT_CLASS_ID, 0));
}

TEST_F(ProductHolder, SearchFollowsChangesOfIdentifier)
{
    cTug* first = Add<cTug>();
    cTug* second = Add<cTug>();
    const int oldID = first->GetID();
    first->SetID(MakeEntityID(200, 70000));

    EXPECT_EQ(FindProductByID<cVessel>(first->GetID()), first);
    EXPECT_EQ(FindProductByID<cBarge>(first->GetID()), nullptr);
    EXPECT_EQ(m_Holder.Search(oldID), nullptr);
    EXPECT_EQ(m_Holder.Search(NO_ENTITY_ID), nullptr);
    EXPECT_THAT(AllProducts<cTug>().Collect(), ElementsAre(first, second));
    EXPECT_THROW(first->SetID(MakeEntityID(3, 0)), cException);
}

TEST_F(ProductHolder, ProductMovesClassAsItsConstructorsRun)
{
    EXPECT_THROW(cEagerYacht(), cException);
    RegisterClass<cEagerYacht>();

    cEagerYacht yacht;
    EXPECT_EQ(yacht.GetID(), MakeEntityID(11, 0));
    EXPECT_THAT(AllProducts<cEagerHull>().Collect(), ElementsAre(&yacht));
}

TEST_F(ProductHolder, SharedIdentifierFindsTheEarlierProductButTheIndexOnlyTheLater)
{
    cBarge* earlier = Add<cBarge>();
    cBarge* later = Add<cBarge>();
    const int id = MakeEntityID(3, 9);
    later->SetID(id);
    earlier->SetID(id);
    m_Holder.CreateIDIndex();
    EXPECT_THROW(m_Holder.FindInIDIndex(id), cItemNotFoundException);
    later->SetID(id);

    EXPECT_EQ(m_Holder.Search(id), earlier);
    EXPECT_EQ(&m_Holder.FindInIDIndex(id), later);
    m_Holder.Remove(*earlier);
    EXPECT_EQ(m_Holder.Search(id), later);
    m_Holder.Remove(*later);
    EXPECT_EQ(m_Holder.Search(id), nullptr);
    EXPECT_EQ(m_Holder.SearchIDIndex(id), nullptr);
}

TEST_F(ProductHolder, WalkSkipsRemovedProductsAndMeetsAddedOnes)
{
    const std::array barges{Add<cBarge>(), Add<cBarge>(), Add<cBarge>()};
    cTug* tug = Add<cTug>();
    Add<cBuoy>();

    cBarge* added = nullptr;
    std::vector<cVessel*> met;
    for (cVessel& vessel : AllProducts<cVessel>())
    {
        met.push_back(&vessel);
        if (added)
            continue;
        added = Add<cBarge>();
        m_Owned[0].reset();
        m_Owned[1].reset();
    }
    EXPECT_THAT(met, ElementsAre(barges[0], barges[2], added, tug));
}

TEST_F(ProductHolder, LongRunOfEmptySlotsIsWalked)
{
    for (int i = 0; i < 300'000; ++i)
        Launch<cBuoy>();
    cBuoy* last = Add<cBuoy>();

    EXPECT_THAT(AllProducts<cProduct>().Collect(), ElementsAre(last));
}

TEST_F(ProductHolder, PackMovesTheLastProductsIntoTheGaps)
{
    const std::array buoys{Add<cBuoy>(), Add<cBuoy>(), Add<cBuoy>(), Add<cBuoy>(), Add<cBuoy>()};
    m_Holder.Remove(*buoys[0]);
    m_Holder.Remove(*buoys[4]);
    m_Holder.Pack();
    EXPECT_THAT(AllProducts<cBuoy>().Collect(), ElementsAre(buoys[3], buoys[1], buoys[2]));

    m_Holder.Remove(*buoys[3]);
    EXPECT_THAT(AllProducts<cBuoy>().Collect(), ElementsAre(buoys[1], buoys[2]));
}

TEST_F(ProductHolder, SortingBySequenceFilesProductsAsAnUnbrokenGameMadeThem)
{
    // As a load revives them: each made with a fresh identifier, then given its saved one, in the owners' order.
    cBuoy* third = Add<cBuoy>();
    cBuoy* gone = Add<cBuoy>();
    cBuoy* first = Add<cBuoy>();
    cBuoy* second = Add<cBuoy>();
    third->SetID(MakeEntityID(cBuoy::StaticClassID(), 30));
    first->SetID(MakeEntityID(cBuoy::StaticClassID(), 10));
    second->SetID(MakeEntityID(cBuoy::StaticClassID(), 20));
    m_Holder.Remove(*gone);
    cBarge* barge = Add<cBarge>();
    ASSERT_THAT(AllProducts<cBuoy>().Collect(), ElementsAre(third, first, second));

    m_Holder.SortBySequence();
    EXPECT_THAT(AllProducts<cBuoy>().Collect(), ElementsAre(first, second, third));
    EXPECT_THAT(AllProducts<cBarge>().Collect(), ElementsAre(barge));
    m_Holder.Remove(*first);
    cBuoy* later = Add<cBuoy>();
    EXPECT_THAT(AllProducts<cBuoy>().Collect(), ElementsAre(second, third, later)) << "slots follow the new order";
}

TEST_F(ProductHolder, RemovingTwiceIsFatalButWithoutIdentifierHarmless)
{
    cBuoy fresh;
    m_Holder.Remove(fresh);

    fresh.AssignNewID();
    m_Holder.Remove(fresh);
    EXPECT_THROW(m_Holder.Remove(fresh), cFatalError);
}

TEST_F(ProductHolder, KeysIgnoreCaseAndEndWithTheirProduct)
{
    cTug* tug = Add<cTug>();
    cBarge* barge = Add<cBarge>();
    cBuoy* buoy = Add<cBuoy>();
    m_Holder.AddHash("caf\xE9", *tug);
    m_Holder.AddHash("CAF\xC9", *barge);
    m_Holder.AddHash("Caf\xE9", *buoy);
    m_Holder.RemoveHash("absent", *tug);
    EXPECT_THAT(ProductsNamed<cVessel>("cAf\xE9").Collect(), ElementsAre(barge, tug));

    m_Holder.RemoveHash("caf\xE9", *barge);
    m_Owned[0].reset();
    EXPECT_THAT(ProductsNamed<cProduct>("caf\xE9").Collect(), ElementsAre(buoy));
}
