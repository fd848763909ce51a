#!/bin/sh
# Usage: check_variant_symbols.sh NM OBJECT NAMESPACE
# A weak function in a variant's object that is not in the variant's namespace is code that a
# library or header shares under its own name: the linker could keep this copy, compiled for
# wide vectors, for the portable callers too. There must be none.
shared=$("$1" -C --defined-only "$2" | grep -E ' [Ww] ' | grep -v " $3::")
[ -z "$shared" ] || { echo "shared under a common name:"; echo "$shared"; exit 1; }
