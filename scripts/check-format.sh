#!/usr/bin/env bash
# Fails when a C++ source is not formatted as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-missing.sh clang-format
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
