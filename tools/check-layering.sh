#!/usr/bin/env bash
# Keeps the architecture honest: only the window shell includes GTK or
# WebKit, and the web UI's logic modules import neither React nor the host
# bridge (only files whose name says they are the host side may).
set -uo pipefail
cd "$(dirname "$0")/.."
status=0

native=$(grep -rlE '#include\s*<(gtk|gdk|webkit2|libayatana-appindicator|keybinder)' src config tools --include='*.cpp' --include='*.h' |
  grep -v '^src/lib/shell/' | grep -v '^tests/' || true)
if [ -n "$native" ]; then
  echo "GTK or WebKit headers outside src/lib/shell:"
  echo "$native"
  status=1
fi

logic_dirs=(ui/notebook ui/companion ui/sync ui/voice ui/sources)
for dir in "${logic_dirs[@]}"; do
  [ -d "$dir" ] || continue
  while IFS= read -r file; do
    case "$(basename "$file")" in
      *host*|*Host*|*.test.ts) continue ;;
    esac
    if grep -qE "from ['\"](react|react-dom)(/[^'\"]*)?['\"]|from ['\"][./]*(ui/)?shell/(bridge|hostFs)['\"]|from ['\"]\.\./+shell/(bridge|hostFs)['\"]" "$file"; then
      echo "logic module imports React or the host bridge: $file"
      status=1
    fi
  done < <(find "$dir" -name '*.ts' -not -name 'views.ts' -not -path '*/views/*' -not -path '*/hooks/*' -not -path '*/components/*')
done
exit $status
