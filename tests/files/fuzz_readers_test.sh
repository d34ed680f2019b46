#!/usr/bin/env bash
# Fuzzes the file readers (pictures, drawings, patterns, points, run pairs, fonts, objects,
# macros) a few seconds each.
# $1 is the program's path, which these readers do not need.
exec bash "$(dirname "$0")/../../fuzz/run.sh" 3
