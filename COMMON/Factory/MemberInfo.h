#pragma once

#include "COMMON/Factory/Product.h"

#include <span>

/// One entry of a cMemberTable. As it stands it has no value; it is saved as an empty record, or if it names a
/// callback not at all. MemberTypes.h has the subclasses with values.
class cMemberInfo
{
public:
    explicit cMemberInfo(CString name, cEventFunction callback = {}) : m_Name(std::move(name)), m_Callback(callback) {}
    virtual ~cMemberInfo() = default;

    const CString& GetName() const { return m_Name; }
    cEventFunction GetCallback() const { return m_Callback; }
    bool IsSaved() const { return !m_Callback; }

    /// Sets the value that stays if the loaded data has none.
    virtual void Reset(cProduct&) const {}

    virtual void Write(const cProduct&, cByteWriter&) const {}

    /// A pointer member returns the identifiers of its targets, for Resolve.
    virtual std::vector<int> Read(cProduct&, cByteReader&) const { return {}; }
    virtual void Resolve(cProduct&, std::span<const int> /*ids*/) const {}

    /// Reads a value as Read does, into nothing: it throws where Read would.
    virtual void Check(cByteReader&) const {}

    virtual uint32_t GetChecksum(const cProduct&) const { return 0; }
    virtual CString GetText(const cProduct&) const { return {}; }

private:
    CString m_Name;
    cEventFunction m_Callback;
};
