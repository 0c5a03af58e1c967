#include "COMMON/Expression/ScriptFileText.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Expression/AffordableXml.h"

#include <algorithm>
#include <zlib.h>

namespace
{
constexpr std::string_view PLAIN_START = "<script";

/// No stream unpacks to more than this many times its size.
constexpr size_t MAX_PACKING_RATIO = 1040;

/// What an editor writes without a thought, and what makes a plain script read as packed.
constexpr std::string_view BYTE_ORDER_MARK_AND_BLANKS = "\xEF\xBB\xBF \t\r\n";
} // namespace

bool IsPlainScriptText(std::string_view bytes)
{
    return StringEqualsNoCase(bytes.substr(0, PLAIN_START.size()), PLAIN_START);
}

int UnpackScriptText(std::string_view bytes, std::string& text)
{
    text.clear();
    if (bytes.size() < sizeof(uint32_t))
        return Z_DATA_ERROR;
    const auto statedLength = cByteReader(bytes, {}).Read<uint32_t>();
    if (statedLength > MAX_SCRIPT_FILE_SIZE)
        return Z_BUF_ERROR;
    bytes.remove_prefix(sizeof statedLength);

    text.resize(std::min<size_t>(statedLength, bytes.size() * MAX_PACKING_RATIO));
    uLongf length = text.size();
    const int result = uncompress(reinterpret_cast<Bytef*>(text.data()), &length,
                                  reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    text.resize(length);
    return result;
}

CString TellUnpackFailure(int result, const CString& name, std::string_view bytes)
{
    const size_t start = bytes.find_first_not_of(BYTE_ORDER_MARK_AND_BLANKS);
    const bool isPlainBehindMark =
        start != std::string_view::npos && start > 0 && IsPlainScriptText(bytes.substr(start));
    return CStringFormat("ZLib Error: %i Script: %s", result, name) +
           (isPlainBehindMark
                ? "; a plain script must begin with <Script, and this one has a byte-order mark or blanks "
                  "before it, so it is read as packed, and none of it runs"
                : "; it is neither a plain script, which begins with <Script, nor a packed one, and none "
                  "of it runs");
}
