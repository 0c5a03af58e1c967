#pragma once

#include "COMMON/Nomfc/CString.h"

#include <cstdint>

class cBaseScriptFunction;

enum class eToken : int32_t
{
    OpenParenthesis,
    CloseParenthesis,
    OpenBracket,
    CloseBracket,
    Plus,
    Minus,
    Times,
    Divide,
    Comma,
    Less,
    LessOrEqual,
    Equal,
    Greater,
    GreaterOrEqual,
    And,
    Or,
    Not,
    True,
    False,
    StringName, ///< $name
    NumberName, ///< %name
    VectorName, ///< !name
    EntityName, ///< @name
    BoolName,   ///< ^name
    Number,
    Identifier,
    String,
    End,
    Error
};

struct cScriptToken
{
    eToken m_Kind = eToken::End;
    float m_Number = 0;
    CString m_Text; ///< A name with its mark or an identifier, in upper case; or what stood between the quotes.
    cBaseScriptFunction* m_Command = nullptr; ///< Of an identifier, once the parser has looked it up.
};

/// Cuts an expression into tokens. It borrows the text and throws nothing.
class cScriptLexer
{
public:
    /// A longer token is an error.
    static constexpr size_t MAX_TOKEN_LENGTH = 255;

    explicit cScriptLexer(std::string_view text) : m_Rest(text.substr(0, text.find('\0'))) {}

    /// After the last token, End for ever.
    cScriptToken Next();

private:
    cScriptToken ReadNumber();
    cScriptToken ReadWord();
    cScriptToken ReadName(eToken kind);
    cScriptToken ReadString();
    cScriptToken ReadOperator();

    /// Takes the first character, and all after it that are accepted.
    std::string_view TakeRun(bool (*accepts)(char));

    std::string_view m_Rest;
};
