#pragma once

#include "COMMON/Graphics/Shared/CloneableClass.h"
#include "COMMON/Nomfc/CString.h"

/// A named definition that is loaded once and shared by its instances: a font, a model, a light, a flare.
class cBase : public tCloneableClass<cRoot>
{
    DECLARE_KIND(cBase, cRoot);

    cBase() = default;
    explicit cBase(CString name) : m_Name(std::move(name)) {}

    const CString& GetName() const { return m_Name; }
    void SetName(CString name) { m_Name = std::move(name); }

private:
    CString m_Name;
};
