// libFuzzer target: a Wine registry file of any content, read for one key and value. The
// reader must neither crash nor read beyond its input, and must agree with itself.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "sysinfo/wine_reg_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Half the inputs get the header line, so that the fuzzer reaches the lines behind it.
    std::string file(reinterpret_cast<const char*>(data), size);
    if (size > 0 && (data[0] & 1) != 0) {
        file = "WINE REGISTRY Version 2\n[Software\\\\Test] 1\n" + file.substr(1);
    }
    std::istringstream in(file);
    const pelko::sysinfo::KeyScan scan =
        pelko::sysinfo::ScanWineRegistry(in, u"Software\\Test", u"V", /*maxBytes=*/1 << 16);
    if (scan.value && !scan.keyFound) {
        std::abort();  // a value without its key
    }
    std::size_t pos = 0;
    (void)pelko::sysinfo::ReadEscaped(file, pos, '"');
    if (pos > file.size()) {
        std::abort();
    }
    return 0;
}
