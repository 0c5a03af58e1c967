#pragma once

#include "COMMON/Datatypes/HashMap.h"

/// Numbers names from 0 in the order of their first use, so that a saved game holds each member name only once.
/// Walking it gives (name, number) pairs in the hash map's order, which is the order in which they are stored.
class cNameRegistry
{
public:
    /// A new name gets the next number.
    int GetNumber(std::string_view name);

    int GetCount() const { return m_Numbers.GetCount(); }

    auto begin() const { return m_Numbers.begin(); }
    auto end() const { return m_Numbers.end(); }

private:
    tHashMap<int> m_Numbers;
};

/// The member names of the saved game that is being written, or read. Whoever saves or loads sets and clears them.
inline constinit cNameRegistry* MemberNameRegistry = nullptr;
inline constinit const tArray<CString>* MemberNameList = nullptr;

/// The name's number in MemberNameRegistry. Throws cException if nothing is being saved.
int GetMemberNameIndex(std::string_view name);

/// A name of MemberNameList. Throws cException if it has no such number, or nothing is being loaded.
const CString& GetMemberNameByIndex(int index);
