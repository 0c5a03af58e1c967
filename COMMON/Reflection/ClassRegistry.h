#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Reflection/Class.h"

#include <unordered_map>

/// Owns every class object. It starts with the classes of this library; use it through cClass.
class cClassRegistry : public tSingleton<cClassRegistry>
{
public:
    cClassRegistry();

    cClass& Add(std::unique_ptr<cClass> type);
    cClass& GetOrCreate(const cClassDescription& description);

    /// Null if there is none.
    cClass* Find(std::string_view name) const;

    uint32_t NewTypeID() { return m_NextTypeID++; }

private:
    tHashMap<std::unique_ptr<cClass>> m_Classes;
    std::unordered_map<const cClassDescription*, cClass*> m_Described; ///< Never walked.
    uint32_t m_NextTypeID = 0;
};
