#include "ui/fonts.h"

namespace pelko {

// Fontconfig gives every family a face that draws it, the platform's own ones included.
void ReplaceMissingPlatformFaces() {}

}  // namespace pelko
