#!/usr/bin/env bash
# Checks that the Debian packages the build needs are installed. As root it installs the missing
# ones; otherwise it names the one command that does.
#
#   scripts/check-deps.sh             check, and install as root
#   scripts/check-deps.sh --dry-run   only say what would be run
#   JT65_DEPS="pkg ..."               check these packages instead (for trying the script out)
set -euo pipefail

packages=(${JT65_DEPS:-cmake make ninja-build g++ pkg-config libgtest-dev libbenchmark-dev nlohmann-json3-dev help2man groff-base pybind11-dev python3-dev python3-numpy python3-matplotlib jq})
dry_run=false
[[ "${1:-}" == "--dry-run" ]] && dry_run=true

installed() {
    [[ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" == "install ok installed" ]]
}

missing=()
for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

install=(apt-get install -y --no-install-recommends "${missing[@]}")
if $dry_run; then
    echo "check-deps: missing ${missing[*]}; would run: ${install[*]}"
    exit 0
fi
if [[ $(id -u) -ne 0 ]]; then
    echo "check-deps: missing Debian packages; install them with:" >&2
    echo "  sudo ${install[*]}" >&2
    exit 1
fi

echo "check-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
# A fresh machine may have no package lists yet: fetch them once and try again.
if ! "${install[@]}"; then
    apt-get update
    "${install[@]}"
fi
