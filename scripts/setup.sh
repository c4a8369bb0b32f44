# Sourced by ./run and ./test, from the project's root.

# install_packages LIST: installs those packages of the list that are missing.
install_packages() {
    local wanted missing as_root=()
    wanted=$(grep -v -e '^#' -e '^$' "$1" | sort)
    if ! grep -qsx 'ID=debian' /etc/os-release; then
        echo "Velmora sets itself up on Debian 12 only. Install the equivalents of these packages, then build with" >&2
        echo "'cmake --preset release && cmake --build --preset release':" $wanted >&2
        exit 1
    fi
    missing=$(comm -23 <(echo "$wanted") \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u))
    [ -n "$missing" ] || return 0
    if [ "$(id -u)" != 0 ]; then
        # A Debian installed with a root password has no sudo.
        if ! command -v sudo >/dev/null; then
            echo "These packages are missing; install them as root (or install sudo), then run this again:" $missing >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    echo "Installing:" $missing
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# build PRESET FOLDER [TARGET...]
build() {
    local preset=$1 folder=$2
    shift 2
    [ -f "$folder/build.ninja" ] || cmake --preset "$preset"
    cmake --build "$folder" --parallel "$(nproc)" ${1:+--target "$@"}
}

# register_links FOLDER: makes the game built in FOLDER the user's handler of its deep links.
register_links() {
    scripts/register_links.sh "$1/velmora.desktop"
}
