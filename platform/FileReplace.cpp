// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// What both forms of the file layer share: the names of the new copies and the stamps' comparison.
#include "platform/FileReplace.h"

namespace vorlund::platform {

bool TFileStamp::operator==(const TFileStamp& other) const
{
    if (exists != other.exists)
        return false;
    return !exists
           || (device == other.device && file == other.file && size == other.size && modified == other.modified);
}

bool IsCopyName(std::string_view entry, std::string_view name)
{
    const std::size_t prefix = name.size() + 2; // "." + name + "."
    if (entry.size() != prefix + 6 || entry[0] != '.' || entry.substr(1, name.size()) != name
        || entry[name.size() + 1] != '.')
        return false;
    for (const char c : entry.substr(prefix))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

} // namespace vorlund::platform
