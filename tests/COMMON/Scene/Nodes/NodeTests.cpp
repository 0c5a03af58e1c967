#include "COMMON/Math/Rotation.h"
#include "COMMON/Scene/Cameras/BaseCamera.h"
#include "COMMON/Scene/Flares/Flare.h"
#include "COMMON/Scene/Lights/PointLight.h"
#include "COMMON/Scene/Lights/Universe.h"
#include "COMMON/Scene/Models/MobileModel.h"
#include "COMMON/Scene/Sprites/SpriteGroup.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Graphics/Support/Throws.h"
#include "tests/COMMON/Math/Support/Near.h"
#include "tests/COMMON/Scene/Support/Stage.h"

#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <gmock/gmock.h>
#include <numeric>

using Testing::AddBase;
using Testing::Instantiate;

namespace
{

/// The processor time that this thread has used, which stands still while it waits for a turn.
std::chrono::nanoseconds ThreadTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// A root with ARM (holding GUN, a light and the flare GUN), a second GUN, a cloud and a camera.
tRef<cBasePlainNode> MakeTree()
{
    const auto root = MakeRef<cBasePlainNode>("ROOT");
    auto& arm = AddBase<cBasePlainNode>(*root, "ARM");
    arm.m_Position = {10, 0, 0};
    arm.SetIndex(3);
    AddBase<cBaseFlare>(arm, "GUN").m_Position = {0, 0, 1};
    AddBase<cBasePointLight>(arm, "GUN").m_Position = {0, 2, 0};
    AddBase<cBasePlainNode>(arm, "GUN").SetIndex(0);
    AddBase<cBasePlainNode>(*root, "GUN");
    AddBase<cBaseSpriteGroup>(*root).AddSprite({0, 0, 5}, 2, ArgbWhite, 0);
    AddBase<cBaseCamera>(*root);
    return root;
}

struct cWatchfulNode : c3dNode
{
    void OnInnerNodeChanged() override { ++m_Changes; }
    int m_Changes = 0;
};

/// Turns a node about z by its angle, and counts the rotations that it makes.
struct cTurnAboutZ : cNodeRotationSource
{
    quat MakeRotation(const c3dNode& /*node*/) const override
    {
        ++m_Made;
        return QuatFromAxAng(Vec3UnitZ, m_Angle);
    }
    void OnReleased(const c3dNode& /*node*/) const override { ++m_Released; }
    float m_Angle = 0;
    mutable int m_Made = 0;
    mutable int m_Released = 0;
};

using Node = cNullGraphicsTest;

TEST_F(Node, EverythingBelowFollowsAMove)
{
    const auto root = Instantiate(*MakeTree());
    c3dNode& arm = *root->GetNodes()[0];
    EXPECT_EQ(arm.GetFlares()[0]->GetWorldPosition(), tVec3<float>(10, 0, 1));
    EXPECT_EQ(arm.GetLights()[0]->GetWorldPosition(), tVec3<float>(10, 2, 0));

    root->SetScale({2, 2, 2});
    root->SetPosition({0, 100, 0});

    EXPECT_EQ(arm.GetNodes()[0]->GetWorldPosition(), tVec3<float>(20, 100, 0));
    EXPECT_EQ(arm.GetFlares()[0]->GetWorldPosition(), tVec3<float>(20, 100, 2));
    EXPECT_EQ(arm.GetLights()[0]->GetWorldPosition(), tVec3<float>(20, 104, 0));
    EXPECT_EQ(arm.GetMaxWorldScale(), 2);
}

TEST_F(Node, WhatWasReadBetweenTwoMovesIsNeverLeftStale)
{
    const auto root = Instantiate(*MakeTree());
    const c3dNode& arm = *root->GetNodes()[0];
    const std::array<const c3dRoot*, 5> objects{root.get(), &arm, arm.GetNodes()[0], arm.GetLights()[0],
                                                arm.GetFlares()[0]};

    float height = 0;
    for (const c3dRoot* readBefore : objects)
    {
        for (const c3dRoot* readAfter : objects)
        {
            const float offset = readAfter->GetWorldPosition().z - height;
            root->SetPosition({0, 0, ++height});
            readBefore->GetWorldPosition();
            root->SetPosition({0, 0, ++height});
            ASSERT_EQ(readAfter->GetWorldPosition().z, height + offset);
        }
    }
}

TEST_F(Node, AMoveReachesEveryNodeBelowThatReadItHoweverManyDid)
{
    // Nine nodes below one: those of the bits read their world matrices before it moves, one of them may then go and
    // one leave and come back, reading again on its own and below it.
    struct cCase
    {
        unsigned m_Read;
        int m_Gone;
        int m_Back;
    };
    constexpr int NODES = 9;
    for (const cCase& test :
         {cCase{0b1, -1, -1}, cCase{0b111111, -1, -1}, cCase{0b1111111, -1, -1}, cCase{0b111111111, -1, -1},
          cCase{0b100000001, 0, -1}, cCase{0b1111111, 6, 2}, cCase{0b111111, 5, 8}, cCase{0b11, -1, 1}})
    {
        c3dNode parent;
        std::array<std::unique_ptr<c3dNode>, NODES> below;
        for (int i = 0; i < NODES; ++i)
        {
            below[i] = std::make_unique<c3dNode>();
            below[i]->SetParent(&parent);
            below[i]->SetPosition({float(i), 0, 0});
        }
        parent.SetPosition({0, 10, 0});
        for (int i = 0; i < NODES; ++i)
            if (test.m_Read >> i & 1)
                below[i]->GetWorldMatrix();
        if (test.m_Gone >= 0)
            below[test.m_Gone].reset();
        if (test.m_Back >= 0)
        {
            below[test.m_Back]->SetParent(nullptr);
            below[test.m_Back]->GetWorldMatrix();
            below[test.m_Back]->SetParent(&parent);
            below[test.m_Back]->GetWorldMatrix();
        }

        for (const float height : {20.0f, 30.0f})
        {
            parent.SetPosition({0, height, 0});
            for (int i = 0; i < NODES; ++i)
            {
                if (below[i])
                {
                    ASSERT_EQ(below[i]->GetWorldPosition(), tVec3<float>(float(i), height, 0))
                        << "read " << test.m_Read << ", node " << i;
                }
            }
        }
    }
}

TEST_F(Node, ADeferredRotationIsMadeOnlyWhenReadAndIsThatOfTheRead)
{
    // The same arm with a tip, once turned at once and once by a source.
    c3dNode deferredTop, eagerTop;
    c3dNode& deferred = deferredTop.AddElement(std::make_unique<c3dNode>());
    c3dNode& eager = eagerTop.AddElement(std::make_unique<c3dNode>());
    c3dNode& deferredTip = deferred.AddElement(std::make_unique<c3dNode>());
    c3dNode& eagerTip = eager.AddElement(std::make_unique<c3dNode>());
    for (c3dNode* tip : {&deferredTip, &eagerTip})
        tip->SetPosition({1, 0, 0});
    cTurnAboutZ source;

    struct cStep
    {
        float m_Angle;
        bool m_Read;
    };
    const cStep steps[] = {{0.5f, false}, {0.7f, true}, {0.7f, true}, {-1.2f, false}, {2.0f, false}, {2.5f, true}};
    int reads = 0;
    for (const cStep& step : steps)
    {
        source.m_Angle = step.m_Angle;
        deferred.DeferRotation(source);
        eager.SetRotation(QuatFromAxAng(Vec3UnitZ, step.m_Angle));
        if (!step.m_Read)
            continue;
        ++reads;
        EXPECT_EQ(deferredTip.GetWorldMatrix(), eagerTip.GetWorldMatrix()) << step.m_Angle;
        EXPECT_EQ(deferred.GetRotation(), eager.GetRotation()) << step.m_Angle;
    }
    EXPECT_EQ(source.m_Made, reads) << "one rotation for each read after a deferral, none for the others";
}

TEST_F(Node, ADeferredRotationEndsWithAnotherOrWithItsSource)
{
    c3dNode node;
    cTurnAboutZ source, other;
    source.m_Angle = 1;
    node.DeferRotation(source);
    node.EndDeferredRotation(other);
    EXPECT_TRUE(node.IsRotationDeferredTo(source)) << "another source cannot end it";

    node.EndDeferredRotation(source);
    source.m_Angle = 2;
    EXPECT_FALSE(node.IsRotationDeferredTo(source));
    EXPECT_EQ(node.GetRotation(), QuatFromAxAng(Vec3UnitZ, 1)) << "it keeps what the source made as it ended";
    node.SetRotation(QuatFromAxAng(Vec3UnitY, 1));
    EXPECT_EQ(source.m_Released, 0) << "a source that ended it is not told of a rotation set later";

    node.DeferRotation(other);
    node.DeferRotation(source);
    node.DeferRotation(source);
    const quat set = QuatFromAxAng(Vec3UnitX, 0.5f);
    node.SetRotation(set);
    source.m_Angle = 3;
    EXPECT_FALSE(node.IsRotationDeferredTo(source));
    EXPECT_EQ(node.GetRotation(), set);
    EXPECT_EQ(node.GetLocalMatrix(), QuatObjectMatrix({0, 0, 0}, set, {1, 1, 1}));
    EXPECT_EQ(source.m_Released, 1) << "the source that it followed is told once, and not of a deferral to itself";
    EXPECT_EQ(other.m_Released, 1) << "so is the source that it followed before";
    node.SetRotation(set);
    EXPECT_EQ(source.m_Released, 1);
}

TEST_F(Node, TheXAxisMadeAloneIsRowZeroOfTheWorldMatrixBitForBit)
{
    // Row 0 is made by itself only while the world matrix is stale, so each case reads it before the matrix.
    const auto bits = [](const tVec3<float>& v) {
        return std::array{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z)};
    };
    enum class eBefore
    {
        Nothing,
        LocalMatrix,
        DeferredRotation,
        Parent
    };
    struct cCase
    {
        quat m_Rotation;
        tVec3<float> m_Scale;
        eBefore m_Before;
    };
    const quat tilted = QuatFromAngles({0.3f, -1.1f, 2.7f});
    const cCase cases[] = {{tilted, {1, 1, 1}, eBefore::Nothing},
                           {tilted, {2, 3, 4}, eBefore::Nothing},
                           {{-0.0f, 0.0f, -0.0f, 1}, {1, 1, 1}, eBefore::Nothing},
                           {{0.0f, 0.0f, 1, -0.0f}, {0.5f, 1, 1}, eBefore::Nothing},
                           {QuatFromAxAng(Vec3UnitY, 3.0f), {-2, 1, 1}, eBefore::Nothing},
                           {tilted, {2, 3, 4}, eBefore::LocalMatrix},
                           {tilted, {0.05f, 0.05f, 0.05f}, eBefore::DeferredRotation},
                           {tilted, {2, 3, 4}, eBefore::Parent}};
    for (const cCase& c : cases)
    {
        c3dNode parent;
        parent.SetRotation(QuatFromAngles({1.0f, 0.2f, -0.4f}));
        parent.SetPosition({5, -7, 9});
        c3dNode node;
        cTurnAboutZ source;
        source.m_Angle = 0.8f;
        if (c.m_Before == eBefore::Parent)
            node.SetParent(&parent);
        node.SetPosition({100, 200, -300});
        node.SetRotation(c.m_Rotation);
        node.SetScale(c.m_Scale);
        if (c.m_Before == eBefore::DeferredRotation)
            node.DeferRotation(source);
        if (c.m_Before == eBefore::LocalMatrix)
            node.GetLocalMatrix();

        ASSERT_FALSE(node.IsWorldMatrixValid());
        const tVec3<float> alone = node.GetWorldAxisX();
        EXPECT_EQ(bits(alone), bits(node.GetWorldMatrix().Row(0))) << static_cast<int>(c.m_Before);
        node.SetPosition({1, 2, 3});
        EXPECT_EQ(bits(node.GetWorldAxisX()), bits(alone)) << "a move keeps the axis";
    }
}

