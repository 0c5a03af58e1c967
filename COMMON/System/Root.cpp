#include "COMMON/System/Root.h"

void cRoot::Release()
{
    DeleteSelf();
}

void cRoot::DeleteSelf()
{
    delete this;
}
