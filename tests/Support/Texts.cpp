#include "tests/Support/Texts.h"

#include <algorithm>

namespace Testing
{
std::string Repeated(std::string_view text, int count)
{
    std::string result;
    result.reserve(text.size() * static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}
} // namespace Testing
