#pragma once
// Wine's reg tool, run from a test inside the test prefix, to write the registry that the code
// under test then reads through the real calls of Windows.

#include <string>

namespace pelko::testing {

// Runs "reg.exe ARGUMENTS" and waits for it; a failure fails the test when it must succeed.
void Reg(const std::wstring& arguments, bool mustSucceed = true);

// UTF-8 text as the UTF-16 that reg takes.
std::wstring Wide(const std::string& text);

}  // namespace pelko::testing
