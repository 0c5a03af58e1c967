#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"

class cModel;

/// For those who need a model file only as a source of data.
class cModelServer : public tSingleton<cModelServer>
{
public:
    /// The loader's own prototype of the file, which is read first if need be. Throws what the loader throws.
    const cModel& GetModel(const CString& fileName) const;
};

inline cModelServer& GetModelServer()
{
    return cModelServer::Get();
}
