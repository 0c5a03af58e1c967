#pragma once

#include "COMMON/Datatypes/NameRegistry.h"
#include "COMMON/Factory/Product.h"

/// Supplies the member names for saving and loading products, as a saved game does, for as long as it exists.
class cMemberNames
{
public:
    /// The names get the first numbers.
    explicit cMemberNames(std::initializer_list<const char*> names = {});
    ~cMemberNames();

    /// The product's member block. Its names are then known for loading too.
    std::vector<std::byte> Save(const cProduct& product);

private:
    void UpdateList();

    cNameRegistry m_Registry;
    tArray<CString> m_List;
};
