#include "COMMON/Factory/Factory.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/BaseServer.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/System/DataPlaceScope.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "COMMON/System/TypeNames.h"

#include <algorithm>
#include <array>
#include <typeinfo>

namespace
{
constexpr const char* DEFAULT_BASE_NAME = "-!Default!-";
constexpr const char* LOAD_PROFILE_GROUP = "SL_Load";

/// Keeps a type's name on the list of those being loaded, and refuses one that is on it already.
class cLoadingMark
{
public:
    cLoadingMark(std::vector<CString>& names, const CString& name) : m_Names(names)
    {
        if (std::ranges::count(names, StringToUpper(name)) > 0)
            throw cException(CStringFormat("The definition of type '%s' depends on itself", name));
        names.push_back(StringToUpper(name));
    }

    ~cLoadingMark() { m_Names.pop_back(); }

private:
    std::vector<CString>& m_Names;
};

/// `typeFile` names the file of the type, for what the product makes of it; a saved product's own members are no part
/// of it.
void Restore(cProduct& product, const cBaseProduct& base, cByteReader& reader, const CString& typeFile = {})
{
    try
    {
        {
            PROFILE_SCOPE(LOAD_PROFILE_GROUP, "BaseLoad", false);
            const cDataPlaceScope place(typeFile);
            product.InitFromBase(base);
        }
        PROFILE_SCOPE(LOAD_PROFILE_GROUP, "LsLoad", false);
        product.LoadMembers(reader);
    }
    catch (...)
    {
        // The product, and what it revived of its own, are freed as the error leaves: as unfinished ones, like the
        // others that the load made.
        product.AbandonLoad();
        cProductHolder::Get().AbandonIndexedProducts();
        throw;
    }
}
} // namespace

void cFactory::RegisterCreators(int classID, cProductCreator createProduct, cBaseCreator createBase)
{
    const cCreators& kept = m_Creators.try_emplace(classID, cCreators{createProduct, createBase}).first->second;
    if (kept.m_CreateProduct != createProduct)
        WarningLog.Write("Az %i Factory/Creators-nak Nem egyezik meg a CreateProductFunction-ja!!!!", classID);
    if (kept.m_CreateBase != createBase)
        WarningLog.Write("Az %i Factory/Creators-nak Nem egyezik meg a CreateBaseFunction-ja!!!!", classID);
}

const cFactory::cCreators& cFactory::GetCreators(int classID) const
{
    if (!HasCreators(classID))
        throw cException(CStringFormat("There is no product class %d", classID));
    return m_Creators.at(classID);
}

tProductPtr<> cFactory::NewProduct(int classID) const
{
    tProductPtr<> product = GetCreators(classID).m_CreateProduct();
    if (!product)
        throw cException(CStringFormat("Product class %d has no default constructor", classID));
    return product;
}

std::unique_ptr<cBaseProduct> cFactory::NewBase(int classID) const
{
    std::unique_ptr<cBaseProduct> base = GetCreators(classID).m_CreateBase();
    base->m_ClassID = classID;
    return base;
}

cBaseProduct& cFactory::GetBaseByName(const CString& name)
{
    if (cBaseProduct* known = cBaseServer::Get().Find(name))
        return *known;
    RequireBareTypeName(name);

    const cLoadingMark mark(m_BasesBeingLoaded, name);
    ProgLog.Write("factory:  Uj BASE: %s", name);
    try
    {
        return cBaseServer::Get().Add(name, LoadBase(name));
    }
    catch (const cFileException&)
    {
        throw;
    }
    catch (const cException& error)
    {
        // Told by the file at fault, whoever asked for the type: a level, a save or another definition.
        throw cFileException(GetBaseFileName(name), error.GetText());
    }
}

CString cFactory::GetBaseFileName(const CString& name)
{
    return CString(TYPE_FOLDER) + "/" + name + ".inf";
}

void cFactory::RequireBareTypeName(const CString& name)
{
    // Type names come from levels, saves and peers: one that could lead out of the folder of definitions is refused.
    // Bullets alone have a folder of their own in it.
    std::string_view text = name.View();
    constexpr std::string_view BULLETS_FOLDER = "Bullets";
    if (text.size() > BULLETS_FOLDER.size() &&
        StringEqualsNoCase(text.substr(0, BULLETS_FOLDER.size()), BULLETS_FOLDER) &&
        (text[BULLETS_FOLDER.size()] == '\\' || text[BULLETS_FOLDER.size()] == '/'))
        text.remove_prefix(BULLETS_FOLDER.size() + 1);
    if (!IsPlainFileName(text))
        throw cFileException(GetBaseFileName(name), "A type is named by its bare name, without folders or drive");
}

