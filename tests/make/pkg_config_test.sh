#!/usr/bin/env bash
# memscribe.pc in an install of the build into a prefix, found through
# PKG_CONFIG_PATH: its makefile and hdldir, the README's C++ example built
# with plain g++ and the flags it gives, and the README's Makefile, which
# includes the fragment; all of it with the install moved from where it was
# made.
#   pkg_config_test.sh SOURCE_DIR BUILD_DIR WORK_DIR CONFIG CXX CXX_FLAGS LINKER_FLAGS
# Exits 77 (skipped) where pkg-config is not installed.
set -euo pipefail
source_dir=$1 build_dir=$2 work=$3 config=$4 cxx=$5 cxx_flags=$6 linker_flags=$7

command -v pkg-config >/dev/null || { echo "skipped: pkg-config is not installed"; exit 77; }
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

cmake --install "$build_dir" --prefix "$work/installed" ${config:+--config "$config"} >/dev/null
# The install's own place, before it is moved.
mv "$work/installed" "$work/moved"
prefix=$work/moved
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig

makefile=$(pkg-config --variable=makefile memscribe)
hdldir=$(pkg-config --variable=hdldir memscribe)
[[ $(realpath "$makefile") == "$prefix/share/memscribe/memscribe.mk" ]] || fail "makefile is $makefile"
[[ -f $makefile ]] || fail "makefile $makefile is no file"
[[ $(realpath "$hdldir") == "$prefix/share/memscribe/hdl" && -d $hdldir ]] || fail "hdldir $hdldir is no folder of the install"
flags=$(pkg-config --cflags --libs memscribe)
[[ $flags != *-std=* ]] || fail "the flags hold a language standard: $flags"

# The README's C++ example, as its consumer test holds it.
# shellcheck disable=SC2086 # the flags are words
"$cxx" -std=c++17 $cxx_flags -o "$work/convert_lines" "$source_dir/tests/consumer/convert_lines.cpp" \
    $(pkg-config --cflags --libs memscribe) $linker_flags
words=$("$work/convert_lines" "wal 0x10 0xA5")
expected="0000000000000000000000000001000000000001
0000000000000000000000001010010100001111"
[[ $words == "$expected" ]] || fail "the example built with pkg-config printed: $words"

# The README's Makefile, as written, with the installed programs on PATH:
# the images of its two scripts for its sim target, and MEMSCRIBE_HDL_DIR.
mkdir -p "$work/project/stim/dma"
sed -n '/^```make$/,/^```$/{/^```/d;p}' "$source_dir/README.md" >"$work/project/Makefile"
grep -qF 'include $(or $(shell pkg-config --variable=makefile memscribe),$(error ' "$work/project/Makefile" ||
    fail "README.md's Makefile does not include the fragment through pkg-config"
printf 'hdl:\n\t@echo $(MEMSCRIBE_HDL_DIR)\n' >>"$work/project/Makefile"
cp "$source_dir/examples/stimuli.stm" "$work/project/stim/a.stm"
cp "$source_dir/examples/every-word.stm" "$work/project/stim/dma/b.stm"
PATH=$prefix/bin:$PATH make -s -C "$work/project" sim
cmp "$work/project/build/memscribe/stim/a.mem" "$source_dir/examples/stimuli.mem" &&
    cmp "$work/project/build/memscribe/stim/dma/b.mem" "$source_dir/examples/every-word.mem" ||
    fail "the images made through pkg-config differ"
[[ $(make -s -C "$work/project" hdl) == "$prefix/share/memscribe/hdl" ]] || fail "MEMSCRIBE_HDL_DIR is not the install's hdldir"
# Without the .pc file, the include stops with its own message.
status=0
output=$(PKG_CONFIG_PATH=$work/nowhere PKG_CONFIG_LIBDIR=$work/nowhere make -C "$work/project" 2>&1) || status=$?
((status != 0)) && grep -qF 'memscribe.pc not found' <<<"$output" || fail "without memscribe.pc make said ($status): $output"
echo "pkg-config: makefile, hdldir and the flags of a moved install; the C++ example and a Makefile built with them"
