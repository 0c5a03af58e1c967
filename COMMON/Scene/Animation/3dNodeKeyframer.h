#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Scene/Animation/Base3dNodeKeyframer.h"
#include "COMMON/Scene/Animation/Mover.h"

class c3dNode;

/// Plays key tracks on a node. Time does not wrap: outside the keys, the end keys hold. A property for which the
/// animation has no keys is left alone, so several animations can each pose their own part of one model.
class c3dNodeKeyframer : public cMover
{
    DECLARE_KIND(c3dNodeKeyframer, cMover);

    explicit c3dNodeKeyframer(tRef<cBase3dNodeKeyframer> base) : m_Base(std::move(base)) {}

    cBase3dNodeKeyframer& GetBase() const { return *m_Base; }

    std::unique_ptr<cMover> Clone() const override;
    void SetOwner(cMotivator& owner) override;
    void SetFrame(int animation, float time, float weight) override;

    /// Where only one side has keys, the other takes part with its default. Visibility changes sides half way.
    void SetFrameBlend(int animationA, float timeA, int animationB, float timeB, float blend) override;

private:
    tRef<cBase3dNodeKeyframer> m_Base;
    c3dNode* m_Node = nullptr; ///< The owner, if that is a node.
};
