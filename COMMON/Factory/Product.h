#pragma once

#include "COMMON/Factory/BaseProduct.h"
#include "COMMON/Factory/EntityID.h"
#include "COMMON/Reflection/Events/EventFunction.h"

#include <vector>

class cByteReader;
class cByteWriter;
class cMemberInfo;
class cMemberTable;
class cProduct;

/// Owns a product, and ends it through DeleteSelf.
template <class T = cProduct> using tProductPtr = std::unique_ptr<T, cDeleteSelf>;

/// Gives a class derived from cProduct its class identifier and its kind. What follows the line is public.
///
///     class cShip : public cMobileEntity
///     {
///         DECLARE_PRODUCT(cShip, cMobileEntity, 51);
///         using cDefinition = cBaseShip; // unless it is the parent's
///
/// The class must also be named in a call of RegisterProductClasses.
#define DECLARE_PRODUCT(Class, Parent, ClassID)                                                                        \
    DECLARE_KIND(Class, Parent);                                                                                       \
    static constexpr int StaticClassID()                                                                               \
    {                                                                                                                  \
        return ClassID;                                                                                                \
    }                                                                                                                  \
    int GetClassID() const override                                                                                    \
    {                                                                                                                  \
        return ClassID;                                                                                                \
    }                                                                                                                  \
    static_assert((ClassID) >= 0 && (ClassID) < ROOT_CLASS_ID);                                                        \
    using cParentProduct = Parent

/// The root of the live game objects. From the moment it has an identifier a product is filed in cProductHolder, and
/// it can be saved, loaded and compared between machines through the members that its class declares.
/// docs/formats/member-blocks.md describes the saved form.
class cProduct : public cRoot
{
    DECLARE_KIND(cProduct, cRoot);

    /// The class of its type definitions.
    using cDefinition = cBaseProduct;

    cProduct() = default;

    /// Leaves the holder. A class whose destruction may set off a walk of the holder calls its Remove earlier.
    ~cProduct() override;

    cProduct(const cProduct&) = delete;
    cProduct& operator=(const cProduct&) = delete;

    static constexpr int StaticClassID() { return ROOT_CLASS_ID; }
    virtual int GetClassID() const { return ROOT_CLASS_ID; }

    /// The entity identifier, by which messages, scripts and saved games refer to it; NO_ENTITY_ID at first.
    int GetID() const { return m_ID; }

    /// Takes the next free identifier of its class. In a constructor, that is the constructor's class.
    virtual void AssignNewID();

    /// Throws cException unless the identifier is of the product's class, and that is registered.
    void SetID(int id);

    /// Binds it to its type definition, which outlives it.
    virtual void InitFromBase(const cBaseProduct& /*base*/) {}

    /// Reads its own keys from its section of a level.
    virtual void ReadInstanceParameters(const cIASection& /*section*/) {}

    /// Called after a load, once all pointers are resolved.
    virtual void Startup() {}

    /// Called last, after a creation as after a load.
    virtual void FinishCreation() {}

    /// False for a product that its owner saves or rebuilds.
    virtual bool IsSavedIndependently() const { return true; }

    /// Writes the declared members, then what Save adds, and returns the number of bytes. Needs MemberNameRegistry.
    /// Throws cException for a member of more than 65,535 bytes.
    size_t SaveMembers(cByteWriter& writer) const;

    /// The counterpart; it needs MemberNameList, and throws cException for damaged data. Pointers stay null until
    /// ResolvePointerMembers. A member that the data lacks is zero or empty, but an array of values stays as it was.
    size_t LoadMembers(cByteReader& reader);

    /// Reads a member block of a class of those members as LoadMembers would, into nothing, but not what the class's
    /// Load adds: it throws where LoadMembers would for the members.
    static void CheckMembers(const cMemberTable& members, cByteReader& reader);

    /// Sets the pointers that LoadMembers read, once all products are loaded. It warns of a target that is missing
    /// or of the wrong class, and leaves null.
    void ResolvePointerMembers();
    /// Of a load that failed before the loaded products started: the pointers that it read become null and their
    /// arrays empty, as a new product has them, and the product is unfinished from then on.
    void AbandonLoad();

    /// Read from a saved game whose load failed: it never started, its links to other products were never set, and
    /// its teardown only frees what it owns, touching no other product and none of the game's rules.
    bool IsUnfinished() const { return m_Unfinished; }

    /// The identifier that stands for a pointer in saved data. Warns of an object that is no product.
    int SavePointerMember(const cRoot* target) const;

    /// The way back, through the holder's identifier index. Warns, and gives null, if the index lacks it.
    static cProduct* LookupEntity(int id);

    /// For finding where the machines of a network game differ. Pointers and arrays do not count.
    uint32_t ComputeChecksum() const;
    CString DumpMembers() const;
    /// How a dump of another product names this one, in a pointer member: what scripts call it, else "#" and its id.
    CString GetDumpName() const;

    /// Empty if the class has not declared such a callback.
    CString GetCallbackName(cEventFunction function) const;
    cEventFunction GetCallbackByName(std::string_view name) const;

    /// After a load: whether a subscription to the source's event that calls this product's handler is one that this
    /// product knows of, and so takes back when it goes; a damaged save can give one that it does not, on another
    /// product or on another event of the right one.
    virtual bool KeepsLoadedSubscription(const cProduct& /*source*/, int /*event*/,
                                         const cEventFunction& /*handler*/) const
    {
        return true;
    }

    /// The tables are filled again on demand. No product may be between LoadMembers and ResolvePointerMembers.
    static void FreeMemberTables();

protected:
    /// Declares the saved members, once for each class. An override calls the parent's first.
    virtual void RegisterMembers(cMemberTable& /*members*/) const {}

    /// The data behind the members, which here is the identifier. An override calls the parent's first.
    virtual void Save(cByteWriter& writer) const;
    virtual void Load(cByteReader& reader);

    /// What the class adds to ComputeChecksum and to DumpMembers.
    virtual uint32_t GetSyncChecksum() const { return 0; }
    virtual CString GetStateText() const { return {}; }

    /// What scripts call it, for warnings; null for a product that is no entity.
    virtual const CString* FindStringID() const { return nullptr; }

private:
    friend class cProductHolder;
    friend class cProductIndex;

    static constexpr int NOT_FILED = -1;

    struct cUnresolvedMember
    {
        const cMemberInfo* m_Member;
        std::vector<int> m_IDs;
    };

    const cMemberTable& EnsureMembers() const;
    void SaveRecord(const cMemberInfo& member, cByteWriter& writer) const;
    bool IsFiled() const { return m_Slot != NOT_FILED; }

    int m_ID = NO_ENTITY_ID;
    int m_Slot = NOT_FILED; ///< Its place among the products of its class in the holder.
    int m_KeyCount = 0;     ///< How many of the holder's string keys lead to it.
    std::vector<cUnresolvedMember> m_Unresolved;
    bool m_Unfinished = false;
};
