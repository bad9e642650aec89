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
    const auto unreadable = [](std::string why) {
        return TFileContents{TFileState::Unreadable, {}, {}, std::move(why)};
    };
    // The system's reason for a name that cannot be looked at or opened.
    const auto failed = [&unreadable](const char* step, const std::error_code& error) {
        if (error == std::errc::not_a_directory)
            return unreadable("a part of its path is not a folder");
        return unreadable(std::string(step) + ": " + error.message());
    };
    const auto tooLarge = [&unreadable, limit] {
        return unreadable("larger than " + std::to_string(limit) + " bytes");
    };
    // A look at the name first: opening a device can have effects of its own.
    const platform::TFileLook look = platform::LookAt(path);
    if (look.kind == platform::TFileKind::Missing)
        return {};
    if (look.error)
        return failed("looking at it", look.error);
    if (look.kind != platform::TFileKind::Regular)
        return unreadable("not a regular file");
    if (look.size > limit)
        return tooLarge();

    // Something else may have taken the name meanwhile, so what is opened is checked again.
    const platform::TOpenedFile opened = calls.open(path);
    switch (opened.status) {
    case platform::TOpenStatus::Opened:
        break;
    case platform::TOpenStatus::Missing:
        return {};
    case platform::TOpenStatus::NotRegular:
        return unreadable("not a regular file");
    case platform::TOpenStatus::Failed:
        return failed("opening", opened.error);
    }
    // Reading on past the limit tells a file that has grown meanwhile.
    std::string bytes;
    char chunk[16384];
    std::error_code error;
    std::string failure;
    while (bytes.size() <= limit) {
        const std::ptrdiff_t got = calls.read(opened.handle, chunk, sizeof chunk, error);
        if (got < 0)
            failure = "reading: " + error.message();
        if (got <= 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    calls.close(opened.handle, error);
    if (!failure.empty())
        return unreadable(failure);
    if (bytes.size() > limit)
        return tooLarge();
    return {TFileState::Read, std::move(bytes), opened.stamp, {}};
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
