#!/usr/bin/env bash
# The kill sweep: the journey is played once without a break, then again for each N, ended after the game's Nth
# database request was applied and launched again until it reaches its end; then again with the Nth request failed
# once, with its answer lost after it was applied, with the line cut for a while, and with the server killed and
# started again. Every time, the player's record at the journey's milestones must be that of the unbroken journey.
#
#   kill_sweep.sh DRIVER [--every] [--kinds "kill fail lose cut server-kill"] [--sample COUNT]
#                        [--fault-sample COUNT] [--values "N..."] [--seed SEED] [--jobs JOBS]
#
# --values plays those N alone, to follow up a journey that did not hold.
# Without --every, COUNT values of N (3 by default for kills, 1 for each fault) are picked for each kind, spread over
# the whole journey by SEED.
set -euo pipefail
driver=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
every=0
kinds="kill fail lose cut server-kill"
sample=3
faultSample=1
seed=1
jobs=1
chosen=
while (($#)); do
    case $1 in
    --every) every=1 ;;
    --kinds) kinds=$2; shift ;;
    --sample) sample=$2; shift ;;
    --fault-sample) faultSample=$2; shift ;;
    --seed) seed=$2; shift ;;
    --jobs) jobs=$2; shift ;;
    --values) chosen=$2; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export driver here seed work

# What differs between two players who did the same: the times of the server and of the device. And the flag that
# an episode's end copies of the wardrobe: a new story holds it as true until its first launch ends and as false in
# the record, so a relaunch before the first episode's end changes the copy by design.
normalize() {
    jq -S 'walk(if type == "object" then with_entries(select(.key |
        test("^(CurrentTime|BonusTime|PaymentTime|ClockTimer|WardrobeActiveSave)$") | not)) else . end)' "$1"
}

# One journey of the sweep, in a home of its own: KIND at request N. Prints what went wrong and fails, or prints
# "struck" when the kill or the fault came before the journey's end.
sweep_one() {
    local kind=$1 n=$2
    local home=$work/$kind-$n
    local what="$kind at request $n"
    mkdir -p "$home"
    fail() {
        echo "$what: $1"
        cat "$home/out" 2>/dev/null || true
        tail -n 40 "$home/log" 2>/dev/null || true
        return 1
    }
    if [ "$kind" = kill ]; then
        local status=0
        "$driver" --home "$home" --seed "$seed" --kill-after-request "$n" "$here/journey.txt" >"$home/out" \
            2>"$home/log" || status=$?
        if [ "$status" -eq 3 ]; then
            cp "$home/log" "$home/log.killed"
            "$driver" --home "$home" --seed "$seed" "$here/journey.txt" >"$home/out" 2>"$home/log" ||
                { fail "the launch after the kill does not hold"; return 1; }
            echo struck
        elif [ "$status" -ne 0 ]; then
            fail "the launch that was to be killed does not hold"
            return 1
        fi
    else
        local fault=$kind:$n
        if [ "$kind" = cut ]; then fault=cut:$n:2; fi
        "$driver" --home "$home" --seed "$seed" --fault "$fault" "$here/journey.txt" >"$home/out" 2>"$home/log" ||
            { fail "the journey does not hold"; return 1; }
        if grep -q "the fault strikes" "$home/log"; then echo struck; fi
    fi
    for milestone in episodes end; do
        [ -f "$home/journey/$milestone.json" ] || { fail "the journey never reached \"$milestone\""; return 1; }
        if ! diff <(normalize "$work/reference/journey/$milestone.json") <(normalize "$home/journey/$milestone.json") \
            >"$home/diff"; then
            echo "$what: the record at \"$milestone\" is not the unbroken journey's (< unbroken, > this one):"
            cat "$home/diff"
            return 1
        fi
    done
    rm -rf "$home"
}
export -f normalize sweep_one

# The unbroken journey.
mkdir -p "$work/reference"
if ! "$driver" --home "$work/reference" --seed "$seed" "$here/journey.txt" >"$work/reference/out" \
    2>"$work/reference/log"; then
    echo "the unbroken journey does not hold"
    cat "$work/reference/out"
    tail -n 40 "$work/reference/log"
    exit 1
fi
total=$(sed -n 's/^journey: \([0-9]*\) database requests$/\1/p' "$work/reference/out")
echo "the unbroken journey makes $total database requests"

status=0
for kind in $kinds; do
    if [ -n "$chosen" ]; then
        values=$(tr ' ' '\n' <<<"$chosen")
    elif ((every)); then
        values=$(seq 1 "$total")
    else
        count=$faultSample
        if [ "$kind" = kill ]; then count=$sample; fi
        values=$(awk -v total="$total" -v count="$count" -v seed="$seed$kind" 'BEGIN {
            for (i = 1; i <= length(seed); ++i) s = (s * 31 + index("abcdefghijklmnopqrstuvwxyz-0123456789", substr(seed, i, 1))) % 100003
            srand(s); for (i = 0; i < count; ++i) print 1 + int((i + rand()) * total / count) }')
    fi
    out=$work/$kind.out
    if xargs -P "$jobs" -I{} bash -c 'sweep_one "$0" {}' "$kind" <<<"$values" >"$out"; then
        echo "$kind: N in $(tr '\n' ' ' <<<"$values" | cut -c1-60)…: $(wc -w <<<"$values") journeys," \
            "$(grep -c '^struck$' "$out" || true) struck before the end, every record as the unbroken journey's"
    else
        grep -v '^struck$' "$out"
        status=1
    fi
done
exit $status
