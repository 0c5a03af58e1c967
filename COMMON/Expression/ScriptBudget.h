#pragma once

#include "COMMON/Datatypes/Exception.h"

#include <cstdint>

/// A script asked for more than any script may have. Unlike a cSyntaxError, it makes the parser try nothing else.
class cScriptLimitError : public cException
{
public:
    using cException::cException;
};

/// A bounded amount of something that scripts use. What is taken returns when its cShare ends.
class cScriptQuota
{
public:
    /// A part of a quota, which must outlive it.
    class cShare
    {
    public:
        /// Like Resize, throws cScriptLimitError and takes nothing if too little is left.
        explicit cShare(cScriptQuota& quota, size_t amount = 1) : m_Quota(quota) { Resize(amount); }
        ~cShare() { m_Quota.m_Used -= m_Amount; }

        cShare(const cShare&) = delete;
        cShare& operator=(const cShare&) = delete;

        void Resize(size_t amount);
        size_t GetAmount() const { return m_Amount; }

    private:
        cScriptQuota& m_Quota;
        size_t m_Amount = 0;
    };

    /// The unit is named in the error.
    cScriptQuota(size_t limit, const char* unit) : m_Limit(limit), m_Unit(unit) {}

    size_t GetRemaining() const { return m_Limit - m_Used; }

private:
    size_t m_Limit;
    const char* m_Unit;
    size_t m_Used = 0;
};

/// What the evaluators of one game may use between them. A script can come from another player, so nothing that it
/// controls is without a bound. Amounts are counted by rule, not measured, so every machine stops at the same point.
class cScriptBudget
{
public:
    static constexpr size_t MAX_DEPTH = 256;
    static constexpr size_t MAX_TEXT_LENGTH = 1 << 20;
    static constexpr size_t MAX_MEMORY = 512 << 20;
    static constexpr uint64_t UNLIMITED_STEPS = UINT64_MAX;

    cScriptQuota m_Depth{MAX_DEPTH, "nested expressions"};
    cScriptQuota m_Memory{MAX_MEMORY, "bytes"};

    /// Bounds the time taken from now on. A step is about what reading one token takes. At first there is no bound.
    void AllowSteps(uint64_t steps) { m_StepsLeft = steps; }
    uint64_t GetStepsLeft() const { return m_StepsLeft; }

    /// Once the allowed steps are used up, every call throws cScriptLimitError.
    void Spend(uint64_t steps = 1);
    void SpendOnBytes(size_t count) { Spend(1 + count / BYTES_PER_STEP); }

private:
    static constexpr size_t BYTES_PER_STEP = 32;

    uint64_t m_StepsLeft = UNLIMITED_STEPS;
};
