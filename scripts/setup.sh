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
run=(cmake ninja-build g++ qt6-base-dev libgl-dev fonts-liberation mobile-broadband-provider-info qt6-l10n-tools qt6-tools-dev qt6-translations-l10n iso-codes adb)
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
# What runs as root. Another apt or dpkg run (an update in the background, a
# software centre) holds the package manager's locks for a while: this waits for
# it, and says so, instead of failing at once. apt-get install waits for the dpkg
# lock itself (DPkg::Lock::Timeout); apt-get update does not wait for the lists
# lock, so that wait is the script's own. apt and dpkg take fcntl locks, which
# /proc/locks lists by device and inode with the holder's process id.
script="$(mktemp)"
trap 'rm -f "$script"' EXIT
cat >"$script" <<EOF
set -e
wait_seconds=600
holder() {
  [ -e "\$1" ] || return 1
  local dev ino id
  read -r dev ino < <(stat -L -c '%d %i' "\$1")
  id="\$(printf '%02x:%02x:%d' \$(((dev >> 8) & 0xfff)) \$(((dev & 0xff) | ((dev >> 12) & 0xfff00))) "\$ino")"
  awk -v id="\$id" '\$6 == id { print \$5; found = 1; exit } END { exit !found }' /proc/locks
}
wait_for() {
  local pid waited=0
  while pid="\$(holder "\$1")"; do
    if [ "\$waited" = 0 ]; then
      echo "Waiting for another package manager run to end: \$(cat /proc/\$pid/comm 2>/dev/null || echo a process) (process \$pid) holds \$1; waiting up to \$((wait_seconds / 60)) minutes..."
    fi
    if [ "\$waited" -ge "\$wait_seconds" ]; then
      echo "\$1 is still held: trying anyway."
      return 0
    fi
    sleep 2
    waited=\$((waited + 2))
  done
  [ "\$waited" = 0 ] || echo "The package manager is free again."
}
wait_for /var/lib/apt/lists/lock
apt-get -o DPkg::Lock::Timeout="\$wait_seconds" update -qq
wait_for /var/lib/dpkg/lock-frontend
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="\$wait_seconds" install -y -qq ${missing[*]}
EOF
chmod 644 "$script"
if [ "$(id -u)" -eq 0 ]; then
  bash "$script"
elif command -v sudo >/dev/null; then
  sudo bash "$script"
else
  echo "sudo is not installed: su asks for the root password."
  su root -c "bash $script"
fi
