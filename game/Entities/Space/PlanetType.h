#pragma once

#include "game/Entities/Core/Entity.h"
#include "game/Entities/Space/BasePlanetType.h"
#include "game/Entities/Space/PlanetModelInfo.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class cEmpire;
class cInfAnalyzer;
class cInvention;

/// A kind of planet ("Terran" and its like), shared by all planets of the kind in a level. Per race it gives the
/// population share, the invention that colonises it, its rung on the terraforming ladder and where a forward
/// terraforming leads; and it holds the looks that its planets draw from. The per-race arrays have one entry per race
/// of the world, at the race's RaceID; the looks are not saved, but read again from "game_inf/planet types.inf".
class cPlanetType : public cEntity
{
    DECLARE_PRODUCT(cPlanetType, cEntity, 13);
    using cDefinition = cBasePlanetType;

    /// The first live type whose identifier is that name, whatever its case; null if there is none.
    static cPlanetType* FindByName(const CString& name);

    /// The section's "Name", a child section per main race and the "PlanetModelInfo" looks. A main race without its
    /// section or one of its three required keys is an error that names the type and the key.
    void ReadInstanceParameters(const cIASection& section) override;

    /// After a load: the looks again, from the level that made the type where it still describes them, else from the
    /// planet types file.
    void Startup() override;

    /// Whether that level or the planet types file holds the looks of a type of this one's identifier, which Startup
    /// reads. A look there whose model or texture the game lacks throws, as reading it would.
    bool HasLooksInFile() const;

    /// The models of the looks that its planets take: those of the looks read, or before a loaded type's Startup those
    /// that Startup will read. Each is named as a look names it, under cPlanetModelInfo::MODEL_FOLDER.
    std::vector<CString> LookModelNames() const;

    /// Refuses a type's section, of a level or of the planet types file, of which a look names a model or texture
    /// that the game lacks (see cPlanetModelInfo::RequireFiles): any look of any type can be taken in play.
    static void RequireLookFiles(const cIASection& section);

    /// Resolves the wanted terraforming targets by name.
    void StartScenario() override;

    /// 0, null, or empty for an empire whose race lies outside the arrays.
    float GetPopulationModifier(const cEmpire& empire) const;
    cInvention* GetColonisationInvention(const cEmpire& empire) const;
    int GetTerraformLevel(const cEmpire& empire) const;
    cPlanetType* GetTerraformWantedTarget(const cEmpire& empire) const;

    /// The population percentage for a race index; 0 outside the arrays.
    int GetPopulationModifierOfRace(int raceID) const
    {
        return raceID >= 0 && raceID < static_cast<int>(m_PopulationModifiers.size()) ? m_PopulationModifiers[raceID]
                                                                                      : 0;
    }

    /// The look of that name (case does not count); an empty or unknown name gives an ordinary one at random, the
    /// unknown one with a warning.
    cPlanetModelInfo GetPlanetModelInfo(const CString& name) const;

    /// An ordinary look, each with the same chance: one draw on channel 10 for each ordinary look. Without one, the
    /// first look with a warning, or the default look for a type that has none.
    cPlanetModelInfo GetNonSpecialPlanetModelInfo() const;

    /// Reads the looks of this type from a "Planet types" section of the planet types file.
    void ReadPlanetModelInfos(const cIASection& planetTypes);

    int m_PlanetTypeID = 0;                             ///< Saved "PlanetTypeID"; its place in the world's list.
    std::vector<int> m_PopulationModifiers;             ///< Saved; percent, by RaceID.
    std::vector<CString> m_ColonisationInventions;      ///< Saved; by RaceID.
    std::vector<int> m_TerraformLevels;                 ///< Saved; by RaceID.
    std::vector<CString> m_TerraformWantedTargetNames;  ///< Saved; by RaceID, empty for none.
    std::vector<cPlanetType*> m_TerraformWantedTargets; ///< Saved; by RaceID, null for none. Not owned.
    std::vector<cPlanetModelInfo> m_PlanetModelInfos;   ///< In file order; not saved.
    /// Saved "LooksFile": the level description whose section of the type gave it its looks, which a load reads
    /// them from again; empty for a type of an older save, whose looks come from the planet types file. A save's is
    /// read only within the game's folder, or as the level that the save plays.
    CString m_LooksFile;

    /// Where the looks are read again after a load.
    static constexpr const char* PLANET_TYPES_FILE = "game_inf/planet types.inf";

    /// While one lives, each level that planet types take their looks from again is parsed once, for every type and
    /// for both the check of a load and the start of its products, and let go with it. Without one, each type parses
    /// its level for itself.
    class cLooksFiles
    {
    public:
        cLooksFiles();
        ~cLooksFiles();

        cLooksFiles(const cLooksFiles&) = delete;
        cLooksFiles& operator=(const cLooksFiles&) = delete;

        /// The level parsed, or null when it is not there or cannot be parsed.
        static const cInfAnalyzer* Find(const CString& path, const CString& askedBy);

    private:
        std::map<CString, std::unique_ptr<cInfAnalyzer>> m_Parsed; ///< By path key; null for a level that failed.
        cLooksFiles* m_Outer;
    };

protected:
    void RegisterMembers(cMemberTable& members) const override;
    uint32_t GetSyncChecksum() const override;

private:
    /// The race's index into the per-race arrays, or -1 when the empire has none there.
    int RaceIndexOf(const cEmpire& empire) const;
    void ReadRace(const cIASection& section, const CString& raceName);
    void AppendEmptyRace();
    /// Calls `use` with the section of this type that a load reads its looks from, if there is one.
    void WithLooksSection(const std::function<void(const cIASection&)>& use) const;
};
