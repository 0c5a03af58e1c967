#include "COMMON/Expression/ScriptValue.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/StringHelper.h"

namespace
{
/// The whole text again if it has no comma.
std::string_view AfterComma(std::string_view text)
{
    const size_t comma = text.find(',');
    return comma == std::string_view::npos ? text : text.substr(comma + 1);
}
} // namespace

cScriptValue::cScriptValue(float number)
    : m_Kind(eValueKind::Number),
      m_Number(number),
      m_Text(CStringFormat("%f", number)),
      m_Flag(number != 0),
      m_Vector(number, 0, 0)
{
}

cScriptValue::cScriptValue(bool flag)
    : m_Kind(eValueKind::Bool), m_Number(flag ? 1.f : 0.f), m_Text(flag ? "True" : "False"), m_Flag(flag)
{
}

cScriptValue::cScriptValue(const tVec3<float>& vector)
    : m_Kind(eValueKind::Vector),
      m_Number(vector.x),
      m_Text(CStringFormat("[%f,%f,%f]", vector.x, vector.y, vector.z)),
      m_Vector(vector)
{
}

cScriptValue::cScriptValue(CString text)
    : m_Kind(eValueKind::String), m_Number(StringToFloat(text)), m_Text(std::move(text))
{
    const std::string_view second = AfterComma(m_Text);
    m_Vector = {m_Number, StringToFloat(second), StringToFloat(AfterComma(second))};
}

void cScriptValue::Write(cByteWriter& writer) const
{
    writer.Write(m_Kind);
    switch (m_Kind)
    {
    case eValueKind::None:
        return;
    case eValueKind::Number:
        return writer.Write(m_Number);
    case eValueKind::String:
        return writer.WriteZString(m_Text);
    case eValueKind::Bool:
        return writer.Write(m_Flag);
    case eValueKind::Vector:
        return writer.Write(m_Vector);
    }
}

cScriptValue cScriptValue::Read(cByteReader& reader)
{
    switch (reader.Read<eValueKind>())
    {
    case eValueKind::Number:
        return cScriptValue(reader.Read<float>());
    case eValueKind::String:
        return cScriptValue(reader.ReadZString());
    case eValueKind::Bool:
        return cScriptValue(reader.Read<bool>());
    case eValueKind::Vector:
        return cScriptValue(reader.Read<tVec3<float>>());
    default:
        return {};
    }
}
