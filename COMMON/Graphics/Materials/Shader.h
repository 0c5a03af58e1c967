#pragma once

#include "COMMON/Datatypes/RefCounted.h"
#include "COMMON/Nomfc/CString.h"

/// A program on the device, shared by the copies of a material pass.
class cShader : public cRefCounted
{
public:
    cShader(const cShader&) = delete;
    cShader& operator=(const cShader&) = delete;

    /// The path of the file that the material named.
    const CString& GetName() const { return m_Name; }

protected:
    explicit cShader(CString name) : m_Name(std::move(name)) {}

private:
    CString m_Name;
};
