#!/usr/bin/env bash
# Vesk on a fresh Debian machine.
#   ./setup.sh desktop   install what is needed, build, and start the desktop from desk/ in a window
#   ./setup.sh test      install what is needed, build, and run every test (plain, then under
#                        AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets,
#                        then the web page in a headless browser against the headless host)
#   ./setup.sh package   install what is needed and build the Debian package
#                        build-package/vesk_VERSION_ARCH.deb, with lintian's report on it
#   ./setup.sh web       install what is needed, build the web page into build-web/ and serve
#                        it on this machine only (VESK_PORT, default 8000), printing its address
set -euo pipefail
cd "$(dirname "$0")"

# Debian packages: the build, the libraries, the tests and the tools' test fonts.
PACKAGES=(
  build-essential cmake pkg-config git
  libpng-dev libsdl2-dev libgif-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev
  xvfb xauth
  xfonts-base xfonts-100dpi pcf2bdf
  help2man groff-base man-db dpkg-dev desktop-file-utils
)

# What ./setup.sh package needs beyond the build: lintian's report on the package.
PACKAGE_PACKAGES=(lintian)

# The web page's build, and the browser its tests run it in.
WEB_PACKAGES=(emscripten python3)
WEB_TEST_PACKAGES=(chromium-headless-shell)

JOBS=$(nproc || echo 2)

