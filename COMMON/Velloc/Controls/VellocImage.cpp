#include "COMMON/Velloc/Controls/VellocImage.h"

#include "COMMON/Graphics/Images/Image3d.h"
#include "COMMON/Math/InfItemReaders.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/Controls/Shared/Colors.h"
#include "COMMON/Velloc/VellocScreen.h"

#include <algorithm>

cVellocImage::cVellocImage(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocControl(block, screen, index), m_Pos(m_pArea->Place(ReadVec2(block, "Pos")))
{
    for (const cIAItem& item : block.GetItems())
    {
        if (item.GetName() == "Filename")
            m_Pictures.push_back({item.GetValueCount() == 2 ? item.GetString(1) : "Default", item.GetString(), {}});
    }
    if (!m_Pictures.empty())
        m_pPicture = &m_Pictures.front();
}

cVellocImage::~cVellocImage() = default;

void cVellocImage::SetImage(const CString& name)
{
    const auto found = std::ranges::find(m_Pictures, name, &cPicture::m_Name);
    m_pPicture = found == m_Pictures.end() ? nullptr : &*found;
}

void cVellocImage::LoadDeferredPictures()
{
    if (std::exchange(m_Loaded, true))
        return;

    for (cPicture& picture : m_Pictures)
        picture.m_Image = LoadInterfaceImage(picture.m_FileName);
}

void cVellocImage::Activate()
{
    LoadDeferredPictures();
}

void cVellocImage::Draw()
{
    cVellocControl::Draw();
    if (m_pPicture)
        DrawImage(m_pPicture->m_Image.Get(), m_Pos.x, m_Pos.y, ApplyOpacity(ArgbWhite, m_pScreen->m_Opacity));
    Fire(EventPostDraw);
}
