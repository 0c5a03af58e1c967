#include "tools/Tracewell/CommandWords.h"

#include <utility>

namespace
{
bool IsBlank(char character)
{
    return character == ' ' || character == '\t';
}
} // namespace

std::vector<std::string> SplitCommandWords(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    bool isInWord = false; // A pair of quotes alone is a word too, an empty one.
    char quote = 0;
    for (const char character : text)
    {
        if (quote == 0 && IsBlank(character))
        {
            if (isInWord)
                words.push_back(std::exchange(word, {}));
            isInWord = false;
            continue;
        }

        isInWord = true;
        if (character == quote)
            quote = 0;
        else if (quote == 0 && (character == '"' || character == '\''))
            quote = character;
        else
            word += character;
    }
    if (isInWord)
        words.push_back(word);
    return words;
}
