#pragma once

#include "COMMON/Expression/ScriptEvaluator.h"
#include "game/Script/ScriptHost.h"

/// One run of a select element: walks the game's objects of a kind, and makes each that passes the element's filters
/// known to the script through variables.
class cSelectState
{
public:
    static constexpr int MAX_VISITS = 100'000;

    /// Evaluates the parameters and resets the variables.
    cSelectState(const cScriptParameters& parameters, cScriptEvaluator& evaluator);

    /// False if the parameters allow no walk; GetRefusal may then say why.
    bool Begin(cScriptHost& host);

    /// Why Begin refused a walk that the author most likely meant, as a sentence; empty otherwise.
    const CString& GetRefusal() const { return m_Refusal; }

    /// Whether the name, in lower case, is one of the element's parameters.
    static bool TakesParameter(std::string_view name);

    /// Goes on to the next object that passes, and assigns the variables. False at the end.
    bool Next();

    /// Notes that the element's conditions have accepted the object.
    void LogAccepted() const;

    /// What a kind tests and logs.
    struct cKindRules;

private:
    void ReadParameter(const CString& name, const CString& text);
    /// Each writes the line, filled with what it read, to the script's run log.
    CString ReadText(const CString& text, std::string_view line, bool inLowerCase = true);
    bool ReadFlag(const CString& text, std::string_view line);
    void ReadPosition(const CString& text);
    void ReadDistance(const CString& text);
    bool Passes() const;
    bool IsInPlace() const;
    void Publish();

    cScriptEvaluator& m_Evaluator;

    CString m_Kind = "squad";
    std::optional<CString> m_Type;
    std::optional<CString> m_Owner;
    std::optional<CString> m_SolarSystem;
    std::optional<tVec3<float>> m_Position;
    std::optional<float> m_DistanceSq;
    bool m_IncludesHidden = true;
    bool m_IncludesMainHeroes = false;
    CString m_IDVariable = "SelectEntityID";
    CString m_NumberVariable = "SelectItemNr";

    const cKindRules* m_Rules = nullptr;
    std::unique_ptr<cSelectCursor> m_Cursor;
    cSelectCandidate m_Candidate;
    int m_Visits = 0;
    int m_Passed = 0;
    CString m_Refusal;
};
