// Reading and writing INI text.
#include "sound/IniFile.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace vorlund {

namespace {

// Turns INI text into sections of keys and values, and such a document back into text. Parse goes
// through the text line by line, joins sections of the same name and keeps the first entry of each
// key. Serialize writes only sections and entries, so comments and the original spacing do not
// come back. Value and SetValue ignore the case of ASCII letters in names, as Parse does when it
// looks for duplicates.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The carriage return counts as blank, so lines ending in CR LF lose it here.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Has to fold letters exactly as SameName does, or Parse would keep two names that the lookups
// take for one.
std::string Lowered(std::string_view name)
{
    std::string lowered(name);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), AsciiLower);
    return lowered;
}

// For const and non-const sections alike.
template <typename Sections>
auto FindByName(Sections& sections, std::string_view name) -> decltype(&sections.front())
{
    for (auto& section : sections) {
        if (SameName(section.name, name))
            return &section;
    }
    return nullptr;
}

template <typename Section>
auto FindEntry(Section& section, std::string_view key) -> decltype(&section.entries.front())
{
    for (auto& entry : section.entries) {
        if (SameName(entry.key, key))
            return &entry;
    }
    return nullptr;
}

} // namespace

TIniDocument TIniDocument::Parse(std::string_view text)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would stand before the '[' of a first line, and that section header
    // would be missed.
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark)
        text.remove_prefix(byteOrderMark.size());

    // Indexes by lowered name keep a long text from taking quadratic time.
    TIniDocument document;
    std::unordered_map<std::string, std::size_t> sectionIndex;
    // Grows together with m_sections, so current is a valid index into both.
    std::vector<std::unordered_set<std::string>> keysOfSection;
    std::size_t current = 0;
    bool inSection = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        const auto closing = line.find(']');
        // Text after the first ']' is ignored. A line such as "[a=b" has none and goes on as an
        // entry with the key "[a".
        if (line.front() == '[' && closing != std::string_view::npos) {
            const std::string_view name = Trim(line.substr(1, closing - 1));
            // A repeated header adds no section: current goes back to the earlier one, and the
            // entries that follow join it.
            const auto [where, added] = sectionIndex.try_emplace(Lowered(name), document.m_sections.size());
            if (added) {
                document.m_sections.push_back(TSection{std::string(name), {}});
                keysOfSection.emplace_back();
            }
            current = where->second;
            inSection = true;
            continue;
        }
        const auto equals = line.find('=');
        if (!inSection || equals == std::string_view::npos)
            continue;
        const std::string_view key = Trim(line.substr(0, equals));
        // The insert fails for a key already seen, so "Volume=1" followed by "volume=2" stays at
        // 1. Only the first '=' splits: "x=a=b" has the value "a=b".
        if (keysOfSection[current].insert(Lowered(key)).second) {
            document.m_sections[current].entries.push_back(
                TEntry{std::string(key), std::string(Trim(line.substr(equals + 1)))});
        }
    }
    return document;
}

std::string TIniDocument::Serialize() const
{
    std::string text;
    for (const auto& section : m_sections) {
        if (!text.empty())
            text += '\n';
        text += '[';
        text += section.name;
        text += "]\n";
        for (const auto& entry : section.entries) {
            text += entry.key;
            text += '=';
            text += entry.value;
            text += '\n';
        }
    }
    return text;
}

// Null means that the section or key is absent; an empty value gives a pointer to an empty string.
// The pointer leads into the document and must not outlive it.
const std::string* TIniDocument::Value(std::string_view section, std::string_view key) const
{
    const TSection* found = FindSection(section);
    if (found == nullptr)
        return nullptr;
    const TEntry* entry = FindEntry(*found, key);
    return entry == nullptr ? nullptr : &entry->value;
}

// An existing key keeps its place and spelling, and a new one goes to the end of its section.
// Names and values are stored untrimmed and must hold no line breaks, since Serialize writes them
// as they are.
void TIniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    TSection* found = FindSection(section);
    if (found == nullptr)
        found = &m_sections.emplace_back(TSection{std::string(section), {}});
    if (TEntry* entry = FindEntry(*found, key)) {
        entry->value = value;
        return;
    }
    found->entries.push_back(TEntry{std::string(key), std::string(value)});
}

TIniDocument::TSection* TIniDocument::FindSection(std::string_view name)
{
    return FindByName(m_sections, name);
}

const TIniDocument::TSection* TIniDocument::FindSection(std::string_view name) const
{
    return FindByName(m_sections, name);
}

} // namespace vorlund
