#!/usr/bin/env bash
# Lays the code out as .clang-format says (Debian 12's clang-format 14).
#   scripts/format.sh          rewrite every source file in place
#   scripts/format.sh --check  change nothing; fail, naming the files, while any differs
# Generated files (format/CodePageTables.h) are left as their generator writes them.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$tool" ] || { echo "clang-format is missing: run scripts/setup.sh" >&2; exit 1; }
mapfile -t files < <(git ls-files -co --exclude-standard -- \
  'format/*.cpp' 'format/*.h' 'platform/*.cpp' 'platform/*.h' 'providers/*.cpp' 'providers/*.h' \
  'table/*.cpp' 'table/*.h' 'ui/*.cpp' 'ui/*.h' 'cli/*.cpp' 'cli/*.h' 'phone/*.cpp' 'phone/*.h' 'app/*.cpp' \
  'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' | grep -v '^format/CodePageTables\.h$')
if [ "${1:-}" = "--check" ]; then
  status=0
  for f in "${files[@]}"; do
    "$tool" --style=file "$f" | cmp -s - "$f" || { echo "not laid out as .clang-format says: $f"; status=1; }
  done
  [ $status -eq 0 ] && echo "${#files[@]} files laid out as .clang-format says"
  exit $status
fi
"$tool" --style=file -i "${files[@]}"
