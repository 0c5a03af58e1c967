// QuillmerePaletteWriter OUTLINE TARGET: writes the outline with a sample of every command of the editor's table, each
// of which passes the syntax check as it stands.

#include "tools/Quillmere/Checker/CommandTable.h"
#include "tools/Quillmere/Files/DocumentFile.h"
#include "tools/Quillmere/Xml/Vocabulary.h"

#include <iostream>

namespace
{
struct cSample
{
    const char* m_Type;
    const char* m_Value;
};

cSample SampleOf(eScriptType type)
{
    switch (type)
    {
    case eScriptType::Number:
        return {"Number", "0"};
    case eScriptType::Bool:
        return {"Bool", "FALSE"};
    case eScriptType::Vector:
        return {"Vector", "[0,0,0]"};
    default:
        return {"String", "\"\""};
    }
}

cSample SampleOf(const cParameterRow& parameter)
{
    switch (parameter.m_Operand)
    {
    case eOperand::Id:
    case eOperand::FirstId:
    case eOperand::OptionalId:
        return {"ID", "\"player\""};
    case eOperand::IdIfAny:
    case eOperand::MessageId:
        return {"ID", "\"\""};
    case eOperand::NewId:
        return {"New ID", "\"newcomer\""};
    case eOperand::TimerName:
        return {"String", "\"timer\""};
    case eOperand::Verbatim:
        return parameter.m_Name == "variable" ? cSample{"Variable", "%counter"} : cSample{"Any", "0"};
    default:
        return SampleOf(GetOperandType(parameter.m_Operand));
    }
}

void AddCommand(const cCommandRow& row, cXmlElement group)
{
    const cXmlElement parameters = group.AppendChild("Command", row.m_Name).AppendChild("Parameters");
    for (const cParameterRow& parameter : row.m_Parameters)
    {
        const cXmlElement element = parameters.AppendChild("Parameter", parameter.m_Name);
        element.SetAttribute(VALUE_ATTRIBUTE, SampleOf(parameter).m_Value);
        element.SetAttribute(TYPE_ATTRIBUTE, SampleOf(parameter).m_Type);
    }
}

void AddCondition(const cCommandRow& row, cXmlElement group)
{
    CString arguments;
    for (const eOperand argument : row.m_Arguments)
        arguments += CString(arguments.IsEmpty() ? "" : ", ") + SampleOf({"", argument}).m_Value;

    CString text = CStringFormat("%s(%s)", row.m_Name, arguments);
    if (row.m_Result != eScriptType::Bool)
        text += CString(" = ") + SampleOf(row.m_Result).m_Value;
    group.AppendChild("Condition", text);
}

void WriteDefinitions(const CString& outlinePath, const CString& targetPath)
{
    const cXmlDocument definitions = LoadScriptFile(outlinePath);
    const cXmlElement statements = definitions.GetRoot().FindAll("Statements").at(0);
    const cXmlElement functions = definitions.GetRoot().FindAll("Functions").at(0);
    for (const cCommandRow& row : GetCommandTable())
    {
        if (row.m_Result == eScriptType::None)
            AddCommand(row, statements);
        else
            AddCondition(row, functions);
    }
    SaveDocument(definitions.GetRoot(), targetPath);
}
} // namespace

int main(int argumentCount, char** arguments)
try
{
    if (argumentCount != 3)
        throw std::invalid_argument("Usage: QuillmerePaletteWriter OUTLINE TARGET");
    WriteDefinitions(arguments[1], arguments[2]);
    return EXIT_SUCCESS;
}
catch (const std::exception& error)
{
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
