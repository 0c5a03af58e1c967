#include "COMMON/Scene/Models/BMODLoader.h"

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Scene/Flares/Flare.h"
#include "COMMON/Scene/Models/Loading/ModelReader.h"
#include "COMMON/Scene/Models/PlanetModel.h"
#include "COMMON/Scene/Models/SkyBox.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/MemoryFile.h"

#include <array>
#include <map>

namespace
{
struct cModelCache : tSingleton<cModelCache>
{
    std::map<CString, std::unique_ptr<cModel>> m_Prototypes;
};

std::map<CString, std::unique_ptr<cModel>>& Prototypes()
{
    return cModelCache::Get().m_Prototypes;
}

struct cModelKind
{
    cKindToken m_Kind;
    std::unique_ptr<cModel> (*m_Create)();
};

template <class Model> constexpr cModelKind DescribeKind()
{
    return {Model::StaticKind(), []() -> std::unique_ptr<cModel> { return std::make_unique<Model>(); }};
}

/// Each stands before the kind that it derives from. The last is the usual one.
constexpr std::array MODEL_KINDS{DescribeKind<cSkyBox>(), DescribeKind<cPlanetModel>(), DescribeKind<cStaticModel>(),
                                 DescribeKind<cMobileModel>(), DescribeKind<cDynamicModel>()};

template <class Predicate> const cModelKind& FindKind(Predicate fits)
{
    return *std::ranges::find_if(MODEL_KINDS.begin(), MODEL_KINDS.end() - 1, fits, &cModelKind::m_Kind);
}

const cModelKind& ChooseKind(cKindToken wanted)
{
    return FindKind([&](cKindToken kind) { return kind == wanted; });
}

const cModelKind& KindOf(const cModel& model)
{
    return FindKind([&](cKindToken kind) { return model.IsKindOf(kind); });
}

void ScaleFlareDistances(c3dNode& node)
{
    for (cFlare* flare : node.GetFlares())
        flare->ScaleDistance();
    for (c3dNode* child : node.GetNodes())
        ScaleFlareDistances(*child);
}

void BuildTree(cModel& model)
{
    model.ApplyBase(*model.GetBaseModel());
    model.UpdateLodFactors();
    ScaleFlareDistances(model);
}
} // namespace

std::unique_ptr<cModel> cBMODLoader::Load(cKindToken kind, const CString& fileName, uint32_t usage)
{
    const cModel& prototype = GetPrototype(kind, fileName, usage);
    if (&KindOf(prototype) == &ChooseKind(kind))
        return CloneOf(prototype);

    // The file was first asked for as another kind of model.
    std::unique_ptr<cModel> model = ChooseKind(kind).m_Create();
    model->SetBase(prototype.GetBaseModel());
    BuildTree(*model);
    return model;
}

const cModel& cBMODLoader::GetPrototype(cKindToken kind, const CString& fileName, uint32_t usage)
{
    const CString name = CString(fileName).MakeUpper();
    if (const cModel* known = FindCached(name))
        return *known;

    cMemoryFile file(fileName);
    cByteReader& contents = file.GetReader();
    std::unique_ptr<cModel> prototype = ChooseKind(kind).m_Create();
    prototype->CreateKindBase(name);
    cModelReader(contents.ReadBytes(contents.GetSize()), fileName, usage, *prototype->GetBaseModel()).ReadChunks();
    BuildTree(*prototype);
    return StoreCached(name, std::move(prototype));
}

const cModel* cBMODLoader::FindCached(const CString& name)
{
    const auto entry = Prototypes().find(name);
    return entry == Prototypes().end() ? nullptr : entry->second.get();
}

const cModel& cBMODLoader::StoreCached(const CString& name, std::unique_ptr<cModel> prototype)
{
    ProgLog.Write("cBMODLoader: %s Storing", name);
    const auto [entry, isNew] = Prototypes().try_emplace(name, std::move(prototype));
    if (!isNew)
        ProgLog.Write("cBMODLoader: %s DUPLICATE Storing", name);
    return *entry->second;
}

std::unique_ptr<cModel> cBMODLoader::RemoveCached(const CString& name)
{
    ProgLog.Write("cBMODLoader: %s Remove", name);
    const auto entry = Prototypes().extract(name);
    return entry ? std::move(entry.mapped()) : nullptr;
}

std::unique_ptr<cModel> cBMODLoader::RemoveCachedByModel(const cModel& model)
{
    if (model.GetBase() && FindCached(model.GetName()))
        return RemoveCached(model.GetName());

    const auto entry = std::ranges::find(Prototypes(), &model, [](const auto& pair) { return pair.second.get(); });
    if (entry == Prototypes().end())
        return nullptr;
    ProgLog.Write("cBMODLoader: %s Remove By Model", entry->first);
    return std::move(Prototypes().extract(entry).mapped());
}
