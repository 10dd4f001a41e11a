#!/usr/bin/env bash
# Installs the Debian packages this machine lacks for one purpose:
#   setup.sh run          building and running the editor
#   setup.sh package      the above, and building and checking the .deb
#   setup.sh screenshots  the above, and the virtual display the screenshots are taken on
#   setup.sh test         (the default) everything: the tests and benchmarks too
# As root it calls apt-get itself; as another user it goes through sudo, or su
# (the root password) where sudo is not installed.
set -euo pipefail

purpose="${1:-test}"
run=(cmake ninja-build g++ qt6-base-dev libgl-dev fonts-liberation mobile-broadband-provider-info qt6-l10n-tools qt6-tools-dev qt6-translations-l10n iso-codes)
package=(dpkg-dev file lintian)
screenshots=(xvfb xdotool imagemagick)
test=(qt6-qpa-plugins libgtest-dev libbenchmark-dev fonts-dejavu-core desktop-file-utils appstream xdg-utils shared-mime-info libfile-mimeinfo-perl clang-format git)

case "$purpose" in
  run) packages=("${run[@]}") ;;
  package) packages=("${run[@]}" "${package[@]}") ;;
  screenshots) packages=("${run[@]}" "${screenshots[@]}") ;;
  test) packages=("${run[@]}" "${package[@]}" "${test[@]}") ;;
  *) echo "usage: $0 [run|package|screenshots|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
install="apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  bash -c "$install"
elif command -v sudo >/dev/null; then
  sudo bash -c "$install"
else
  echo "sudo is not installed: su asks for the root password."
  su root -c "$install"
fi
