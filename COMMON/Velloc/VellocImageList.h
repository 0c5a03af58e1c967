#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Nomfc/CString.h"

#include <vector>

class cImage3d;

/// Null for an empty name, and for a file that is missing or damaged: the interface does without such a picture.
tRef<cImage3d> LoadInterfaceImage(const CString& fileName);

/// The images of a control's states, and which of them it shows.
class cVellocImageList
{
public:
    static constexpr int NONE = -1;

    cVellocImageList();
    ~cVellocImageList();

    /// The new image's index; NONE where LoadInterfaceImage gives null.
    int Add(const CString& fileName);

    /// The other images keep their indices.
    void Release(int index);

    /// NONE leaves the choice as it is.
    void SetCurrent(int index);

    /// Null where there is none.
    cImage3d* Get(int index) const;
    cImage3d* GetCurrent() const { return Get(m_Current); }

private:
    std::vector<tRef<cImage3d>> m_Images;
    int m_Current = NONE;
};
