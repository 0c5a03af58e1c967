#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Expression/ScriptValue.h"

#include <variant>
#include <vector>

class cScriptEvaluator;

/// The type of a command's argument or result.
enum class eScriptType : int32_t
{
    Number,
    String,
    Bool, ///< As an argument it arrives as the number 1 or 0.
    Vector,
    Entity,
    None ///< No result: the command stands alone as a statement.
};

/// What a command takes of a number: one beyond the whole numbers, an infinite one too, as the nearest end of their
/// range, and none as 0; so no command carries such a number into the game. A vector takes each of its parts so.
float CommandNumber(float value);
tVec3<float> CommandVector(const tVec3<float>& value);

/// The parameters of a command element: a name, its expression, the next name, and so on. It notes which entries a
/// command looks at, so that a parameter whose name the command looked at, and whose value it then never read, can be
/// named to the author as one that the command does not take.
class cScriptParameters : public tArray<CString>
{
public:
    using tArray<CString>::tArray;

    const CString& operator[](int index) const
    {
        Note(index);
        return tArray::operator[](index);
    }
    CString& operator[](int index)
    {
        Note(index);
        return tArray::operator[](index);
    }
    const CString& GetAt(int index) const { return (*this)[index]; }

    /// An entry, without noting that it was looked at.
    const CString& Peek(int index) const { return tArray::operator[](index); }

    void ForgetLooks() const { m_Looked.clear(); }

    /// The indices of the names that were looked at since ForgetLooks, without their values.
    std::vector<int> GetUnreadNames() const;

private:
    void Note(int index) const;

    mutable std::vector<bool> m_Looked;
};

/// A command of the script language. It has a function form, for calls in expressions, and a statement form, for
/// command elements.
class cBaseScriptFunction
{
public:
    /// The signature is the type of the result, then those of the arguments.
    cBaseScriptFunction(cScriptEvaluator& evaluator, CString name, std::vector<eScriptType> signature);
    virtual ~cBaseScriptFunction() = default;

    /// The function form. The arguments fit the signature. False refuses the call, which the evaluator ignores.
    virtual bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result);

    /// The statement form, which evaluates its parameters itself; see ReadParameters.
    virtual void Execute(const cScriptParameters& parameters);

    /// In upper case.
    const CString& GetName() const { return m_Name; }

    std::span<const eScriptType> GetSignature() const { return m_Signature; }
    eScriptType GetResultType() const { return m_Signature.front(); }
    std::span<const eScriptType> GetArgumentTypes() const { return GetSignature().subspan(1); }

protected:
    /// A parameter's name in lower case, and the local that receives it. An int is a number without its fraction; a
    /// number or a vector is taken as CommandNumber and CommandVector take it.
    struct cParameterSlot
    {
        template <class T> cParameterSlot(std::string_view name, T& local) : m_Name(name), m_Local(&local) {}

        std::string_view m_Name;
        std::variant<float*, int*, CString*, bool*, tVec3<float>*> m_Local;
    };

    /// Evaluates, in the element's order, each parameter that has a slot, by the type of the slot's local. Names match
    /// in any case. Locals that no parameter names keep their values.
    ///
    ///     CString name;
    ///     float limit = 0;
    ///     ReadParameters(parameters, {{"timerid", name}, {"maxvalue", limit}});
    void ReadParameters(const cScriptParameters& parameters, std::initializer_list<cParameterSlot> slots) const;

    cScriptEvaluator& GetEvaluator() const { return m_Evaluator; }

private:
    cScriptEvaluator& m_Evaluator;
    CString m_Name;
    std::vector<eScriptType> m_Signature;
};

/// Where an evaluator finds the commands that expressions call.
class cCommandFinder
{
public:
    /// The name may be in any case. Throws cItemNotFoundException, with the name in capitals, if no command has it.
    virtual cBaseScriptFunction& Find(std::string_view name) = 0;

protected:
    ~cCommandFinder() = default;
};
