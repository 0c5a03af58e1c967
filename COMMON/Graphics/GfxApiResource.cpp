#include "COMMON/Graphics/GfxApiResource.h"

void cGfxApiResource::Release()
{
    if (m_RefCount > 0 && --m_RefCount == 0)
        delete this;
}
