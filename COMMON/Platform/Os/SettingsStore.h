#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Os
{
/// The store of the game's user settings; the tools read it too.
inline constexpr std::string_view GAME_SETTINGS_STORE = "Starfallwake";

/// Named texts that outlast the program: one "name=value" file in the user's settings directory.
class cSettingsStore
{
public:
    /// Loads the store. A missing or unreadable file is an empty store; a damaged line is passed over.
    explicit cSettingsStore(std::string_view name);

    std::optional<std::string> Find(std::string_view key) const;

    /// Key and value may hold any bytes.
    void Set(std::string_view key, std::string_view value);

    /// Replaces the file, safely, with everything that the store holds.
    void Save() const;

    const std::filesystem::path& GetPath() const { return m_Path; }

private:
    std::filesystem::path m_Path;
    std::map<std::string, std::string, std::less<>> m_Values;
};
} // namespace Os
