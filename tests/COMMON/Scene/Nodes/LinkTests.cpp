#include "COMMON/Scene/Nodes/3dLink.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"

#include <array>
#include <vector>

using Link = cNullGraphicsTest;

TEST_F(Link, EveryLinkToAnObjectBecomesNullWhenItGoesAndNoOtherDoes)
{
    for (const int firstGone : {0, 1})
    {
        std::array objects{std::make_unique<c3dNode>(), std::make_unique<c3dNode>()};
        std::vector<t3dLink<c3dNode>> links;
        std::vector<int> targets; // Indices into objects, -1 for none.
        for (int i = 0; i < 6; ++i)
        {
            // The vector's growth copies the links made so far, and drops the originals.
            links.emplace_back(objects[i % 2].get());
            targets.push_back(i % 2);
        }
        auto dropped = std::make_unique<t3dLink<c3dNode>>(objects[0].get());
        const t3dLink<const c3dRoot> watching(objects[1].get());

        links[2] = links[1];
        targets[2] = 1;
        links[3] = t3dLink<c3dNode>();
        targets[3] = -1;
        links.erase(links.begin());
        targets.erase(targets.begin());
        dropped.reset();

        objects[firstGone].reset();
        for (size_t i = 0; i < links.size(); ++i)
        {
            const int target = targets[i];
            EXPECT_EQ(links[i].Get(), target < 0 || target == firstGone ? nullptr : objects[target].get()) << i;
        }
        EXPECT_EQ(watching.Get(), firstGone == 1 ? nullptr : objects[1].get());

        // The links outlive both objects, and let go of nothing that is gone.
        objects[1 - firstGone].reset();
        for (const t3dLink<c3dNode>& link : links)
            EXPECT_EQ(link.Get(), nullptr);
        EXPECT_EQ(watching.Get(), nullptr);
    }
}
