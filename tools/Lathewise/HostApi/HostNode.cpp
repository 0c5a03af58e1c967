#include "tools/Lathewise/HostApi/HostNode.h"

#include <algorithm>
#include <cctype>

mat4x4 cHostNode::GetTransform(HostTime time) const
{
    mat4x4 transform = IdentityMat4x4;
    for (const cHostNode* node = this; node; node = node->m_Parent)
    {
        if (node->m_TransformController)
            transform = Concatenate(transform, node->m_TransformController->Get<mat4x4>(time));
    }
    return transform;
}

mat4x4 cHostNode::GetObjectTransform(HostTime time) const
{
    return Concatenate(Affine::Compose(m_ObjectOffset), GetTransform(time));
}

bool IsFlareName(std::string_view name)
{
    constexpr std::string_view PREFIX = "FLARE_";
    const auto toUpper = [](unsigned char letter) { return std::toupper(letter); };
    return std::ranges::equal(name.substr(0, PREFIX.size()), PREFIX, {}, toUpper);
}
