#!/bin/sh
# Usage: check_variant_symbols.sh NM OBJECT NAMESPACE [OBJECT NAMESPACE ...]
# A global function in a variant's object that is not in the variant's namespace is code that a
# library or header shares under its own name (weak in ELF, in a COMDAT section in COFF, where nm
# shows it as T): the linker could keep a copy compiled for wide vectors for the portable callers
# too. There must be none. (The 32-bit x86 compiler's thunks that read the program counter are
# two instructions that every instruction set shares.)
nm=$1
shift
status=0
while [ $# -ge 2 ]; do
    shared=$("$nm" -C --defined-only "$1" | grep -E ' [TWw] ' | grep -v -e " $2::" -e ' __x86\.get_pc_thunk\.')
    if [ -n "$shared" ]; then
        echo "$1 shares code under a common name:"
        echo "$shared"
        status=1
    fi
    shift 2
done
exit $status
