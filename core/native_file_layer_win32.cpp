// The file layer on the Win32 calls. Paths arrive as UTF-8 and go to the wide ("W") calls, so
// that a savegame whose path holds umlauts opens whatever the system's code page is.
//
// The savegame is read with ReadFile into a buffer, not mapped: as long as a view of a mapping
// exists, Windows refuses to shorten the file, and the view would live on until the next read,
// that is, while the player edits, so that the game could not save over its own file.

#include <windows.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "core/native_file_layer.h"
#include "core/utf8.h"

namespace pelko {
namespace {

// The game may write, replace or delete the savegame while the editor holds it open; saving
// notices that before it writes (see FileStamp).
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// ReadFile and WriteFile move at most a DWORD of bytes per call.
constexpr std::int64_t kChunk = std::int64_t{1} << 30;

// FILETIME counts 100 ns from 1601; this many of them lie before 1970.
constexpr std::int64_t kTicksBeforeUnixEpoch = 116'444'736'000'000'000;

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (valid()) {
            ::CloseHandle(handle_);
        }
    }

    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// UTF-8 to UTF-16; nothing for text that is not UTF-8 or that holds a zero byte, which would
// silently cut the name short.
std::optional<std::wstring> Wide(const std::string& utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX || utf8.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    const int length = static_cast<int>(utf8.size());
    const int size =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
    if (size <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, wide.data(), size);
    return wide;
}

std::int64_t Join(DWORD high, DWORD low) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

std::optional<FileStamp> StampOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info)) {
        return std::nullopt;
    }
    FileStamp stamp;
    stamp.volume = info.dwVolumeSerialNumber;
    stamp.fileId = static_cast<std::uint64_t>(Join(info.nFileIndexHigh, info.nFileIndexLow));
    stamp.size = Join(info.nFileSizeHigh, info.nFileSizeLow);
    const std::int64_t ticks =
        Join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
    stamp.modifiedNs = (ticks - kTicksBeforeUnixEpoch) * 100;
    return stamp;
}

bool WriteAll(HANDLE file, const Byte* data, std::int64_t size) {
    std::int64_t done = 0;
    while (done < size) {
        const auto want = static_cast<DWORD>(std::min(size - done, kChunk));
        DWORD put = 0;
        if (!::WriteFile(file, data + done, want, &put, nullptr) || put == 0) {
            return false;
        }
        done += put;
    }
    return true;
}

