#!/usr/bin/env bash
# Prints the Debian mirror this machine's apt is configured with: the first
# source (one-line or deb822 form) that serves the machine's own release, so
# the web toolchain comes from the same place as the machine's packages.
set -euo pipefail

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
if [ -z "$codename" ]; then
  echo "mirror: /etc/os-release names no VERSION_CODENAME" >&2
  exit 1
fi

files=()
[ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && files+=("$file")
done

for file in "${files[@]}"; do
  case "$file" in
    *.sources)
      # deb822 stanzas are separated by blank lines; a stanza is usable when it
      # has the deb type and lists the release itself among its suites.
      uri=$(awk -v want="$codename" '
        function flush() {
          if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " want " ") && uris != "") {
            split(uris, u, " "); print u[1]; found = 1; exit
          }
          types = ""; suites = ""; uris = ""
        }
        /^[[:space:]]*#/ { next }
        /^[[:space:]]*$/ { flush(); next }
        tolower($1) == "types:" { $1 = ""; types = $0 }
        tolower($1) == "suites:" { $1 = ""; suites = $0 }
        tolower($1) == "uris:" { $1 = ""; uris = $0 }
        END { if (!found) flush() }
      ' "$file")
      ;;
    *)
      uri=$(sed -e 's/\[[^]]*\]//' "$file" |
        awk -v want="$codename" '$1 == "deb" && $3 == want { print $2; exit }')
      ;;
  esac
  if [ -n "$uri" ]; then
    echo "${uri%/}"
    exit 0
  fi
done

echo "mirror: no apt source for '$codename' in ${files[*]:-/etc/apt}" >&2
exit 1
