#!/usr/bin/env bash
# Checks that a step of tools/release.sh that fails stops the release, which then writes nothing.
# The release runs in a clone of this commit whose build folders hold the downloads of an earlier
# build, with stand-ins for the commands it runs: cmake, ctest and cpack do nothing, git, gzip,
# tar and sha256sum do what they do, and the package check (tools/check_package.sh, replaced in a
# commit of the clone's own) does nothing. Each writes its command line to a record.
# - Run with nothing failing, tested and untested, the release must write the nine files, with
#   SHA256SUMS naming each of the others once and nothing else; untested, it must configure,
#   build and pack nowhere but in folders of its own, whose settings no later build of a preset
#   inherits.
# - Then each step that the record of that run holds, the configuring, building, testing and
#   packing of every workflow, the source tarball and its test, the package check and the
#   checksums among them, is made to fail in turn (after it has done its work, as a step that
#   fails late does): the release must end with a status other than 0, and write nothing.
# - A DIR that already holds a file is refused, and left as it was.
# Usage: tools/check_release_stops.sh
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(reversi VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$PWD" "$work/clone"
git -C "$work/clone" config user.name "release stops check"
git -C "$work/clone" config user.email "nobody@example.org"

# What an earlier build left: every download, stale, in the presets' folders and the untested
# release's.
for builds in build build/untested; do
    for file in package/reversi_"$version"_amd64.deb aarch64/reversi_"$version"_arm64.deb \
        package/reversi-"$version"-linux-x86_64.tar.gz \
        aarch64/reversi-"$version"-linux-aarch64.tar.gz \
        windows/reversi-"$version"-windows-x86_64.zip wasm/reversi-"$version".html \
        wasm/reversi-"$version"-web.zip; do
        mkdir -p "$work/clone/$builds/${file%/*}"
        echo stale >"$work/clone/$builds/$file"
    done
done

# The stand-ins. Each writes its command line to $record, with the release's temporary folder
# written TMP and its DIR written OUT, so that one step reads the same in every run, and fails
# at the occurrence $fail_at of the line $failing.
mkdir "$work/bin" "$work/tmp"
cat >"$work/stand-in" <<EOF
#!/bin/sh
tool=\${0##*/}
line=\$(echo "\$tool \$*" | sed -e "s#$work/tmp/tmp\\.[A-Za-z0-9]*#TMP#g" -e "s#$work/out-[^/ ]*#OUT#g")
echo "\$line" >>"\$record"
status=0
case \$tool in
    cmake | ctest | cpack | check_package.sh) ;;
    *) PATH=$PATH "\$tool" "\$@" || status=\$? ;;
esac
if [ "\$line" = "\${failing:-}" ] && [ "\$(grep -cxF -- "\$line" "\$record")" = "\${fail_at:-0}" ]; then
    exit 1
fi
exit \$status
EOF
chmod +x "$work/stand-in"
for tool in cmake ctest cpack git gzip tar sha256sum; do ln -s "$work/stand-in" "$work/bin/$tool"; done
cp "$work/stand-in" "$work/clone/tools/check_package.sh"
git -C "$work/clone" commit -q -am "the package check's stand-in"

# Runs the release (MODE: tested or untested) into OUT, its record in RECORD, what it says in
# $work/said, with the occurrence FAIL_AT of the step FAILING failing, if they are given.
release() {
    local mode=$1 out=$2 record=$3 failing=${4:-} fail_at=${5:-0} untested=()
    [ "$mode" = tested ] || untested=(--untested)
    : >"$record"
    PATH=$work/bin:$PATH TMPDIR=$work/tmp record=$record failing=$failing fail_at=$fail_at \
        bash "$work/clone/tools/release.sh" "${untested[@]}" "$out" >"$work/said" 2>&1 </dev/null
}

failures=0
fail() {
    echo "$*"
    failures=$((failures + 1))
}

