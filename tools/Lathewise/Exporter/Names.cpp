#include "tools/Lathewise/Exporter/Names.h"

std::string_view GetLabel(std::string_view name)
{
    const size_t opening = name.find('\'');
    if (opening == std::string_view::npos)
        return {};
    name.remove_prefix(opening + 1);
    return name.substr(0, name.find('\''));
}

std::string_view GetFileNameOfPath(std::string_view path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}