Handle CreateNew(const std::wstring& target) {
    return Handle(::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Copies through the handle, from the file's first byte: where CopyFileW cannot open the
// source because of how others share it.
bool CopyThroughHandle(HANDLE from, const std::wstring& target) {
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(from, start, nullptr, FILE_BEGIN)) {
        return false;
    }
    const Handle to = CreateNew(target);
    if (!to.valid()) {
        return false;
    }
    std::vector<Byte> buffer(1 << 20);
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(from, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (!WriteAll(to.get(), buffer.data(), got)) {
            return false;
        }
    }
}

// A copy keeps the attributes of its source; a read-only backup could not be pruned later.
bool CopyByName(const std::wstring& source, const std::wstring& target) {
    return ::CopyFileW(source.c_str(), target.c_str(), FALSE) &&
           ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace

struct NativeFileLayer::Open {
    Open(HANDLE handle, std::wstring opened) : file(handle), path(std::move(opened)) {}

    Handle file;
    std::wstring path;
    std::vector<Byte> buffer;  // what the last read returned
};

NativeFileLayer::NativeFileLayer() = default;

NativeFileLayer::~NativeFileLayer() = default;

void NativeFileLayer::closeAll() {
    open_.reset();
}

std::optional<std::int64_t> NativeFileLayer::length(const std::string& path) {
    const auto wide = Wide(path);
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (!wide || !::GetFileAttributesExW(wide->c_str(), GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return Join(info.nFileSizeHigh, info.nFileSizeLow);
}

bool NativeFileLayer::open(const std::string& path) {
    closeAll();
    const auto wide = Wide(path);
    if (!wide) {
        return false;
    }
    auto opened = std::make_unique<Open>(
        ::CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
        *wide);
    // Device names such as CON or COM1 open too, but are no savegames.
    if (!opened->file.valid() || ::GetFileType(opened->file.get()) != FILE_TYPE_DISK) {
        return false;
    }
    open_ = std::move(opened);
    return true;
}

std::optional<ByteView> NativeFileLayer::read(std::int64_t count) {
    if (!open_ || count < 0) {
        return std::nullopt;
    }
    std::vector<Byte>& buffer = open_->buffer;
    buffer.resize(static_cast<std::size_t>(count));
    std::int64_t done = 0;
    while (done < count) {
        const auto want = static_cast<DWORD>(std::min(count - done, kChunk));
        DWORD got = 0;
        if (!::ReadFile(open_->file.get(), buffer.data() + done, want, &got, nullptr)) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    buffer.resize(static_cast<std::size_t>(done));
    return ByteView(buffer);
}

bool NativeFileLayer::seek(std::int64_t position) {
    if (!open_ || position < 1) {
        return false;
    }
    LARGE_INTEGER offset{};
    offset.QuadPart = position - 1;
    return ::SetFilePointerEx(open_->file.get(), offset, nullptr, FILE_BEGIN) != 0;
}

bool NativeFileLayer::write(ByteView bytes) {
    return open_ &&
           WriteAll(open_->file.get(), bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

bool NativeFileLayer::flush() {
    return open_ && ::FlushFileBuffers(open_->file.get()) != 0;
}

std::optional<FileStamp> NativeFileLayer::stamp(const std::string& path) {
    const auto wide = Wide(path);
    if (!wide) {
        return std::nullopt;
    }
    // No access rights: only the file's information is asked for, which works while others
    // hold it open in any way. Backup semantics lets a folder open as well.
    const Handle file(::CreateFileW(wide->c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) {
        return std::nullopt;
    }
    return StampOf(file.get());
}

std::optional<FileStamp> NativeFileLayer::openStamp() {
    if (!open_) {
        return std::nullopt;
    }
    return StampOf(open_->file.get());
}

std::optional<std::string> NativeFileLayer::fullPath(const std::string& path) {
    const auto wide = Wide(path);
    if (!wide) {
        return std::nullopt;
    }
    const DWORD size = ::GetFullPathNameW(wide->c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return std::nullopt;
    }
    std::wstring full(size, L'\0');
    if (::GetFullPathNameW(wide->c_str(), size, full.data(), nullptr) == 0) {
        return std::nullopt;
    }
    return Utf8FromWide(full.c_str());
}

bool NativeFileLayer::copyOpenTo(const std::string& target) {
    const auto wide = Wide(target);
    if (!open_ || !wide) {
        return false;
    }
    // The savegame is open for writing here, shared with everyone: CopyFileW opens it again by
    // name, and the stale-file guard has just checked that the name still leads to this file.
    return CopyByName(open_->path, *wide) || CopyThroughHandle(open_->file.get(), *wide);
}

bool NativeFileLayer::copyFile(const std::string& source, const std::string& target) {
    const auto from = Wide(source);
    const auto to = Wide(target);
    return from && to && CopyByName(*from, *to);
}

bool NativeFileLayer::writeFile(const std::string& target, ByteView bytes) {
    const auto wide = Wide(target);
    if (!wide) {
        return false;
    }
    const Handle to = CreateNew(*wide);
    return to.valid() && WriteAll(to.get(), bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

std::optional<std::vector<Byte>> NativeFileLayer::readFile(const std::string& path) {
    const auto wide = Wide(path);
    if (!wide) {
        return std::nullopt;
    }
    const Handle file(::CreateFileW(wide->c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return std::nullopt;
    }
    std::vector<Byte> content;
    Byte buffer[4096];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
            return std::nullopt;
        }
        if (got == 0) {
            return content;
        }
        content.insert(content.end(), buffer, buffer + got);
    }
}

bool NativeFileLayer::syncFile(const std::string& path) {
    const auto wide = Wide(path);
    if (!wide) {
        return false;
    }
    const Handle file(::CreateFileW(wide->c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid() && ::FlushFileBuffers(file.get()) != 0;
}

bool NativeFileLayer::replaceFile(const std::string& from, const std::string& to) {
    const auto source = Wide(from);
    const auto target = Wide(to);
    return source && target &&
           ::MoveFileExW(source->c_str(), target->c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool NativeFileLayer::removeFile(const std::string& path) {
    const auto wide = Wide(path);
    return wide && ::DeleteFileW(wide->c_str()) != 0;
}

bool NativeFileLayer::makeFolder(const std::string& path) {
    const auto wide = Wide(path);
    if (!wide) {
        return false;
    }
    // Each folder from the top down; those that exist already (the drive among them) are fine.
    for (std::size_t cut = wide->find_first_of(L"\\/", 1);;
         cut = wide->find_first_of(L"\\/", cut + 1)) {
        const std::wstring part = wide->substr(0, cut);
        if (!::CreateDirectoryW(part.c_str(), nullptr)) {
            const DWORD error = ::GetLastError();
            if (error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED) {
                return false;
            }
        }
        if (cut == std::wstring::npos) {
            break;
        }
    }
    const DWORD attributes = ::GetFileAttributesW(wide->c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<std::vector<std::string>> NativeFileLayer::listFolder(const std::string& path) {
    const auto wide = Wide(path);
    if (!wide) {
        return std::nullopt;
    }
    WIN32_FIND_DATAW found{};
    const bool separated = wide->back() == L'\\' || wide->back() == L'/';
    const HANDLE search = ::FindFirstFileW((*wide + (separated ? L"*" : L"\\*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    do {
        const std::string name = Utf8FromWide(found.cFileName);
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    } while (::FindNextFileW(search, &found));
    const bool complete = ::GetLastError() == ERROR_NO_MORE_FILES;
    ::FindClose(search);
    if (!complete) {
        return std::nullopt;
    }
    return names;
}

}  // namespace pelko
