// What a Windows program sees of the system's language under Wine, where the Windows tests
// run: the user's display language, the first of the preferred UI languages (which Qt reads),
// and whether a Unix argument with umlauts arrives as the same text.
//
//   display_language LANGID NAME TEXT
//
// Ends with 0 when the display language is LANGID (as 0x0407), the first preferred language
// starts with NAME (as "de-") and TEXT is "Spielstände"; else says what it saw and ends with 1.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fputs("usage: display_language LANGID NAME TEXT\n", stderr);
        return 64;
    }
    const auto expected_id = static_cast<LANGID>(std::wcstoul(argv[1], nullptr, 16));
    const std::wstring expected_name = argv[2];

    const LANGID id = ::GetUserDefaultUILanguage();
    ULONG count = 0;
    wchar_t names[256] = {};
    ULONG length = 256;
    std::wstring first;
    if (::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names, &length) && count > 0) {
        first = names;
    }

    bool ok = true;
    if (id != expected_id) {
        std::fprintf(stderr, "display language 0x%04x, not 0x%04x\n", id, expected_id);
        ok = false;
    }
    if (first.rfind(expected_name, 0) != 0) {
        std::fprintf(stderr, "first preferred language \"%ls\", not %ls...\n", first.c_str(),
                     expected_name.c_str());
        ok = false;
    }
    if (std::wstring(argv[3]) != L"Spielst\u00e4nde") {
        std::fputs("the argument with an umlaut arrived as:", stderr);
        for (const wchar_t* c = argv[3]; *c != L'\0'; ++c) {
            std::fprintf(stderr, " %04x", static_cast<unsigned>(*c));
        }
        std::fputs("\n", stderr);
        ok = false;
    }
    return ok ? 0 : 1;
}
