# Sourced by the scripts that run the sanitizer build (scripts/sanitize.sh,
# ./fuzz): where it lives and how its sanitizers report. Every report ends
# the program with an error; the suppression files list the only reports
# that are let through, all from outside the project.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
san_build="$here/build-san"
san_supp="$here/tests/sanitizers"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:suppressions=$san_supp/asan.supp"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$san_supp/ubsan.supp"
export LSAN_OPTIONS="suppressions=$san_supp/lsan.supp:print_suppressions=0"
if [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
  export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Configures the sanitizer build once and builds the given targets (all
# when none is given). The build runs the test binaries (test discovery),
# so it needs the options above too.
san_make() {
  if [ ! -f "$san_build/build.ninja" ]; then
    cmake -S "$here" -B "$san_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_COMPILER=clang++-14 -DZERAK_SANITIZE=ON -DZERAK_FUZZ=ON >/dev/null
  fi
  if [ $# -eq 0 ]; then
    cmake --build "$san_build" --parallel "$(nproc)"
  else
    cmake --build "$san_build" --parallel "$(nproc)" --target "$@"
  fi
}
