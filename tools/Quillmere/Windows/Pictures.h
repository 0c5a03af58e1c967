#pragma once

/// The editor's icon and tool pictures, as shapes for MakeToolPicture.
namespace Pictures
{
constexpr const char* QUILL = "<rect x='1' y='1' width='22' height='22' rx='5' fill='#1d3b57' stroke='none'/>"
                              "<path d='M20 4C11 4 7 10 7 16c7 0 12-4 13-12z' fill='#7fe3f0' stroke='none'/>"
                              "<path d='M4 20L15 9' stroke='#ffffff'/>";

constexpr const char* REFRESH = "<path d='M19 9A8 8 0 1 0 20 14M20 4v5h-5' stroke='#2b7bd0' stroke-width='2'/>";
constexpr const char* NEW = "<path d='M5 2h9l5 5v15H5z' fill='#ffffff'/><path d='M14 2v5h5'/>";
constexpr const char* OPEN =
    "<path d='M2 20V4h6l2 3h9v4' fill='#e0a93b'/><path d='M2 20l4-9h16l-4 9z' fill='#fbd77a'/>";
constexpr const char* SAVE = "<path d='M3 3h15l3 3v15H3z' fill='#6aa5e0'/>"
                             "<path d='M7 3h9v5H7zM7 13h10v8H7z' fill='#ffffff'/>";
constexpr const char* REMOVE = "<path d='M6 6l12 12M18 6L6 18' stroke='#d0453a' stroke-width='3'/>";
constexpr const char* INSERT = "<path d='M12 4v16M4 12h16' stroke='#2f9e4f' stroke-width='3'/>";
constexpr const char* EXPORT = "<path d='M3 3h11v18H3z' fill='#c9ced2'/>"
                               "<path d='M9 12h13M18 8l4 4-4 4' stroke='#d9771e' stroke-width='2'/>";
constexpr const char* IMPORT = "<path d='M10 3h11v18H10z' fill='#c9ced2'/>"
                               "<path d='M2 12h14M12 8l4 4-4 4' stroke='#2b7bd0' stroke-width='2'/>";
constexpr const char* DOCUMENT = "<path d='M4 2h16v20H4z' fill='#ffffff'/><path d='M8 7h8M8 11h8M8 15h5'/>";
constexpr const char* CHECK = "<path d='M4 13l5 6L20 5' stroke='#2f9e4f' stroke-width='3'/>";
constexpr const char* RELOAD = "<path d='M14 2L4 14h7l-1 8L20 10h-7z' fill='#ffd23e'/>";
} // namespace Pictures
