# shellcheck shell=bash
# What the scripts read off this machine, each said once here (sourced):
#   pelko_cache     the folder that keeps what is slow to make: Qt for Windows, the Debian root
#   debian_mirror   the Debian mirror this machine's apt uses for its main suite

pelko_cache() {
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/pelko"
}

# Not the security, updates or backports suite: those hold no release of their own.
debian_mirror() {
    local uri
    uri=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' |
        awk '$2 !~ /-(security|updates|backports)$/ && $1 !~ /security/ { print $1; exit }')
    if [ -z "$uri" ]; then  # no package lists yet: the sources themselves
        uri=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
                  /etc/apt/sources.list.d/*.sources 2>/dev/null |
            awk '/^deb / && $2 !~ /security/ { print $2; exit }
                 /^URIs:/ && $2 !~ /security/ { print $2; exit }')
    fi
    [ -n "$uri" ] || { echo "no Debian mirror in this machine's apt sources" >&2; return 1; }
    echo "$uri"
}
