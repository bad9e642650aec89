// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Bounded, non-blocking reading and all-or-nothing replacing of the settings file.
#include "settings/SettingsFile.h"

#include <string>
#include <string_view>
#include <utility>

namespace vorlund {

const TFileCalls& TFileCalls::System()
{
    static const TFileCalls calls{platform::OpenRegularFile, platform::ReadSome,  platform::WriteSome,
                                  platform::FlushToDisk,     platform::CloseFile, platform::PutCopyInPlace};
    return calls;
}

TFileContents ReadSettingsFile(const std::string& path, std::size_t limit, const TFileCalls& calls)
{
    // A look at the name first: opening a device can have effects of its own.
    const platform::TFileLook look = platform::LookAt(path);
    if (look.kind == platform::TFileKind::Missing)
        return {TFileState::Missing, {}, {}};
    if (look.kind != platform::TFileKind::Regular || look.size > limit)
        return {TFileState::Unreadable, {}, {}};

    // Something else may have taken the name meanwhile, so what is opened is checked again.
    const platform::TOpenedFile opened = calls.open(path);
    if (opened.status == platform::TOpenStatus::Missing)
        return {TFileState::Missing, {}, {}};
    if (opened.status != platform::TOpenStatus::Opened)
        return {TFileState::Unreadable, {}, {}};
    // Reading on past the limit tells a file that has grown meanwhile.
    TFileContents contents{TFileState::Unreadable, {}, {}};
    std::string bytes;
    char chunk[16384];
    bool failed = false;
    std::error_code error;
    while (bytes.size() <= limit) {
        const std::ptrdiff_t got = calls.read(opened.handle, chunk, sizeof chunk, error);
        if (got < 0)
            failed = true;
        if (got <= 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    if (!failed && bytes.size() <= limit)
        contents = {TFileState::Read, std::move(bytes), opened.stamp};
    calls.close(opened.handle, error);
    return contents;
}

namespace {

std::string Failure(const char* step, const std::error_code& error)
{
    return std::string(step) + ": " + error.message();
}

TReplaceResult Replace(const std::string& path, std::string_view bytes, const TFileStamp* read, const TFileCalls& calls,
                       std::string& why)
{
    const std::string target = platform::ResolvedPath(path);
    platform::RemoveLeftoverCopies(target);
    const platform::TNewCopy copy = platform::MakeCopyBeside(target);
    if (copy.handle == platform::NoFileHandle) {
        why = Failure("making the new copy", copy.error);
        return TReplaceResult::Failed;
    }

    bool written = true;
    std::size_t done = 0;
    std::error_code error;
    while (written && done < bytes.size()) {
        const std::ptrdiff_t put = calls.write(copy.handle, bytes.data() + done, bytes.size() - done, error);
        if (put <= 0) {
            written = false;
            why = put < 0 ? Failure("writing", error) : "writing: nothing written";
        } else {
            done += static_cast<std::size_t>(put);
        }
    }
    if (written && !calls.flush(copy.handle, error)) {
        written = false;
        why = Failure("flushing to the disk", error);
    }
    // Closing reports late write errors of some file systems; the handle is gone either way.
    if (!calls.close(copy.handle, error) && written) {
        written = false;
        why = Failure("closing", error);
    }
    if (!written) {
        platform::RemoveCopy(copy.path);
        return TReplaceResult::Failed;
    }
    // Someone may have written the file since it was read (a hand edit, another copy's save): their version is
    // not replaced by one made from the old.
    if (read != nullptr && !(platform::StampAt(target) == *read)) {
        platform::RemoveCopy(copy.path);
        return TReplaceResult::Changed;
    }
    if (!calls.rename(copy.path, target, error)) {
        why = Failure("renaming the new copy over the file", error);
        platform::RemoveCopy(copy.path);
        return TReplaceResult::Failed;
    }
    return TReplaceResult::Replaced;
}

} // namespace

bool ReplaceSettingsFile(const std::string& path, std::string_view bytes, const TFileCalls& calls)
{
    std::string why;
    return Replace(path, bytes, nullptr, calls, why) == TReplaceResult::Replaced;
}

TReplaceResult ReplaceSettingsFileIfUnchanged(const std::string& path, std::string_view bytes, const TFileStamp& read,
                                              const TFileCalls& calls, std::string* why)
{
    std::string reason;
    const TReplaceResult result = Replace(path, bytes, &read, calls, reason);
    if (why != nullptr)
        *why = std::move(reason);
    return result;
}

} // namespace vorlund
