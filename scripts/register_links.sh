#!/usr/bin/env bash
# register_links.sh ENTRY: makes the desktop entry ENTRY the user's handler of the link schemes it names, so that the
# system hands those links to the game. An entry that stands in no applications folder the desktop searches is
# copied into the user's first. Without a desktop there is nothing to ask or show: whatever tool is missing is
# skipped.
set -euo pipefail

entry=$1
name=$(basename "$entry")
user_applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
folder=$(cd "$(dirname "$entry")" && pwd)

searched=no
for data in "${XDG_DATA_HOME:-$HOME/.local/share}" $(echo "${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" | tr ':' ' '); do
    [ "$folder" = "$(cd "$data" 2>/dev/null && pwd)/applications" ] && searched=yes
done
if [ $searched = no ]; then
    mkdir -p "$user_applications"
    install -m 644 "$entry" "$user_applications/$name"
    folder=$user_applications
fi

if command -v update-desktop-database >/dev/null; then
    update-desktop-database -q "$folder" </dev/null || true
fi
if command -v xdg-mime >/dev/null; then
    for type in $(sed -n 's/^MimeType=//p' "$entry" | tr ';' ' '); do
        xdg-mime default "$name" "$type" </dev/null >/dev/null 2>&1 || true
    done
fi
