// An INI text held in memory: sections and keys in file order, values as text; no Qt, so fuzzers build it alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlund {

// Reading: a line "[name]" opens a section (text after the "]" is ignored) and "key=value" lines belong to
// the section above them, the key ending at the first "=". Names, keys and values lose the blanks (space,
// tab, CR) around them. Section names and keys match without regard to ASCII letter case; a section named
// twice is one section, and of a key given twice in a section the first counts. Blank lines, comment lines
// (";" or "#"), key lines before the first section and lines that are neither section nor key are dropped.
// A UTF-8 byte order mark is skipped.
// Writing: each section as "[name]" and its "key=value" lines, a blank line between sections, "\n" line
// ends. Reading what was written gives back the same sections, keys and values in the same order.
class TIniDocument {
public:
    struct TEntry {
        std::string key;
        std::string value;
        bool operator==(const TEntry&) const = default;
    };
    struct TSection {
        std::string name;
        std::vector<TEntry> entries;
        bool operator==(const TSection&) const = default;
    };

    static TIniDocument Parse(std::string_view text);
    std::string Serialize() const;

    // The key's value, or nullptr when the section or the key is missing.
    const std::string* Value(std::string_view section, std::string_view key) const;

    // Replaces the value in place when the key exists; otherwise adds the key at the end of its section,
    // adding the section at the end of the document when it is missing. What is set must read back the
    // same: single-line texts without blanks around them, keys without "=", section names without "]".
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

    const std::vector<TSection>& Sections() const { return m_sections; }
    bool operator==(const TIniDocument&) const = default;

private:
    TSection* FindSection(std::string_view name);
    const TSection* FindSection(std::string_view name) const;

    std::vector<TSection> m_sections;
};

} // namespace vorlund