install_packages() {  # install_packages [package...]: PACKAGES when none are named
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${PACKAGES[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>&1 | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -DVESK_WERROR=ON "$@"
  cmake --build "$dir" -j "$JOBS"
}

run_tests() {  # run_tests DIR
  ctest --test-dir "$1" --output-on-failure -j "$JOBS"
}

# The page: vesk.html, vesk.js, vesk.wasm and vesk.data in build-web/. The desktop packed into
# it needs the fonts and boot picture that the native tools make: from DESK when given (a
# native build's staged desk), else the page's build makes them in build-web/native/ first.
# The studio's script is bundled with npm packages from src/studio's lock file, installed into
# build-web/studio-npm by the build.
build_web() {  # build_web [DESK]
  install_node
  # Always said, so that a desk given to an earlier build is not kept by the cache.
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DVESK_DESK_DIR="${1:-}"
  cmake --build build-web -j "$JOBS"
}

# Debian's nodejs and npm where there is no node; a node already installed is used as it is
# (Debian's npm will not install beside a node that did not come from Debian).
install_node() {
  if [ -n "$(command -v node)" ] && [ -n "$(command -v npm)" ]; then return 0; fi
  install_packages nodejs npm
}

# The browser tests: puppeteer-core from the committed lock file, in the build folder, driving
# the system's headless Chromium (it downloads no browser of its own).
run_web_tests() {
  install_packages "${WEB_TEST_PACKAGES[@]}"
  install_node
  local modules=build-web/page-tests
  mkdir -p "$modules"
  if ! cmp -s tests/web/package-lock.json "$modules/package-lock.json" || [ ! -d "$modules/node_modules" ]; then
    cp tests/web/package.json tests/web/package-lock.json "$modules/"
    (cd "$modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
  fi
  node tests/web/page_test.mjs --page build-web --vesk build/src/vesk --desk build/desk --modules "$modules"
}

# Every fuzz target of DIR for 30 seconds, JOBS of them at once; each one's last lines are shown
# in name order once all have ended, and any that found a fault fails the run.
run_fuzz_targets() {  # run_fuzz_targets DIR
  local logs=$1/fuzz-logs target name failed=()
  rm -rf "$logs"
  mkdir -p "$logs"
  for target in "$1"/tests/fuzz_*; do
    [ -x "$target" ] || continue
    while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
    name=$(basename "$target")
    echo "fuzzing $name for 30 seconds"
    (
      corpus=$1/corpus/$name
      mkdir -p "$corpus"
      seeds=()
      [ -d "tests/fuzz/seeds/$name" ] && seeds=("tests/fuzz/seeds/$name")
      dict=()
      [ -f "tests/fuzz/dicts/$name.dict" ] && dict=("-dict=tests/fuzz/dicts/$name.dict")
      status=0
      "$target" -max_total_time=30 -rss_limit_mb=2048 -print_final_stats=0 "${dict[@]}" \
        "$corpus" "${seeds[@]}" >"$logs/$name.log" 2>&1 || status=$?
      echo "$status" >"$logs/$name.status"
    ) &
  done
  wait
  for target in "$1"/tests/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    echo "$name:"
    tail -n 3 "$logs/$name.log"
    [ "$(cat "$logs/$name.status")" = 0 ] || failed+=("$name")
  done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "the fuzz targets found faults: ${failed[*]} (their output is in $logs)" >&2
    exit 1
  fi
}

# A build writes only into its build folder: the checkout must look as it did before.
check_clean_tree() {
  [ "$(git rev-parse --is-inside-work-tree 2>&1)" = true ] || return 0
  local changed
  changed=$(git status --porcelain --ignored --untracked-files=all -- . ':!build*' ':!node_modules')
  if [ -n "$changed" ]; then
    echo "the build changed the source tree:" >&2
    echo "$changed" >&2
    exit 1
  fi
}

case "${1:-}" in
  desktop)
    install_packages
    # A user's compiler may warn where ours does not: warnings do not stop the desktop's build.
    build build -DCMAKE_BUILD_TYPE=Release -DVESK_TESTS=OFF -DVESK_BENCH=OFF -DVESK_SANITIZE=OFF -DVESK_WERROR=OFF
    exec ./build/src/vesk -C build/desk
    ;;
  test)
    install_packages
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESK_TESTS=ON -DVESK_BENCH=ON -DVESK_SANITIZE=OFF
    check_clean_tree
    run_tests build
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVESK_SANITIZE=ON -DVESK_TESTS=ON -DVESK_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-sanitize
    if [ -n "$(compgen -G 'tests/fuzz/fuzz_*.cpp')" ]; then
      # Only the fuzz targets are built with clang; the suites ran above.
      CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVESK_FUZZ=ON -DVESK_SANITIZE=ON -DVESK_BENCH=OFF -DVESK_WINDOW=OFF
      targets=()
      for src in tests/fuzz/fuzz_*.cpp; do targets+=(--target "$(basename "$src" .cpp)"); done
      cmake --build build-fuzz -j "$JOBS" "${targets[@]}"
      run_fuzz_targets build-fuzz
    fi
    install_packages "${WEB_PACKAGES[@]}"
    build_web "$PWD/build/desk"
    run_web_tests
    echo "all tests passed"
    ;;
  package)
    install_packages
    install_packages "${PACKAGE_PACKAGES[@]}"
    # Installed under /usr and built with the flags Debian builds its own packages with, every
    # hardening among them.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    build build-package -DCMAKE_BUILD_TYPE=Release -DVESK_TESTS=OFF -DVESK_BENCH=OFF -DVESK_SANITIZE=OFF \
      -DVESK_WERROR=OFF -DCMAKE_INSTALL_PREFIX=/usr \
      -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
    rm -f build-package/vesk_*.deb
    (cd build-package && cpack -G DEB)
    deb=$(echo build-package/vesk_*.deb)
    echo "lintian $deb:"
    lintian "$deb" || true
    echo "The package is $deb; install it with: sudo apt-get install ./$deb"
    ;;
  web)
    install_packages
    install_packages "${WEB_PACKAGES[@]}"
    build_web
    port=${VESK_PORT:-8000}
    echo
    echo "The page is at http://127.0.0.1:$port/vesk.html (Ctrl-C stops serving it)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
    ;;
  *)
    echo "usage: $0 desktop|test|package|web" >&2
    exit 2
    ;;
esac
