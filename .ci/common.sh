# Sourced by every script in .ci/: the Debian packages each CI step needs
# (one list per purpose; a package is added on the line of its purpose),
# ci_install to install the missing ones, and the checks the steps share.

# The README's build and tests.
ci_packages_build=(cmake ninja-build g++ libgtest-dev)
# Pascal sources that the corpus tests read and the fuzzers start from (the
# LCL also for the browser test of the modern theme).
ci_packages_corpus=(fpc-source-3.2.2 lazarus-src-2.2)
# The fault tests: a kill at a chosen write (strace), a run without the
# rights of root (setpriv).
ci_packages_faults=(strace util-linux)
# The desktop window and its tests; GTK 2, as a desktop has it, for the
# desktop's folder chooser beside the toolkit's own.
ci_packages_gui=(libfltk1.3-dev xvfb xdotool imagemagick libgtk2.0-0)
# The browser test.
ci_packages_browser=(python3 chromium fonts-dejavu-core)
# The libFuzzer targets.
ci_packages_fuzz=(clang libclang-rt-14-dev)
# The benchmarks.
ci_packages_bench=(libbenchmark-dev)
# The cross build under Wine.
ci_packages_windows=(g++-mingw-w64-x86-64-posix wine wine64 googletest)
# The format check.
ci_packages_format=(clang-format git)
# .ci/run: ending every process of its background steps (pkill).
ci_packages_run=(procps)

# ci_install PURPOSE...: install the packages of the named purposes (`all`:
# every list above) that are not installed yet; nothing is run when every
# one is there.
ci_install() {
  local purposes=("$@") purpose list package
  local -a wanted=() missing=()
  if [ "${purposes[*]}" = all ]; then
    purposes=()
    for list in $(compgen -A variable ci_packages_); do purposes+=("${list#ci_packages_}"); done
  fi
  for purpose in "${purposes[@]}"; do
    if ! declare -p "ci_packages_$purpose" >/dev/null 2>&1; then
      echo "ci_install: no package list for '$purpose'" >&2
      return 1
    fi
    list="ci_packages_${purpose}[@]"
    wanted+=("${!list}")
  done
  for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      case " ${missing[*]} " in *" $package "*) ;; *) missing+=("$package") ;; esac
    fi
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

# ci_build BUILD_DIR [ARG...]: cmake --build BUILD_DIR with CI_JOBS parallel
# jobs (default: every core) at niceness CI_BUILD_NICE (default 0). .ci/run
# sets both to share the cores among the steps it runs at once; only builds
# run at a lower priority, never tests (their waits are timed).
ci_build() {
  local dir=$1
  shift
  nice -n "${CI_BUILD_NICE:-0}" cmake --build "$dir" -j"${CI_JOBS:-$(nproc)}" "$@"
}

# ci_require_gui BUILD_DIR: fail unless BUILD_DIR builds the desktop back end
# (and with it the desktop-window tests).
ci_require_gui() {
  if ! grep -q '^SCRIVANE_GUI_BUILT:INTERNAL=ON$' "$1/CMakeCache.txt"; then
    echo "$1: the desktop back end was not built (FLTK or Xlib missing)" >&2
    return 1
  fi
}
