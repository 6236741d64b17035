#!/usr/bin/env bash
# Installs the Debian packages this project builds, tests and runs with; skips what is present.
# (chromium, node and tidy check the modern page; scripts/test.sh adds its npm packages.)
# Usage: scripts/install-deps.sh [--fuzz] [--screens] [--data-tools] [--startup-bench]
#   --fuzz        also clang and its sanitizer runtimes (libFuzzer targets)
#   --screens     also Xvfb and ImageMagick (screenshots of the windows)
#   --data-tools  also tidy and rsvg-convert (checking the search forms of the shipped library,
#                 rendering the icon)
#   --startup-bench  also valgrind, GNU time, Xvfb and openbox (bench/startup_callgrind.sh)
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libgumbo-dev libcurl4-openssl-dev
          libfyaml-dev  # the configurations of other start pages (YAML)
          qt6-base-dev qt6-webengine-dev libcanberra-dev
          libxcb1-dev  # the preview asks the X server whether a graphics device draws
          qtkeychain-qt6-dev  # publishing keeps passwords in the desktop's keyring
          # site icons: image decoding, PNG writing (the page's icon sheet too), SVG
          # rasterizing, web manifests
          libstb-dev libpng-dev zlib1g-dev librsvg2-dev nlohmann-json3-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          clang-format  # the test HouseStyle checks the sources against .clang-format
          libssl-dev  # the network tests' https server signs its own certificate
          fonts-dejavu-core xdg-utils
          # the packaging check (scripts/check-install.sh)
          appstream desktop-file-utils shared-mime-info libglib2.0-bin groff-base strace
          chromium nodejs tidy
          xvfb openbox xdotool x11-utils  # the window placement test runs under a window manager
          # the publishing tests' servers on 127.0.0.1 (s3rver comes from npm: scripts/test.sh)
          openssh-server openssh-client apache2 apache2-utils pure-ftpd openssl)
# A node from elsewhere brings its own npm, which Debian's npm package would conflict with.
command -v npm >/dev/null || packages+=(npm)
for arg in "$@"; do
  case "$arg" in
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    --screens) packages+=(xvfb xauth imagemagick x11-utils) ;;
    --data-tools) packages+=(tidy librsvg2-bin) ;;
    --startup-bench) packages+=(valgrind time xvfb openbox x11-utils) ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
