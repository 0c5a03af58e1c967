#pragma once

#include "COMMON/System/CountedRoot.h"

#include <memory>

class cMover;

/// The definition of an animation: the keys that all its live movers share.
class cBaseMover : public cCountedRoot
{
    DECLARE_KIND(cBaseMover, cRoot);

    /// The mover holds a reference to this definition, and so sees keys that are added later.
    virtual std::unique_ptr<cMover> CreateMover() = 0;
};