TEST_F(Node, AGuestHasAParentModelButNoOwner)
{
    cMobileModel model("model");
    c3dNode& element = model.AddElement(std::make_unique<c3dNode>()).AddElement(std::make_unique<c3dNode>());
    c3dNode guest;
    guest.SetParent(&element);

    EXPECT_EQ(element.FindOwnerModel(), &model);
    EXPECT_EQ(guest.FindOwnerModel(), nullptr);
    EXPECT_EQ(guest.FindParentModel(), &model);
    EXPECT_EQ(model.FindParentModel(), nullptr);
}

TEST_F(Node, AMatrixIsSplitIntoThePlacementThatRebuildsIt)
{
    const mat4x4 matrix = QuatObjectMatrix({1, 2, 3}, QuatFromAngles({0.3f, 1.1f, -0.7f}), {2, 3, 4});
    c3dNode node;
    node.SetLocalMatrix(matrix);

    EXPECT_TRUE(Near(node.GetScale(), tVec3<float>(2, 3, 4)));
    EXPECT_TRUE(Near(node.GetLocalMatrix(), matrix));
}

TEST_F(Node, SearchesCountInPreOrder)
{
    const auto root = Instantiate(*MakeTree());
    c3dNode& arm = *root->GetNodes()[0];

    EXPECT_EQ(root->FindNode("gun"), arm.GetNodes()[0]);
    EXPECT_EQ(root->FindNode("gun", 1), arm.GetFlares()[0]);
    EXPECT_EQ(root->FindNode("gun", 2), root->GetNodes()[1]);
    EXPECT_EQ(root->FindNode("gun", 3), nullptr);
    EXPECT_EQ(root->FindNode("root"), nullptr);

    tArray<c3dNode*> table;
    root->CollectNodesByIndex(table);
    EXPECT_THAT(table, testing::ElementsAre(arm.GetNodes()[0], nullptr, nullptr, &arm));
}

