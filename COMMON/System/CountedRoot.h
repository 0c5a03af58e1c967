#pragma once

#include "COMMON/Datatypes/RefCounted.h"
#include "COMMON/System/Root.h"

/// A cRoot that lives as long as a tRef holds it: the last Release calls DeleteSelf. Make it with MakeRef.
class cCountedRoot : public cRoot
{
public:
    void AddRef() { m_References.Increment(); }
    void Release() override;
    int GetRefCount() const { return m_References.Get(); }

private:
    cRefCount m_References;
};
