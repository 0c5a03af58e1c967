#include "COMMON/Datatypes/RefCounted.h"

void cRefCounted::Release() const
{
    if (m_References.Decrement())
        delete this;
}
