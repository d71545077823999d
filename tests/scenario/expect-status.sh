#!/usr/bin/env bash
# expect-status.sh STATUS COMMAND...: runs COMMAND, shows its output, and succeeds when it exits with STATUS.
want=$1
shift
"$@" 2>&1
got=$?
if [ "$got" -ne "$want" ]; then
  echo "exit status $got, expected $want"
  exit 1
fi
echo "exit status $got as expected"
