#!/usr/bin/env bash
# Fails when a C++ source is not formatted as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
# One clang-format for everyone: another version formats the same code differently.
llvm="$(cat scripts/llvm-version)"
scripts/install-missing.sh "clang-format-$llvm"
git ls-files '*.cpp' '*.h' | xargs "clang-format-$llvm" --dry-run --Werror
