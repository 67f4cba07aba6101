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

}  // namespace

struct NativeFileLayer::Open {
    explicit Open(HANDLE handle) : file(handle) {}

    Handle file;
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
    auto opened = std::make_unique<Open>(::CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE,
                                                       kShareAll, nullptr, OPEN_EXISTING,
                                                       FILE_ATTRIBUTE_NORMAL, nullptr));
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
    if (!open_) {
        return false;
    }
    const auto size = static_cast<std::int64_t>(bytes.size());
    std::int64_t done = 0;
    while (done < size) {
        const auto want = static_cast<DWORD>(std::min(size - done, kChunk));
        DWORD put = 0;
        if (!::WriteFile(open_->file.get(), bytes.data() + done, want, &put, nullptr) || put == 0) {
            return false;
        }
        done += put;
    }
    return true;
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

}  // namespace pelko
