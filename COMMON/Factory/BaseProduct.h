#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/System/Root.h"

#include <memory>

class cIASection;

/// A type definition: what all products of one type share. It is read once, from game_inf/bases/<type>.inf.
class cBaseProduct : public cRoot
{
public:
    /// A subclass calls this first, then reads its own keys.
    virtual void ReadParameters(const cIASection& section);

    /// The name of its file, with folders and extension.
    const CString& GetName() const { return m_Name; }

    /// The class of the products of this type.
    int GetClassID() const { return m_ClassID; }

protected:
    std::unique_ptr<cRoot> m_OwnedObject; ///< For a subclass to keep something alive as long as the definition.

private:
    friend class cFactory;

    CString m_Name;
    int m_ClassID = 0;
};
