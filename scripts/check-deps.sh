#!/usr/bin/env bash
# Checks that the Debian packages the build needs are installed. As root it installs the missing
# ones; otherwise it names the one command that does.
#
#   scripts/check-deps.sh [TARGET]             check, and install as root
#   scripts/check-deps.sh --dry-run [TARGET]   only say what would be run
#   JT65_DEPS="pkg ..."                        check these packages instead (for trying it out)
#
# TARGET names the build whose packages are wanted: none for the everyday build, "web" for the
# page (emscripten, Node.js and Chromium for its tests), "libcxx" for the clang and libc++ build.
set -euo pipefail

dry_run=false
target=default
for arg in "$@"; do
    case $arg in
        --dry-run) dry_run=true ;;
        web | libcxx) target=$arg ;;
        *) echo "check-deps: unknown argument '$arg'" >&2; exit 2 ;;
    esac
done

case $target in
    default) wanted=(cmake make ninja-build g++ pkg-config libgtest-dev libbenchmark-dev nlohmann-json3-dev help2man groff-base pybind11-dev python3-dev python3-numpy python3-matplotlib jq) ;;
    # A Node.js from elsewhere that brings its own npm is used as it is: Debian's npm would
    # conflict with it.
    web) wanted=(cmake make ninja-build nlohmann-json3-dev emscripten chromium)
        command -v npm >/dev/null || wanted+=(nodejs npm) ;;
    libcxx) wanted=(cmake make ninja-build clang libc++-dev libc++abi-dev googletest nlohmann-json3-dev) ;;
esac
packages=(${JT65_DEPS:-${wanted[*]}})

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
