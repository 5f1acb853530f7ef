#!/bin/sh
# Compiler launcher of the targets that make the precompiled headers: runs the compile it is given
# after removing the precompiled header the compile makes (its -o), if there is one (cmake/Corvantis.cmake).
out=
prev=
for arg in "$@"; do
    [ "$prev" = "-o" ] && out=$arg
    prev=$arg
done
case "$out" in
*.gch) rm -f "$out" ;;
esac
exec "$@"
