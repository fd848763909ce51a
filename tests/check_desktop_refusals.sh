#!/bin/sh
# Usage: check_desktop_refusals.sh SOURCE BUILD
# The package check's look at the desktop's files (tools/check_package.sh --desktop-files), on the
# tree that BUILD installs: it passes that tree, and refuses each copy of it doctored to hold a
# fault that the validators let through, or that they say is one, each for its own reason.
set -eu
source=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/tree" --component tree >/dev/null
share=share
entry=$share/applications/reversi.desktop
metainfo=$share/metainfo/org.example.reversi.metainfo.xml
icons=$share/icons/hicolor

check() {
    bash "$source/tools/check_package.sh" --desktop-files "$1" 2>&1
}
said=$(check "$work/tree") || { echo "the undoctored tree is refused: $said"; exit 1; }

status=0
# Each case: what it is, the change made in the copy's folder, and what the refusal must say.
refused() {
    rm -rf "$work/copy"
    cp -a "$work/tree" "$work/copy"
    (cd "$work/copy" && eval "$2")
    if said=$(check "$work/copy"); then
        echo "$1: passed, and should not have"
        status=1
    elif [ "${said#*"$3"}" = "$said" ]; then
        echo "$1: refused, but not for '$3': $said"
        status=1
    else
        echo "$1: refused ($said)"
    fi
}
refused "an entry started without a terminal" "sed -i 's/^Terminal=true/Terminal=false/' $entry" \
    "Terminal=false, not true"
refused "an entry that does not say" "sed -i '/^Terminal=/d' $entry" "Terminal=, not true"
refused "an entry that starts another program" "sed -i 's/^Exec=reversi/Exec=reversi2/' $entry" \
    "the program reversi2, which the package does not hold"
refused "an entry that shows another icon" "sed -i 's/^Icon=reversi/Icon=othello/' $entry" \
    "the icon othello, which the package does not hold at 16x16"
refused "no icon of 256 pixels" "rm $icons/256x256/apps/reversi.png" "not hold at 256x256"
refused "a 256-pixel icon of 128" "cp $icons/128x128/apps/reversi.png $icons/256x256/apps/" \
    "256x256/apps/reversi.png: 128x128"
refused "an icon of a size the theme has, drawn at another" \
    "mkdir -p $icons/24x24/apps && cp $icons/16x16/apps/reversi.png $icons/24x24/apps/" \
    "24x24/apps/reversi.png: 16x16"
refused "a 16-pixel icon that is no PNG" "echo GIF89a >$icons/16x16/apps/reversi.png" \
    "16x16/apps/reversi.png: no PNG"
refused "no SVG icon" "rm $icons/scalable/apps/reversi.svg" "does not hold as SVG"
refused "metadata that launches another entry" \
    "sed -i 's/>reversi.desktop</>org.example.reversi.desktop</' $metainfo" \
    "the entry org.example.reversi.desktop, which the package does not hold"
refused "metadata that provides another program" "sed -i 's/<binary>reversi</<binary>othello</' $metainfo" \
    "the program othello, which the package does not hold"
refused "metadata of an older release" "sed -i 's/<release version=\"[^\"]*\"/<release version=\"0.9.0\"/' $metainfo" \
    "the metadata's release is '0.9.0"
refused "metadata of a release on another day" "sed -i 's/ date=\"[^\"]*\"/ date=\"2001-01-01\"/' $metainfo" \
    "2001-01-01', not"
refused "an entry the validator finds fault with" "sed -i 's/^Categories=.*/Categories=Nothing;/' $entry" \
    "desktop-file-validate:"
refused "metadata the validator finds fault with" "sed -i '/<summary>/d' $metainfo" "appstreamcli:"
exit $status
