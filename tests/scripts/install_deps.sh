#!/usr/bin/env bash
# scripts/install-deps against stand-ins for dpkg-query, dpkg, apt-get and sudo on PATH:
# what it asks apt to install, what it says and its status, with none, some or all of the
# packages installed and when apt fails.
# Usage: install_deps.sh SCRIPT
set -u
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# dpkg-query -W -f=FORMAT NAME...: a line for each name dpkg knows (installed ones carry the
# architecture), exit status 1 when any is unknown, as the real one does.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
shift 2
status=0
for p; do
  p=${p%:amd64}
  if grep -qxF "$p" "$FAKE/installed"; then echo "$p:amd64 install ok installed"
  elif grep -qxF "$p" "$FAKE/removed"; then echo "$p deinstall ok config-files"
  else echo "dpkg-query: no packages found matching $p" >&2; status=1
  fi
done
exit $status
STUB
# apt-get: logs its calls; installs what it is asked unless told to fail.
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$*" >>"$FAKE/apt.log"
case $(cat "$FAKE/mode") in
  network)
    echo "E: Failed to fetch http://deb.example/debian/dists/bookworm/InRelease  Temporary failure resolving 'deb.example'"
    exit 100 ;;
  refuse)
    for p; do
      if grep -qxF "$p" "$FAKE/refused"; then echo "E: Unable to locate package $p"; exit 100; fi
    done ;;
esac
for p; do case $p in -*|install|update|*=*) ;; *) echo "$p" >>"$FAKE/installed" ;; esac; done
STUB
printf '#!/bin/sh\necho amd64\n' >"$work/bin/dpkg"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*

printf 'pkg-a pkg-b  # two on a line\n\n# a comment only\npkg-c\n' >"$work/one.txt"
printf 'pkg-b\npkg-d:amd64\n' >"$work/two.txt"

failures=0
# check NAME INSTALLED REMOVED MODE REFUSED EXPECTED_STATUS EXPECTED_INSTALL EXPECTED_OUTPUT
#   EXPECTED_INSTALL: the packages of apt-get install, "update" for an apt-get update
#   alone, "-" for no apt-get call at all;
#   EXPECTED_OUTPUT: an extended regular expression over all of it, "" for no output.
check() {
  local name=$1 status install output
  mkdir -p "$work/fake"
  export FAKE=$work/fake
  rm -f "$FAKE"/*
  printf '%s\n' $2 >"$FAKE/installed"
  printf '%s\n' $3 >"$FAKE/removed"
  echo "$4" >"$FAKE/mode"
  printf '%s\n' $5 >"$FAKE/refused"
  output=$(PATH="$work/bin:$PATH" "$script" "$work/one.txt" "$work/two.txt" 2>&1)
  status=$?
  install=$(sed -n 's/.* install -y -qq --no-install-recommends //p' "$FAKE/apt.log" 2>/dev/null)
  if [ ! -e "$FAKE/apt.log" ]; then install=-; elif [ -z "$install" ]; then install=update; fi
  said() { if [ -z "$8" ]; then [ -z "$output" ]; else printf %s "$output" | grep -zqE -- "$8"; fi; }
  if [ "$status" != "$6" ] || [ "$install" != "$7" ] || ! said "$@"; then
    echo "FAIL $name: status $status (expected $6), installs '$install' (expected '$7'), said:"
    echo "$output" | sed 's/^/    /'
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

check "none installed"     ""                   "" ok     ""    0 "pkg-a pkg-b pkg-c pkg-d:amd64" "^install-deps: installing pkg-a pkg-b pkg-c pkg-d:amd64$"
check "some installed"     "pkg-a pkg-d"        "" ok     ""    0 "pkg-b pkg-c" "^install-deps: installing pkg-b pkg-c$"
check "removed, config left" "pkg-a pkg-c pkg-d" "pkg-b" ok ""   0 "pkg-b" "^install-deps: installing pkg-b$"
check "all installed"      "pkg-a pkg-b pkg-c pkg-d" "" ok ""   0 - ""
check "apt refuses one"    "pkg-a"              "" refuse "pkg-c" 1 "pkg-b pkg-c pkg-d:amd64" "could not install pkg-c;"
check "archive unreachable" "pkg-a"             "" network ""   1 update "network fault.*Temporary failure resolving"

# A list that does not exist is an error of its own, before anything is installed.
output=$(PATH="$work/bin:$PATH" "$script" "$work/none.txt" 2>&1)
if [ $? -ne 2 ] || ! grep -q "no package list $work/none.txt" <<<"$output"; then
  echo "FAIL missing list: $output"; failures=$((failures + 1))
else
  echo "ok   missing list"
fi

[ $failures -eq 0 ]
