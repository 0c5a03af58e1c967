#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/Scene/Models/Model.h"

#include <map>
#include <memory>
#include <vector>

class cEmpire;
class cModel;
class cVellocScreen;

/// The logo models of the empires for one interface screen: each file is read once, and each place on the screen
/// gets a copy of its own, so that two empires of one logo can stand side by side. A file that cannot be read is
/// noted as missing once and gives no logo.
class cEmpireLogos
{
public:
    explicit cEmpireLogos(cVellocScreen* screen) : m_Screen(screen) {}
    ~cEmpireLogos();

    /// The logo of the empire for that place, in the screen's scene and shown; null for an empire without one.
    cModel* Get(const cEmpire& empire, int place);

    void HideAll();

private:
    const cModel* Source(const CString& file);

    struct sPlace
    {
        CString m_File;
        std::unique_ptr<cModel> m_Model;
    };

    cVellocScreen* m_Screen;
    std::map<CString, std::unique_ptr<cModel>> m_Sources; ///< By file; a failed read keeps a null.
    std::vector<sPlace> m_Places;
};
