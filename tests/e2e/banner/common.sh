# Shared setup of the banner end-to-end tests: a private home, cleanup of every process started
# here, polling helpers and the settings the banner reads. Source it; it sets $work and $cli.

e2e_name=banner
source "$(dirname "${BASH_SOURCE[0]}")/../support/common.sh"

cli=$build/tavrin-cli
[ -x "$cli" ] || { echo "tavrin-cli not built at $cli"; exit 1; }

# The banner needs no D-Bus; without a bus, libdbus would start a dbus-launch on the X display
# that outlives the test.
export DBUS_SESSION_BUS_ADDRESS=disabled:

# The teacher's settings as the banner reads them.
write_settings() { # duration playsSound position
    cat >"$XDG_CONFIG_HOME/Tavrin/Tavrin.conf" <<CONF
[General]
notificationDuration=$1
playsSound=$2
notificationPosition=$3
startAtLogin=false
CONF
}

