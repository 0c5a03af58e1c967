#pragma once

#include "tools/Quillmere/Checker/CommandTable.h"

/// A command that checks its operands as its row of the table says, and carries nothing out. An undeclared name
/// throws cItemNotFoundException, and a faulty expression cSyntaxError.
class cCommandDefinition : public cBaseScriptFunction
{
public:
    cCommandDefinition(cCommandRegistry& registry, const cCommandRow& row);

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;

private:
    cScriptValue Evaluate(eOperand operand, const CString& text) const;
    void CheckInPlace(eOperand operand, const CString& name) const;
    void CheckAfterWalk(std::span<const cScriptValue> values) const;
    void TellOfParameters(const cScriptParameters& parameters, std::span<const int> unknown) const;

    cCommandRegistry& m_Registry;
    const cCommandRow& m_Row;
};
