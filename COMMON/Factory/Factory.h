#pragma once

#include "COMMON/Factory/ProductHolder.h"

#include <map>
#include <set>
#include <string>

/// Makes products and type definitions from class identifiers and type names. Faults in the data, and classes that
/// are not registered, are reported as cException.
class cFactory : public tSingleton<cFactory>
{
public:
    using cProductCreator = tProductPtr<> (*)();
    using cBaseCreator = std::unique_ptr<cBaseProduct> (*)();

    /// The first registration of a class stays; a later one that differs gives a warning.
    void RegisterCreators(int classID, cProductCreator createProduct, cBaseCreator createBase);

    bool HasCreators(int classID) const { return m_Creators.contains(classID); }

    /// As their default constructors leave them.
    tProductPtr<> NewProduct(int classID) const;
    std::unique_ptr<cBaseProduct> NewBase(int classID) const;

    /// The definition of a type, which is read from game_inf/bases/<name>.inf on first use. The name must be bare:
    /// a name with a slash, a drive or "..", or an empty one, is refused with a cFileException that names the file;
    /// so is a definition that does not read, by the file at fault.
    cBaseProduct& GetBaseByName(const CString& name);

    /// The file that holds a type's definition.
    static CString GetBaseFileName(const CString& name);

    /// Refuses, as GetBaseByName does, a type name that is not bare.
    static void RequireBareTypeName(const CString& name);

    /// A product with a new identifier, bound to its definition. FinishCreation is left to the caller. A type that
    /// cannot be made throws and leaves the identifiers and random channels as they stood.
    tProductPtr<> CreateProduct(const CString& typeName);

    /// The same for play, which goes on without what a type that cannot be had would make: null then, from the first
    /// failure of the name on, which is written to DebugLog.
    tProductPtr<> CreateProductInPlay(const CString& typeName);

    /// A finished product from its section of a level, whose item "Base" names its type.
    tProductPtr<> CreateFromSection(const cIASection& section);
    /// The error for an object's section whose type cannot be had or read: named at the line of its "Base", with the
    /// cause, since the player looks for the line that named the type, not into the folder of types.
    static cFileException SectionTypeError(const cIASection& section, const cException& cause);

    /// A product from its member block in a saved game. Only with an empty type name does the class identifier
    /// count; such a product is bound to a default definition, and finished at once.
    tProductPtr<> ReviveProducts(int classID, const CString& typeName, cByteReader& reader);

private:
    struct cCreators
    {
        cProductCreator m_CreateProduct;
        cBaseCreator m_CreateBase;
    };

    const cCreators& GetCreators(int classID) const;
    std::unique_ptr<cBaseProduct> LoadBase(const CString& name) const;
    cBaseProduct& GetDefaultBase(int classID) const;

    std::map<int, cCreators> m_Creators;
    std::vector<CString> m_BasesBeingLoaded; ///< In upper case. A definition may ask for others while it is read.
    std::set<std::string> m_FailedInPlay;    ///< Told once each.
};

/// Makes a class and its ancestors known to the factory and the holder. It may be called again.
template <class T> void RegisterClass()
{
    static_assert(std::is_same_v<typename T::cKindOwner, T>, "The class lacks DECLARE_PRODUCT");

    int parentID = ROOT_CLASS_ID;
    if constexpr (!std::is_same_v<T, cProduct>)
    {
        RegisterClass<typename T::cParentProduct>();
        parentID = T::cParentProduct::StaticClassID();
    }

    const auto createProduct = []() -> tProductPtr<> {
        if constexpr (std::is_default_constructible_v<T>)
            return tProductPtr<>(new T);
        else
            return nullptr;
    };
    const auto createBase = []() -> std::unique_ptr<cBaseProduct> {
        return std::make_unique<typename T::cDefinition>();
    };
    cFactory::Get().RegisterCreators(T::StaticClassID(), createProduct, createBase);
    cProductHolder::Get().AddClass(T::StaticClassID(), parentID);
}

/// For a program to call at its start, with all of its product classes in any order.
template <class... Classes> void RegisterProductClasses()
{
    (RegisterClass<Classes>(), ...);
}

/// The definition of a type as the class that the caller needs. Throws cException if it is of another.
template <class T = cBaseProduct> T& GetBaseByName(const CString& name)
{
    T* base = dynamic_cast<T*>(&cFactory::Get().GetBaseByName(name));
    if (!base)
        throw cException(CStringFormat("Type '%s' is of the wrong class for this use", name));
    return *base;
}