std::unique_ptr<cBaseProduct> cFactory::LoadBase(const CString& name) const
{
    const cInfAnalyzer file(GetBaseFileName(name));
    const cDataPlaceScope place(file.GetFileName());
    if (file.GetRootSection().GetSectionCount() == 0)
        throw cFileException(file.GetFileName(), "It has no section");

    // Types give whole numbers to many of their fields.
    RequireFiniteNumbers(file.GetRootSection(), "the type");
    const cIASection& section = file.GetRootSection().GetSectionAt(0);
    const cIAItem& classID = section.RequireItem("ClassID");
    if (!classID.HasValue(0) || !classID.IsNumber() || !HasCreators(classID.GetInt()))
        throw cFileException(file.GetFileName(), "Its ClassID is not the number of a product class");

    std::unique_ptr<cBaseProduct> base = NewBase(classID.GetInt());
    base->ReadParameters(section);
    return base;
}

cBaseProduct& cFactory::GetDefaultBase(int classID) const
{
    // All products without a type share it, so it cannot serve a class that expects a definition of its own kind.
    std::unique_ptr<cBaseProduct> fresh = NewBase(classID);
    if (const cBaseProduct& base = *fresh; typeid(base) != typeid(cBaseProduct))
        throw cException(CStringFormat("A product of class %d was saved without its type", classID));

    cBaseProduct* known = cBaseServer::Get().Find(DEFAULT_BASE_NAME);
    return known ? *known : cBaseServer::Get().Add(DEFAULT_BASE_NAME, std::move(fresh));
}

namespace
{
/// What a product's making draws from the game: identifiers and random numbers. A making that fails gives them
/// back, so that a process that meets the failure again, as one that loaded a saved game does, or another machine
/// that never met it, numbers and draws on alike.
class cMakingDraws
{
public:
    cMakingDraws() : m_Counters(cProductHolder::Get().GetSequenceCounters())
    {
        for (int channel = 0; channel < cRandom::CHANNEL_COUNT; ++channel)
            m_RandomStates[static_cast<size_t>(channel)] = RandomGetState(channel);
    }

    /// Identifiers that products still hold are skipped when they are given out again.
    void GiveBack() const
    {
        cProductHolder::Get().GetSequenceCounters() = m_Counters;
        for (int channel = 0; channel < cRandom::CHANNEL_COUNT; ++channel)
            RandomSetState(channel, m_RandomStates[static_cast<size_t>(channel)]);
    }

private:
    std::array<uint32_t, PRODUCT_CLASS_COUNT> m_Counters;
    std::array<int32_t, cRandom::CHANNEL_COUNT> m_RandomStates{};
};
} // namespace

tProductPtr<> cFactory::CreateProduct(const CString& typeName)
{
    const cBaseProduct& base = GetBaseByName(typeName);
    // From before the product is constructed: some draw as they are constructed, as a satellite draws its heading.
    const cMakingDraws draws;
    tProductPtr<> product;
    try
    {
        product = NewProduct(base.GetClassID());
        product->AssignNewID();
        // What the product makes of its type (its model, its pods and their nodes) comes from the type's file.
        const cDataPlaceScope place(GetBaseFileName(typeName));
        product->InitFromBase(base);
    }
    catch (...)
    {
        product.reset();
        draws.GiveBack();
        throw;
    }
    return product;
}

tProductPtr<> cFactory::CreateProductInPlay(const CString& typeName)
{
    // Each shot of a weapon asks again for its type.
    if (m_FailedInPlay.contains(typeName.Str()))
        return nullptr;
    try
    {
        return CreateProduct(typeName);
    }
    catch (const cException& error)
    {
        m_FailedInPlay.insert(typeName.Str());
        DebugLog.Write("Nothing is made of the type '%s': %s", typeName, error.GetText());
        return nullptr;
    }
}

cFileException cFactory::SectionTypeError(const cIASection& section, const cException& cause)
{
    const cIAItem& baseItem = section.RequireItem("Base");
    return {ItemFileName(baseItem, section),
            CStringFormat("%sthe type '%s' of [%s] cannot be read: %s", ItemLinePrefix(baseItem), baseItem.GetString(),
                          section.GetName(), CauseOf(cause))};
}

tProductPtr<> cFactory::CreateFromSection(const cIASection& section)
{
    const CString typeName = section.RequireItem("Base").GetString();
    tProductPtr<> product;
    try
    {
        product = CreateProduct(typeName);
    }
    catch (const cException& error)
    {
        throw SectionTypeError(section, error);
    }
    // What the section sets of this one object comes from the file that places it, a level's, say.
    const cDataPlaceScope place(SectionPlace(section));
    product->ReadInstanceParameters(section);
    product->FinishCreation();
    return product;
}

tProductPtr<> cFactory::ReviveProducts(int classID, const CString& typeName, cByteReader& reader)
{
    if (!typeName.IsEmpty())
    {
        const cBaseProduct& base = GetBaseByName(typeName);
        tProductPtr<> product = NewProduct(base.GetClassID());
        Restore(*product, base, reader, GetBaseFileName(typeName));
        return product;
    }

    // The definition first: a product that a refusal leaves without one could not go again as an unfinished one.
    const cBaseProduct& base = GetDefaultBase(classID);
    tProductPtr<> product = NewProduct(classID);
    Restore(*product, base, reader);

    PROFILE_SCOPE(LOAD_PROFILE_GROUP, "ProductRevive", false);
    product->FinishCreation();
    return product;
}
