#include "COMMON/Reflection/NamedObject.h"

#include "COMMON/Reflection/Property.h"

void cNamedObject::DeclareProperties(cClass& type)
{
    type.AddProperty({"Name", &cNamedObject::GetName, &cNamedObject::SetName});
}
