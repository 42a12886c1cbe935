#!/usr/bin/env bash
# Every include of a decoder header from decoder/FOLDER/ names a folder that FOLDER's library
# links, as LAYERS lists them ("FOLDER: FOLDER..." per line).
# Usage: includes_follow_layers.sh DECODER_DIR LAYERS
set -euo pipefail
decoder=$1 layers=$2
status=0
while read -r folder allowed; do
    folder=${folder%:}
    while IFS=: read -r file _ included; do
        below=$(sed -E 's|.*"decoder/([a-z_0-9]+)/.*|\1|' <<<"$included")
        if [[ " $allowed " != *" $below "* ]]; then
            echo "${file#"$decoder"/}: includes decoder/$below/, which the $folder library does not link"
            status=1
        fi
    done < <(grep -rn --include='*.h' --include='*.cpp' '^#include "decoder/' "$decoder/$folder")
done <"$layers"
exit $status
