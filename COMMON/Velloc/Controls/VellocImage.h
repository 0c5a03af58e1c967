#pragma once

#include "COMMON/Velloc/VellocControl.h"

/// Shows one of several named pictures at a position of its own, over its state image.
class cVellocImage : public cVellocControl
{
    DECLARE_KIND(cVellocImage, cVellocControl);

    cVellocImage(const cIASection& block, cVellocScreen& screen, int index);
    ~cVellocImage() override;

    /// Of the picture's top left corner. Unlike the block's, it is taken as it is.
    void SetPosition(float x, float y) { m_Pos = {x, y}; }
    tVec2<float> GetPosition() const { return m_Pos; }

    /// Shows the first picture of that name, or none.
    void SetImage(const CString& name);

    void LoadDeferredPictures() override;

    /// The first time, loads the pictures. It fires no event, and plays neither sound nor track.
    void Activate() override;
    void Draw() override;

private:
    struct cPicture
    {
        CString m_Name;
        CString m_FileName;
        tRef<cImage3d> m_Image;
    };

    tVec2<float> m_Pos;
    std::vector<cPicture> m_Pictures;
    const cPicture* m_pPicture = nullptr;
    bool m_Loaded = false;
};
