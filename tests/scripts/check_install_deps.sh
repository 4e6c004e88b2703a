#!/usr/bin/env bash
# scripts/install-deps.sh --check installs nothing: it names what is missing
# as missing (never "after install"), exits 1 when anything is, and 0 with
# the count when everything is there. A stand-in package database answers
# dpkg-query; a package manager run at all is recorded and fails the test.
set -euo pipefail

script="${1:?the install script}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

cat >"$work/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
# The last argument is the package; those named in MISSING are absent.
package="${!#}"
for gone in $MISSING; do
  if [ "$gone" = "$package" ]; then
    exit 1
  fi
done
printf 'install ok installed'
FAKE
for tool in apt-get sudo; do
  printf '#!/usr/bin/env bash\necho "%s $*" >>"%s/ran"\n' "$tool" "$work" >"$work/bin/$tool"
done
chmod +x "$work/bin/"*

failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# $1: the packages missing; $2: the status wanted; $3: the line wanted on
# standard error; $4: the line wanted on standard output.
check() {
  local status=0
  MISSING="$1" PATH="$work/bin:$PATH" bash "$script" --check >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq "$2" ] || fail "missing '$1': exit $status, wanted $2"
  [ "$(cat "$work/err")" = "$3" ] || fail "missing '$1': said '$(cat "$work/err")', wanted '$3'"
  [ "$(cat "$work/out")" = "$4" ] || fail "missing '$1': printed '$(cat "$work/out")', wanted '$4'"
  if [ -e "$work/ran" ]; then
    fail "missing '$1': the check ran $(cat "$work/ran")"
    rm -f "$work/ran"
  fi
}

count="$(sed -n '/^PACKAGES=(/,/^)/p' "$script" | sed '1d;$d' | wc -w)"
check "lld" 1 "install-deps: missing: lld" ""
check "lld qt6-pdf-dev gnome-keyring" 1 "install-deps: missing: lld qt6-pdf-dev gnome-keyring" ""
check "" 0 "" "install-deps: all $count packages present"

if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "install-deps --check: 3 passed, 0 failed"
