#pragma once

#include "COMMON/Nomfc/CString.h"

#include <array>
#include <cstdint>

class cByteReader;
class cByteWriter;
class cEmpire;

/// What one empire did during a level, for the statistics screen at its end: income by kind, costs, planets, ships,
/// population, research and damage. The screen freezes it and computes a score; after that most adders do nothing.
/// It is saved at the end of its empire's record.
class cEmpireStatistics
{
public:
    static constexpr int SHIP_CATEGORY_COUNT = 7;
    static constexpr int INCOME_KIND_COUNT = 4;

    enum eIncomeKind : int
    {
        INCOME_TAXES = 0,
        INCOME_SHIPS = 1,
        INCOME_TRADE = 2,
        INCOME_OTHER = 3,
    };

    explicit cEmpireStatistics(cEmpire& empire) : m_Empire(&empire) {}

    /// Kinds outside 0 to 3 count nothing.
    void AddIncome(int kind, double value);
    void AddExpense(float value);
    void AddPopulationDestroyed(float value);
    void AddPopulationLost(float value);

    /// Categories outside 0 to 6 count nothing. Gains count even when frozen.
    void AddShipsGained(int category, int delta);
    void AddShipsLost(int category, int delta);

    /// The experience of a lost group; the sum grows even when frozen, the count not.
    void AddGroupXP(double xp);

    int GetShipsGained(int category) const;
    int GetShipsLost(int category) const;
    double GetIncome(int kind) const;
    double GetTotalIncome() const;

    /// Writes "hh:mm:ss" once; later calls change nothing.
    void SetPlayTimeText(int seconds);

    /// Sums up the empire's planets and groups, computes the score and freezes the record.
    void Finalize();

    void Save(cByteWriter& writer) const;
    void Load(cByteReader& reader);

    int32_t m_PlanetsGained = 0;
    int32_t m_PlanetsLost = 0;
    float m_TotalExpenditure = 0.0F;
    uint32_t m_Reserved = 0; ///< Never used by the game; kept in the saved record.
    float m_PopulationSum = 0.0F;
    float m_PopulationDestroyed = 0.0F;
    float m_PopulationLost = 0.0F;
    int32_t m_InventionsResearched = 0;
    float m_FinalSpentResearchPoints = 0.0F;
    float m_ResearchPointsGained = 0.0F;
    double m_Score = 0.0;  ///< Not saved.
    bool m_Winner = false; ///< Not saved.
    CString m_PlayerName;
    CString m_PlayTimeText;
    int32_t m_PlanetsColonised = 0;
    float m_DamageDealt = 0.0F;
    std::array<int32_t, SHIP_CATEGORY_COUNT> m_ShipsGained{};
    std::array<int32_t, SHIP_CATEGORY_COUNT> m_ShipsLost{};
    std::array<double, INCOME_KIND_COUNT> m_IncomeByKind{};
    double m_GroupXPSum = 0.0;
    int32_t m_GroupCount = 0;
    bool m_Frozen = false; ///< Not saved.

private:
    cEmpire* m_Empire;
};
