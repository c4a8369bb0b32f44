#!/usr/bin/env bash
# Plays the journeys that sign in by e-mail, VK ID and Google, reset a password, pay and redeem a promo code, keeping
# the game's log and the server's (both go to the driver's standard error), and fails when the logs hold a secret:
# a password typed in a journey, a session, ID, access or refresh token, the payment key, a sign-in code or a reset
# link.
#
#     secrets_in_logs.sh DRIVER SCENARIOS SHOP_ID PAYMENT_KEY
set -u
driver=$1
scenarios=$2
shop_id=$3
payment_key=$4
journeys=(email_registration.txt vk_id vk_link google_migration password_reset_journey shop_payment promo_code.txt)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=${SECRETS_LOG:-$work/journeys.log}
failed=0

for journey in "${journeys[@]}"; do
    echo "== $journey" >>"$log"
    if [ -d "$scenarios/$journey" ]; then
        home=$work/home-$journey
        mkdir -p "$home"
        for scenario in "$scenarios/$journey"/*.txt; do
            options=()
            first=$(head -n 1 "$scenario")
            if [[ $first == '#!'* ]]; then read -r -a options <<<"${first#\#!}"; fi
            "$driver" --home "$home" "${options[@]}" "$scenario" >/dev/null 2>>"$log" || {
                echo "the journey $scenario failed" >&2
                failed=1
            }
        done
    else
        "$driver" --home "$work/home-$journey" "$scenarios/$journey" >/dev/null 2>>"$log" || {
            echo "the journey $journey failed" >&2
            failed=1
        }
    fi
done

# The passwords that the journeys type into a password field or post on the reset page.
files=()
for journey in "${journeys[@]}"; do
    if [ -d "$scenarios/$journey" ]; then files+=("$scenarios/$journey"/*.txt); else files+=("$scenarios/$journey"); fi
done
passwords=$(cat "${files[@]}" | awk '
    /^tap @[A-Za-z]*[Pp]assword/ { field = 1; next }
    field && /^type "/ { sub(/^type "/, ""); sub(/"[^"]*$/, ""); print; field = 0; next }
    { field = 0 }
    { for (i = 1; i <= NF; ++i) if ($i ~ /^(password|repeat)=/) { sub(/^[a-z]*=/, "", $i); print $i } }' | sort -u)

found() {
    echo "the log holds $1:" >&2
    echo "$2" | head -n 5 >&2
    failed=1
}

while IFS= read -r password; do
    [ -z "$password" ] && continue
    hits=$(grep -F -- "$password" "$log") && found "a password" "$hits"
done <<<"$passwords"

basic=$(printf '%s:%s' "$shop_id" "$payment_key" | base64 -w0)
for secret in "$payment_key" "$basic"; do
    hits=$(grep -F -- "$secret" "$log") && found "the payment key" "$hits"
done

patterns=(
    'an ID token (JWT)|eyJ[A-Za-z0-9_-]{8,}\.'
    'a bearer token|[Bb]earer +[A-Za-z0-9._~+/=-]{8,}'
    'a Basic credential|Basic +[A-Za-z0-9+/=]{8,}'
    'a reset link|new_password\?token='
    'a token or code in an address|[?&](token|code|code_verifier|access_token|refresh_token|id_token|device_id)=[^&[:space:]]+'
    'a token in JSON|"(token|idToken|accessToken|access_token|refresh_token|id_token|password|code)" *: *"[^"]+"'
    'a token-sized random text|(^|[^A-Za-z0-9_-])[A-Za-z0-9_-]{43}($|[^A-Za-z0-9_-])'
)
for entry in "${patterns[@]}"; do
    hits=$(grep -E -- "${entry#*|}" "$log") && found "${entry%%|*}" "$hits"
done

# The tokens that the device keeps, which must appear in no log line.
for home in "$work"/home-*; do
    grep -rhoE '[A-Za-z0-9_-]{43}' "$home" --exclude-dir=content --exclude='*.db*' 2>/dev/null | sort -u
done >"$work/device-tokens"
if [ -s "$work/device-tokens" ]; then
    hits=$(grep -F -f "$work/device-tokens" "$log") && found "a token that the device keeps" "$hits"
fi

lines=$(wc -l <"$log")
echo "searched $lines log lines of ${#journeys[@]} journeys for $(grep -c . <<<"$passwords") passwords and the other secrets"
exit $failed
