#include "COMMON/Graphics/Images/AnimImage3d.h"

#include "COMMON/Graphics/Images/Image3dServer.h"
#include "COMMON/System/DirFinder.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

cAnimImage3d::cAnimImage3d(const CString& prefix)
{
    constexpr int TILE_SIDE = 32;
    const auto nameOf = [&](int number) { return CStringFormat("%s%03d.tga", prefix, number); };
    const cDirFinder& files = cDirFinder::Get();

    for (int number = files.Resolve(nameOf(0)) ? 0 : 1; files.Resolve(nameOf(number)); ++number)
        m_Frames.push_back(cImage3dServer::Get().GetImage(nameOf(number), TILE_SIDE, TILE_SIDE));
}

cAnimImage3d::cAnimImage3d(const cIASection& section)
{
    for (const cIAItem& item : section.GetItems())
        m_Frames.push_back(cImage3dServer::Get().GetImage(item.GetString()));
}

void cAnimImage3d::Draw() const
{
    if (const cImage3d* frame = GetFrame(m_CurrentFrame))
        frame->Draw(m_X, m_Y);
}

void cAnimImage3d::DrawEx() const
{
    if (const cImage3d* frame = GetFrame(m_CurrentFrame))
        frame->DrawEx(m_X, m_Y);
}

const cImage3d* cAnimImage3d::GetFrame(int index) const
{
    return index >= 0 && index < GetFrameCount() ? m_Frames[index].Get() : nullptr;
}