TEST_F(Node, ACloneOwnsItsLightsAndFlaresAndHasTheDefinitionsScale)
{
    cScene scene;
    auto original = Instantiate(*MakeTree());
    original->SetScene(&scene);
    original->SetScale({3, 3, 3});
    original->GetNodes()[0]->GetLights()[0]->SetRange(7);

    const auto clone = CloneOf(*original);
    EXPECT_EQ(original->GetNodes().GetCount(), 2);
    original.reset();
    clone->SetPosition({0, 0, 50});

    const c3dNode& arm = *clone->GetNodes()[0];
    EXPECT_EQ(arm.GetFlares()[0]->GetWorldPosition(), tVec3<float>(10, 0, 51));
    EXPECT_EQ(arm.GetLights()[0]->GetWorldPosition(), tVec3<float>(10, 2, 50));
    EXPECT_EQ(arm.GetLights()[0]->GetRange(), 7);
    EXPECT_THAT(scene.GetLights(), testing::ElementsAre(arm.GetLights()[0]));
    EXPECT_THAT(scene.GetFlares(), testing::ElementsAre(arm.GetFlares()[0]));
    EXPECT_THAT(scene.GetSpriteGroups(), testing::ElementsAre(clone->GetSpriteGroups()[0]));
}

TEST_F(Node, ElementsChangeOwnerWithTheirParentAndGuestsAreOnlyCarried)
{
    auto first = std::make_unique<c3dNode>();
    c3dNode second;
    c3dNode& element = first->AddElement(std::make_unique<c3dNode>());
    cPointLight guest("guest");
    guest.SetParent(first.get());
    first->SetPosition({5, 0, 0});
    EXPECT_EQ(guest.GetWorldPosition().x, 5);

    EXPECT_THROW(element.SetParent(nullptr), cException);
    EXPECT_THROW(first->SetParent(&element), cException);
    element.SetParent(&second);
    first.reset();

    EXPECT_EQ(element.GetManager(), &second);
    EXPECT_EQ(guest.GetParent(), nullptr);
    EXPECT_EQ(guest.GetWorldPosition().x, 0);

    element.DeleteSelf();
    EXPECT_TRUE(second.GetNodes().IsEmpty());
}

