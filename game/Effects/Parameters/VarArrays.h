#pragma once

#include "COMMON/Datatypes/Array.h"
#include "game/Effects/Parameters/VarItem.h"

namespace Effect
{
/// A list. It is read from all values of all items of its name, in its exact case, and written as one item.
class cVarArrayItem : public cVarItem
{
public:
    static constexpr eVarType TYPE = VAR_ARRAY;

    bool IsType(eVarType type) const override { return type == VAR_ARRAY || cVarItem::IsType(type); }
    virtual int GetCount() const = 0;

protected:
    using cVarItem::cVarItem;
};

template <class T, eVarType Type> class tVarArray final : public tVarOfType<tVarArray<T, Type>, Type, cVarArrayItem>
{
public:
    explicit tVarArray(const CString& name, const CString& extension = {})
        : tVarArray::tVarOfType(name), m_Extension(extension)
    {
    }

    int GetCount() const override { return m_Elements.GetCount(); }

    void Read(const cIASection& section) override;
    void Write(cIASection& section) const override;

    tArray<T> m_Elements;
    CString m_Extension; ///< For a list of files, as in cVarFile.
};

using cVarArrayBool = tVarArray<bool, VAR_ARRAY_BOOL>;
using cVarArrayInt = tVarArray<int, VAR_ARRAY_INT>;
using cVarArrayFloat = tVarArray<float, VAR_ARRAY_FLOAT>;
using cVarArrayFile = tVarArray<CString, VAR_ARRAY_FILE>;
} // namespace Effect
