#!/usr/bin/env bash
# Continuous integration, format check: every tracked C++ file must be as
# clang-format writes it with the committed .clang-format. Prints each
# difference and fails on any; `clang-format -i FILE` fixes a file.
# Usage: .ci/format.sh   (CLANG_FORMAT names another clang-format)
set -euo pipefail

cd "$(dirname "$0")/.."
source .ci/common.sh
ci_install format

clang_format="${CLANG_FORMAT:-clang-format}"
git ls-files -z '*.cc' '*.h' | xargs -0 -r "$clang_format" --dry-run -Werror
echo "format.sh: $(git ls-files '*.cc' '*.h' | wc -l) files are formatted"
