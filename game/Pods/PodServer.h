#pragma once

#include "COMMON/Datatypes/IndexedArray.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/System/Root.h"

/// What a pod type is: the category decides which rules of the empire and of the pod kinds apply to it.
enum ePodCategory : int
{
    PODCAT_PLANET = 0, ///< Planetary guns and planet improvements.
    PODCAT_EMPIRE = 1, ///< Improvements that apply to the whole empire.
    PODCAT_POD = 2,    ///< Ship pods and weapon extensions.
    PODCAT_WEAPON = 3
};

/// The fixed vocabulary of pod types by which inventions and pod descriptions name equipment. Its rows, their order
/// and their spelling are part of the data: identifiers index the empire's per-pod-type table and stand in saves.
class cPodServer : public tSingleton<cPodServer>
{
public:
    /// One pod type. Its identifier is its place in the vocabulary.
    class cPodDescription : public cRoot
    {
    public:
        cPodDescription() = default;
        cPodDescription(int id, int category, const CString& name) : ID(id), Category(category), Name(name) {}

        int ID = 0;
        int Category = PODCAT_PLANET;
        CString Name;
    };

    static constexpr int POD_TYPE_COUNT = 187;
    static constexpr int HULL_POD = 15;

    /// The pod type of that name, compared without regard to the case of a to z; null for an empty or unknown name.
    /// The pointer stays valid while the server lives.
    const cPodDescription* FindDescription(const CString& name) const;

    int GetCount() const { return m_Descriptions.GetCount(); }
    const cPodDescription& GetAt(int id) const { return m_Descriptions[id]; }

private:
    friend tSingleton;
    cPodServer();

    tIndexedArray<cPodDescription, CString> m_Descriptions; ///< Keyed by the upper-cased name.
};
