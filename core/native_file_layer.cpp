// What the native file layer does alike on every platform: where the open savegame is read and
// written. How a file is opened, read and written is each platform's own.

#include "core/native_file_layer.h"

namespace pelko {

NativeFileLayer::NativeFileLayer() = default;

NativeFileLayer::~NativeFileLayer() = default;

void NativeFileLayer::closeAll() {
    open_.reset();
}

bool NativeFileLayer::seek(std::int64_t position) {
    if (!open_ || position < 1) {
        return false;
    }
    offset_ = position - 1;
    return true;
}

}  // namespace pelko
