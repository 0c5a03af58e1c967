#include "COMMON/Reflection/Filters.h"

#include "COMMON/Reflection/Property.h"

bool cObjectClassFilter::Matches(const cObject* object) const
{
    return object && object->GetClass().IsA(m_Class) == m_Include;
}

bool cPropertyTypeAttributeFilter::Accept(const cProperty& property) const
{
    const cAttribute* attribute = property.GetAttribute(m_Key);
    const bool passes = !attribute || (attribute->GetTypeMask() & m_Mask) == 0;
    return passes != m_Invert;
}

bool cPropertySimpleAttributeFilter::Accept(const cProperty& property) const
{
    return (property.GetAttribute(m_Key) != nullptr) == m_MustBePresent;
}
