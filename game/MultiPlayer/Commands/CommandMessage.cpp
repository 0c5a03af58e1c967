#include "game/MultiPlayer/Commands/CommandMessage.h"

#include "COMMON/Factory/Product.h"

int32_t MessageID(const cProduct* product)
{
    return product ? product->GetID() : 0;
}
