#pragma once

#include "COMMON/Graphics/Images/Image3d.h"

class cIASection;

/// A flip-book of images. Its user picks the frame and the virtual position.
class cAnimImage3d
{
public:
    /// The files <prefix>000.tga, <prefix>001.tga and so on, up to the first that is missing. They may begin at 001.
    explicit cAnimImage3d(const CString& prefix);

    /// The file that each item of the section names.
    explicit cAnimImage3d(const cIASection& section);

    /// As cImage3d draws. Nothing is drawn while m_CurrentFrame is no frame.
    void Draw() const;
    void DrawEx() const;

    int GetFrameCount() const { return static_cast<int>(m_Frames.size()); }

    /// Null if there is no such frame.
    const cImage3d* GetFrame(int index) const;

    float m_X = 0;
    float m_Y = 0;
    int m_CurrentFrame = 0;

private:
    std::vector<tRef<cImage3d>> m_Frames;
};
