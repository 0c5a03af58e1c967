#pragma once

#include "COMMON/System/Root.h"

#include <memory>

class cMotivator;

/// Poses the one object that owns it.
class cMover : public cRoot
{
    DECLARE_KIND(cMover, cRoot);

    /// The copy has no owner.
    virtual std::unique_ptr<cMover> Clone() const = 0;

    /// For cMotivator::SetMover.
    virtual void SetOwner(cMotivator& owner) = 0;

    virtual void SetFrame(int animation, float time, float weight) = 0;

    /// Frame a at a blend of 0 or less, frame b at 1 or more.
    virtual void SetFrameBlend(int animationA, float timeA, int animationB, float timeB, float blend) = 0;
};
