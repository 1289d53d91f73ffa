# What the project's scripts share: source it from the project's folder, then
# call the functions.
#
#   source tools/commun.sh
#   commun_release [CMAKE_OPTION...] -- TARGET...
#                            configures the Release build in $build
#                            (build/release, or VORLANE_BUILD_DIR) with the
#                            options given, and builds the targets
#   commun_sanitizers SUPPRESSIONS
#                            exports the sanitizers' options the project's
#                            runs use: leaks and stack use after return
#                            checked, LeakSanitizer's suppressions from the
#                            file SUPPRESSIONS, a report of undefined
#                            behaviour with its stack that ends the program;
#                            ASAN_OPTIONS the caller set are kept after ours

commun_release() {
  local options=()
  while [[ $# -gt 0 && $1 != -- ]]; do
    options+=("$1")
    shift
  done
  [[ ${1:-} == -- ]] && shift
  build=${VORLANE_BUILD_DIR:-build/release}
  if [[ -z ${VORLANE_BUILD_DIR:-} ]]; then
    cmake --preset release "${options[@]}" >/dev/null
  else
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${options[@]}" >/dev/null
  fi
  cmake --build "$build" --target "$@"
}

commun_sanitizers() {
  export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  export LSAN_OPTIONS="suppressions=$1:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
}
