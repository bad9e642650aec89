// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Opening a file only when it is a regular file, and the plain reads and writes of an open file, in portable terms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

namespace vorlund::platform {

// Paths are the file system's own bytes on POSIX and UTF-8 on Windows, whose calls take UTF-16. The game writes
// folders with "/" on both; the Windows form takes "/" and "\" alike.

// An open file: a descriptor on POSIX, a HANDLE on Windows.
using TFileHandle = std::intptr_t;
inline constexpr TFileHandle NoFileHandle = -1;

// Which file, and which version of it: a file written in place changes its size or modification time, one put in
// its place its file number.
struct TFileStamp {
    bool exists = false;
    std::uint64_t device = 0;  // POSIX: the device; Windows: the volume's serial number
    std::uint64_t file = 0;    // POSIX: the inode; Windows: the file index
    std::int64_t size = 0;     // in bytes
    std::int64_t modified = 0; // in the system's own steps (nanoseconds, or 100 ns on Windows); only compared

    // Two stamps of no file are equal, whatever else they hold.
    bool operator==(const TFileStamp& other) const;
};

enum class TFileKind {
    Missing, // nothing is there
    Regular,
    Other // a folder, a FIFO, a device, or something that cannot be looked at
};

struct TFileLook {
    TFileKind kind = TFileKind::Missing;
    std::uint64_t size = 0; // of a regular file
    std::error_code error;  // when the name could not be looked at (kind Other), the system's code, as TOpenedFile's
};

// What lies under the name, symbolic links followed; nothing is opened (opening a device can have effects of its
// own).
TFileLook LookAt(const std::string& path);

// The file under the name now, links followed; a stamp of no file when there is none or it cannot be looked at.
TFileStamp StampAt(const std::string& path);

enum class TOpenStatus {
    Opened,
    Missing,    // nothing is there
    NotRegular, // a folder, a FIFO, a pipe, a device: opened without waiting and closed again at once
    Failed      // the system refused; the error says why
};

struct TOpenedFile {
    TOpenStatus status = TOpenStatus::Failed;
    TFileHandle handle = NoFileHandle; // open when Opened: the caller closes it with CloseFile
    TFileStamp stamp;                  // of the file opened
    // When Failed, the system's code: an errno value on POSIX (generic category), a GetLastError value on Windows
    // (system category), as Qt's qt_error_string reads them.
    std::error_code error;
};

// Opens the file for reading, links followed, only when it is a regular file, and never waits on what lies under
// the name (POSIX: O_NONBLOCK and fstat; Windows: GetFileType and the file's attributes, skipping devices, pipes
// and folders). What is then opened is the same file whatever took the name meanwhile.
TOpenedFile OpenRegularFile(const std::string& path);

struct TOpenedStream {
    TOpenStatus status = TOpenStatus::Failed;
    std::FILE* stream = nullptr; // when Opened: at the file's start, binary, closed by the caller with fclose
    std::error_code error;       // when Failed, as TOpenedFile's
};

// As OpenRegularFile, as a C stream for libraries that read one.
TOpenedStream OpenRegularStream(const std::string& path);

// The calls on an open file. Read and write return the bytes moved (0 at the end of a file), or -1 with `error`
// set; an interrupted call is made again. FlushToDisk returns once the file's data is on the disk. CloseFile
// releases the handle whatever it returns, false telling a late write error.
std::ptrdiff_t ReadSome(TFileHandle file, void* buffer, std::size_t size, std::error_code& error);
std::ptrdiff_t WriteSome(TFileHandle file, const void* buffer, std::size_t size, std::error_code& error);
bool FlushToDisk(TFileHandle file, std::error_code& error);
bool CloseFile(TFileHandle file, std::error_code& error);

// The line end of a text file the game makes anew: "\n" on POSIX, and "\r\n" on Windows, where a plain text file
// (the settings file beside the executable, say) ends its lines so and Windows' own tools write and expect it.
std::string_view NewTextLineEnd();

} // namespace vorlund::platform
