// The file layer on the Win32 calls. Paths arrive as UTF-8 and go to the wide ("W") calls, so
// that a savegame whose path holds umlauts opens whatever the system's code page is.
//
// The savegame is read with ReadFile into a buffer, not mapped: as long as a view of a mapping
// exists, Windows refuses to shorten the file, and the view would live on until the next read,
// that is, while the player edits, so that the game could not save over its own file.

#include <windows.h>

#include <aclapi.h>

#include <algorithm>
#include <climits>
#include <mutex>
#include <set>
#include <vector>

#include "core/content_hash.h"
#include "core/filetime_win32.h"
#include "core/native_file_layer.h"
#include "core/wide_win32.h"

namespace pelko {
namespace {

// The game may write, replace or delete the savegame while the editor holds it open; saving
// notices that before it writes (see FileStamp).
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// ReadFile and WriteFile move at most a DWORD of bytes per call.
constexpr std::int64_t kChunk = std::int64_t{1} << 30;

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

// A path for the wide calls; nothing for an empty one or one that is no UTF-8.
std::optional<std::wstring> Wide(const std::string& utf8) {
    return utf8.empty() ? std::nullopt : WideFromUtf8(utf8);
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

// A new file: never one that is there already, nor through a link planted at its name.
Handle CreateNew(const std::wstring& target) {
    return Handle(::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool MoveTo(HANDLE file, std::int64_t offset) {
    LARGE_INTEGER position{};
    position.QuadPart = offset;
    return ::SetFilePointerEx(file, position, nullptr, FILE_BEGIN) != 0;
}

// Copies through the handle, from the file's first byte: the very file that was checked, even
// when the game has put another file at its name meanwhile.
bool CopyThroughHandle(HANDLE from, const std::wstring& target) {
    if (!MoveTo(from, 0)) {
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
// It fails where anything stands at the target's name.
bool CopyByName(const std::wstring& source, const std::wstring& target) {
    return ::CopyFileW(source.c_str(), target.c_str(), TRUE) &&
           ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Security information that LocalFree releases.
class LocalMemory {
public:
    LocalMemory() = default;
    LocalMemory(const LocalMemory&) = delete;
    LocalMemory& operator=(const LocalMemory&) = delete;
    ~LocalMemory() { ::LocalFree(memory_); }
    PSECURITY_DESCRIPTOR* out() { return &memory_; }

private:
    PSECURITY_DESCRIPTOR memory_ = nullptr;
};

// Whether the file's owner is the user this program runs as.
bool OwnedByUs(HANDLE file) {
    PSID owner = nullptr;
    LocalMemory descriptor;
    if (::GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                          nullptr, nullptr, descriptor.out()) != ERROR_SUCCESS) {
        return false;
    }
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return false;
    }
    const Handle held(token);
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<Byte> user(size);
    return size > 0 && ::GetTokenInformation(token, TokenUser, user.data(), size, &size) &&
           ::EqualSid(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, owner);
}

// The lock lasts as long as its handle, opened for nobody else: Windows closes it when the
// program ends.
class HandleLock final : public FileLock {
public:
    explicit HandleLock(HANDLE handle) : handle_(handle) {}

private:
    Handle handle_;
};

// The savegame's lock: a mutex named after the savegame in the namespace that every session
// shares. (A lock through the savegame itself would keep it open, and Windows replaces no file
// that is open, which a restore does.) Held by another user, it cannot be opened at all: that
// is as busy. A mutex is its owning thread's again and again; within this program the names held
// are kept apart, so that it is one lock here too, as a lock of a file is.
std::mutex heldNamesGuard;
std::set<std::wstring> heldNames;

class MutexLock final : public FileLock {
public:
    MutexLock(HANDLE mutex, std::wstring name) : mutex_(mutex), name_(std::move(name)) {}
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;
    ~MutexLock() override {
        ::ReleaseMutex(mutex_);
        ::CloseHandle(mutex_);
        const std::lock_guard guard(heldNamesGuard);
        heldNames.erase(name_);
    }

private:
    HANDLE mutex_;
    std::wstring name_;
};

bool SameFile(HANDLE a, HANDLE b) {
    const auto first = StampOf(a);
    const auto second = StampOf(b);
    return first && second && first->sameFile(*second);
}

}  // namespace

struct NativeFileLayer::Open {
    Open(HANDLE handle, std::wstring opened) : file(handle), path(std::move(opened)) {}

    Handle file;  // for reading only, so that the game may open the file as it likes
    std::wstring path;
    std::unique_ptr<Handle> writer;  // only while the record is written
    std::vector<Byte> buffer;        // what the last read returned
};

void NativeFileLayer::Close::operator()(Open* open) const {
    delete open;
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
    offset_ = 0;
    const auto wide = Wide(path);
    if (!wide) {
        return false;
    }
    auto opened =
        std::make_unique<Open>(::CreateFileW(wide->c_str(), GENERIC_READ, kShareAll, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
                               *wide);
    // Device names such as CON or COM1 open too, but are no savegames.
    if (!opened->file.valid() || ::GetFileType(opened->file.get()) != FILE_TYPE_DISK) {
        return false;
    }
    open_.reset(opened.release());
    return true;
}

std::optional<ByteView> NativeFileLayer::read(std::int64_t count) {
    if (!open_ || count < 0) {
        return std::nullopt;
    }
    std::vector<Byte>& buffer = open_->buffer;
    if (!MoveTo(open_->file.get(), offset_)) {
        return std::nullopt;
    }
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
    offset_ += done;
    return ByteView(buffer);
}

WriteAccess NativeFileLayer::openForWriting() {
    if (!open_) {
        return WriteAccess::Failed;
    }
    open_->writer.reset();
    const DWORD attributes = ::GetFileAttributesW(open_->path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                   ? WriteAccess::OtherFile
                   : WriteAccess::Failed;
    }
    // The read-only mark decides, whoever asks (Wine's root would be let in anyway).
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return WriteAccess::ReadOnly;
    }
    auto writer = std::make_unique<Handle>(
        ::CreateFileW(open_->path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!writer->valid()) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return WriteAccess::OtherFile;
        }
        return error == ERROR_ACCESS_DENIED ? WriteAccess::ReadOnly : WriteAccess::Failed;
    }
    if (!SameFile(writer->get(), open_->file.get())) {
        return WriteAccess::OtherFile;
    }
    open_->writer = std::move(writer);
    return WriteAccess::Granted;
}

void NativeFileLayer::closeWriting() {
    if (open_) {
        open_->writer.reset();
    }
}

bool NativeFileLayer::write(ByteView bytes) {
    if (!open_ || !open_->writer || !MoveTo(open_->writer->get(), offset_)) {
        return false;
    }
    const auto size = static_cast<std::int64_t>(bytes.size());
    if (!WriteAll(open_->writer->get(), bytes.data(), size)) {
        return false;
    }
    offset_ += size;
    return true;
}

bool NativeFileLayer::flush() {
    return open_ && open_->writer && ::FlushFileBuffers(open_->writer->get()) != 0;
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

namespace {

std::optional<std::wstring> FullPathName(const std::wstring& path) {
    const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return std::nullopt;
    }
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) {
        return std::nullopt;
    }
    full.resize(length);
    return full;
}

// The long form of each name in `path` (no 8.3 short names); nothing when it does not exist.
std::optional<std::wstring> LongPathName(const std::wstring& path) {
    const DWORD size = ::GetLongPathNameW(path.c_str(), nullptr, 0);
    if (size == 0) {
        return std::nullopt;
    }
    std::wstring full(size, L'\0');
    const DWORD length = ::GetLongPathNameW(path.c_str(), full.data(), size);
    if (length == 0 || length >= size) {
        return std::nullopt;
    }
    full.resize(length);
    return full;
}

}  // namespace

std::optional<std::string> NativeFileLayer::fullPath(const std::string& path) {
    const auto wide = Wide(path);
    const auto full = wide ? FullPathName(*wide) : std::nullopt;
    if (!full) {
        return std::nullopt;
    }
    if (const auto longName = LongPathName(*full)) {
        return Utf8FromWide(longName->c_str());
    }
    // A savegame that is gone: its folder's long name and its own.
    const auto cut = full->find_last_of(L"\\/");
    if (cut != std::wstring::npos && cut + 1 < full->size()) {
        if (const auto folder = LongPathName(full->substr(0, cut + 1))) {
            const bool separated = folder->back() == L'\\' || folder->back() == L'/';
            return Utf8FromWide(
                (*folder + (separated ? L"" : L"\\") + full->substr(cut + 1)).c_str());
        }
    }
    return Utf8FromWide(full->c_str());
}

std::string NativeFileLayer::pathKey(const std::string& full) {
    // Windows compares names without case, by its own upper-case table: the invariant
    // locale's mapping, not the player's language.
    const auto wide = Wide(full);
    if (!wide || wide->size() > INT_MAX) {
        return full;
    }
    const int length = static_cast<int>(wide->size());
    std::wstring upper(wide->size(), L'\0');
    if (::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide->c_str(), length, upper.data(),
                        length, nullptr, nullptr, 0) != length) {
        return full;
    }
    return Utf8FromWide(upper.c_str());
}

bool NativeFileLayer::copyOpenTo(const std::string& target) {
    const auto wide = Wide(target);
    // Through Pelko's own handle, never by name: the name may lead to another file by now.
    return open_ && wide && CopyThroughHandle(open_->file.get(), *wide);
}

bool NativeFileLayer::copyFile(const std::string& source, const std::string& target) {
    const auto from = Wide(source);
    const auto to = Wide(target);
    return from && to && CopyByName(*from, *to);
}

bool NativeFileLayer::linkFile(const std::string& source, const std::string& target) {
    const auto from = Wide(source);
    const auto to = Wide(target);
    return from && to && ::CreateHardLinkW(to->c_str(), from->c_str(), nullptr) != 0;
}

bool NativeFileLayer::writeFile(const std::string& target, ByteView bytes) {
    const auto wide = Wide(target);
    if (!wide) {
        return false;
    }
    const Handle to = CreateNew(*wide);
    return to.valid() && WriteAll(to.get(), bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

bool NativeFileLayer::copyPermissions(const std::string& model, const std::string& target) {
    // The savegame's own access list, whether it inherits its folder's or was given its own.
    // The read-only mark is not copied, as a read-only savegame is never replaced.
    const auto from = Wide(model);
    const auto to = Wide(target);
    if (!from || !to) {
        return false;
    }
    PACL list = nullptr;
    LocalMemory descriptor;
    if (::GetNamedSecurityInfoW(from->c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                nullptr, &list, nullptr, descriptor.out()) != ERROR_SUCCESS) {
        return false;
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!::GetSecurityDescriptorControl(*descriptor.out(), &control, &revision)) {
        return false;
    }
    const SECURITY_INFORMATION which =
        DACL_SECURITY_INFORMATION |
        ((control & SE_DACL_PROTECTED) != 0 ? PROTECTED_DACL_SECURITY_INFORMATION
                                            : UNPROTECTED_DACL_SECURITY_INFORMATION);
    std::wstring name = *to;
    return ::SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, which, nullptr, nullptr, list,
                                   nullptr) == ERROR_SUCCESS;
}

bool NativeFileLayer::replaceable(const std::string& path) {
    const auto wide = Wide(path);
    if (!wide) {
        return false;
    }
    const Handle file(::CreateFileW(wide->c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES, kShareAll,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    return file.valid() && ::GetFileInformationByHandle(file.get(), &info) &&
           info.nNumberOfLinks == 1 &&
           (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) ==
               0 &&
           OwnedByUs(file.get());
}

bool NativeFileLayer::overwrite(const std::string& source, const std::string& target) {
    const auto from = Wide(source);
    const auto to = Wide(target);
    if (!from || !to) {
        return false;
    }
    const Handle in(::CreateFileW(from->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    const Handle out(::CreateFileW(to->c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!in.valid() || !out.valid()) {
        return false;
    }
    std::vector<Byte> buffer(1 << 20);
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(in.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got,
                        nullptr)) {
            return false;
        }
        if (got == 0) {
            break;
        }
        if (!WriteAll(out.get(), buffer.data(), got)) {
            return false;
        }
    }
    return ::SetEndOfFile(out.get()) && ::FlushFileBuffers(out.get());
}

bool NativeFileLayer::writable(const std::string& path) {
    const auto wide = Wide(path);
    if (!wide) {
        return false;
    }
    const DWORD attributes = ::GetFileAttributesW(wide->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        return false;
    }
    const Handle file(::CreateFileW(wide->c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid();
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

bool NativeFileLayer::syncFolderOf(const std::string& path) {
    // MOVEFILE_WRITE_THROUGH above returns only once the rename is on the disk.
    return Wide(path).has_value();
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

LockAttempt NativeFileLayer::tryLock(const std::string& path) {
    const auto wide = Wide(path);
    if (!wide) {
        return {};
    }
    const HANDLE file = ::CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {nullptr, ::GetLastError() == ERROR_SHARING_VIOLATION};
    }
    return {std::make_unique<HandleLock>(file), false};
}

LockAttempt NativeFileLayer::tryLockSavegame(const std::string& savegame) {
    const auto full = fullPath(savegame);
    const auto name =
        full ? Wide("Global\\Pelko-" + HashText(HashOf(AsBytes(pathKey(*full))))) : std::nullopt;
    if (!name) {
        return {};
    }
    const std::lock_guard guard(heldNamesGuard);
    if (heldNames.contains(*name)) {
        return {nullptr, true};
    }
    const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name->c_str());
    if (mutex == nullptr) {
        return {nullptr, ::GetLastError() == ERROR_ACCESS_DENIED};
    }
    const DWORD waited = ::WaitForSingleObject(mutex, 0);
    // Abandoned: a Pelko that held it ended without letting go; it is this one's now.
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
        heldNames.insert(*name);
        return {std::make_unique<MutexLock>(mutex, *name), false};
    }
    ::CloseHandle(mutex);
    return {nullptr, waited == WAIT_TIMEOUT};
}

}  // namespace pelko
