#include "COMMON/Velloc/VellocImageList.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Graphics/Images/Image3dServer.h"
#include "COMMON/System/Logs.h"

tRef<cImage3d> LoadInterfaceImage(const CString& fileName)
{
    if (fileName.IsEmpty())
        return nullptr;

    try
    {
        return cImage3dServer::Get().GetImage(fileName);
    }
    catch (const cException& error)
    {
        DebugLog.Write("The interface does without the image %s: %s", fileName, error.GetText());
        return nullptr;
    }
}

cVellocImageList::cVellocImageList() = default;
cVellocImageList::~cVellocImageList() = default;

int cVellocImageList::Add(const CString& fileName)
{
    tRef<cImage3d> image = LoadInterfaceImage(fileName);
    if (!image)
        return NONE;

    m_Images.push_back(std::move(image));
    return static_cast<int>(m_Images.size()) - 1;
}

void cVellocImageList::Release(int index)
{
    if (Get(index))
        m_Images[index].Reset();
}

void cVellocImageList::SetCurrent(int index)
{
    if (index >= 0)
        m_Current = index;
}

cImage3d* cVellocImageList::Get(int index) const
{
    return index >= 0 && index < std::ssize(m_Images) ? m_Images[index].Get() : nullptr;
}
