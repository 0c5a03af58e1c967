#include "game/GUI/Info/EmpireLogos.h"

#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/GuiHelper.h"

cEmpireLogos::~cEmpireLogos() = default;

const cModel* cEmpireLogos::Source(const CString& file)
{
    auto [entry, added] = m_Sources.try_emplace(file);
    if (added)
    {
        try
        {
            entry->second = cBMODLoader::Load<cDynamicModel>(file);
        }
        catch (const std::exception&)
        {
            NoteMissingInterfaceFile(file);
        }
    }
    return entry->second.get();
}

cModel* cEmpireLogos::Get(const cEmpire& empire, int place)
{
    if (!m_Screen || place < 0 || empire.m_LogoModelName.IsEmpty())
        return nullptr;
    if (static_cast<size_t>(place) >= m_Places.size())
        m_Places.resize(static_cast<size_t>(place) + 1);
    sPlace& slot = m_Places[static_cast<size_t>(place)];
    if (!slot.m_Model || slot.m_File != empire.m_LogoModelName)
    {
        slot.m_Model.reset();
        slot.m_File = empire.m_LogoModelName;
        if (const cModel* source = Source(slot.m_File))
            slot.m_Model = cGuiHelper::CreateModelInstance(*source, *m_Screen, {0, 0, 0}, {1, 1, 1}, false);
    }
    if (slot.m_Model)
        slot.m_Model->SetHidden(false);
    return slot.m_Model.get();
}

void cEmpireLogos::HideAll()
{
    for (sPlace& slot : m_Places)
        if (slot.m_Model)
            slot.m_Model->SetHidden(true);
}
