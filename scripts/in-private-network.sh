#!/usr/bin/env bash
# Runs a command inside a private network namespace that has only loopback, with the
# multicast range routed to it, so nothing it sends can leave this machine.
set -euo pipefail
exec unshare --net sh -c 'ip link set lo up && ip route add 224.0.0.0/4 dev lo && exec "$@"' sh "$@"
