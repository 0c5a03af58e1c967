#pragma once

#include "COMMON/GameEngine/SavedFields.h"
#include "COMMON/System/Root.h"

class cByteReader;
class cByteWriter;

/// A small base for objects that name their members once, in RegisterFields, and so can be saved, loaded, compared,
/// summed and dumped. Each has an identifier, by which saved objects refer to each other.
class cSavedRoot : public cRoot
{
public:
    /// What is saved for a null pointer.
    static constexpr int NO_ID = -1;

    cSavedRoot();
    ~cSavedRoot() override;

    cSavedRoot(const cSavedRoot&) = delete;
    cSavedRoot& operator=(const cSavedRoot&) = delete;

    int GetID() const { return m_ID; }

    /// The identifier, the members without names or gaps, then what SaveExtra adds. Returns the number of bytes.
    size_t Save(cByteWriter& writer) const;

    /// The object takes the saved identifier. Its references are null until ResolveReferences, which is for when
    /// every object has been loaded. Returns the number of bytes.
    size_t Load(cByteReader& reader);
    void ResolveReferences();

    /// These two leave out embedded objects and references.
    bool Equals(const cSavedRoot& other) const;
    uint32_t GetChecksum() const;

    /// A line for each member.
    CString Dump() const;

protected:
    /// An override calls its base's first.
    virtual void RegisterFields(cSavedFields&) {}

    virtual void SaveExtra(cByteWriter&) const {}
    virtual void LoadExtra(cByteReader&) {}
    virtual uint32_t GetExtraChecksum() const { return 0; }
    virtual CString GetExtraDumpText() const { return {}; }

private:
    struct cLoader;

    cSavedFields GetFields() const;
    void LoadAs(int id, cByteReader& reader, int depth);

    int m_ID;
    std::vector<int> m_UnresolvedIDs; ///< Those of the references, in order, from Load to ResolveReferences.
};

/// The live object with that identifier, or null. Of two, it is the one that had it first.
cSavedRoot* SavedRootFind(int id);

/// The identifier that the next new object gets. It starts at 0; a loader restores it.
int SavedRootGetNextId();
void SavedRootSetNextId(int id);