expected=$(printf '%s\n' reversi-"$version".html reversi-"$version".tar.gz \
    reversi-"$version"-linux-aarch64.tar.gz reversi-"$version"-linux-x86_64.tar.gz \
    reversi-"$version"-web.zip reversi-"$version"-windows-x86_64.zip \
    reversi_"$version"_amd64.deb reversi_"$version"_arm64.deb | LC_ALL=C sort)
for mode in tested untested; do
    out=$work/out-$mode-clean
    if ! release "$mode" "$out" "$work/record-$mode"; then
        fail "release ($mode) failed with nothing failing:"
        cat "$work/said"
        continue
    fi
    held=$(cd "$out" && for file in *; do [ "$file" = SHA256SUMS ] || echo "$file"; done)
    listed=$(sed 's/^[0-9a-f]\{64\}  //' "$out/SHA256SUMS")
    [ "$held" = "$expected" ] || fail "release ($mode) wrote: $held"
    [ "$listed" = "$expected" ] || fail "release ($mode): SHA256SUMS lists: $listed"
    (cd "$out" && sha256sum -c --quiet SHA256SUMS) || fail "release ($mode): SHA256SUMS is wrong"
    echo "release ($mode) with nothing failing: $(wc -l <"$work/record-$mode") steps, the nine files"
done

# The untested release runs no test, and configures, builds and packs in no preset's own build
# folder (build/NAME).
if grep -E '^(ctest|check_package\.sh) |--workflow' "$work/record-untested"; then
    fail "release (untested) runs a test (above)"
fi
while read -r tool first second rest; do
    folder=
    case "$tool $first" in
        "cmake --preset")
            folder=build/$second
            if [ "${rest#*-B }" != "$rest" ]; then
                folder=${rest#*-B }
                folder=${folder%% *}
            fi
            ;;
        "cmake --build") folder=$second ;;
        "cpack --preset") folder=build/$second ;;
        "cpack --config") folder=${second%/*} ;;
    esac
    if [ -n "$folder" ] && [ "${folder#build/}" != "$folder" ] && [ "${folder#build/*/}" = "$folder" ]; then
        fail "release (untested) works in a preset's own build folder, $folder: $tool $first $second $rest"
    fi
done <"$work/record-untested"

# Each step of each clean run made to fail, at each occurrence of its command line.
for mode in tested untested; do
    [ -s "$work/record-$mode" ] || continue
    mapfile -t steps <"$work/record-$mode"
    for ((n = 0; n < ${#steps[@]}; n++)); do
        failing=${steps[n]}
        fail_at=0
        for ((k = 0; k <= n; k++)); do [ "${steps[k]}" != "$failing" ] || fail_at=$((fail_at + 1)); done
        out=$work/out-$mode-$n
        status=0
        release "$mode" "$out" "$work/record" "$failing" "$fail_at" || status=$?
        if [ "$(grep -cxF -- "$failing" "$work/record")" -lt "$fail_at" ]; then
            fail "release ($mode): '$failing' never ran a time $fail_at"
        elif [ $status -eq 0 ] || [ -n "$(ls -A "$out")" ]; then
            fail "release ($mode) went on after '$failing' failed: status $status, wrote: $(ls "$out")"
        else
            echo "release ($mode) stopped at '$failing' with status $status"
        fi
    done
done

# A release into a folder that holds a file of an earlier one.
mkdir "$work/out-old"
echo old >"$work/out-old/reversi-0.9.0.tar.gz"
if release tested "$work/out-old" "$work/record"; then
    fail "release into a folder holding a file went on"
elif [ "$(ls -A "$work/out-old")" != reversi-0.9.0.tar.gz ] || [ -s "$work/record" ]; then
    fail "release into a folder holding a file did more than refuse: $(ls -A "$work/out-old")"
else
    echo "release into a folder holding a file: refused, $(tail -n 1 "$work/said")"
fi

[ $failures -eq 0 ] || exit 1
echo "every failing step stops the release"