TEST_F(Node, LinkedObjectsMayGoInAnyOrder)
{
    std::array<size_t, 5> order{};
    std::iota(order.begin(), order.end(), 0);
    do
    {
        tRef<cBasePlainNode> base = MakeTree();
        auto stage = std::make_unique<cScene>();
        auto camera = std::make_unique<cCamera>();
        auto guest = std::make_unique<cPointLight>("guest");
        auto tree = Instantiate(*base);
        stage->SetCamera(camera.get());
        camera->SetParent(tree.get());
        guest->SetParent(tree->GetNodes()[0]);
        tree->SetScene(stage.get());
        tree->GetNodes()[0]->GetFlares()[0]->Draw(*camera);

        const std::function<void()> steps[] = {[&] { base.Reset(); }, [&] { stage.reset(); }, [&] { camera.reset(); },
                                               [&] { guest.reset(); }, [&] { tree.reset(); }};
        for (const size_t step : order)
        {
            steps[step]();
            if (tree)
            {
                ASSERT_EQ(tree->GetScene(), stage.get());
            }
            if (stage)
            {
                ASSERT_EQ(stage->GetCamera(), camera.get());
                ASSERT_EQ(stage->GetLights().GetCount(), tree ? 1 + !!guest : 0);
                stage->Render();
                stage->Draw(true, true, true, ArgbBlack);
            }
        }
        ASSERT_TRUE(cUniverse::Get().GetNodes(0).empty());
        ASSERT_TRUE(cUniverse::Get().GetLights(0).IsEmpty());
    } while (std::ranges::next_permutation(order).found);
}

