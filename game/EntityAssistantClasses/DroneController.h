#pragma once

#include "COMMON/Factory/Product.h"

/// The drones of a carrier: those in its dock and those it has sent out.
class cDroneController : public cProduct
{
    DECLARE_PRODUCT(cDroneController, cProduct, 102);
};
