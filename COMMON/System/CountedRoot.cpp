#include "COMMON/System/CountedRoot.h"

void cCountedRoot::Release()
{
    if (m_References.Decrement())
        DeleteSelf();
}
