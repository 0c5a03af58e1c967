#pragma once

#include "COMMON/Scene/Models/DynamicModel.h"

/// Makes models of .bmod files; see docs/formats/models.md. A file is read once, into a prototype that is kept under
/// its name in upper case until the program ends, and every model of it is a clone of that:
///
///     std::unique_ptr<cDynamicModel> ship = cBMODLoader::Load("models/ship.bmod");
///     std::unique_ptr<cSkyBox> sky = cBMODLoader::Load<cSkyBox>("models/sky.bmod");
///
/// A file that is missing or damaged throws a cException that names it, and is not kept. The graphics device, if only
/// the null one, must be there.
class cBMODLoader
{
public:
    /// The kind is that of cSkyBox, cPlanetModel, cStaticModel or cMobileModel; any other gives a cDynamicModel. The
    /// usage is for the vertex buffers, if the file has to be read.
    static std::unique_ptr<cModel> Load(cKindToken kind, const CString& fileName, uint32_t usage = USAGE_WRITEONLY);

    template <std::derived_from<cModel> Kind = cDynamicModel> static std::unique_ptr<Kind> Load(const CString& fileName)
    {
        return std::unique_ptr<Kind>(static_cast<Kind*>(Load(Kind::StaticKind(), fileName).release()));
    }

    /// It has the kind that the file was first asked for in.
    static const cModel& GetPrototype(cKindToken kind, const CString& fileName, uint32_t usage = USAGE_WRITEONLY);

    // The cache itself, in which names must match exactly. Changes are noted in ProgLog.

    static const cModel* FindCached(const CString& name);

    /// An entry that has the name already stays. Returns the one that is kept.
    static const cModel& StoreCached(const CString& name, std::unique_ptr<cModel> prototype);

    /// Both hand the prototype over, or give null. The second takes any model of the file, or the prototype itself.
    static std::unique_ptr<cModel> RemoveCached(const CString& name);
    static std::unique_ptr<cModel> RemoveCachedByModel(const cModel& model);
};
