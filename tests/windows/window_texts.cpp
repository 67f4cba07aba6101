// What a player sees of the installer's windows, for its tests under Wine: the texts of a
// window on the screen, and a click on one of its buttons.
//
//   window_texts show TEXT     waits for a visible window with TEXT in its title, in one of
//                              its controls or in an entry of a tree view in it, and prints
//                              its title and the texts of its controls, one a line
//   window_texts press BUTTON  waits for an enabled, visible button whose caption (without
//                              its "&") starts with BUTTON, prints its window as "show" does
//                              and presses the button
//   window_texts tick ITEM     waits for an entry of a tree view starting with ITEM (the
//                              installer's list of components), selects it and presses the
//                              space bar on it, as a player ticks or unticks it
//
// "show" lists a tree view's entries too, as "  [N] entry" with N the number of the picture
// the entry's check box shows (the installer's own numbers for ticked and unticked).
// Each waits up to a minute and exits with 1 when no such window comes. Output in UTF-8.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                          nullptr, nullptr);
    return utf8;
}

void Print(const std::wstring& line) {
    const std::string text = Utf8(line) + "\n";
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
                &written, nullptr);
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, 256);
    return name;
}

std::wstring WithoutMnemonic(std::wstring caption) {
    std::wstring plain;
    for (const wchar_t c : caption) {
        if (c != L'&') {
            plain += c;
        }
    }
    return plain;
}

struct Window {
    HWND handle;
    std::vector<HWND> controls;  // visible ones, every level
};

std::vector<Window> VisibleWindows() {
    std::vector<Window> windows;
    ::EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            if (::IsWindowVisible(window)) {
                reinterpret_cast<std::vector<Window>*>(found)->push_back({window, {}});
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    for (Window& window : windows) {
        ::EnumChildWindows(
            window.handle,
            [](HWND control, LPARAM found) -> BOOL {
                if (::IsWindowVisible(control)) {
                    reinterpret_cast<std::vector<HWND>*>(found)->push_back(control);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&window.controls));
    }
    return windows;
}

// The entries of a tree view in another program, through memory of that program: a tree
// view takes and fills its item structure only in its own.
struct TreeItem {
    HTREEITEM handle;
    std::wstring text;
    int stateImage;
};

std::vector<TreeItem> TreeItems(HWND tree) {
    std::vector<TreeItem> items;
    DWORD process = 0;
    ::GetWindowThreadProcessId(tree, &process);
    const HANDLE owner =
        ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    if (owner == nullptr) {
        return items;
    }
    constexpr SIZE_T kTextSize = 256;
    const SIZE_T size = sizeof(TVITEMW) + kTextSize * sizeof(wchar_t);
    auto* remote = static_cast<char*>(
        ::VirtualAllocEx(owner, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (remote == nullptr) {
        ::CloseHandle(owner);
        return items;
    }
    const auto next = [tree](HTREEITEM item, WPARAM how) {
        return reinterpret_cast<HTREEITEM>(
            ::SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
    };
    // Depth first: the children of an entry follow it.
    std::vector<HTREEITEM> pending{next(nullptr, TVGN_ROOT)};
    while (!pending.empty()) {
        HTREEITEM item = pending.back();
        pending.pop_back();
        if (item == nullptr) {
            continue;
        }
        pending.push_back(next(item, TVGN_NEXT));
        pending.push_back(next(item, TVGN_CHILD));
        TVITEMW query{};
        query.mask = TVIF_TEXT | TVIF_STATE | TVIF_HANDLE;
        query.hItem = item;
        query.stateMask = TVIS_STATEIMAGEMASK;
        query.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(TVITEMW));
        query.cchTextMax = kTextSize;
        wchar_t text[kTextSize] = {};
        if (!::WriteProcessMemory(owner, remote, &query, sizeof query, nullptr) ||
            ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote)) == 0 ||
            !::ReadProcessMemory(owner, remote, &query, sizeof query, nullptr) ||
            !::ReadProcessMemory(owner, remote + sizeof(TVITEMW), text, sizeof text, nullptr)) {
            continue;
        }
        text[kTextSize - 1] = L'\0';
        items.push_back({item, text, static_cast<int>((query.state & TVIS_STATEIMAGEMASK) >> 12)});
    }
    ::VirtualFreeEx(owner, remote, 0, MEM_RELEASE);
    ::CloseHandle(owner);
    return items;
}

void Show(const Window& window) {
    Print(TextOf(window.handle));
    for (const HWND control : window.controls) {
        const std::wstring text = TextOf(control);
        if (!text.empty()) {
            Print(L"  " + text);
        }
        if (ClassOf(control) == WC_TREEVIEWW) {
            for (const TreeItem& item : TreeItems(control)) {
                Print(L"  [" + std::to_wstring(item.stateImage) + L"] " + item.text);
            }
        }
    }
}

bool Holds(const Window& window, const std::wstring& text) {
    if (TextOf(window.handle).find(text) != std::wstring::npos) {
        return true;
    }
    for (const HWND control : window.controls) {
        if (TextOf(control).find(text) != std::wstring::npos) {
            return true;
        }
        if (ClassOf(control) == WC_TREEVIEWW) {
            for (const TreeItem& item : TreeItems(control)) {
                if (item.text.find(text) != std::wstring::npos) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        return 2;
    }
    const std::wstring command = argv[1];
    const std::wstring text = argv[2];
    for (int tries = 0; tries < 600; ++tries) {
        for (const Window& window : VisibleWindows()) {
            if (command == L"show" && Holds(window, text)) {
                Show(window);
                return 0;
            }
            for (const HWND control : window.controls) {
                if (command == L"tick" && ClassOf(control) == WC_TREEVIEWW) {
                    for (const TreeItem& item : TreeItems(control)) {
                        if (item.text.rfind(text, 0) == 0) {
                            Show(window);
                            ::SendMessageW(control, TVM_SELECTITEM, TVGN_CARET,
                                           reinterpret_cast<LPARAM>(item.handle));
                            ::PostMessageW(control, WM_KEYDOWN, VK_SPACE, 0);
                            ::PostMessageW(control, WM_KEYUP, VK_SPACE, 0);
                            return 0;
                        }
                    }
                }
                if (command != L"press") {
                    continue;
                }
                if (ClassOf(control) == L"Button" && ::IsWindowEnabled(control) &&
                    WithoutMnemonic(TextOf(control)).rfind(text, 0) == 0) {
                    Show(window);
                    ::PostMessageW(control, BM_CLICK, 0, 0);
                    return 0;
                }
            }
        }
        ::Sleep(100);
    }
    return 1;
}
