#include "COMMON/Factory/BaseProduct.h"

#include "COMMON/System/InfAnalyzer/IASection.h"

void cBaseProduct::ReadParameters(const cIASection& section)
{
    m_Name = section.GetFileName();
}