TEST_F(Node, ManyElementsAreFreedWithoutSearchingTheirSiblings)
{
    // Each element searched its parent's list from the front, so that a node of many elements took time in the
    // square of their number to free. The same number of nodes is freed once as the elements of one node and once
    // as small families three deep: without a search the one node costs no more, with that search about a hundred
    // times as much. Only this thread's processor time counts, the two take turns and the best run of each is
    // kept, so that what else the machine does weighs on neither.
    constexpr int FAMILY = 32;
    const std::function<std::unique_ptr<c3dNode>(int)> families = [&](int depth) {
        auto node = std::make_unique<c3dNode>();
        for (int index = 0; depth > 0 && index < FAMILY; ++index)
            node->AddElement(families(depth - 1));
        return node;
    };
    const auto siblings = [] {
        auto node = std::make_unique<c3dNode>();
        for (int index = 0; index < FAMILY * FAMILY * FAMILY; ++index)
            node->AddElement(std::make_unique<c3dNode>());
        return node;
    };
    const auto freeingTime = [](std::unique_ptr<c3dNode> node) {
        const auto start = ThreadTime();
        node.reset();
        return ThreadTime() - start;
    };
    auto amongSiblings = std::chrono::nanoseconds::max();
    auto inFamilies = std::chrono::nanoseconds::max();
    for (int run = 0; run < 5; ++run)
    {
        amongSiblings = std::min(amongSiblings, freeingTime(siblings()));
        inFamilies = std::min(inFamilies, freeingTime(families(3)));
    }
    EXPECT_LT(amongSiblings, 3 * inFamilies);
}

TEST_F(Node, EveryInnerChangeIsReportedAndNothingElse)
{
    cWatchfulNode top;
    c3dNode& inner = top.AddElement(std::make_unique<c3dNode>()).AddElement(std::make_unique<c3dNode>());
    const auto isReported = [&](auto change) {
        top.m_Changes = 0;
        change();
        return top.m_Changes > 0;
    };

    EXPECT_TRUE(isReported([&] { inner.SetPosition({1, 0, 0}); }));
    EXPECT_TRUE(isReported([&] { inner.SetPosition({2, 0, 0}); }));
    EXPECT_FALSE(isReported([&] { inner.GetWorldMatrix(); }));
    cTurnAboutZ source;
    EXPECT_TRUE(isReported([&] { inner.DeferRotation(source); }));
    EXPECT_FALSE(isReported([&] { inner.GetWorldMatrix(); }));
    EXPECT_FALSE(isReported([&] { top.SetPosition({1, 0, 0}); }));
    EXPECT_TRUE(isReported([&] { inner.SetHidden(true); }));
    EXPECT_TRUE(isReported([&] { inner.DeleteSelf(); }));
}

TEST_F(Node, DefinitionAndInstanceHaveTheSameBounds)
{
    const auto base = MakeTree();
    base->m_Position = {1, 0, 0};
    const auto root = Instantiate(*base);
    box3 ofBase = box3::Empty();
    box3 live = box3::Empty();

    ASSERT_TRUE(base->AccumulateBounds(IdentityMat4x4, ofBase));
    ASSERT_TRUE(root->AccumulateBounds(IdentityMat4x4, live));
    EXPECT_EQ(live, ofBase);
    EXPECT_TRUE(Near(live.max, tVec3<float>(2.414f, 1.414f, 6.414f)));

    root->GetSpriteGroups()[0]->SetHidden(true);
    EXPECT_FALSE(root->AccumulateBounds(IdentityMat4x4, live));
}

TEST_F(Node, DefinitionsOutliveTheirContainerAndWrongKindsAreRefused)
{
    auto base = MakeTree();
    const tRef<cBase3dNode> gun = base->GetNodes()[0]->GetNodes()[0];
    EXPECT_EQ(gun->GetWorldMatrix().Translation().x, 10);

    EXPECT_THAT([&] { MakeRef<cBase3dRoot>()->Attach(base.Get()); }, Testing::ThrowsNaming("Bad Type"));
    AddBase<cBaseSimulatedPointLight>(*base, "SUN");
    EXPECT_THAT([&] { Instantiate(*base); }, Testing::ThrowsNaming("Error bad object ID!!"));

    base.Reset();
    EXPECT_EQ(gun->GetParent(), nullptr);
    EXPECT_EQ(gun->GetRefCount(), 1);
}

} // namespace
