#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Factory/Product.h"

#include <vector>

class cIASection;
class cModifierPair;

/// A named set of modifiers whose strength grows with its owner's level. The definitions are read once from
/// game_inf/HeroSkills.inf; a hero or a group holds its own copy and sets each pair of the copy to its level times
/// the definition's value per level.
class cHeroSkill : public cProduct
{
    DECLARE_PRODUCT(cHeroSkill, cProduct, 101);

    /// "Uninitialized skill", for the factory and for loading.
    cHeroSkill();

    /// A definition from its section of the skill file; fileName is named in errors, such as a misspelt modifier.
    cHeroSkill(const cIASection& section, const CString& fileName);

    /// A copy of a definition: its pairs are made anew from their names and values.
    explicit cHeroSkill(const cHeroSkill& definition);

    ~cHeroSkill() override;

    bool IsSavedIndependently() const override { return false; }

    const std::vector<tProductPtr<cModifierPair>>& GetPairs() const { return m_Modifiers; }

    /// Sets each pair to level x the value of the definition's pair of the same name; others keep their value.
    void ScaleFrom(const cHeroSkill& definition, float level);

    CString m_Name = "Uninitialized skill"; ///< Always in capitals.
    CString m_RealName;                     ///< The text shown.
    int m_WhoGetsIt = 0;                    ///< Owner types that may draw it; definitions only.
    int m_AreaOfEffect = 0;                 ///< 0 what the owner leads, 1 also its solar system, 2 also its empire.

protected:
    void RegisterMembers(cMemberTable& members) const override;
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

private:
    std::vector<tProductPtr<cModifierPair>> m_Modifiers;
};

/// The skill definitions of game_inf/HeroSkills.inf, in file order, read on first use and again after Clear.
class cHeroSkillServer : public tSingleton<cHeroSkillServer>
{
public:
    static constexpr const char* FILE_NAME = "game_inf/HeroSkills.inf";

    ~cHeroSkillServer();

    void Load();
    void Clear();

    /// The definition of that name in any case, or null.
    const cHeroSkill* FindSkill(const CString& name);

    const std::vector<tProductPtr<cHeroSkill>>& GetSkills();

private:
    friend tSingleton;
    cHeroSkillServer() = default;

    std::vector<tProductPtr<cHeroSkill>> m_Skills;
    bool m_Loaded = false;
};
