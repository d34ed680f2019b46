#!/usr/bin/env bash
# Fuzzes the picture, drawing, pattern, run-pair and font readers for a few seconds each.
# $1 is the program's path, which these readers do not need.
exec bash "$(dirname "$0")/../../fuzz/run.sh" 3
